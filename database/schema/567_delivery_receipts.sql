-- Delivery receipts and the pallet receipt of an invoice run: the shipped weight of an item
-- line and the pallets an order leaves with the customer.

alter table trelm_nfe.item_nota add column if not exists peso_embarcado numeric;

-- One row per pallet lot an order's loading leaves with the customer.
create table if not exists trelm_ven.controle_pallet (
  id_controle_pallet numeric(15) not null primary key,
  sequencial_pedido numeric(15) not null,
  quantidade_pallet numeric(15)
);
create index if not exists ix_controle_pallet_pedido on trelm_ven.controle_pallet (sequencial_pedido);

-- The signed stub of an outgoing invoice: a stub without a number is still with the customer.
create table if not exists trelm_mat.nota_saida_canhoto (
  sequencial_nota_saida numeric(15) not null primary key,
  numero_canhoto varchar(60),
  data_recebimento date
);

-- A customer return report: option "C" gives the customer a voucher (credit) of the return's
-- entry invoice until it is used.
create table if not exists trelm_ven.boletim_ocorrencia_dev (
  id_boletim_ocorrencia_dev numeric(15) not null primary key
);
alter table trelm_ven.boletim_ocorrencia_dev
  add column if not exists sequencial_nota_entrada numeric(15),
  add column if not exists sequencial_nota_saida numeric(15),
  add column if not exists opcao_devolucao varchar(1),
  add column if not exists voucher_utilizado numeric(1) default 0;
