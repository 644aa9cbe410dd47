-- The key of the current connection: its server process and the moment that process started
-- (a process number alone comes back for a later connection). Work rows that stand in for a
-- session's own data carry it.
create or replace function trelm.sessao_conexao()
returns varchar
language sql stable parallel restricted
set search_path = pg_catalog
as $$
  select (pg_backend_pid() || '@' || to_char(a.backend_start, 'YYYYMMDDHH24MISSUS'))::varchar
    from pg_stat_get_activity(pg_backend_pid()) a
$$;

-- Hand-over rows: the host writes its connection parameters here (the password among them)
-- before it hands its session to the module, which reads and deletes them on that same session.
-- Each row carries the session that wrote it, and a session sees, changes and deletes only its
-- own rows: one never reads nor takes another's.
create table if not exists trelm.trelm_session (
  name     varchar(200) not null,
  c_value  varchar(4000),
  n_value  numeric,
  sessao   varchar(60) not null default trelm.sessao_conexao()
);
alter table trelm.trelm_session enable row level security;
drop policy if exists trelm_session_propria on trelm.trelm_session;
create policy trelm_session_propria on trelm.trelm_session
  using (sessao = trelm.sessao_conexao())
  with check (sessao = trelm.sessao_conexao());
