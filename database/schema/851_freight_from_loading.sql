-- Cargo manifests and their note lines, the tare of entry lots and the entity types each
-- database user may pick as a freight sender.

alter table trelm_pec.manifesto_carga
  add column if not exists numero_manifesto      numeric(15),
  add column if not exists data_emissao          date,
  add column if not exists usuario_emissao       varchar(30),
  add column if not exists usuario_cancelamento  varchar(30),
  add column if not exists data_cancelamento     timestamp(0),
  add column if not exists motivo_cancelamento   varchar(4000),
  add column if not exists usuario_reemissao     varchar(30),
  add column if not exists observacao            varchar(4000),
  add column if not exists codigo_empresa        numeric(15);
create sequence if not exists trelm_pec.sq_manifesto_carga start with 1000;
create index if not exists ix_manifesto_carga_frete on trelm_pec.manifesto_carga (id_frete_ctrc);
create index if not exists ix_manifesto_carga_empresa on trelm_pec.manifesto_carga (codigo_empresa, situacao);
-- A manifest number is counted across all companies and names one manifest.
create unique index if not exists uk_manifesto_carga_numero on trelm_pec.manifesto_carga (numero_manifesto);

create table if not exists trelm_pec.item_manifesto_carga (
  id_item_manifesto_carga  numeric(15) not null primary key,
  id_manifesto_carga       numeric(15) not null references trelm_pec.manifesto_carga on delete cascade,
  sequencial_nota_saida    numeric(15),
  valor_nota               numeric
);
create sequence if not exists trelm_pec.sq_item_manifesto_carga start with 1000;
create index if not exists ix_item_manifesto_carga on trelm_pec.item_manifesto_carga (id_manifesto_carga);

-- The weight of packaging the scale recorded for an entry lot (0: the product's tare applies).
alter table trelm_pcp.lote_entrada add column if not exists tara_total numeric;

create table if not exists trelm_ven.setup_entidade (
  id_setup_entidade  numeric(15) not null primary key,
  username           varchar(30)
);
create table if not exists trelm_ven.item_setup_entidade (
  id_setup_entidade  numeric(15) not null,
  id_tipo_entidade   numeric(15) not null,
  primary key (id_setup_entidade, id_tipo_entidade)
);

grant select, insert, update, delete on trelm_pec.manifesto_carga, trelm_pec.item_manifesto_carga to trelm_user;
grant select on trelm_ven.setup_entidade, trelm_ven.item_setup_entidade to trelm_user;
grant usage, select on trelm_pec.sq_manifesto_carga, trelm_pec.sq_item_manifesto_carga to trelm_user;
