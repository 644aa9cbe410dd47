-- TRELM_FIN.PROCURA_CONTA_EMPENHO: the accounting account number of a commitment.
-- The commitment's code is its account number under the unified chart; the account must exist
-- for the company (or a company it is a branch of). Null when there is none.
create or replace function trelm_fin.procura_conta_empenho(p_codigo_empenho numeric, p_codigo_empresa numeric,
                                                           p_codigo_objeto_custo numeric)
returns numeric language sql stable as $$
  select min(c.conta) from trelm_fis.conta_contabil c
   where c.conta = p_codigo_empenho
     and (c.codigo_empresa = p_codigo_empresa
          or c.codigo_empresa in (select f.codigo_empresa from trelm_fis.filial f where f.codigo_empresa_filial = p_codigo_empresa))
$$;
grant execute on function trelm_fin.procura_conta_empenho(numeric, numeric, numeric) to trelm_user;
