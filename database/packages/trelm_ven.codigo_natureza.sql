-- TRELM_VEN.CODIGO_NATUREZA(nota): the operation-nature codes of an outgoing note's item lines (manual or invoiced),
-- "/"-joined in code order, as its printouts show them; null when no line names one.
create or replace function trelm_ven.codigo_natureza(p_sequencial_nota_saida numeric) returns varchar
language sql stable as $$
  select string_agg(x.codigo::text, '/' order by x.codigo)::varchar
    from (select distinct i.codigo_natureza_operacao codigo
            from (select codigo_natureza_operacao from trelm_mat.item_nota_servico
                   where sequencial_nota_saida = p_sequencial_nota_saida
                  union all
                  select codigo_natureza_operacao from trelm_ven.item_saida_produto
                   where sequencial_nota_saida = p_sequencial_nota_saida) i
           where i.codigo_natureza_operacao is not null) x
$$;

grant execute on function trelm_ven.codigo_natureza(numeric) to trelm_user;
