-- TRELM.PKG_TRELM: the session's working company and the rights of the current window.
-- Package variables are settings of the session named trelm__pkg_trelm.<variable>.
create schema if not exists trelm__pkg_trelm authorization trelm;
grant usage on schema trelm__pkg_trelm to trelm_user;

-- SET_EMPRESA(empresa): the session's working company.
create or replace procedure trelm__pkg_trelm.set_empresa(p_empresa numeric)
  language plpgsql
as $$
begin
  perform set_config('trelm__pkg_trelm.empresa', coalesce(p_empresa::text, ''), false);
end
$$;

-- GET_EMPRESA: the working company set for the session, NULL when none was set.
create or replace function trelm__pkg_trelm.get_empresa() returns integer
  language sql stable
  as $$ select nullif(current_setting('trelm__pkg_trelm.empresa', true), '')::numeric::integer $$;

-- GET_NO_INSERT / GET_NO_UPDATE / GET_NO_DELETE: 1 forbids the action on the current window;
-- NULL (callers read it as 0) when the package variable NO_INSERT / NO_UPDATE / NO_DELETE is unset.
create or replace function trelm__pkg_trelm.get_no_insert() returns integer
  language sql stable
  as $$ select nullif(current_setting('trelm__pkg_trelm.no_insert', true), '')::numeric::integer $$;
create or replace function trelm__pkg_trelm.get_no_update() returns integer
  language sql stable
  as $$ select nullif(current_setting('trelm__pkg_trelm.no_update', true), '')::numeric::integer $$;
create or replace function trelm__pkg_trelm.get_no_delete() returns integer
  language sql stable
  as $$ select nullif(current_setting('trelm__pkg_trelm.no_delete', true), '')::numeric::integer $$;

grant execute on all functions in schema trelm__pkg_trelm to trelm_user;
grant execute on all procedures in schema trelm__pkg_trelm to trelm_user;

-- set_usuario(usuario): the user the database records as author of what the next package calls
-- write (the session setting trelm__pkg_trelm.usuario).
create or replace procedure trelm__pkg_trelm.set_usuario(p_usuario varchar)
language plpgsql as $$
begin
  perform set_config('trelm__pkg_trelm.usuario', coalesce(p_usuario, ''), false);
end $$;
grant execute on procedure trelm__pkg_trelm.set_usuario(varchar) to trelm_user;
