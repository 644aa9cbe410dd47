-- An item of a return note returned as value only ("V") moves no goods: the conference report
-- prints its quantity as 0.
alter table trelm_nfe.item_nota
  add column if not exists tipo_devolucao varchar(1);
