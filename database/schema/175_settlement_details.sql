-- Further tables of the purchase order and its settlement: cattle registers (species groups,
-- breeds, age bands, slaughter destinations), the order's payment forms, cattle receiving, the tax
-- price list and its surcharges, advances and their use on incoming invoices, the species and
-- description lines of the settlement's invoices, rancher bonuses and released batch prices.

create table trelm_pec.grupo_especie (
  descricao                        varchar(200),
  id_classificacao_fiscal          numeric(15)
);

create table trelm_pec.raca (
  id_raca                          numeric(15) not null,
  codigo_raca                      numeric(15),
  descricao                        varchar(200),
  constraint pk_raca primary key (id_raca)
);

create table trelm_pec.idade (
  id_idade                         numeric(15) not null,
  constraint pk_idade primary key (id_idade)
);

create table trelm_pec.destino_abate (
  id_destino_abate                 numeric(15) not null,
  ativo                            numeric(1),
  descricao                        varchar(200),
  exige_conferencia_assinatura     numeric(1),
  rastreado                        numeric(1),
  sigla                            varchar(10),
  tipo_destino                     varchar(10),
  constraint pk_destino_abate primary key (id_destino_abate)
);

create table trelm_pec.forma_pagamento_ordem_compra (
  caixa_disponivel                 numeric,
  codigo_forma_pagamento           numeric(15),
  data                             date,
  forma_pagamento                  varchar(10),
  id_forma_pagamen_ordem_compra    numeric(15) not null,
  id_ordem_compra_gado             numeric(15),
  porcentagem                      numeric,
  sequencial_especie_titulo        numeric(15),
  valor_parcela                    numeric,
  constraint pk_forma_pagamento_ordem_compra primary key (id_forma_pagamen_ordem_compra)
);

create table trelm_pec.recebimento_gado (
  id_recebimento_gado              numeric(15) not null,
  data_emissao                     date,
  id_entidade_proprietario         numeric(15),
  id_ordem_compra_gado             numeric(15),
  id_propriedade_rural             numeric(15),
  id_recebimento_gado_assinatura   numeric(15),
  pecuarista_principal             numeric(1),
  constraint pk_recebimento_gado primary key (id_recebimento_gado)
);

create table trelm_pec.item_recebimento_gado (
  id_item_recebimento_gado         numeric(15) not null,
  quantidade                       numeric,
  constraint pk_item_recebimento_gado primary key (id_item_recebimento_gado)
);

create table trelm_pec.pauta_compra_gado (
  desconto_icms                    numeric,
  especie_pauta                    numeric(15),
  id_especie_gado                  numeric(15),
  uf                               varchar(2),
  valor                            numeric
);

create table trelm_pec.acrescimo_pauta (
  id_acrescimo_pauta               numeric(15) not null,
  data                             date,
  id_especie_gado                  numeric(15),
  valor_acrescimo                  numeric,
  constraint pk_acrescimo_pauta primary key (id_acrescimo_pauta)
);

create table trelm_pec.adiantamento_compra_gado (
  id_adiantamento_compra_gado      numeric(15) not null,
  agencia                          varchar(4000),
  cnpj_cpf_favorecido              varchar(20),
  codigo_banco                     numeric(15),
  codigo_empenho                   numeric(15),
  codigo_empresa_local             numeric(15),
  conta_corrente                   varchar(4000),
  data_pagamento                   date,
  deduz_acerto_final               numeric(1),
  digito_agencia                   varchar(4000),
  digito_conta_corrente            varchar(4000),
  favorecido                       varchar(4000),
  id_ordem_compra_gado             numeric(15),
  sequencial_especie_titulo        numeric(15),
  sequencial_titulo_pagar          numeric(15),
  tipo                             varchar(4000),
  tipo_conta                       numeric(15),
  tipo_pessoa_favorecido           varchar(10),
  valor                            numeric,
  constraint pk_adiantamento_compra_gado primary key (id_adiantamento_compra_gado)
);

create table trelm_pec.adiantamento_nota_entrada (
  id_adiantamento_nota_entrada     numeric(15) not null,
  codigo_empenho                   numeric(15),
  id_acerto                        numeric(15),
  id_adiantamento_compra_gado      numeric(15),
  sequencial_nota_entrada          numeric(15),
  sequencial_titulo_pagar          numeric(15),
  valor                            numeric,
  valor_ressarcimento              numeric,
  constraint pk_adiantamento_nota_entrada primary key (id_adiantamento_nota_entrada)
);

-- Advances chosen for an order while its settlement is edited: work rows of one connection, as a
-- session's temporary table would hold them, but visible to the server routines and kept across
-- commits. Each connection sees and deletes only its own rows.
create or replace function trelm_pec.sessao_trabalho()
returns varchar
language sql stable parallel restricted
as $$
  select trelm.sessao_conexao()
$$;

create table trelm_pec.temp_adiantamento_nota_entrada (
  codigo_empenho                   numeric(15),
  id_adiantamento_compra_gado      numeric(15),
  id_ordem_compra_gado             numeric(15),
  sequencial_titulo_pagar          numeric(15),
  tipo                             varchar(4000),
  titulo_pagar                     numeric(1),
  valor                            numeric,
  valor_maximo                     numeric,
  valor_ressarcimento              numeric,
  sessao                           varchar(64) default trelm_pec.sessao_trabalho() not null
);
create index ix_temp_adiantamento_nota_sessao on trelm_pec.temp_adiantamento_nota_entrada (sessao);
alter table trelm_pec.temp_adiantamento_nota_entrada enable row level security;
create policy sessao_propria on trelm_pec.temp_adiantamento_nota_entrada
  using (sessao = trelm_pec.sessao_trabalho()) with check (sessao = trelm_pec.sessao_trabalho());

create table trelm_pec.log_adiantamento (
  id_log_adiantamento              numeric(15) not null,
  id_acerto                        numeric(15),
  justificativa                    varchar(4000),
  constraint pk_log_adiantamento primary key (id_log_adiantamento)
);

create table trelm_pec.item_especie_nota (
  id_item_especie_nota             numeric(15) not null,
  aliquota_icms                    numeric,
  aliquota_ipi_nfe                 numeric,
  aliquota_percentual_cofins       numeric,
  aliquota_percentual_pis          numeric,
  base_calculo_cofins              numeric,
  base_calculo_icms                numeric,
  base_calculo_ipi                 numeric,
  base_calculo_pis                 numeric,
  codigo_base_credito_piscofins    numeric(15),
  codigo_natureza_operacao         numeric(15),
  codigo_situacao_tributaria       varchar(4000),
  codigo_tipo_credito_piscofins    numeric(15),
  codigo_unidade_medida            varchar(4000),
  cred_presumido_piscofins         numeric,
  icms_diferido                    varchar(4000),
  id_especie_gado                  numeric(15),
  incentivo_precoce                numeric(1),
  quantidade                       numeric,
  quantidade_cabecas               numeric,
  reducao_base_icms                numeric,
  sequencial_nota_entrada          numeric(15),
  situacao_tributaria_cofins       varchar(10),
  situacao_tributaria_icms         varchar(10),
  situacao_tributaria_ipi          varchar(10),
  situacao_tributaria_pis          varchar(10),
  valor_cofins_nfe                 numeric,
  valor_ipi_nfe                    numeric,
  valor_pis_nfe                    numeric,
  valor_total                      numeric,
  valor_unitario                   numeric,
  constraint pk_item_especie_nota primary key (id_item_especie_nota)
);

create table trelm_pec.item_descricao_nota (
  id_item_descricao_nota           numeric(15) not null,
  aliquota_icms                    numeric,
  aliquota_ipi                     numeric,
  aliquota_ipi_nfe                 numeric,
  aliquota_percentual_cofins       numeric,
  aliquota_percentual_pis          numeric,
  base_calculo_cofins              numeric,
  base_calculo_pis                 numeric,
  codigo_base_credito_piscofins    numeric(15),
  codigo_classificacao_fiscal      numeric,
  codigo_natureza_operacao         numeric(15),
  codigo_situacao_tributaria       varchar(4000),
  codigo_tipo_credito_piscofins    numeric(15),
  codigo_unidade_medida            varchar(4000),
  cred_presumido_piscofins         numeric,
  descricao                        varchar(200),
  descricao_item                   varchar(200),
  icms_diferido                    varchar(4000),
  id_classificacao_fiscal          numeric(15),
  id_especie_gado                  numeric(15),
  peso                             numeric,
  quantidade                       numeric,
  reducao_icms                     numeric,
  sequencial_nota_entrada          numeric(15),
  situacao_tributaria_cofins       varchar(10),
  situacao_tributaria_icms         varchar(10),
  situacao_tributaria_ipi          varchar(10),
  situacao_tributaria_pis          varchar(10),
  valor_cofins_nfe                 numeric,
  valor_ipi                        numeric,
  valor_pis_nfe                    numeric,
  valor_total_item                 numeric,
  valor_unitario                   numeric,
  constraint pk_item_descricao_nota primary key (id_item_descricao_nota)
);

create table trelm_pec.bonus_pecuarista (
  id_bonus_pecuarista              numeric(15) not null,
  bonus_fidelidade                 numeric,
  id_ordem_compra_gado             numeric(15),
  justificativa                    varchar(4000),
  constraint pk_bonus_pecuarista primary key (id_bonus_pecuarista)
);

create table trelm_pec.bonus_pecuarista_lote (
  id_bonus_pecuarista_lote         numeric(15) not null,
  bonus_acabamento                 numeric,
  bonus_acabamento_old             numeric,
  bonus_idade                      numeric,
  bonus_idade_old                  numeric,
  bonus_peso                       numeric,
  bonus_peso_old                   numeric,
  bonus_ue                         numeric,
  bonus_ue_old                     numeric,
  data_alteracao                   date,
  id_bonus_pecuarista              numeric(15),
  id_lote_abate                    numeric(15),
  justificativa                    varchar(4000),
  usuario_alteracao                varchar(64),
  constraint pk_bonus_pecuarista_lote primary key (id_bonus_pecuarista_lote)
);

-- A release per price line and the order's releases (trelm_pec.liberacao_cota) take their keys
-- from one sequence: the newer of the two is the one with the greater key.
create sequence if not exists trelm_pec.sq_liberacao_cota;
create table trelm_pec.lote_abate_preco_liberado (
  id_lote_abate_preco_liberado     numeric(15) not null default nextval('trelm_pec.sq_liberacao_cota'),
  id_lote_abate_preco              numeric(15),
  preco_liberado                   numeric,
  constraint pk_lote_abate_preco_liberado primary key (id_lote_abate_preco_liberado)
);

create sequence if not exists trelm_pec.sq_acrescimo_pauta;
create sequence if not exists trelm_pec.sq_adiantamento_compra_gado;
create sequence if not exists trelm_pec.sq_adiantamento_nota_entrada;
create sequence if not exists trelm_pec.sq_bonus_pecuarista;
create sequence if not exists trelm_pec.sq_bonus_pecuarista_lote;
create sequence if not exists trelm_pec.sq_item_descricao_nota;
create sequence if not exists trelm_pec.sq_item_especie_nota;
create sequence if not exists trelm_pec.sq_log_adiantamento;
create sequence if not exists trelm_pec.sq_forma_pagamento_compra;

