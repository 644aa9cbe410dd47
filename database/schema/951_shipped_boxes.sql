-- Shipped boxes (the box rows are 560_edoc_cte_mdfe_inutilizacao.sql's): their key sequence, the
-- log of boxes moved between orders,
-- the reception consistency of boxes, product compositions and similar-product groups, the
-- materials' virtual composition, and the entry batches a box came from (its inspection code).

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
alter table trelm_ven.grupo_produto
  add column if not exists id_grupo_produto numeric(15),
  add column if not exists sequencial_produto numeric(15);
create table if not exists trelm_mat.composicao_virtual (
  codigo_material                 numeric(15) not null,
  composicao_virtual              numeric(1),
  constraint pk_composicao_virtual primary key (codigo_material)
);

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
