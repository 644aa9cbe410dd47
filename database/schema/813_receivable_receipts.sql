-- Receipts of a receivable as its history tab lists them: receipts through a bank movement,
-- receipts by pre-dated cheque (with the cheques they took and the transaction of the
-- settlement), invoice receipts and those still waiting in the invoice approval workflow.

create table if not exists trelm_fin.recebimento_titulo (
  sequencial_recebimento_titulo    numeric(15) not null,
  sequencial_titulo_receber        numeric(15) not null,
  sequencial_movimento_bancario    numeric(15),
  codigo_tipo_baixa                numeric(15),
  data                             date,
  valor_bruto                      numeric,
  acrescimo1                       numeric,
  acrescimo2                       numeric,
  desconto1                        numeric,
  desconto2                        numeric,
  valor_liquido                    numeric,
  valor_cotacao                    numeric,
  moeda_recebimento                numeric(15),
  usuario                          varchar(64),
  data_criacao                     date,
  constraint pk_recebimento_titulo primary key (sequencial_recebimento_titulo)
);
create index if not exists ix_recebimento_titulo_titulo on trelm_fin.recebimento_titulo (sequencial_titulo_receber);

create table if not exists trelm_fin.recebimento_titulo_cheque (
  sequencial_recebimento_cheque    numeric(15) not null,
  sequencial_titulo_receber        numeric(15) not null,
  codigo_tipo_baixa                numeric(15),
  data                             date,
  valor_bruto                      numeric,
  acrescimo1                       numeric,
  acrescimo2                       numeric,
  desconto1                        numeric,
  desconto2                        numeric,
  valor_liquido                    numeric,
  valor_cotacao                    numeric,
  moeda_recebimento                numeric(15),
  usuario                          varchar(64),
  data_criacao                     date,
  constraint pk_recebimento_titulo_cheque primary key (sequencial_recebimento_cheque)
);
create index if not exists ix_recebimento_titulo_cheque_titulo on trelm_fin.recebimento_titulo_cheque (sequencial_titulo_receber);

create table if not exists trelm_fin.cheque_pre (
  sequencial_cheque_pre            numeric(15) not null,
  numero_cheque                    varchar(40),
  codigo_banco                     numeric(15),
  agencia                          varchar(40),
  conta                            varchar(40),
  valor                            numeric,
  data_vencimento                  date,
  constraint pk_cheque_pre primary key (sequencial_cheque_pre)
);

create table if not exists trelm_fin.link_recebimento_cheque (
  sequencial_recebimento_cheque    numeric(15) not null,
  sequencial_cheque_pre            numeric(15) not null,
  constraint pk_link_recebimento_cheque primary key (sequencial_recebimento_cheque, sequencial_cheque_pre)
);

-- The settlement transaction a cheque receipt belongs to.
create table if not exists trelm_fin.transacao_baixas_efetuadas (
  id_transacao                     numeric(15) not null,
  sequencial_recebimento_cheque    numeric(15) not null,
  constraint pk_transacao_baixas_efetuadas primary key (id_transacao, sequencial_recebimento_cheque)
);

alter table trelm_fin.recebimento_fatura
  add column if not exists valor_cotacao numeric,
  add column if not exists usuario varchar(64),
  add column if not exists data_criacao date;

-- Invoice receipts waiting in the approval workflow ("P" pending).
create table if not exists trelm_ger.recebimento_fatura_wf (
  id_recebimento_fatura_wf         numeric(15) not null,
  sequencial_titulo_receber        numeric(15) not null,
  codigo_tipo_baixa                numeric(15),
  situacao                         varchar(1),
  data                             date,
  data_pagamento                   date,
  acrescimo1                       numeric,
  acrescimo2                       numeric,
  desconto1                        numeric,
  desconto2                        numeric,
  valor_bruto                      numeric,
  valor_liquido                    numeric,
  valor_cotacao                    numeric,
  numero_fatura                    varchar(60),
  numero_comprovante_retencao      varchar(60),
  observacao                       varchar(4000),
  origem_lancamento                varchar(3),
  usuario                          varchar(64),
  data_criacao                     date,
  constraint pk_recebimento_fatura_wf primary key (id_recebimento_fatura_wf)
);
create index if not exists ix_recebimento_fatura_wf_titulo on trelm_ger.recebimento_fatura_wf (sequencial_titulo_receber);

-- Exchange-contract movements that settled an invoice receipt, with their conversion rate.
create table if not exists trelm_fin.movimento_contrato_cambio (
  id_movimento_contrato_cambio     numeric(15) not null,
  sequencial_recebimento_fatura    numeric(15) not null,
  valor                            numeric,
  taxa_conversao                   numeric,
  constraint pk_movimento_contrato_cambio primary key (id_movimento_contrato_cambio)
);
create index if not exists ix_movimento_contrato_cambio_fatura on trelm_fin.movimento_contrato_cambio (sequencial_recebimento_fatura);
