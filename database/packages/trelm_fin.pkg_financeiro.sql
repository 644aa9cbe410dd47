-- TRELM_FIN.PKG_FINANCEIRO.DIA_UTIL(empresa, data): the working day for a date: the date itself
-- from Monday to Friday, the following Monday for a Saturday or a Sunday. The company is kept for
-- the callers' sake: every company works the same days. Null for a null date.
create schema if not exists trelm_fin__pkg_financeiro authorization trelm;
grant usage on schema trelm_fin__pkg_financeiro to trelm_user;

create or replace function trelm_fin__pkg_financeiro.dia_util(p_codigo_empresa numeric, p_data date) returns date
language sql immutable parallel safe as $$
  select case extract(isodow from p_data::timestamp)
           when 6 then (p_data::timestamp + interval '2 day')::date
           when 7 then (p_data::timestamp + interval '1 day')::date
           else p_data end
$$;

grant execute on all functions in schema trelm_fin__pkg_financeiro to trelm_user;
