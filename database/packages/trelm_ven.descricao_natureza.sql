-- TRELM_VEN.DESCRICAO_NATUREZA(nota): the names of the operation natures of an outgoing note's
-- item lines, " / "-joined in code order; null when no line names one.
create or replace function trelm_ven.descricao_natureza(p_sequencial_nota_saida numeric) returns varchar
language sql stable as $$
  select string_agg(x.nome, ' / ' order by x.codigo)::varchar
    from (select distinct i.codigo_natureza_operacao codigo,
                 coalesce((select min(n.nome) from trelm_mat.natureza_operacao n
                            where n.codigo_natureza_operacao = i.codigo_natureza_operacao),
                          i.codigo_natureza_operacao::text) nome
            from (select codigo_natureza_operacao from trelm_mat.item_nota_servico
                   where sequencial_nota_saida = p_sequencial_nota_saida
                  union all
                  select codigo_natureza_operacao from trelm_ven.item_saida_produto
                   where sequencial_nota_saida = p_sequencial_nota_saida) i
           where i.codigo_natureza_operacao is not null) x
$$;

grant execute on function trelm_ven.descricao_natureza(numeric) to trelm_user;
