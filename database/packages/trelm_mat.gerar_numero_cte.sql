-- The next CT-e number of a company. The counter row is locked while it moves, so two sessions
-- never take the same number.
create or replace function trelm_mat.gerar_numero_cte(p_codigo_empresa numeric) returns numeric
language plpgsql as $$
declare
  v_numero numeric;
begin
  insert into trelm_mat.numeracao_cte (codigo_empresa, ultimo_numero)
  values (p_codigo_empresa, 0)
  on conflict (codigo_empresa) do nothing;
  update trelm_mat.numeracao_cte
     set ultimo_numero = ultimo_numero + 1
   where codigo_empresa = p_codigo_empresa
  returning ultimo_numero into v_numero;
  return v_numero;
end $$;
grant execute on function trelm_mat.gerar_numero_cte(numeric) to trelm_user;
