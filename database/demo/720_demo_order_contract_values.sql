-- The orders without a raw-material contract, in the companies that use contracts, hold the
-- contract values the order editor works out for them (no indicators and no contract
-- adjustments: the slaughtered arrobas less those the order's hedges cover, the hedges' price as
-- the base), so that showing them changes nothing.
update trelm_pec.ordem_compra_gado o
   set peso_aplicado_contrato = h.peso,
       media_hedge = h.media,
       peso_aplicado_indicadores = a.arrobas - h.peso,
       valor_base_macho = case when a.arrobas <> 0 then h.peso * h.media / a.arrobas else 0 end,
       valor_fat_acerto = case when a.arrobas <> 0 then h.peso * h.media / a.arrobas else 0 end,
       media_indicadores = 0, ajuste_macho_prazo = 0, percentual_acrescimo_funrural = 0, tipo_ajuste_macho_prazo = null
  from (select o2.id_ordem_compra_gado,
               round(coalesce((select sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0))
                                 from trelm_pec.carcaca_pesagem cp
                                 join trelm_pec.lote_abate l on l.id_lote_abate = cp.id_lote_abate
                                where l.id_ordem_compra_gado = o2.id_ordem_compra_gado), 0) / 15, 1) arrobas
          from trelm_pec.ordem_compra_gado o2) a,
       (select o3.id_ordem_compra_gado, coalesce(sum(x.peso_utilizado), 0) peso,
               coalesce(sum(n.valor_arroba_liberado * x.peso_utilizado) / nullif(sum(x.peso_utilizado), 0), 0) media
          from trelm_pec.ordem_compra_gado o3
          left join trelm_pec.contrato_hedge_negociado_oc x on x.id_ordem_compra_gado = o3.id_ordem_compra_gado
          left join trelm_pec.contrato_hedge_negociado n on n.id_contrato_hedge_negociado = x.id_contrato_hedge_negociado
         group by o3.id_ordem_compra_gado) h
 where a.id_ordem_compra_gado = o.id_ordem_compra_gado
   and h.id_ordem_compra_gado = o.id_ordem_compra_gado
   and exists (select 1 from trelm_pec.parametro_ordem_compra_gado p
                where p.codigo_empresa = o.codigo_empresa and p.utiliza_contrato_mp in (1, 2))
   and not exists (select 1
                     from trelm_pec.contrato_mp c
                     join trelm_pec.contrato_mp_propriedades cp on cp.id_contrato_mp = c.id_contrato_mp
                    where c.codigo_empresa = o.codigo_empresa and cp.id_propriedade_rural = o.id_propriedade_rural
                      and trunc(o.data_abate) between c.data_vigencia_inicial and c.data_vigencia_final);
