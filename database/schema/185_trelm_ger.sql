-- The management schema: the commitment (budget) accounts that payment lines, advances and
-- payables are charged to, and their groups.
do $$
begin
  execute 'create schema if not exists trelm_ger authorization trelm';
  execute 'grant usage on schema trelm_ger to trelm_user';
  execute 'alter default privileges for role trelm in schema trelm_ger grant select, insert, update, delete on tables to trelm_user';
  execute 'alter default privileges for role trelm in schema trelm_ger grant usage, select on sequences to trelm_user';
  execute 'alter default privileges for role trelm in schema trelm_ger grant execute on functions to trelm_user';
end $$;

create table trelm_ger.grupo_empenho (
  codigo_grupo_empenho             numeric(15) not null,
  descricao                        varchar(4000),
  tipo                             varchar(4000),
  constraint pk_grupo_empenho primary key (codigo_grupo_empenho)
);

create table trelm_ger.empenho (
  codigo_empenho                   numeric(15) not null,
  ativo                            numeric(1) default 1,
  codigo_grupo_empenho             numeric(15),
  descricao                        varchar(4000),
  tipo_empenho_financeiro          numeric(1) default 0,
  constraint pk_empenho primary key (codigo_empenho)
);
