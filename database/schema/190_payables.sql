-- Payables and what hangs on them: the payable, its cost rows, the supplier advances with their
-- reimbursement receivables and travel advances, and the instalments through which an incoming
-- invoice's payables are paid. A payable is written off (paid) once DATA_BAIXA is set.

create table trelm_fin.titulo_pagar (
  abatimento                       numeric,
  ano_nosso_numero                 numeric(15),
  campo_livre                      varchar(4000),
  carteira                         varchar(4000),
  cnpj_cpf_favorecido              varchar(4000),
  codigo_agencia_fornecedor        varchar(4000),
  codigo_banco                     numeric(15),
  codigo_banco_fornecedor          varchar(4000),
  codigo_cliente                   numeric(15),
  codigo_empenho                   numeric(15),
  codigo_empresa                   numeric(15),
  codigo_empresa_local             numeric(15),
  codigo_especie                   varchar(4000),
  codigo_favorecido                numeric(15),
  codigo_fornecedor                numeric(15),
  codigo_indice                    numeric(15),
  codigo_objeto_custo              numeric(15),
  codigo_representante             numeric(15),
  codigo_tipo_baixa                numeric(15),
  codigo_usuario                   numeric(15),
  compra_gado_aprovada             numeric(1),
  conta_corrente_fornecedor        varchar(4000),
  data_aprovacao_pagto             date,
  data_baixa                       date,
  data_baixa_pagfor                date,
  data_criacao                     date,
  data_desconto                    date,
  data_emissao                     date,
  data_envio                       date,
  data_fechamento_cambio           date,
  data_hora_redirecionamento       date,
  data_integracao                  date,
  data_redirecionamento            date,
  data_vencimento                  date,
  data_vencimento_original         date,
  desconto                         numeric,
  desconto_diario                  numeric,
  despesas                         numeric,
  digito_agencia_fornecedor        varchar(4000),
  digito_codigo_barra              varchar(4000),
  digito_conta_fornecedor          varchar(4000),
  documento                        varchar(4000),
  excluir_fluxo_caixa              varchar(4000),
  fator_vencimento                 varchar(4000),
  finalidade_cheque                varchar(4000),
  finalidade_doc                   varchar(4000),
  finalidade_titulo                varchar(4000),
  id_adiantamento_fornecedor       numeric(15),
  id_boletim_ocorrencia_dev        numeric(15),
  id_boletim_ocorrencia_gnre       numeric(15),
  id_conta_corrente_entidade       numeric(15),
  id_contrato                      numeric(15),
  id_contrato_cambio               numeric(15),
  id_cte_viagem                    numeric(15),
  id_integracao_contabil           numeric(15),
  id_ordem_venda                   numeric(15),
  instrucao                        varchar(4000),
  juros_mora                       numeric,
  juros_multa                      numeric,
  justificativa                    varchar(4000),
  modalidade_pagamento             varchar(4000),
  mora_diaria                      numeric,
  multa                            numeric,
  nosso_numero                     varchar(4000),
  numero_recno_dataflex            numeric(15),
  numero_titulo                    varchar(4000),
  numero_titulo_banco              varchar(4000),
  observacao                       varchar(4000),
  observacao_pagfor                varchar(4000),
  origem                           varchar(4000),
  pagamento_antecipado_liberado    varchar(4000),
  pedido_cheque                    numeric(1),
  razao_social_favorecido          varchar(4000),
  sequencial_especie_titulo        numeric(15),
  sequencial_nota_entrada          numeric(15),
  sequencial_romaneio              numeric(15),
  sequencial_titulo_pagar          numeric(15),
  sequencial_tributacao_entrada    numeric(15),
  situacao_aprovacao               varchar(4000),
  status_pagfor                    varchar(4000),
  taxa_boleto                      numeric,
  tipo_conta                       varchar(4000),
  tipo_desconto                    varchar(4000),
  tipo_documento                   varchar(4000),
  tipo_pessoa_favorecido           varchar(4000),
  titulo_icms_frete                varchar(4000),
  usuario_aprovacao_pagto          varchar(4000),
  usuario_baixa                    varchar(4000),
  usuario_criacao                  varchar(4000),
  usuario_redirecionamento         varchar(4000),
  valor                            numeric,
  valor_carteira                   numeric,
  valor_documento                  numeric,
  valor_fechamento_cambio          numeric,
  valor_juros                      numeric,
  valor_liquido                    numeric,
  valor_pago                       numeric,
  constraint pk_titulo_pagar primary key (sequencial_titulo_pagar)
);

create table trelm_fin.custo_titulo_pagar (
  codigo_empenho                   numeric(15),
  codigo_objeto_custo              numeric(15),
  id_custo_titulo_pagar            numeric(15),
  id_historico                     numeric(15),
  observacao                       varchar(4000),
  origem                           varchar(4000),
  sequencial_titulo_pagar          numeric(15),
  valor                            numeric,
  constraint pk_custo_titulo_pagar primary key (id_custo_titulo_pagar)
);

create table trelm_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor       numeric(15) not null,
  codigo_empresa                   numeric(15),
  codigo_fornecedor                numeric(15),
  data_criacao                     date,
  sequencial_titulo_pagar          numeric(15),
  valor                            numeric,
  constraint pk_adiantamento_fornecedor primary key (id_adiantamento_fornecedor)
);

-- The reimbursement receivables of a supplier advance (the name is spelt as the product spells it).
create table trelm_fin.adiantamento_resarcimento (
  id_adiantamento_resarcimento     numeric(15) not null,
  id_adiantamento_fornecedor       numeric(15),
  sequencial_titulo_receber        numeric(15),
  constraint pk_adiantamento_resarcimento primary key (id_adiantamento_resarcimento)
);

-- Supplier advances that are travel advances (left out of the rancher's advances).
create table trelm_ven.adiantamento_viagem (
  id_adiantamento_viagem           numeric(15) not null,
  id_adiantamento_fornecedor       numeric(15),
  valor_adiantamento               numeric,
  constraint pk_adiantamento_viagem primary key (id_adiantamento_viagem)
);

create table trelm_mat.vencimentos_nota (
  id_vencimentos_nota              numeric(15) not null,
  codigo_fornecedor                numeric(15),
  data_pagamento                   date,
  sequencial_nota_entrada          numeric(15),
  sequencial_titulo_pagar          numeric(15),
  valor_pago                       numeric,
  constraint pk_vencimentos_nota primary key (id_vencimentos_nota)
);

create sequence if not exists trelm_fin.sq_titulo_pagar;
create sequence if not exists trelm_fin.sq_custo_titulo_pagar;
create sequence if not exists trelm_fin.sq_adiantamento_fornecedor;
create sequence if not exists trelm_fin.sq_adiantamento_resarcimento;
create sequence if not exists trelm_mat.sq_vencimentos_nota;

create index ix_titulo_pagar_nota_entrada on trelm_fin.titulo_pagar (sequencial_nota_entrada);
create index ix_titulo_pagar_fornecedor on trelm_fin.titulo_pagar (codigo_empresa, codigo_fornecedor);
create index ix_custo_titulo_pagar_titulo on trelm_fin.custo_titulo_pagar (sequencial_titulo_pagar);
create index ix_adiantamento_fornecedor_titulo on trelm_fin.adiantamento_fornecedor (sequencial_titulo_pagar);
create index ix_vencimentos_nota_nota on trelm_mat.vencimentos_nota (sequencial_nota_entrada);
create index ix_vencimentos_nota_titulo on trelm_mat.vencimentos_nota (sequencial_titulo_pagar);
