-- TRELM.DIAS_UTEIS(empresa, data inicial, data final): how many working days the interval holds,
-- both ends included, on the calendar of trelm_fin.pkg_financeiro.dia_util (Saturdays, Sundays and
-- the days off of trelm.feriado are not working days). 1 for one day that is a working day.
create or replace function trelm.dias_uteis(p_codigo_empresa numeric, p_data_inicial date, p_data_final date)
returns integer
language sql stable parallel safe as $$
  select count(*)::integer
    from generate_series(trunc(p_data_inicial)::timestamp, trunc(p_data_final)::timestamp, interval '1 day') d(dia)
   where extract(isodow from d.dia) < 6
     and not exists (select 1 from trelm.feriado f
                      where f.data = d.dia::date
                        and (f.codigo_empresa is null or f.codigo_empresa = p_codigo_empresa))
$$;

grant execute on function trelm.dias_uteis(numeric, date, date) to trelm_user;
