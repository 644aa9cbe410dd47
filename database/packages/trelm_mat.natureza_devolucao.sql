-- TRELM_MAT.NATUREZA_DEVOLUCAO(nota): the name of the return nature of an incoming return
-- invoice (TIPO 'D'): the operation natures of its ICMS rows; null for any other invoice.
create or replace function trelm_mat.natureza_devolucao(p_sequencial_nota_entrada numeric) returns varchar
language sql stable as $$
  select case when n.tipo = 'D' then trelm_mat.f_natureza_operacao(n.sequencial_nota_entrada) end
    from trelm_mat.nota_entrada n
   where n.sequencial_nota_entrada = p_sequencial_nota_entrada
$$;

grant execute on function trelm_mat.natureza_devolucao(numeric) to trelm_user;
