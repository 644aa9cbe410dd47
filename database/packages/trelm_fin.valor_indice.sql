-- TRELM_FIN.VALOR_INDICE(indice, data): the rate of a currency index on a date: its latest value
-- in TRELM_FIN.VALOR_INDICE on or before the date; 1 for the national currency
-- (MOEDA_NACIONAL of TRELM.CONFIG_TRELM, index 1 when unset) when it has no value; null for
-- another index without any value up to the date.
create or replace function trelm_fin.valor_indice(p_codigo_indice numeric, p_data date) returns numeric
language sql stable as $$
  select coalesce(
           (select v.valor from trelm_fin.valor_indice v
             where v.codigo_indice = p_codigo_indice
               and v.data::timestamp::pg_catalog.date <= coalesce(p_data, ora_sysdate())::timestamp::pg_catalog.date
             order by v.data desc limit 1),
           case when p_codigo_indice = coalesce((select c.moeda_nacional from trelm.config_trelm c limit 1), 1)
                then 1 end)
$$;

grant execute on function trelm_fin.valor_indice(numeric, date) to trelm_user;
