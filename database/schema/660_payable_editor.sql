-- What the payable editor reads besides the payable and the payables list's tables: the payment
-- history (invoice payments, workflow payments, reversals, return-invoice abatements), electronic
-- payments and their cancellations, the default collection place per company and user, the
-- payment transactions that tie a payable to a compensated receivable, advances used to settle
-- payables, conversions, and a supplier's blocked situation.

-- The payments of a payable carry two additions and two discounts.
alter table trelm_fin.pagamento_titulo add column if not exists acrescimo2 numeric;
alter table trelm_fin.pagamento_titulo add column if not exists desconto2 numeric;

-- Payments of a payable made through invoices (compensations, return invoices), and those still
-- waiting for approval in the workflow.
create table if not exists trelm_fin.pagamento_fatura (
  id_pagamento_fatura              numeric(15) not null,
  sequencial_titulo_pagar          numeric(15),
  data                             date,
  codigo_tipo_baixa                numeric(15),
  documento                        varchar(200),
  acrescimo1                       numeric,
  acrescimo2                       numeric,
  desconto1                        numeric,
  desconto2                        numeric,
  valor_bruto                      numeric,
  valor_liquido                    numeric,
  observacao                       varchar(4000),
  origem_lancamento                varchar(3),
  usuario                          varchar(64),
  data_criacao                     date,
  constraint pk_pagamento_fatura primary key (id_pagamento_fatura)
);
create sequence if not exists trelm_fin.sq_pagamento_fatura;
create index if not exists ix_pagamento_fatura_titulo on trelm_fin.pagamento_fatura (sequencial_titulo_pagar);

create table if not exists trelm_ger.pagamento_fatura_wf (
  id_pagamento_fatura_wf           numeric(15) not null,
  sequencial_titulo_pagar          numeric(15),
  data                             date,
  codigo_tipo_baixa                numeric(15),
  documento                        varchar(200),
  acrescimo1                       numeric,
  acrescimo2                       numeric,
  desconto1                        numeric,
  desconto2                        numeric,
  valor_bruto                      numeric,
  valor_liquido                    numeric,
  observacao                       varchar(4000),
  origem_lancamento                varchar(3),
  situacao                         varchar(1),
  usuario                          varchar(64),
  data_criacao                     date,
  constraint pk_pagamento_fatura_wf primary key (id_pagamento_fatura_wf)
);
create sequence if not exists trelm_ger.sq_pagamento_fatura_wf;
create index if not exists ix_pagamento_fatura_wf_titulo on trelm_ger.pagamento_fatura_wf (sequencial_titulo_pagar);

-- Return invoices (outgoing) and the invoice payments they abated.
create table if not exists trelm_mat.nota_devolucao (
  id_nota_devolucao                numeric(15) not null,
  sequencial_nota_saida            numeric(15),
  numero_nota_saida                numeric(15),
  codigo_empresa                   numeric(15),
  codigo_transportadora            numeric(15),
  tipo_frete                       varchar(1),
  placa                            varchar(10),
  volumes                          numeric,
  peso_bruto                       numeric,
  peso_liquido                     numeric,
  operacao                         varchar(10),
  constraint pk_nota_devolucao primary key (id_nota_devolucao)
);
create table if not exists trelm_mat.nota_devolucao_abatimento (
  id_nota_devolucao_abatimento     numeric(15) not null,
  id_nota_devolucao                numeric(15),
  id_pagamento_fatura              numeric(15),
  valor                            numeric,
  constraint pk_nota_devolucao_abatimento primary key (id_nota_devolucao_abatimento)
);
create index if not exists ix_nota_devolucao_abat_pag on trelm_mat.nota_devolucao_abatimento (id_pagamento_fatura);

-- Reversals of payments: the movement that was reversed and the one the reversal created.
create table if not exists trelm_fin.estorno_pagamento (
  id_estorno_pagamento             numeric(15) not null,
  id_movimento_estornado           numeric(15),
  id_movimento_gerado              numeric(15),
  usuario                          varchar(64),
  data                             date,
  data_criacao                     date,
  constraint pk_estorno_pagamento primary key (id_estorno_pagamento)
);
create table if not exists trelm_fin.estorno_pagamento_titulo (
  id_estorno_pagamento_titulo      numeric(15) not null,
  id_estorno_pagamento             numeric(15),
  sequencial_titulo_pagar          numeric(15),
  id_pagamento_titulo              numeric(15),
  codigo_tipo_baixa                numeric(15),
  codigo_indice                    numeric(15),
  acrescimo                        numeric,
  desconto                         numeric,
  valor_bruto                      numeric,
  valor_liquido                    numeric,
  valor_cotacao                    numeric,
  constraint pk_estorno_pagamento_titulo primary key (id_estorno_pagamento_titulo)
);
create index if not exists ix_estorno_pag_titulo_titulo on trelm_fin.estorno_pagamento_titulo (sequencial_titulo_pagar);

-- Electronic payments sent to the bank, and the cancellations of their lines.
create table if not exists trelm_fin.pagamento_eletronico (
  id_pagamento_eletronico          numeric(15) not null,
  numero_pagamento                 numeric(15),
  data_pagamento                   date,
  retorno                          varchar(1),
  constraint pk_pagamento_eletronico primary key (id_pagamento_eletronico)
);
create table if not exists trelm_fin.historico_cancelamento_pagfor (
  id_historico_cancelamento_pagfor numeric(15) not null,
  id_pagamento_eletronico          numeric(15),
  id_titulo_pagar_modalidade       numeric(15),
  sequencial_titulo_pagar          numeric(15),
  usuario                          varchar(64),
  data_cancelamento                date,
  data_baixa                       date,
  constraint pk_historico_cancelamento_pagfor primary key (id_historico_cancelamento_pagfor)
);
create index if not exists ix_hist_canc_pagfor_titulo on trelm_fin.historico_cancelamento_pagfor (sequencial_titulo_pagar);

-- The collection place an invoice payable takes by default, per company and user.
create table if not exists trelm_fin.parametro_local_cobranca (
  id_parametro_local_cobranca      numeric(15) not null,
  codigo_empresa                   numeric(15),
  usuario                          varchar(64),
  codigo_empresa_local             numeric(15),
  constraint pk_parametro_local_cobranca primary key (id_parametro_local_cobranca)
);

-- Receivable payments and the transactions that compensate a payable with them.
create table if not exists trelm_fin.recebimento_fatura (
  sequencial_recebimento_fatura    numeric(15) not null,
  sequencial_titulo_receber        numeric(15),
  codigo_tipo_baixa                numeric(15),
  data                             date,
  data_pagamento                   date,
  acrescimo1                       numeric,
  acrescimo2                       numeric,
  desconto1                        numeric,
  desconto2                        numeric,
  conta_acrescimo1                 numeric(15),
  conta_acrescimo2                 numeric(15),
  conta_desconto1                  numeric(15),
  conta_desconto2                  numeric(15),
  valor_bruto                      numeric,
  valor_liquido                    numeric,
  numero_fatura                    varchar(60),
  numero_comprovante_retencao      varchar(60),
  observacao                       varchar(4000),
  origem_lancamento                varchar(3),
  constraint pk_recebimento_fatura primary key (sequencial_recebimento_fatura)
);
create table if not exists trelm_fin.transacao_titulo_pagar (
  id_transacao                     numeric(15) not null,
  sequencial_titulo_pagar          numeric(15) not null,
  constraint pk_transacao_titulo_pagar primary key (id_transacao, sequencial_titulo_pagar)
);
create table if not exists trelm_fin.transacao_receber_pagar (
  id_transacao                     numeric(15) not null,
  sequencial_recebimento_fatura    numeric(15) not null,
  constraint pk_transacao_receber_pagar primary key (id_transacao, sequencial_recebimento_fatura)
);
create table if not exists trelm_fin.transacao_tipo_baixa (
  id_transacao                     numeric(15) not null,
  codigo_tipo_baixa                numeric(15),
  constraint pk_transacao_tipo_baixa primary key (id_transacao)
);

-- Advances used to settle payables.
create table if not exists trelm_fin.pagamento_tit_com_adiantamento (
  id_pagamento_tit_com_adiant      numeric(15) not null,
  sequencial_titulo_adiantamento   numeric(15),
  sequencial_titulo_pagar          numeric(15),
  valor_pago                       numeric,
  constraint pk_pagamento_tit_com_adiant primary key (id_pagamento_tit_com_adiant)
);
create index if not exists ix_pag_tit_adiant_adiant on trelm_fin.pagamento_tit_com_adiantamento (sequencial_titulo_adiantamento);
create index if not exists ix_pag_tit_adiant_titulo on trelm_fin.pagamento_tit_com_adiantamento (sequencial_titulo_pagar);

-- Conversions of payables into others.
create table if not exists trelm_fin.conversao_titulo_pagar (
  sequencial_conversao             numeric(15) not null,
  codigo_empresa                   numeric(15),
  data                             date,
  constraint pk_conversao_titulo_pagar primary key (sequencial_conversao)
);
create table if not exists trelm_fin.item_conversao_pagar (
  id_item_conversao_pagar          numeric(15) not null,
  sequencial_conversao             numeric(15),
  sequencial_titulo_origem         numeric(15),
  sequencial_titulo_destino        numeric(15),
  valor                            numeric,
  constraint pk_item_conversao_pagar primary key (id_item_conversao_pagar)
);
create index if not exists ix_item_conversao_origem on trelm_fin.item_conversao_pagar (sequencial_titulo_origem);
create index if not exists ix_item_conversao_destino on trelm_fin.item_conversao_pagar (sequencial_titulo_destino);

-- A supplier may be blocked for new operations.
alter table trelm_mat.fornecedor add column if not exists bloqueado numeric(1) default 0;
create or replace function trelm_mat.situacao_fornecedor(p_codigo_fornecedor numeric)
returns varchar language sql stable as $$
  select case when f.bloqueado = 1 then 'B' else 'L' end::varchar
    from trelm_mat.fornecedor f where f.codigo_fornecedor = p_codigo_fornecedor
$$;
grant execute on function trelm_mat.situacao_fornecedor(numeric) to trelm_user;

-- Cancelled settlements of payables ("P") and receivables.
create table if not exists trelm_fin.historico_cancelamento_liquida (
  id_historico_cancelamento_liquida numeric(15) not null,
  tipo                             varchar(1),
  id_documento                     numeric(15),
  data                             date,
  valor                            numeric,
  usuario                          varchar(64),
  data_criacao                     date,
  constraint pk_historico_cancelamento_liquida primary key (id_historico_cancelamento_liquida)
);
create index if not exists ix_hist_canc_liquida_doc on trelm_fin.historico_cancelamento_liquida (tipo, id_documento);

-- Occurrences recorded by the logistics module on a payable.
create table if not exists trelm_fin.ocorrencia_logistica (
  id_ocorrencia_logistica          numeric(15) not null,
  id_historico_ocorrencia          numeric(15),
  descricao                        varchar(400),
  constraint pk_ocorrencia_logistica primary key (id_ocorrencia_logistica)
);
create index if not exists ix_ocorrencia_logistica_hist on trelm_fin.ocorrencia_logistica (id_historico_ocorrencia);

-- The users allowed to record an occurrence type; a type without rows is open to everyone.
create table if not exists trelm_fin.ocorrencia_pagar_usuario (
  id_ocorrencia_pagar              numeric(15) not null,
  usuario                          varchar(64) not null,
  constraint pk_ocorrencia_pagar_usuario primary key (id_ocorrencia_pagar, usuario)
);

-- Files attached to payables and to incoming invoices, kept in the database.
create table if not exists trelm_fin.titulo_pagar_anexos (
  id_titulo_pagar_anexos           numeric(15) not null,
  sequencial_titulo_pagar          numeric(15),
  descricao                        varchar(250),
  nome_arquivo                     varchar(400),
  arquivo                          bytea,
  constraint pk_titulo_pagar_anexos primary key (id_titulo_pagar_anexos)
);
create sequence if not exists trelm_fin.sq_titulo_pagar_anexos;
create index if not exists ix_titulo_pagar_anexos_titulo on trelm_fin.titulo_pagar_anexos (sequencial_titulo_pagar);
create table if not exists trelm_mat.nota_entrada_anexos (
  id_nota_entrada_anexos           numeric(15) not null,
  sequencial_nota_entrada          numeric(15),
  descricao                        varchar(250),
  nome_arquivo                     varchar(400),
  arquivo                          bytea,
  constraint pk_nota_entrada_anexos primary key (id_nota_entrada_anexos)
);
create sequence if not exists trelm_mat.sq_nota_entrada_anexos;
create index if not exists ix_nota_entrada_anexos_nota on trelm_mat.nota_entrada_anexos (sequencial_nota_entrada);

-- Commitments by company and cost object, the cost objects of each employee, the accounting
-- histories, and the stored apportionment tables a payable's cost lines may be filled from.
create table if not exists trelm_ger.empenho_conta (
  id_empenho_conta                 numeric(15) not null,
  codigo_empenho                   numeric(15),
  codigo_empresa                   numeric(15),
  codigo_objeto_custo              numeric(15),
  constraint pk_empenho_conta primary key (id_empenho_conta)
);
create index if not exists ix_empenho_conta on trelm_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo);
create table if not exists trelm_ger.objeto_custo_funcionario (
  codigo_objeto_custo              numeric(15) not null,
  codigo_funcionario               numeric(15) not null,
  constraint pk_objeto_custo_funcionario primary key (codigo_objeto_custo, codigo_funcionario)
);
create table if not exists trelm_fis.historico (
  id_historico                     numeric(15) not null,
  codigo_historico                 numeric(15),
  descricao                        varchar(400),
  constraint pk_historico_fis primary key (id_historico)
);
create table if not exists trelm_ger.tabela_rateio (
  id_tabela_rateio                 numeric(15) not null,
  descricao                        varchar(200),
  constraint pk_tabela_rateio primary key (id_tabela_rateio)
);
create table if not exists trelm_ger.tabela_rateio_item (
  id_tabela_rateio_item            numeric(15) not null,
  id_tabela_rateio                 numeric(15),
  codigo_empenho                   numeric(15),
  codigo_objeto_custo              numeric(15),
  percentual                       numeric,
  constraint pk_tabela_rateio_item primary key (id_tabela_rateio_item)
);
