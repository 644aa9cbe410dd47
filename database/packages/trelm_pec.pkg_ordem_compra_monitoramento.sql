-- TRELM_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO: the socio-environmental monitoring of an order.
create schema if not exists trelm_pec__pkg_ordem_compra_monitoramento authorization trelm;
grant usage on schema trelm_pec__pkg_ordem_compra_monitoramento to trelm_user;

-- The status of the order's latest monitoring request: "Liberado" (released), "Bloqueado"
-- (blocked), "Em Análise" (requested, no conclusion yet), "Alerta"; null when none was requested.
create or replace function trelm_pec__pkg_ordem_compra_monitoramento.status_monitoramento(id_ordem_compra_gado numeric)
returns varchar
language sql stable parallel safe
as $$
  select case when m.situacao_monitoramento = 1 then 'Liberado'
              when m.situacao_monitoramento = 3 then 'Bloqueado'
              when m.situacao_monitoramento = 2 then 'Alerta'
              else 'Em Análise' end::varchar
    from trelm_pec.ordem_compra_monitoramento m
   where m.id_ordem_compra_gado = status_monitoramento.id_ordem_compra_gado
   order by m.data_solicitacao desc nulls last, m.id_ordem_compra_monitoramento desc
   fetch first 1 row only
$$;

grant execute on all functions in schema trelm_pec__pkg_ordem_compra_monitoramento to trelm_user;
