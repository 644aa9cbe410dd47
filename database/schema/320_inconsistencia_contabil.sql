-- Inconsistencies found by the online accounting of a failed posting. Each session sees and
-- clears only its own rows: the rows live in a base table keyed by the session that wrote them,
-- and trelm_fis.inconsistencia_contabilizacao is the view of the current session's rows (it
-- takes inserts and deletes like a table).
create table if not exists trelm_fis.inconsistencia_contabilizacao_sessao (
  id_sessao       varchar(80)  not null,
  codigo_empresa  numeric(6),
  data            date,
  chave           varchar(100),
  especie         varchar(30),
  documento       varchar(60),
  descricao_erro  varchar(4000)
);
create index if not exists inconsistencia_contabilizacao_sessao_i1
  on trelm_fis.inconsistencia_contabilizacao_sessao (id_sessao);

-- The identity of the current database session: a random identifier drawn at the session's
-- first use and kept in a session setting. (The setting follows the transaction that made it;
-- when that transaction is rolled back, so are the rows written under it.)
create or replace function trelm_fis.id_sessao_inconsistencia() returns varchar
language plpgsql volatile as $$
declare
  v varchar := current_setting('trelm.id_sessao_inconsistencia', true);
begin
  if v is null or v = '' then
    v := gen_random_uuid()::text;
    perform set_config('trelm.id_sessao_inconsistencia', v, false);
  end if;
  return v;
end $$;

alter table trelm_fis.inconsistencia_contabilizacao_sessao
  alter column id_sessao set default trelm_fis.id_sessao_inconsistencia();

create or replace view trelm_fis.inconsistencia_contabilizacao as
  select codigo_empresa, data, chave, especie, documento, descricao_erro
    from trelm_fis.inconsistencia_contabilizacao_sessao
   where id_sessao = trelm_fis.id_sessao_inconsistencia();

grant select, insert, update, delete on trelm_fis.inconsistencia_contabilizacao to trelm_user;
grant select, insert, update, delete on trelm_fis.inconsistencia_contabilizacao_sessao to trelm_user;
grant execute on function trelm_fis.id_sessao_inconsistencia() to trelm_user;
