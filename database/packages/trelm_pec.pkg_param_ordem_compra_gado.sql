-- Purchase-order settings of a company.
create schema if not exists trelm_pec__pkg_param_ordem_compra_gado authorization trelm;
grant usage on schema trelm_pec__pkg_param_ordem_compra_gado to trelm_user;

-- The company's purchase unit: "@" (arroba, stored as 'A') or the stored unit; null when the
-- company has no purchase-order settings.
create or replace function trelm_pec__pkg_param_ordem_compra_gado.unidade_compra(codigo_empresa numeric)
returns varchar
language sql stable parallel safe
as $$
  select case when upper(p.unidade_compra) in ('A', '@') then '@' else p.unidade_compra end::varchar
    from trelm_pec.parametro_ordem_compra_gado p
   where p.codigo_empresa = unidade_compra.codigo_empresa
$$;

grant execute on all functions in schema trelm_pec__pkg_param_ordem_compra_gado to trelm_user;
