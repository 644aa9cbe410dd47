-- TRELM_FIN.PKG_FINANCEIRO.DIA_UTIL(empresa, data): the working day for a date: the date itself
-- when it is a working day, else the next one. Saturdays, Sundays and the days off of
-- trelm.feriado (of the company or of every company) are not working days. Null for a null date.
-- TRELM_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(empresa, data): the due date the company's
-- calendar gives: the working day of DIA_UTIL.
create schema if not exists trelm_fin__pkg_financeiro authorization trelm;
grant usage on schema trelm_fin__pkg_financeiro to trelm_user;

create or replace function trelm_fin__pkg_financeiro.dia_util(p_codigo_empresa numeric, p_data date) returns date
language plpgsql stable parallel safe as $$
declare
  v_dia date := p_data;
begin
  if p_data is null then
    return null;
  end if;
  -- A calendar never holds a year of days off in a row; the bound only stops a runaway loop.
  for i in 1 .. 366 loop
    exit when extract(isodow from v_dia::timestamp) < 6
          and not exists (select 1 from trelm.feriado f
                           where f.data = trunc(v_dia)
                             and (f.codigo_empresa is null or f.codigo_empresa = p_codigo_empresa));
    v_dia := (v_dia::timestamp + interval '1 day')::date;
  end loop;
  return v_dia;
end;
$$;

create or replace function trelm_fin__pkg_financeiro.vencimento_prorrogado(p_codigo_empresa numeric, p_data date) returns date
language sql stable as $$
  select trelm_fin__pkg_financeiro.dia_util(p_codigo_empresa, p_data)
$$;

grant execute on all functions in schema trelm_fin__pkg_financeiro to trelm_user;
