-- The slaughter day's SIGSIF apuration with its batches (a settlement of a batch on a closed
-- apuration may not be released), the daily purchase cash allowance per company, and the slaughter
-- registrations of the animals of a batch with their differences.

create table trelm_pcp.sigsif_apuracao_abate (
  id_sigsif_apuracao_abate         numeric(15) not null,
  codigo_empresa                   numeric(15),
  data_abate                       date,
  data_fechamento                  date,
  fechamento_data                  date,
  situacao                         varchar(10) default 'A',
  constraint pk_sigsif_apuracao_abate primary key (id_sigsif_apuracao_abate)
);

create table trelm_pcp.sigsif_apuracao_abate_lote (
  id_sigsif_apuracao_abate_lote    numeric(15) not null,
  id_lote_abate                    numeric(15),
  id_sigsif_apuracao_abate         numeric(15),
  constraint pk_sigsif_apuracao_abate_lote primary key (id_sigsif_apuracao_abate_lote)
);

create table trelm_pec.alcada_compra_diaria (
  caixa_disponivel                 numeric,
  caixa_previsto                   numeric,
  codigo_empresa                   numeric(15),
  data                             date,
  id_alcada_compra_diaria          numeric(15),
  realizado                        numeric,
  valor_comprado                   numeric,
  valor_faturado                   numeric,
  constraint pk_alcada_compra_diaria primary key (id_alcada_compra_diaria)
);

create table trelm_pec.registro_abate (
  id_registro_abate                numeric(15) not null,
  codigo_empresa                   numeric(15),
  data_abate                       date,
  id_carcaca_pesagem               numeric(15),
  id_especie                       numeric(15),
  id_lote_abate                    numeric(15),
  id_qualidade                     numeric(15),
  id_qualidade_b                   numeric(15),
  id_tipificacao                   numeric(15),
  id_tipificacao_b                 numeric(15),
  numero_dentes                    numeric(15),
  sequencia_abate                  numeric(15),
  sexo                             varchar(10),
  constraint pk_registro_abate primary key (id_registro_abate)
);

create table trelm_pec.registro_abate_dif (
  id_registro_abate_dif            numeric(15) not null,
  id_registro_abate                numeric(15),
  observacao                       varchar(4000),
  constraint pk_registro_abate_dif primary key (id_registro_abate_dif)
);

create sequence if not exists trelm_pcp.sq_sigsif_apuracao_abate;
create sequence if not exists trelm_pcp.sq_sigsif_apuracao_abate_lote;
create sequence if not exists trelm_pec.sq_alcada_compra_diaria;
create sequence if not exists trelm_pec.sq_registro_abate;

create unique index ix_alcada_compra_diaria_dia on trelm_pec.alcada_compra_diaria (codigo_empresa, data);
create index ix_sigsif_apuracao_lote_lote on trelm_pcp.sigsif_apuracao_abate_lote (id_lote_abate);
create index ix_registro_abate_lote on trelm_pec.registro_abate (id_lote_abate);
