-- TRELM_PEC.PKG_ADIANTAMENTO_COMPRA_GADO.VALOR_ADIANTAMENTO_ICMS(ordem): the ICMS the buyer
-- advances on an order: the order's ICMS value when it was recorded, otherwise the items' value
-- (head count x average weight x unit price) at the order's ICMS rate less its reduction,
-- rounded to cents; 0 for an order without items.
create schema if not exists trelm_pec__pkg_adiantamento_compra_gado authorization trelm;
grant usage on schema trelm_pec__pkg_adiantamento_compra_gado to trelm_user;

create or replace function trelm_pec__pkg_adiantamento_compra_gado.valor_adiantamento_icms(p_id_ordem_compra_gado numeric)
returns numeric
language sql stable as $$
  select coalesce(nullif(o.valor_icms, 0),
                  round(coalesce((select sum(coalesce(i.quantidade, 0) * coalesce(i.peso_medio, 0) * coalesce(i.valor_arroba, 0))
                                    from trelm_pec.item_ordem_compra_gado i
                                   where i.id_ordem_compra_gado = o.id_ordem_compra_gado), 0)
                        * coalesce(o.aliquota_icms, 0) / 100 * (1 - coalesce(o.reducao_icms, 0) / 100), 2))
    from trelm_pec.ordem_compra_gado o
   where o.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

grant execute on all functions in schema trelm_pec__pkg_adiantamento_compra_gado to trelm_user;
