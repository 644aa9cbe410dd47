-- The order's items, prices and payment forms: daily purchase quotas and their price releases,
-- the company's discount table and the order's copy of it, the financial parameters' minimum
-- days before a due date, and the holiday calendar of the working-day routines.

create table if not exists trelm_pec.cota_compra_gado (
  id_cota_compra_gado              numeric(15) not null,
  codigo_empresa                   numeric(15),
  data                             date,
  constraint pk_cota_compra_gado primary key (id_cota_compra_gado)
);

create table if not exists trelm_pec.item_cota_compra_gado (
  id_item_cota_compra_gado         numeric(15) not null,
  id_cota_compra_gado              numeric(15),
  id_especie_gado                  numeric(15),
  uf                               varchar(2),
  preco_avista                     numeric,
  preco_aprazo                     numeric,
  constraint pk_item_cota_compra_gado primary key (id_item_cota_compra_gado)
);
create index if not exists ix_item_cota_compra_gado on trelm_pec.item_cota_compra_gado (id_cota_compra_gado);

create table if not exists trelm_pec.liberacao_cota (
  id_liberacao_cota                numeric(15) not null default nextval('trelm_pec.sq_liberacao_cota'),
  codigo_empresa                   numeric(15),
  id_ordem_compra_gado             numeric(15),
  id_especie_gado                  numeric(15),
  forma_pagamento                  varchar(10),
  data_vencimento                  date,
  valor_arroba_liberado            numeric,
  constraint pk_liberacao_cota primary key (id_liberacao_cota)
);

create table if not exists trelm_pec.tabela_desconto (
  id_tabela_desconto               numeric(15) not null,
  codigo_empresa                   numeric(15),
  id_classificacao_pesagem         numeric(15),
  id_tipificacao_gado              numeric(15),
  id_qualidade_carcaca             numeric(15),
  percentual_desconto              numeric,
  constraint pk_tabela_desconto primary key (id_tabela_desconto)
);

-- The name is cut at 30 characters, as the product's database has it.
create sequence if not exists trelm_pec.sq_ordem_compra_tabela_descont;
create table if not exists trelm_pec.ordem_compra_tabela_desconto (
  id_oc_tabela_desconto            numeric(15) not null,
  id_tabela_desconto               numeric(15),
  id_ordem_compra_gado             numeric(15),
  percentual_desconto              numeric,
  data_criacao                     date,
  usuario_criacao                  varchar(64),
  data_alteracao                   date,
  usuario_alteracao                varchar(64),
  constraint pk_ordem_compra_tabela_desconto primary key (id_oc_tabela_desconto),
  constraint uk_ordem_compra_tabela_desconto unique (id_ordem_compra_gado, id_tabela_desconto)
);

-- The finance settings of a company (database/schema/500_edoc.sql names it too); the minimum
-- days before a due date, for the company and per commitment code.
create table if not exists trelm_fin.parametros (
  codigo_empresa                  numeric(15) not null
);
alter table trelm_fin.parametros
  add column if not exists id_parametro numeric(15),
  add column if not exists dias_minimo_vencimento numeric(15);

create table if not exists trelm_fin.parametros_empenho (
  id_parametro                     numeric(15),
  codigo_empresa                   numeric(15),
  codigo_empenho                   numeric(15),
  dias_minimo_vencimento           numeric(15)
);

-- Days off of the working-day routines (trelm.dias_uteis, trelm_fin.pkg_financeiro.dia_util):
-- a null company is a day off of every company.
create table if not exists trelm.feriado (
  data                             date not null,
  codigo_empresa                   numeric(15),
  descricao                        varchar(200)
);
create index if not exists ix_feriado_data on trelm.feriado (data);
