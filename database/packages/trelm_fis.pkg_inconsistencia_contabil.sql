-- TRELM_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies of the online accounting.
-- The accounting that refuses a posting records each inconsistency with registra_inconsistencia
-- and raises an error carrying "CTB_ONLINE". Those records are the package's state: they are kept
-- for the session in a temporary table (created outside the posting's work, so a rolled-back
-- posting does not lose them); grava_inconsistencia copies them into the session's rows of
-- TRELM_FIS.INCONSISTENCIA_CONTABILIZACAO and zera_inconsistencia clears the state.
create schema if not exists trelm_fis__pkg_inconsistencia_contabil authorization trelm;
grant usage on schema trelm_fis__pkg_inconsistencia_contabil to trelm_user;

create or replace function trelm_fis__pkg_inconsistencia_contabil.estado_criado() returns boolean
language plpgsql as $$
begin
  if to_regclass('pg_temp.trelm_inconsistencia_pendente') is not null then
    return true;
  end if;
  create temporary table trelm_inconsistencia_pendente (
    codigo_empresa numeric(6), data date, chave varchar(100), especie varchar(30),
    documento varchar(60), descricao_erro varchar(4000));
  return true;
end $$;

create or replace procedure trelm_fis__pkg_inconsistencia_contabil.registra_inconsistencia(
  p_codigo_empresa numeric, p_data date, p_chave varchar, p_especie varchar,
  p_documento varchar, p_descricao_erro varchar)
language plpgsql as $$
begin
  perform trelm_fis__pkg_inconsistencia_contabil.estado_criado();
  insert into pg_temp.trelm_inconsistencia_pendente
    values (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro);
end $$;

create or replace procedure trelm_fis__pkg_inconsistencia_contabil.grava_inconsistencia()
language plpgsql as $$
begin
  perform trelm_fis__pkg_inconsistencia_contabil.estado_criado();
  insert into trelm_fis.inconsistencia_contabilizacao
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  select codigo_empresa, data, chave, especie, documento, descricao_erro
    from pg_temp.trelm_inconsistencia_pendente;
end $$;

create or replace procedure trelm_fis__pkg_inconsistencia_contabil.zera_inconsistencia()
language plpgsql as $$
begin
  perform trelm_fis__pkg_inconsistencia_contabil.estado_criado();
  delete from pg_temp.trelm_inconsistencia_pendente;
end $$;

grant execute on all functions in schema trelm_fis__pkg_inconsistencia_contabil to trelm_user;
grant execute on all procedures in schema trelm_fis__pkg_inconsistencia_contabil to trelm_user;
