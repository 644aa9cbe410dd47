-- TRELM_FIN.PKG_FINANCEIRO.DIA_UTIL(empresa, data): the working day for a date: the date itself
-- from Monday to Friday, the following Monday for a Saturday or a Sunday. The company is kept for
-- the callers' sake: every company works the same days. Null for a null date.
-- TRELM_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(empresa, data): the due date the company's
-- calendar gives: a Saturday, a Sunday or a holiday (TRELM_FIN.FERIADO of the company or of every
-- company) moves to the next working day. Null for a null date.
create schema if not exists trelm_fin__pkg_financeiro authorization trelm;
grant usage on schema trelm_fin__pkg_financeiro to trelm_user;

create or replace function trelm_fin__pkg_financeiro.dia_util(p_codigo_empresa numeric, p_data date) returns date
language sql immutable parallel safe as $$
  select case extract(isodow from p_data::timestamp)
           when 6 then (p_data::timestamp + interval '2 day')::date
           when 7 then (p_data::timestamp + interval '1 day')::date
           else p_data end
$$;

create or replace function trelm_fin__pkg_financeiro.vencimento_prorrogado(p_codigo_empresa numeric, p_data date) returns date
language plpgsql stable as $$
declare
  d date := p_data;
begin
  if d is null then
    return null;
  end if;
  loop
    d := trelm_fin__pkg_financeiro.dia_util(p_codigo_empresa, d);
    exit when not exists (select 1 from trelm_fin.feriado f
                           where f.data::timestamp::pg_catalog.date = d::timestamp::pg_catalog.date
                             and (f.codigo_empresa is null or f.codigo_empresa = p_codigo_empresa));
    d := (d::timestamp + interval '1 day')::date;
  end loop;
  return d;
end $$;

grant execute on all functions in schema trelm_fin__pkg_financeiro to trelm_user;
