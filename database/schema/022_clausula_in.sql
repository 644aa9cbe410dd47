-- Key lists: a caller clears a key, inserts one row per value and lets its query read the rows
-- of that key. On Oracle each session sees only its own rows; here the rows carry the session
-- that wrote them and trelm.clausula_in shows (and inserts, deletes) only the current session's.
-- Rows survive commits and are visible to the server routines of the same session.

create sequence if not exists trelm.sq_clausula_in_sessao;

create unlogged table if not exists trelm.clausula_in_dados (
  sessao    bigint not null,
  pid       integer not null default pg_backend_pid(),
  chave     numeric(10),
  numero    numeric,
  data      date,
  caracter  varchar(4000)
);
create index if not exists clausula_in_dados_sessao on trelm.clausula_in_dados (sessao, chave);
-- Only through the view: the product role never reads other sessions' rows.
revoke all on trelm.clausula_in_dados from trelm_user;

-- The number of the current session: taken from a sequence on first use and kept in a session
-- setting tied to the backend's process id, so that a setting copied from another session or a
-- reused process id never shows someone else's rows. On first use the rows of sessions that
-- no longer exist are removed.
create or replace function trelm.clausula_in_sessao() returns bigint
  language plpgsql volatile security definer
  set search_path = pg_catalog
as $$
declare
  v text := current_setting('trelm.clausula_in_sessao', true);
  n bigint;
begin
  if v is not null and v <> '' and split_part(v, '.', 1) = pg_backend_pid()::text then
    return split_part(v, '.', 2)::bigint;
  end if;
  n := nextval('trelm.sq_clausula_in_sessao');
  perform set_config('trelm.clausula_in_sessao', pg_backend_pid()::text || '.' || n::text, false);
  delete from trelm.clausula_in_dados d
   where not exists (select 1 from pg_stat_activity a where a.pid = d.pid);
  return n;
end
$$;
revoke all on function trelm.clausula_in_sessao() from public;
grant execute on function trelm.clausula_in_sessao() to trelm_user;

alter table trelm.clausula_in_dados alter column sessao set default trelm.clausula_in_sessao();

create or replace view trelm.clausula_in as
  select chave, numero, data, caracter
    from trelm.clausula_in_dados
   where sessao = (select trelm.clausula_in_sessao());
grant select, insert, update, delete on trelm.clausula_in to trelm_user;
