-- TRELM_PEC.PKG_PARAMETROS: the company's cattle settings as they apply to one order.
create schema if not exists trelm_pec__pkg_parametros authorization trelm;
grant usage on schema trelm_pec__pkg_parametros to trelm_user;

-- The rancher's funrural rate (percent) on the order: the order's own rate; 0 without one.
create or replace function trelm_pec__pkg_parametros.aliquta_funrural_pecuarista(p_id_ordem_compra_gado numeric)
returns numeric language sql stable as $$
  select coalesce((select o.aliquota_funrural from trelm_pec.ordem_compra_gado o
                    where o.id_ordem_compra_gado = p_id_ordem_compra_gado), 0)
$$;

-- The FUNDESA value per head of the order's company when it retains the fund
-- (FUNDESA_CALCULAR = 1; the value is ALIQUOTA_FUNDEPEC, as the settlement takes it); else 0.
-- The species is accepted for the callers' sake: the value is one for every species.
create or replace function trelm_pec__pkg_parametros.valor_fundesa_cabeca(
  p_id_ordem_compra_gado numeric, p_id_especie_gado numeric) returns numeric
language sql stable as $$
  select coalesce((select case when coalesce(p.fundesa_calcular, 0) = 1 then coalesce(p.aliquota_fundepec, 0) else 0 end
                     from trelm_pec.ordem_compra_gado o
                     join trelm_pec.parametros p on p.codigo_empresa = o.codigo_empresa
                    where o.id_ordem_compra_gado = p_id_ordem_compra_gado), 0)
$$;

grant execute on all functions in schema trelm_pec__pkg_parametros to trelm_user;
