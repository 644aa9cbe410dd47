-- What the payables list, its record rules and the payment receipts read besides the payable:
-- who may see which payables (companies, species per user, the employee's own-payables flag),
-- approval steps, electronic-payment items awaiting the bank's return, occurrences that abate a
-- payable, contracts, and the per-company switches of the payables.

-- The companies the session may work in: every company of the installation, as the company
-- permission function grants them.
create or replace view trelm.empresas_permitidas as
select e.codigo_empresa
  from trelm_fis.empresa e;
grant select on trelm.empresas_permitidas to trelm_user;

-- The species of payable each user may see and create (user name in capitals).
create table if not exists trelm_fin.especie_titulo_usuario (
  id_especie_titulo                numeric(15) not null,
  usuario                          varchar(64) not null,
  constraint pk_especie_titulo_usuario primary key (id_especie_titulo, usuario)
);

-- Approval steps of a payable: "V" visa, "A" approval, "R" refusal.
create table if not exists trelm_fin.titulo_pagar_aprovacao (
  id_titulo_pagar_aprovacao        numeric(15) not null,
  sequencial_titulo_pagar          numeric(15) not null,
  tipo                             varchar(1) not null,
  usuario                          varchar(64),
  data                             date,
  constraint pk_titulo_pagar_aprovacao primary key (id_titulo_pagar_aprovacao)
);
create sequence if not exists trelm_fin.sq_titulo_pagar_aprovacao;
create index if not exists ix_titulo_pagar_aprovacao_titulo on trelm_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo);

-- The list looks for electronic-payment items still awaiting the bank's return.
create index if not exists ix_item_pag_eletronico_titulo on trelm_fin.item_pagamento_eletronico (sequencial_titulo_pagar);

-- Occurrence types of payables and the occurrences recorded on each payable.
create table if not exists trelm_fin.ocorrencia_pagar (
  id_ocorrencia_pagar              numeric(15) not null,
  descricao                        varchar(200),
  complemento                      numeric(1),
  tipo_complemento                 varchar(1),
  campo_modificacao                varchar(1),
  tipo_modificacao                 varchar(1),
  atualiza_titulo                  numeric(1),
  constraint pk_ocorrencia_pagar primary key (id_ocorrencia_pagar)
);
create table if not exists trelm_fin.historico_ocorrencia (
  id_historico_ocorrencia          numeric(15) not null,
  sequencial_titulo_pagar          numeric(15),
  sequencial_nota_entrada          numeric(15),
  id_ocorrencia_pagar              numeric(15),
  complemento                      varchar(4000),
  data                             date,
  data_criacao                     date,
  observacao                       varchar(1024),
  origem                           varchar(1),
  usuario                          varchar(64),
  constraint pk_historico_ocorrencia primary key (id_historico_ocorrencia)
);
create sequence if not exists trelm_fin.sq_historico_ocorrencia;
create index if not exists ix_historico_ocorrencia_titulo on trelm_fin.historico_ocorrencia (sequencial_titulo_pagar);

-- Contracts a payable of origin "T" refers to, and exchange contracts of foreign payables.
create table if not exists trelm_fin.tipo_contrato (
  id_tipo_contrato                 numeric(15) not null,
  descricao                        varchar(200),
  tipo                             varchar(2),
  codigo_fornecedor_tit            numeric(15),
  constraint pk_tipo_contrato primary key (id_tipo_contrato)
);
create table if not exists trelm_fin.contrato (
  id_contrato                      numeric(15) not null,
  id_tipo_contrato                 numeric(15),
  codigo_fornecedor                numeric(15),
  descricao                        varchar(200),
  codigo_empresa                   numeric(15),
  data_emissao                     date,
  data_vencimento                  date,
  valor                            numeric,
  constraint pk_contrato primary key (id_contrato)
);
create table if not exists trelm_fin.contrato_cambio (
  id_contrato_cambio               numeric(15) not null,
  sequencial_titulo_pagar          numeric(15),
  valor_cambio                     numeric,
  constraint pk_contrato_cambio primary key (id_contrato_cambio)
);
create index if not exists ix_contrato_cambio_titulo on trelm_fin.contrato_cambio (sequencial_titulo_pagar);


-- Accounting parameters by name.
create table if not exists trelm_fis.parametro_contabil (
  nome                             varchar(100) not null,
  valor_n                          numeric,
  valor_c                          varchar(4000),
  constraint pk_parametro_contabil primary key (nome)
);

alter table trelm_fin.parametros add column if not exists altera_titulo_pagar numeric(1);
alter table trelm_fin.parametros add column if not exists codigo_empresa_local_tit_pagar numeric(15);
alter table trelm_fin.parametros add column if not exists dias_vencimento_futuro_pagar numeric(5);
alter table trelm.config_trelm add column if not exists aprovacao_pagamento numeric(1);
alter table trelm.config_trelm add column if not exists utiliza_replicacao_dados numeric(1);
alter table trelm.config_trelm add column if not exists utiliza_academico numeric(1);
alter table trelm.config_trelm add column if not exists recibo_titulo_pagar numeric(1);
alter table trelm.config_trelm add column if not exists imprime_recibo_pagar varchar(20);
alter table trelm.config_trelm add column if not exists ativa_log_auditoria numeric(1);

-- The list filters every payable by its situation and company.
create index if not exists ix_titulo_pagar_empresa_venc on trelm_fin.titulo_pagar (codigo_empresa, data_vencimento);

-- Bank movements: payments leave the company's accounts through them.
create table if not exists trelm_fin.movimento_bancario (
  sequencial_movimento_bancario    numeric(15) not null,
  sequencial_conta_corrente        numeric(15),
  codigo_empresa                   numeric(15),
  codigo_especie_movimento         varchar(10),
  codigo_historico                 numeric(15),
  codigo_empenho                   numeric(15),
  codigo_objeto_custo              numeric(15),
  complemento                      varchar(4000),
  data                             date,
  data_conciliacao                 date,
  data_estorno                     date,
  documento                        varchar(60),
  justificativa_estorno            varchar(4000),
  nominal                          varchar(200),
  origem                           varchar(10),
  sequencial_cobranca              numeric(15),
  situacao                         varchar(10),
  usuario_estorno                  varchar(64),
  valor                            numeric,
  constraint pk_movimento_bancario primary key (sequencial_movimento_bancario)
);

-- The academic enrolments an academic payable names (course of a company, series, enrolment).
create schema if not exists trelm_acad authorization trelm;
grant usage on schema trelm_acad to trelm_user;
create table if not exists trelm_acad.curso (
  id_curso                         numeric(15) not null,
  codigo_empresa                   numeric(15),
  descricao                        varchar(200),
  constraint pk_curso primary key (id_curso)
);
create table if not exists trelm_acad.serie (
  id_serie                         numeric(15) not null,
  id_curso                         numeric(15),
  descricao                        varchar(200),
  constraint pk_serie primary key (id_serie)
);
create table if not exists trelm_acad.matricula (
  id_matricula                     numeric(15) not null,
  id_serie                         numeric(15),
  id_pessoa_contratante            numeric(15),
  ano                              numeric(4),
  situacao                         varchar(20),
  constraint pk_matricula primary key (id_matricula)
);
create table if not exists trelm_acad.pessoa (
  id_pessoa                        numeric(15) not null,
  nome                             varchar(200),
  constraint pk_pessoa primary key (id_pessoa)
);
grant select, insert, update, delete on all tables in schema trelm_acad to trelm_user;

-- Settlement types: which count as paying a payable ("pagar" = 1 and kind "B", "C" or "D").
create table if not exists trelm_fin.tipo_baixa (
  codigo_tipo_baixa                numeric(15) not null,
  descricao                        varchar(200),
  pagar                            numeric(1),
  receber                          numeric(1),
  tipo                             varchar(2),
  constraint pk_tipo_baixa primary key (codigo_tipo_baixa)
);

-- Sales orders, as far as a payable names one (its description beside the payable).
create table if not exists trelm_ven.ordem_venda (
  id_ordem_venda                   numeric(15) not null,
  descricao                        varchar(400),
  numero_ordem_venda               varchar(40),
  numero_referencia_frigorifico    varchar(100),
  numero_referencia_cliente        varchar(100),
  constraint pk_ordem_venda primary key (id_ordem_venda)
);
