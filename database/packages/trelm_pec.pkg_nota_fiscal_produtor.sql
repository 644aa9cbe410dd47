-- TRELM_PEC.PKG_NOTA_FISCAL_PRODUTOR: the producer invoices received for an order, as the
-- settlement report lists them: their numbers (with the series when there is one) in ascending
-- order, separated by ", "; null when there are none.
create schema if not exists trelm_pec__pkg_nota_fiscal_produtor authorization trelm;
grant usage on schema trelm_pec__pkg_nota_fiscal_produtor to trelm_user;

create or replace function trelm_pec__pkg_nota_fiscal_produtor.concatena_nota_produtor(p_id_ordem_compra_gado numeric)
returns varchar
language sql stable as $$
  select string_agg(n.texto, ', ' order by n.numero, n.texto)::varchar
    from (select distinct nfp.numero_nota_fiscal_produtor numero,
                 nfp.numero_nota_fiscal_produtor::text
                   || case when nullif(trim(nfp.serie), '') is null then '' else '-' || trim(nfp.serie) end texto
            from trelm_pec.nota_fiscal_produtor nfp
           where nfp.id_ordem_compra_gado = p_id_ordem_compra_gado
             and nfp.numero_nota_fiscal_produtor is not null) n
$$;

grant execute on all functions in schema trelm_pec__pkg_nota_fiscal_produtor to trelm_user;
