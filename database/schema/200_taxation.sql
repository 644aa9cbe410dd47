-- Entry and exit taxation: the tax rows of incoming invoices (TRELM_MAT.TRIBUTACAO_ENTRADA: tax
-- type 1 ICMS, 2 IPI, 5 IRRF, 11 CSLL ...; taxation type 1 taxed, 2 exempt, 3 other, 4 difference,
-- 5 substitution; ORIGEM "A" for rows the database wrote) and of outgoing invoices, the IPI
-- situations and the units of measure.

create table trelm_mat.tributacao_entrada (
  aliquota                         numeric,
  aliquota_icms_corresp            numeric,
  base_calculo                     numeric,
  codigo_natureza_operacao         numeric,
  codigo_tipo_imposto              numeric(15),
  codigo_tipo_tributacao           numeric(15),
  id_tributacao_base               numeric(15),
  imposto_calculado                numeric(1),
  imposto_creditado                numeric,
  observacoes                      varchar(4000),
  origem                           varchar(4000),
  reducao_base_icms                numeric,
  sequencial_nota_entrada          numeric(15),
  sequencial_tributacao_entrada    numeric(15),
  constraint pk_tributacao_entrada primary key (sequencial_tributacao_entrada)
);

create table trelm_fis.tributacao_saida (
  aliquota                         numeric,
  aliquota_icms_corresp            numeric,
  base_calculo                     numeric,
  codigo_natureza_operacao         numeric(15),
  codigo_tipo_imposto              numeric(15),
  codigo_tipo_tributacao           numeric(15),
  imposto_debitado                 numeric,
  observacoes                      varchar(4000),
  origem                           varchar(4000),
  sequencial_nota_saida            numeric(15),
  sequencial_tributacao_saida      numeric(15),
  constraint pk_tributacao_saida primary key (sequencial_tributacao_saida)
);

create table trelm_fis.situacao_tributaria_ipi (
  codigo_situacao_ipi              varchar(4000),
  codigo_situacao_ipi_reversa      varchar(4000),
  codigo_tipo_tributacao           numeric(15),
  descricao                        varchar(4000),
  operacao                         varchar(4000),
  tributado_aliquota_zero          numeric(1),
  constraint pk_situacao_tributaria_ipi primary key (codigo_situacao_ipi)
);

create table trelm_mat.unidade_medida (
  codigo_unidade_medida            varchar(4000),
  descricao                        varchar(4000),
  constraint pk_unidade_medida primary key (codigo_unidade_medida)
);

create sequence if not exists trelm_mat.sq_tributacao_entrada;
create sequence if not exists trelm_fis.sq_tributacao_saida;

create index ix_tributacao_entrada_nota on trelm_mat.tributacao_entrada (sequencial_nota_entrada);
create index ix_tributacao_saida_nota on trelm_fis.tributacao_saida (sequencial_nota_saida);
