-- Where the goods of an indirect or batch export came from, when the note was typed from an order:
-- the order item's export rows (the incoming invoice bought for export, or the remittance that sent
-- the goods to the formation batch) and the order's containers marked for indirect export.

create table if not exists trelm_ven.item_pedido_exportacao (
  id_item_pedido_exportacao        numeric(15) not null,
  sequencial_item_pedido           numeric(15) not null,
  sequencial_nota_entrada          numeric(15),
  sequencial_nota_saida            numeric(15),
  codigo_material                  numeric(15),
  numero_re                        varchar(20),
  quantidade_exportada             numeric,
  constraint pk_item_pedido_exportacao primary key (id_item_pedido_exportacao)
);
create index if not exists ix_item_pedido_exportacao_item on trelm_ven.item_pedido_exportacao (sequencial_item_pedido);

-- One row per container of the order item: its export registration and the key of the incoming
-- NF-e the goods came with.
create table if not exists trelm_ven.container_export_indireta (
  id_container_export_indireta     numeric(15) not null,
  sequencial_pedido                numeric(15),
  sequencial_item_pedido           numeric(15) not null,
  numero_container                 varchar(20),
  numero_re                        varchar(20),
  chave_acesso_nfe                 varchar(44),
  constraint pk_container_export_indireta primary key (id_container_export_indireta)
);
create index if not exists ix_container_export_indireta_item on trelm_ven.container_export_indireta (sequencial_item_pedido);
