-- What the slip printing window reads besides the slip tables: the company's telephone on the
-- sales duplicate.

alter table trelm_fis.empresa
  add column if not exists telefone varchar(200);

-- Messages recorded against the titles of a receivables slip batch.
create table if not exists trelm_fin.titulo_receb_inconsistencia (
  id_titulo_receb_inconsistencia  numeric(15) not null,
  sequencial_titulo_receber       numeric(15),
  mensagem                        varchar(4000),
  data                            date,
  constraint pk_titulo_receb_inconsistencia primary key (id_titulo_receb_inconsistencia)
);
create sequence if not exists trelm_fin.sq_titulo_receb_inconsistencia;
create index if not exists titulo_receb_inconsistencia_i1 on trelm_fin.titulo_receb_inconsistencia (sequencial_titulo_receber);

-- Conversions of receivables into complementary or substitute titles: the header and its items,
-- each title of the conversion as origin ("O") or destination ("D").
create table if not exists trelm_fin.conversao_receber (
  id_conversao_receber  numeric(15) not null,
  data                  date,
  usuario               varchar(128),
  origem_processo       varchar(1),
  tipo_valor            varchar(2),
  constraint pk_conversao_receber primary key (id_conversao_receber)
);
create sequence if not exists trelm_fin.sq_conversao_receber;

create table if not exists trelm_fin.item_conversao_receber (
  id_item_conversao_receber  numeric(15) not null,
  id_conversao_receber       numeric(15) not null,
  sequencial_titulo_receber  numeric(15),
  tipo                       varchar(1),
  constraint pk_item_conversao_receber primary key (id_item_conversao_receber),
  constraint fk_item_conversao_receber foreign key (id_conversao_receber)
    references trelm_fin.conversao_receber (id_conversao_receber)
);
create sequence if not exists trelm_fin.sq_item_conversao_receber;
create index if not exists item_conversao_receber_i1 on trelm_fin.item_conversao_receber (sequencial_titulo_receber, tipo);
