-- TRELM_PEC.PKG_REGISTRO_ABATE: the slaughter registrations' texts for the printouts.
create schema if not exists trelm_pec__pkg_registro_abate authorization trelm;
grant usage on schema trelm_pec__pkg_registro_abate to trelm_user;

-- The transit guides (GTA) of the receivings whose animals fill the batch's pens, or of every
-- receiving of the order without a batch: their numbers in ascending order, separated by ", ";
-- null when there are none. The third argument (the caller passes 0) selects this plain list.
create or replace function trelm_pec__pkg_registro_abate.gta_lote_abate(
  p_id_ordem_compra_gado numeric, p_id_lote_abate numeric, p_formato numeric default 0) returns varchar
language sql stable as $$
  select string_agg(g.numero_gta, ', ' order by g.numero_gta)::varchar
    from (select distinct t.numero_gta
            from trelm_pec.recebimento_gado r
            join trelm_pec.gta t on t.id_recebimento_gado = r.id_recebimento_gado
           where r.id_ordem_compra_gado = p_id_ordem_compra_gado
             and (coalesce(p_id_lote_abate, 0) = 0
                  or exists (select 1 from trelm_pec.lote_abate_curral lc
                               join trelm_pec.item_recebimento_gado i on i.id_item_recebimento_gado = lc.id_item_recebimento_gado
                              where lc.id_lote_abate = p_id_lote_abate and i.id_recebimento_gado = r.id_recebimento_gado))
             and t.numero_gta is not null) g
$$;

grant execute on all functions in schema trelm_pec__pkg_registro_abate to trelm_user;
