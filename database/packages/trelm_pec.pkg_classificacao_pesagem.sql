-- TRELM_PEC.PKG_CLASSIFICACAO_PESAGEM: the discount of a weighing class as a value in a price
-- index (classes whose discount is not a percentage); 0 when the class has none for the index.
create schema if not exists trelm_pec__pkg_classificacao_pesagem authorization trelm;
grant usage on schema trelm_pec__pkg_classificacao_pesagem to trelm_user;

create or replace function trelm_pec__pkg_classificacao_pesagem.valor_desconto_por_indice(
  p_id_classificacao_pesagem numeric, p_codigo_indice numeric) returns numeric
language sql stable as $$
  select coalesce((select ci.valor_desconto from trelm_pec.classificacao_pesagem_indice ci
                    where ci.id_classificacao_pesagem = p_id_classificacao_pesagem
                      and ci.codigo_indice = p_codigo_indice), 0)
$$;

grant execute on all functions in schema trelm_pec__pkg_classificacao_pesagem to trelm_user;
