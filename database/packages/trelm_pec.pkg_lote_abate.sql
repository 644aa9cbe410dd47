-- TRELM_PEC.PKG_LOTE_ABATE (the routines the settlement calls): the producer invoices of a
-- slaughter batch and of a settlement, as the lists show them ("NFP" column): their numbers in
-- ascending order, separated by ", "; null when there are none.
create schema if not exists trelm_pec__pkg_lote_abate authorization trelm;
grant usage on schema trelm_pec__pkg_lote_abate to trelm_user;

-- The producer invoices of the batch's purchase order.
create or replace function trelm_pec__pkg_lote_abate.notas_fiscais(p_id_lote_abate numeric) returns varchar
language sql stable as $$
  select string_agg(n.numero::text, ', ' order by n.numero)::varchar
    from (select distinct nfp.numero_nota_fiscal_produtor numero
            from trelm_pec.lote_abate l
            join trelm_pec.nota_fiscal_produtor nfp on nfp.id_ordem_compra_gado = l.id_ordem_compra_gado
           where l.id_lote_abate = p_id_lote_abate
             and nfp.numero_nota_fiscal_produtor is not null) n
$$;

-- The producer invoices linked to the settlement.
create or replace function trelm_pec__pkg_lote_abate.notas_fiscais_acerto(p_id_acerto numeric) returns varchar
language sql stable as $$
  select string_agg(n.numero::text, ', ' order by n.numero)::varchar
    from (select distinct nfp.numero_nota_fiscal_produtor numero
            from trelm_pec.nota_fiscal_produtor nfp
           where nfp.id_acerto = p_id_acerto
             and nfp.numero_nota_fiscal_produtor is not null) n
$$;

grant execute on all functions in schema trelm_pec__pkg_lote_abate to trelm_user;
