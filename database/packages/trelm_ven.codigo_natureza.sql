-- TRELM_VEN.CODIGO_NATUREZA(nota): the operation-nature codes of an outgoing note's item lines
-- (manual or invoiced), "/"-joined in code order, as its printouts show them; null when no line
-- names one. trelm_ven.naturezas_nota_saida(nota) lists those codes once each (also for
-- TRELM_VEN.DESCRICAO_NATUREZA).
create or replace function trelm_ven.naturezas_nota_saida(p_sequencial_nota_saida numeric) returns setof numeric
language sql stable as $$
  select distinct i.codigo_natureza_operacao
    from (select codigo_natureza_operacao from trelm_mat.item_nota_servico
           where sequencial_nota_saida = p_sequencial_nota_saida
          union all
          select codigo_natureza_operacao from trelm_ven.item_saida_produto
           where sequencial_nota_saida = p_sequencial_nota_saida) i
   where i.codigo_natureza_operacao is not null
$$;

create or replace function trelm_ven.codigo_natureza(p_sequencial_nota_saida numeric) returns varchar
language sql stable as $$
  select string_agg(x.codigo::text, '/' order by x.codigo)::varchar
    from trelm_ven.naturezas_nota_saida(p_sequencial_nota_saida) x(codigo)
$$;

grant execute on function trelm_ven.naturezas_nota_saida(numeric) to trelm_user;
grant execute on function trelm_ven.codigo_natureza(numeric) to trelm_user;
