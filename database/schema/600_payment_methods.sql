-- Payment methods of payables: the modality rows of a payable, their electronic-payment items,
-- the banks' barcode kinds and barcode field layouts, the per-bank value lists of the payment
-- window, the INSS payment codes, the entities' bank accounts and the bank agencies.

create table if not exists trelm_fin.agencia (
  sequencial_agencia  numeric(15) not null,
  codigo_banco        numeric(15),
  codigo_agencia      varchar(4000),
  digito_agencia      varchar(4000),
  nome                varchar(4000),
  constraint pk_agencia primary key (sequencial_agencia)
);

-- Bank accounts of entities (suppliers, ranchers); the first active one is a supplier's
-- fallback account for payments.
create table if not exists trelm_fin.conta_corrente_entidade (
  id_conta_corrente_entidade  numeric(15) not null,
  id_entidade                 numeric(15),
  id_entidade_favorecido      numeric(15),
  codigo_banco                numeric(15),
  agencia                     varchar(4000),
  digito_agencia              varchar(4000),
  conta                       varchar(4000),
  digito_conta                varchar(4000),
  ativa                       numeric(1) default 1,
  nome                        varchar(4000),
  tipo                        varchar(4000),
  tipo_conta                  numeric(1),
  tipo_pessoa_favorecido      varchar(1),
  cnpj_cpf_favorecido         varchar(4000),
  constraint pk_conta_corrente_entidade primary key (id_conta_corrente_entidade)
);
create sequence if not exists trelm_fin.sq_conta_corrente_entidade;

create table if not exists trelm_rh.parametro_pagamento_inss (
  id_parametro_pagamento_inss  numeric(15) not null,
  codigo                       numeric(15),
  descricao                    varchar(4000),
  constraint pk_parametro_pagamento_inss primary key (id_parametro_pagamento_inss)
);

-- One row per way a payable (or part of it) is paid electronically through one bank.
create table if not exists trelm_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade     numeric(15) not null,
  sequencial_titulo_pagar        numeric(15) not null,
  valor                          numeric,
  modalidade_pagamento           varchar(10),
  razao_social_favorecido        varchar(200),
  tipo_pessoa_favorecido         varchar(1),
  cnpj_cpf_favorecido            varchar(20),
  codigo_banco_fornecedor        numeric(15),
  codigo_agencia_fornecedor      varchar(20),
  digito_agencia_fornecedor      varchar(5),
  conta_corrente_fornecedor      varchar(20),
  digito_conta_fornecedor        varchar(5),
  tipo_documento                 varchar(10),
  campo_livre                    varchar(25),
  finalidade_doc                 varchar(10),
  tipo_conta                     varchar(10),
  instrucao                      varchar(4000),
  carteira                       varchar(10),
  valor_documento                numeric,
  fator_vencimento               varchar(10),
  codigo_banco                   varchar(10),
  codigo_empresa_local           numeric(15),
  digito_codigo_barra            varchar(1),
  nosso_numero                   varchar(30),
  hora_consulta_saldo            date,
  codigo_banco_modalidade        numeric(15),
  codigo_compensacao             varchar(10),
  id_parametro_pagamento_inss    numeric(15),
  descricao_modalidade           varchar(200),
  tipo_contribuinte              varchar(10),
  id_contribuinte                varchar(20),
  nome_contribuinte              varchar(200),
  codigo_receita_tributo         varchar(10),
  numero_referencia_tributo      varchar(30),
  codigo_divida_ativa            varchar(30),
  inscricao_estadual             varchar(30),
  numero_parcela_notificacao     varchar(30),
  exercicio                      varchar(8),
  renavam                        varchar(20),
  unidade_federativa             varchar(2),
  codigo_municipio               varchar(10),
  placa                          varchar(10),
  valor_receita_bruta_acumulada  numeric,
  pagamento_fgts                 numeric(1),
  id_fgts                        varchar(30),
  numero_lacre_conect_social     varchar(30),
  digito_lacre_conect_social     varchar(5),
  codigo_filial                  varchar(10),
  linha_digitavel_boleto         varchar(48),
  valor_honorario                numeric,
  codigo_indice                  numeric(15),
  codigo_barra_boleto            varchar(48),
  valor_outras_entidades         numeric,
  id_tipo_codbar                 numeric(15),
  novo_renavam                   varchar(20),
  codigo_rastreamento            varchar(30),
  reconhecimento_divida          varchar(2),
  codigo_motivo_alegacao         varchar(4),
  moeda                          varchar(1),
  data_vencimento_boleto         date,
  data_pagamento_boleto          date,
  razao_social_pagador           varchar(200),
  tipo_pessoa_pagador            varchar(1),
  cnpj_cpf_pagador               varchar(20),
  razao_social_sacador           varchar(200),
  tipo_pessoa_sacador            varchar(1),
  cnpj_cpf_sacador               varchar(20),
  tipo_chave                     varchar(2),
  chave_pix                      varchar(100),
  pix_qrcode                     varchar(4000),
  indicativo_forma_pagamento     varchar(2),
  comp_tipo_servico              varchar(10),
  finalidade_ted                 varchar(10),
  constraint pk_titulo_pagar_modalidade primary key (id_titulo_pagar_modalidade)
);
create sequence if not exists trelm_fin.sq_titulo_pagar_modalidade;
create index if not exists ix_titulo_pagar_modalidade_titulo
  on trelm_fin.titulo_pagar_modalidade (sequencial_titulo_pagar);

-- A modality row sent to the bank in an electronic payment file, with the bank's return.
create table if not exists trelm_fin.item_pagamento_eletronico (
  id_item_pagamento_eletronico  numeric(15) not null,
  id_titulo_pagar_modalidade    numeric(15),
  sequencial_titulo_pagar       numeric(15),
  valor                         numeric,
  retorno                       varchar(1),
  constraint pk_item_pagamento_eletronico primary key (id_item_pagamento_eletronico)
);

-- Barcode kinds of an issuing bank; the kind picks the field layout a barcode is cut by.
create table if not exists trelm_fin.tipo_codbar (
  id_tipo_codbar       numeric(15) not null,
  codigo_banco         numeric(15),
  descricao            varchar(200),
  codigo_barra_padrao  numeric(1) default 0,
  constraint pk_tipo_codbar primary key (id_tipo_codbar)
);

create sequence if not exists trelm_fin.sq_config_boleto;
-- Barcode field layouts: which positions of a bank's barcode (TIPO 0) or typed line (TIPO 1)
-- hold which payment field.
create table if not exists trelm_fin.config_boleto (
  sequencial_config_boleto  numeric(15) not null default nextval('trelm_fin.sq_config_boleto'),
  codigo_banco              numeric(15) not null,
  tipo                      numeric(1) not null default 0,
  ordem                     numeric(15),
  nome_campo                varchar(30),
  posicao                   numeric(3),
  tamanho                   numeric(3),
  descricao                 varchar(100),
  constraint pk_config_boleto primary key (sequencial_config_boleto),
  constraint ck_config_boleto_tipo check (tipo in (0, 1))
);
create index if not exists ix_config_boleto_banco on trelm_fin.config_boleto (codigo_banco, tipo, ordem);

-- The layout rows with the barcode kinds of their bank: a row appears once for every kind of
-- its bank, and once with no kind when the bank has none.
create or replace view trelm_fin.v_config_boleto as
  select c.sequencial_config_boleto, c.codigo_banco, c.tipo, c.ordem, c.nome_campo, c.posicao,
         c.tamanho, c.descricao, t.id_tipo_codbar
    from trelm_fin.config_boleto c
    left join trelm_fin.tipo_codbar t on t.codigo_banco = c.codigo_banco;

-- Value lists of the payment window per paying bank: payment methods, purposes, service-type
-- complements and TED purposes.
create table if not exists trelm_fin.modalidade_pagamento_banco (
  codigo_banco          numeric(15) not null,
  modalidade_pagamento  varchar(10) not null,
  descricao_modalidade  varchar(200),
  tipo                  varchar(10),
  eviar_observacao      numeric(1) default 0,
  constraint pk_modalidade_pagamento_banco primary key (codigo_banco, modalidade_pagamento)
);
create table if not exists trelm_fin.finalidade_doc_banco (
  codigo_banco              numeric(15) not null,
  finalidade_doc            varchar(10) not null,
  descricao_finalidade_doc  varchar(200),
  constraint pk_finalidade_doc_banco primary key (codigo_banco, finalidade_doc)
);
create table if not exists trelm_fin.comp_tipo_servico_banco (
  codigo_banco                 numeric(15) not null,
  comp_tipo_servico            varchar(10) not null,
  descricao_comp_tipo_servico  varchar(200),
  constraint pk_comp_tipo_servico_banco primary key (codigo_banco, comp_tipo_servico)
);
create table if not exists trelm_fin.finalidade_ted_banco (
  codigo_banco              numeric(15) not null,
  finalidade_ted            varchar(10) not null,
  descricao_finalidade_ted  varchar(200),
  constraint pk_finalidade_ted_banco primary key (codigo_banco, finalidade_ted)
);
create or replace view trelm_fin.v_descricao_modalidade_pagto as
  select modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao
    from trelm_fin.modalidade_pagamento_banco;
create or replace view trelm_fin.v_finalidade_doc_pagto as
  select finalidade_doc, descricao_finalidade_doc, codigo_banco from trelm_fin.finalidade_doc_banco;
create or replace view trelm_fin.v_comp_tipo_servico_pagto as
  select comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco from trelm_fin.comp_tipo_servico_banco;
create or replace view trelm_fin.v_finalidade_ted_pagto as
  select finalidade_ted, descricao_finalidade_ted, codigo_banco from trelm_fin.finalidade_ted_banco;

-- The database's column catalogue as statements name it: owner (schema), table and column in
-- upper case, the column's position.
create or replace view public.all_tab_columns as
  select upper(c.table_schema)::varchar(128) as owner,
         upper(c.table_name)::varchar(128) as table_name,
         upper(c.column_name)::varchar(128) as column_name,
         upper(c.data_type)::varchar(128) as data_type,
         c.ordinal_position::numeric as column_id
    from information_schema.columns c
   where c.table_schema !~ '^(pg_|information_schema)';
grant select on public.all_tab_columns to trelm_user;

-- The agency's CNPJ and state: the NF-e names them for a payment by bank slip.
alter table trelm_fin.agencia add column if not exists cnpj varchar(20);
alter table trelm_fin.agencia add column if not exists uf varchar(2);
