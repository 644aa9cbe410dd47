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
