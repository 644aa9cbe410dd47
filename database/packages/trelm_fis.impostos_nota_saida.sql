-- The tax totals of an outgoing invoice from its tax rows (TRELM_FIS.TRIBUTACAO_SAIDA, taxed rows
-- of ICMS, type 1): BASE_ICMS, VALOR_ICMS and, from the substitution rows (taxation type 5),
-- BASE_ICMS_SUBSTITUICAO and VALOR_ICMS_SUBSTITUICAO; VALOR_IPI from its IPI rows (type 2). 0 when
-- the invoice has none.
create or replace function trelm_fis.base_icms(p_sequencial_nota_saida numeric) returns numeric
language sql stable as $$
  select coalesce(sum(t.base_calculo), 0) from trelm_fis.tributacao_saida t
   where t.sequencial_nota_saida = p_sequencial_nota_saida and t.codigo_tipo_imposto = 1 and t.codigo_tipo_tributacao = 1
$$;
create or replace function trelm_fis.valor_icms(p_sequencial_nota_saida numeric) returns numeric
language sql stable as $$
  select coalesce(sum(t.imposto_debitado), 0) from trelm_fis.tributacao_saida t
   where t.sequencial_nota_saida = p_sequencial_nota_saida and t.codigo_tipo_imposto = 1 and t.codigo_tipo_tributacao = 1
$$;
create or replace function trelm_fis.base_icms_substituicao(p_sequencial_nota_saida numeric) returns numeric
language sql stable as $$
  select coalesce(sum(t.base_calculo), 0) from trelm_fis.tributacao_saida t
   where t.sequencial_nota_saida = p_sequencial_nota_saida and t.codigo_tipo_imposto = 1 and t.codigo_tipo_tributacao = 5
$$;
create or replace function trelm_fis.valor_icms_substituicao(p_sequencial_nota_saida numeric) returns numeric
language sql stable as $$
  select coalesce(sum(t.imposto_debitado), 0) from trelm_fis.tributacao_saida t
   where t.sequencial_nota_saida = p_sequencial_nota_saida and t.codigo_tipo_imposto = 1 and t.codigo_tipo_tributacao = 5
$$;
grant execute on function trelm_fis.base_icms(numeric), trelm_fis.valor_icms(numeric),
  trelm_fis.base_icms_substituicao(numeric), trelm_fis.valor_icms_substituicao(numeric) to trelm_user;
create or replace function trelm_fis.valor_ipi(p_sequencial_nota_saida numeric) returns numeric
language sql stable as $$
  select coalesce(sum(t.imposto_debitado), 0) from trelm_fis.tributacao_saida t
   where t.sequencial_nota_saida = p_sequencial_nota_saida and t.codigo_tipo_imposto = 2
$$;
grant execute on function trelm_fis.valor_ipi(numeric) to trelm_user;
