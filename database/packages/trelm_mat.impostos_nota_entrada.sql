-- The tax totals of an incoming invoice from its tax rows (TRELM_MAT.TRIBUTACAO_ENTRADA, ICMS):
-- F_BASE_ICMS, F_VALOR_ICMS (taxation type 1) and the substitution ones (type 5), 0 when none;
-- CONCATENA_CFOP_ENTRADA, the operations of its tax rows as "code name" joined by " / ".
create or replace function trelm_mat.f_base_icms(p_sequencial_nota_entrada numeric) returns numeric
language sql stable as $$
  select coalesce(sum(t.base_calculo), 0) from trelm_mat.tributacao_entrada t
   where t.sequencial_nota_entrada = p_sequencial_nota_entrada and t.codigo_tipo_imposto = 1 and t.codigo_tipo_tributacao = 1
$$;
create or replace function trelm_mat.f_valor_icms(p_sequencial_nota_entrada numeric) returns numeric
language sql stable as $$
  select coalesce(sum(t.imposto_creditado), 0) from trelm_mat.tributacao_entrada t
   where t.sequencial_nota_entrada = p_sequencial_nota_entrada and t.codigo_tipo_imposto = 1 and t.codigo_tipo_tributacao = 1
$$;
create or replace function trelm_mat.f_base_icms_substituicao_entr(p_sequencial_nota_entrada numeric) returns numeric
language sql stable as $$
  select coalesce(sum(t.base_calculo), 0) from trelm_mat.tributacao_entrada t
   where t.sequencial_nota_entrada = p_sequencial_nota_entrada and t.codigo_tipo_imposto = 1 and t.codigo_tipo_tributacao = 5
$$;
create or replace function trelm_mat.f_valor_icms_substituicao_entr(p_sequencial_nota_entrada numeric) returns numeric
language sql stable as $$
  select coalesce(sum(t.imposto_creditado), 0) from trelm_mat.tributacao_entrada t
   where t.sequencial_nota_entrada = p_sequencial_nota_entrada and t.codigo_tipo_imposto = 1 and t.codigo_tipo_tributacao = 5
$$;
create or replace function trelm_mat.concatena_cfop_entrada(p_sequencial_nota_entrada numeric) returns varchar
language sql stable as $$
  select string_agg(x.texto, ' / ' order by x.codigo)
    from (select distinct t.codigo_natureza_operacao codigo,
                 trim(t.codigo_natureza_operacao::text || ' ' || coalesce(n.nome, '')) texto
            from trelm_mat.tributacao_entrada t
            left join trelm_mat.natureza_operacao n on n.codigo_natureza_operacao = t.codigo_natureza_operacao
           where t.sequencial_nota_entrada = p_sequencial_nota_entrada) x
$$;
grant execute on function trelm_mat.f_base_icms(numeric), trelm_mat.f_valor_icms(numeric),
  trelm_mat.f_base_icms_substituicao_entr(numeric), trelm_mat.f_valor_icms_substituicao_entr(numeric),
  trelm_mat.concatena_cfop_entrada(numeric) to trelm_user;
