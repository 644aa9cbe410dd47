-- What the pre-printed invoice form reads besides the note: the layout of an entry category
-- (entry notes print with the layout of their entry category, as outgoing notes with their
-- order category's), and the export sales order's ship, incoterms and the advance the customer
-- paid, which the form takes off the note's total as its net value.
alter table trelm_mat.categoria_nota_entrada add column if not exists id_layout_nota_fiscal numeric(15);
alter table trelm_ven.ordem_venda add column if not exists navio varchar(100),
  add column if not exists incoterms varchar(20),
  add column if not exists valor_adiantamento numeric;
