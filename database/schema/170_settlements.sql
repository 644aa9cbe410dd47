-- Settlements of purchase orders with their ranchers: batches, invoices, payment lines,
-- returns, occurrences.

create table trelm_pec.acerto (
  id_acerto                        numeric(15) not null,
  acerto_pessoa_juridica           numeric(1),
  adiantamento_compra              numeric,
  aliquota_fundeinfra              numeric,
  aliquota_fundepec                numeric,
  aliquota_funrural                numeric,
  bonus_fidelidade                 numeric,
  bonus_qualidade                  numeric,
  cancelado                        numeric(1) default 0,
  cidade_icms                      varchar(200),
  data                             date,
  data_icms                        date,
  devolucao_financeira             varchar(10),
  documento_icms                   varchar(4000),
  encerrado                        numeric(1) default 0,
  especie_icms                     varchar(4000),
  icms_origem                      numeric,
  icms_origem_frete                numeric,
  id_nota_fiscal_produtor          numeric(15),
  id_ordem_compra_gado             numeric(15),
  id_propriedade_rural             numeric(15),
  nota_fiscal_produtor             varchar(4000),
  sequencial_categoria_entrada     numeric(15),
  sequencial_nota_complemento      numeric(15),
  sequencial_nota_entrada          numeric(15),
  seq_nota_entrada_devolucao       numeric(15),
  seq_nota_saida_devolucao         numeric(15),
  serie_icms                       varchar(10),
  situacao_acerto                  varchar(10),
  subtotaliza                      numeric,
  usuario                          varchar(64),
  valor_adiantamento               numeric,
  valor_bonus_fidelidade           numeric,
  valor_bonus_qualidade            numeric,
  valor_bruto                      numeric,
  valor_despesas                   numeric,
  valor_fundeinfra                 numeric,
  valor_fundepec                   numeric,
  valor_fundesa                    numeric,
  valor_funrural                   numeric,
  valor_incentivo                  numeric,
  valor_liquido                    numeric,
  valor_ressarcimento              numeric,
  constraint pk_acerto primary key (id_acerto)
);

create table trelm_pec.acerto_lote (
  id_acerto_lote                   numeric(15) not null,
  id_acerto                        numeric(15),
  id_lote_abate                    numeric(15),
  constraint pk_acerto_lote primary key (id_acerto_lote)
);

create table trelm_pec.acerto_nota_fiscal (
  id_acerto_nota_fiscal            numeric(15) not null,
  aliquota_icms                    numeric,
  base_icms                        numeric,
  categoria_complemento            numeric(15),
  categoria_nota_propria           numeric(15),
  chave_acesso                     varchar(44),
  data_emissao                     date,
  data_entrada                     date,
  especie                          varchar(10),
  id_acerto                        numeric(15),
  id_nota_fiscal_produtor          numeric(15),
  modelo_documento_fiscal          numeric(15),
  numero_nota                      numeric(15),
  observacao_nfe                   varchar(4000),
  sequencial_nota_entrada          numeric(15),
  serie                            varchar(10),
  tipo_nota                        varchar(10),
  valor                            numeric,
  constraint pk_acerto_nota_fiscal primary key (id_acerto_nota_fiscal)
);

create table trelm_pec.acerto_especie_complemento (
  id_acerto_especie_complemento    numeric(15) not null,
  id_acerto                        numeric(15),
  id_acerto_nota_fiscal            numeric(15),
  id_especie_gado                  numeric(15),
  quantidade                       numeric,
  valor_total                      numeric,
  valor_unitario                   numeric,
  constraint pk_acerto_especie_complemento primary key (id_acerto_especie_complemento)
);

create table trelm_pec.acerto_forma_pagamento (
  id_acerto_forma_pagamento        numeric(15) not null,
  codigo_empenho                   numeric(15),
  codigo_forma_pagamento           numeric(15),
  data                             date,
  id_acerto                        numeric(15),
  id_historico_ocorrencia_dev      numeric(15),
  nota_ocorrencia_complemento      numeric(15),
  percentagem                      numeric,
  sequencial_especie_titulo        numeric(15),
  sequencial_nota_entrada          numeric(15),
  sequencial_titulo_pagar          numeric(15),
  situacao_pagamento               varchar(10),
  valor                            numeric,
  valor_abatimento_dev             numeric,
  valor_adiantamento               numeric,
  valor_ocorrencia                 numeric,
  constraint pk_acerto_forma_pagamento primary key (id_acerto_forma_pagamento)
);

create table trelm_pec.acerto_devolucao (
  id_acerto_devolucao              numeric(15) not null,
  id_acerto                        numeric(15),
  id_especie_gado                  numeric(15),
  quantidade                       numeric,
  tipo                             varchar(4000),
  valor_total                      numeric,
  valor_unitario                   numeric,
  constraint pk_acerto_devolucao primary key (id_acerto_devolucao)
);

create table trelm_pec.acerto_conta_bancaria (
  id_acerto_conta_bancaria         numeric(15) not null,
  id_conta_corrente_entidade       numeric(15),
  id_ordem_compra_gado             numeric(15),
  constraint pk_acerto_conta_bancaria primary key (id_acerto_conta_bancaria)
);

create table trelm_pec.acerto_nota_cancelada (
  id_acerto                        numeric(15),
  sequencial_nota_entrada          numeric(15),
  sequencial_nota_saida            numeric(15)
);

create table trelm_pec.ocorrencia (
  codigo_ocorrencia                numeric(15) not null,
  descricao                        varchar(200),
  gera_nota_complemento            numeric(1),
  tipo                             varchar(4000),
  constraint pk_ocorrencia primary key (codigo_ocorrencia)
);

create table trelm_pec.ocorrencia_acerto (
  id_ocorrencia_acerto             numeric(15) not null,
  codigo_ocorrencia                numeric(15),
  data                             date,
  devolucao                        numeric(1),
  id_acerto                        numeric(15),
  id_acerto_nota_fiscal            numeric(15),
  id_retencao_iva                  numeric(15),
  observacao                       varchar(4000),
  origem                           varchar(10),
  tipo                             varchar(4000),
  valor                            numeric,
  constraint pk_ocorrencia_acerto primary key (id_ocorrencia_acerto)
);

create sequence if not exists trelm_pec.sq_acerto;
create sequence if not exists trelm_pec.sq_acerto_lote;
create sequence if not exists trelm_pec.sq_acerto_nota_fiscal;
create sequence if not exists trelm_pec.sq_acerto_especie_complemento;
create sequence if not exists trelm_pec.sq_acerto_forma_pagamento;
create sequence if not exists trelm_pec.sq_acerto_devolucao;
create sequence if not exists trelm_pec.sq_acerto_conta_bancaria;
create sequence if not exists trelm_pec.sq_ocorrencia_acerto;
