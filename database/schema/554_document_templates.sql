-- Printed invoice layouts (report templates in text form), document templates with the
-- statements that feed them and their parameters, the document groups that see them, the VAT
-- withholding receipt the layouts may print, and what the CT-e documents window lists: the
-- carrier's declaration templates, the freight letters and the fuelling of a trip.

create table if not exists trelm_fis.layout_nota_fiscal (
  id_layout_nota_fiscal  numeric(15) not null primary key,
  descricao              varchar(40),
  layout                 text
);
create sequence if not exists trelm_fis.sq_layout_nota_fiscal;

create table if not exists trelm.grupo_documento_pasta (
  id_grupo_documento_pasta numeric(15) not null primary key,
  id_grupo_documento       numeric(15),
  descricao                varchar(100)
);
create table if not exists trelm.grupo_documento_usuario (
  id_grupo_documento numeric(15) not null,
  usuario            varchar(100) not null,
  primary key (id_grupo_documento, usuario)
);

create table if not exists trelm.modelo_documento (
  id_modelo_documento      numeric(15) not null primary key,
  descricao                varchar(200),
  nome_arquivo             varchar(200),
  modelo                   bytea,
  tipo                     varchar(1),
  id_grupo_documento_pasta numeric(15)
);
create table if not exists trelm.modelo_documento_query (
  id_modelo_documento_query numeric(15) not null primary key,
  id_modelo_documento       numeric(15) not null,
  nome                      varchar(100),
  comando_sql               text,
  id_query_master           numeric(15),
  pesquisa                  numeric(1) default 0
);
create table if not exists trelm.modelo_documento_parametro (
  id_modelo_documento       numeric(15) not null,
  nome                      varchar(100) not null,
  label                     varchar(100),
  tipo                      varchar(30),
  valor_default             varchar(4000),
  tamanho                   numeric(5),
  ordem                     numeric(5),
  pesquisa_descricao        numeric(1) default 0,
  parametro_interno         numeric(1) default 0,
  id_modelo_documento_query numeric(15),
  primary key (id_modelo_documento, nome)
);

create table if not exists trelm_fis.parametro_retencao_iva (
  codigo_empresa                 numeric(15) not null primary key,
  id_layout_comprovante_retencao numeric(15),
  retencao_aliquota_5            numeric,
  retencao_aliquota_10           numeric
);
create table if not exists trelm_fis.comprovante_retencao_iva (
  id_relacionamento_retencao_iva numeric(15) not null primary key,
  numero_comprovante             varchar(30),
  codigo_empresa                 numeric(15),
  codigo_fornecedor              numeric(15),
  codigo_indice                  numeric(15),
  data_pagamento_fatura          date,
  data_criacao                   timestamp,
  valor_transacao                numeric,
  iva_incluido                   numeric(1),
  valor_total                    numeric,
  retencao_5                     numeric,
  retencao_10                    numeric,
  total_retido                   numeric,
  numero_titulos                 varchar(4000)
);

create table if not exists trelm_ven.documentos_transportadora (
  codigo_empresa      numeric(15) not null,
  id_entidade         numeric(15) not null,
  id_modelo_documento numeric(15) not null,
  primary key (codigo_empresa, id_entidade, id_modelo_documento)
);

create table if not exists trelm_fis.cte_carta_frete (
  sequencial_carta_frete numeric(15) not null primary key
);
alter table trelm_fis.cte_carta_frete
  add column if not exists id_cte numeric(15),
  add column if not exists valor_combinado numeric,
  add column if not exists outros_descontos numeric,
  add column if not exists percentual_tolerancia numeric,
  add column if not exists quantidade_entregue numeric,
  add column if not exists tipo_tolerancia varchar(10),
  add column if not exists total_subcontratacao numeric;

create table if not exists trelm_fis.cte_viagem (
  id_cte_viagem numeric(15) not null primary key
);
alter table trelm_fis.cte_viagem add column if not exists subcontratacao numeric(1);
create table if not exists trelm_fis.cte_viagem_pedido (
  id_cte_viagem_pedido numeric(15) not null primary key
);
alter table trelm_fis.cte_viagem_pedido
  add column if not exists id_cte numeric(15),
  add column if not exists id_cte_viagem numeric(15);
create table if not exists trelm_fis.cte_viagem_abastecimento (
  id_cte_viagem_abastecimento numeric(15) not null primary key
);
alter table trelm_fis.cte_viagem_abastecimento
  add column if not exists id_cte_viagem numeric(15),
  add column if not exists codigo_pedido varchar(30),
  add column if not exists completar_tanque numeric(1),
  add column if not exists quantidade numeric,
  add column if not exists data_cancelamento date,
  add column if not exists usuario_cancelamento varchar(100),
  add column if not exists sequencial_nota_entrada numeric(15);
