-- TRELM_VEN.CONCATENA_CFOP_SAIDA(sequencia): the operations of an outgoing invoice's tax rows, as
-- "code name" joined by " / " in code order (NULL when it has none).
create or replace function trelm_ven.concatena_cfop_saida(p_sequencial_nota_saida numeric) returns varchar
language sql stable as $$
  select string_agg(x.texto, ' / ' order by x.codigo)
    from (select distinct t.codigo_natureza_operacao codigo,
                 trim(t.codigo_natureza_operacao::text || ' ' || coalesce(n.nome, '')) texto
            from trelm_fis.tributacao_saida t
            left join trelm_mat.natureza_operacao n on n.codigo_natureza_operacao = t.codigo_natureza_operacao
           where t.sequencial_nota_saida = p_sequencial_nota_saida) x
$$;
grant execute on function trelm_ven.concatena_cfop_saida(numeric) to trelm_user;
