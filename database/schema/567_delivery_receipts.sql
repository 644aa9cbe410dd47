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
