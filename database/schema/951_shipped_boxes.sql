-- Shipped boxes: one row per box label on an order item, the log of boxes moved between orders,
-- the reception consistency of boxes, product compositions and similar-product groups, the
-- materials' virtual composition, and the entry batches a box came from (its inspection code).

create table if not exists trelm_ven.item_pedido_lote (
  id_item_pedido_lote             numeric(15) not null,
  sequencial_item_pedido          numeric(15),
  id_lote                         numeric(15),
  peso                            numeric,
  numero_caixa                    varchar(60),
  data_producao                   date,
  sequencial_produto              numeric(15),
  quantidade                      numeric,
  data_movimentacao               date,
  peso_embalagem                  numeric,
  tara_total                      numeric,
  distribuido                     numeric(1),
  id_lote_validade                numeric(15),
  id_item_prateleira              numeric(15),
  codigo_almoxarifado             numeric(15),
  liberado                        numeric(1),
  usuario_criacao                 varchar(64),
  sequencial_conta_corrente       numeric(15),
  data_devolucao                  date,
  id_item_recepcao_produto        numeric(15),
  id_item_saida_produto           numeric(15),
  conta_corrente_cancelada        numeric(15),
  constraint pk_item_pedido_lote primary key (id_item_pedido_lote)
);
create sequence if not exists trelm_ven.sq_item_pedido_lote;
create index if not exists item_pedido_lote_i1 on trelm_ven.item_pedido_lote (sequencial_item_pedido);

create table if not exists trelm_ven.controle_etiqueta (
  id_controle_etiqueta            numeric(15) not null,
  numero_caixa                    varchar(60),
  sequencial_pedido_origem        numeric(15),
  sequencial_pedido_destino       numeric(15),
  data_transferencia              timestamp(0),
  usuario_transferencia           varchar(64),
  constraint pk_controle_etiqueta primary key (id_controle_etiqueta)
);
create sequence if not exists trelm_ven.sq_controle_etiqueta;
create index if not exists controle_etiqueta_i1 on trelm_ven.controle_etiqueta (numero_caixa);

create table if not exists trelm_ven.consistencia_item_recepcao (
  id_consistencia_item_recepcao   numeric(15),
  numero_caixa                    varchar(60),
  sequencial_pedido               numeric(15),
  codigo_empresa_origem           numeric(15),
  id_item_pedido_lote             numeric(15),
  data_atualizacao                timestamp(0)
);

-- A composite product and its components (two levels are followed).
create table if not exists trelm_ven.composicao (
  sequencial_produto              numeric(15) not null,
  sequencial_produto_filho        numeric(15) not null,
  quantidade                      numeric,
  constraint pk_composicao primary key (sequencial_produto, sequencial_produto_filho)
);
-- Similar products: a product and the product it may replace.
create table if not exists trelm_ven.grupo_produto (
  id_grupo_produto                numeric(15) not null,
  sequencial_produto              numeric(15),
  produto_substituido             numeric(15),
  constraint pk_grupo_produto primary key (id_grupo_produto)
);
create table if not exists trelm_mat.composicao_virtual (
  codigo_material                 numeric(15) not null,
  composicao_virtual              numeric(1),
  constraint pk_composicao_virtual primary key (codigo_material)
);
alter table trelm_ven.produto add column if not exists romaneio_composicao numeric(1);

create table if not exists trelm_pcp.item_tabela_pcp (
  id_item_tabela_pcp              numeric(15) not null,
  id_tabela_pcp                   numeric(15),
  codigo_sif                      varchar(20),
  constraint pk_item_tabela_pcp primary key (id_item_tabela_pcp)
);
create table if not exists trelm_pcp.lote_entrada (
  id_lote_entrada                 numeric(15) not null,
  id_item_pedido_lote             numeric(15),
  id_tabela_pcp                   numeric(15),
  numero_caixa                    varchar(60),
  data_producao                   date,
  codigo_sif                      varchar(20),
  constraint pk_lote_entrada primary key (id_lote_entrada)
);
