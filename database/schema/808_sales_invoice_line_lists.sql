-- What the line editor's asset tab filters by: the write-off kinds that serve a transfer
-- ('T'), and the cost object a location belongs to (none: every cost object).
alter table trelm_fis.tipo_baixa_bem add column if not exists classificacao varchar(1);
alter table trelm_fis.local add column if not exists codigo_objeto_custo numeric(15);

-- The formats of ICMS-ST retained earlier that a note line may name (the line editor's list).
create table if not exists trelm_fis.formato_icms_st_retido (
  codigo                           varchar(10) not null,
  descricao                        varchar(400),
  constraint pk_formato_icms_st_retido primary key (codigo)
);
create or replace view trelm_fis.vw_formato_icms_st_retido as
  select codigo, descricao from trelm_fis.formato_icms_st_retido;
grant select on trelm_fis.vw_formato_icms_st_retido to trelm_user;
