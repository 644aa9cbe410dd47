-- The invoicing editor of an order note: the note's discounts, the weighings of an outgoing item
-- (one row per weighed lot) and the keys of both and of the outgoing items.

create table if not exists trelm_mat.nota_saida_desconto (
  id_nota_saida_desconto   numeric(15) primary key,
  sequencial_nota_saida    numeric(15) not null,
  tipo                     varchar(2) not null default 'PR',
  valor                    numeric,
  percentual               numeric
);
create index if not exists ix_nota_saida_desconto_nota on trelm_mat.nota_saida_desconto (sequencial_nota_saida);
create sequence if not exists trelm_mat.sq_nota_saida_desconto;

create table if not exists trelm_ven.item_saida_produto_lote (
  id_item_saida_produto_lote numeric(15) primary key,
  id_item_saida_produto      numeric(15) not null,
  id_lote                    numeric(15),
  peso                       numeric,
  numero_caixa               numeric(15),
  data_producao              date
);
create index if not exists ix_item_saida_produto_lote_item on trelm_ven.item_saida_produto_lote (id_item_saida_produto);
create sequence if not exists trelm_ven.sq_item_saida_produto_lote;
create sequence if not exists trelm_ven.sq_item_saida_produto start with 1000;

grant select, insert, update, delete on trelm_mat.nota_saida_desconto, trelm_ven.item_saida_produto_lote to trelm_user;
grant usage, select on sequence trelm_mat.sq_nota_saida_desconto, trelm_ven.sq_item_saida_produto_lote,
  trelm_ven.sq_item_saida_produto to trelm_user;

-- The days of the installments of a payment condition, as "30/60/90" (empty: one installment due
-- on the note's date); read when the database generates the receivables of a note.
alter table trelm_ven.condicao_pagamento add column if not exists dias varchar(200);
