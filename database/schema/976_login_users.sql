-- Login users hold no right of their own on the product's schemas: every right is the product
-- role's (roles.sql), and a login user has it only in a session that took the role. What every
-- user may read without it, as on the product's database: the list of database users, which the
-- second-login dialogs read on their own connection to learn the user's id.
grant select on public.all_users to public;

-- The key of the current connection (010_trelm_session.sql) in a form a session that took the
-- product role can read: the server hides a connection's own start from a role other than its
-- login, so the key is the process number and the moment of its first use, kept in a setting of
-- the connection (a later connection of the same process number starts without it).
create or replace function trelm.sessao_conexao()
returns varchar
language plpgsql volatile
set search_path = pg_catalog
as $$
declare
  v text := current_setting('trelm.sessao_conexao', true);
begin
  if v is not null and v <> '' and split_part(v, '@', 1) = pg_backend_pid()::text then
    return v;
  end if;
  v := pg_backend_pid()::text || '@' || to_char(clock_timestamp(), 'YYYYMMDDHH24MISSUS');
  perform set_config('trelm.sessao_conexao', v, false);
  return v;
end
$$;
