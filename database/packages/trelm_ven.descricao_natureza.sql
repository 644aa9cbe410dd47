-- TRELM_VEN.DESCRICAO_NATUREZA(nota): the names of the operation natures of an outgoing note's
-- item lines (trelm_ven.naturezas_nota_saida), " / "-joined in code order; a nature without a
-- register shows its code; null when no line names one.
create or replace function trelm_ven.descricao_natureza(p_sequencial_nota_saida numeric) returns varchar
language sql stable as $$
  select string_agg(coalesce((select min(n.nome) from trelm_mat.natureza_operacao n where n.codigo_natureza_operacao = x.codigo),
                             x.codigo::text), ' / ' order by x.codigo)::varchar
    from trelm_ven.naturezas_nota_saida(p_sequencial_nota_saida) x(codigo)
$$;

grant execute on function trelm_ven.descricao_natureza(numeric) to trelm_user;
