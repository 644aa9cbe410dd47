-- TRELM_MAT.F_NATUREZA_OPERACAO(nota): the operation natures of an incoming invoice as its
-- printout names them: the names of the natures of its ICMS rows (TRELM_MAT.TRIBUTACAO_ENTRADA,
-- tax type 1), in code order, " / "-joined; null when it has none.
create or replace function trelm_mat.f_natureza_operacao(p_sequencial_nota_entrada numeric) returns varchar
language sql stable as $$
  select string_agg(x.nome, ' / ' order by x.codigo)::varchar
    from (select distinct t.codigo_natureza_operacao codigo,
                 coalesce((select min(n.nome) from trelm_mat.natureza_operacao n
                            where n.codigo_natureza_operacao = t.codigo_natureza_operacao),
                          t.codigo_natureza_operacao::text) nome
            from trelm_mat.tributacao_entrada t
           where t.sequencial_nota_entrada = p_sequencial_nota_entrada
             and t.codigo_tipo_imposto = 1 and t.codigo_natureza_operacao is not null) x
$$;

grant execute on function trelm_mat.f_natureza_operacao(numeric) to trelm_user;
