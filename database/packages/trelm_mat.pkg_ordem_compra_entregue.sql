-- TRELM_MAT.PKG_ORDEM_COMPRA_ENTREGUE: the purchase orders an incoming invoice delivered.
create schema if not exists trelm_mat__pkg_ordem_compra_entregue authorization trelm;
grant usage on schema trelm_mat__pkg_ordem_compra_entregue to trelm_user;

-- The numbers of the cattle purchase orders of the invoice's settlements, joined by ", "
-- (empty when there is none).
create or replace function trelm_mat__pkg_ordem_compra_entregue.concatena_ordem_compra(p_sequencial_nota_entrada numeric)
returns varchar language sql stable as $$
  select coalesce(string_agg(distinct a.id_ordem_compra_gado::text, ', '), '')::varchar
    from trelm_pec.acerto_nota_fiscal nf
    join trelm_pec.acerto a on a.id_acerto = nf.id_acerto
   where nf.sequencial_nota_entrada = p_sequencial_nota_entrada and a.id_ordem_compra_gado is not null
$$;

grant execute on all functions in schema trelm_mat__pkg_ordem_compra_entregue to trelm_user;
