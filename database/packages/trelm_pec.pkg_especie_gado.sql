-- TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(ordem, propriedade, lote): the cattle species of a
-- slaughter batch as one text: the descriptions of the species its price rows are invoiced as
-- (the weighing classification's species when the row names none), alphabetically, separated by
-- ", ". Without a batch (null or 0), the species of every batch of the order. The property is
-- accepted for the callers' sake; batches belong to the order, not to a property. Null when the
-- batch has no price rows.
create schema if not exists trelm_pec__pkg_especie_gado authorization trelm;
grant usage on schema trelm_pec__pkg_especie_gado to trelm_user;

create or replace function trelm_pec__pkg_especie_gado.especie_gado(
  p_id_ordem_compra_gado numeric, p_id_propriedade_rural numeric, p_id_lote_abate numeric) returns varchar
language sql stable as $$
  select string_agg(e.descricao, ', ' order by e.descricao)::varchar
    from (select distinct eg.descricao
            from trelm_pec.lote_abate l
            join trelm_pec.lote_abate_preco p on p.id_lote_abate = l.id_lote_abate
            left join trelm_pec.classificacao_pesagem c on c.id_classificacao_pesagem = p.id_classificacao_pesagem
            join trelm_pec.especie_gado eg on eg.id_especie_gado = coalesce(p.id_especie_gado_nota, c.id_especie_gado)
           where case when coalesce(p_id_lote_abate, 0) <> 0 then l.id_lote_abate = p_id_lote_abate
                      else l.id_ordem_compra_gado = p_id_ordem_compra_gado end) e
$$;

grant execute on all functions in schema trelm_pec__pkg_especie_gado to trelm_user;
