-- TRELM_FIN.BLOQUEIA_NUMERO_TITULO_PAGAR(empresa, especie, fornecedor, numero): the lock of one
-- payable number of a supplier, species and company, held until the caller's transaction ends,
-- so that two sessions making installments with the same number run one after the other (the
-- second finds the first's payable). Returns 1.
create or replace function trelm_fin.bloqueia_numero_titulo_pagar(p_codigo_empresa numeric,
                                                                  p_sequencial_especie_titulo numeric,
                                                                  p_codigo_fornecedor numeric,
                                                                  p_numero_titulo varchar)
returns integer
language plpgsql volatile as $$
begin
  perform pg_advisory_xact_lock(hashtext('trelm_fin.numero_titulo_pagar'),
                                hashtext(coalesce(p_codigo_empresa::text, '') || '/' ||
                                         coalesce(p_sequencial_especie_titulo::text, '') || '/' ||
                                         coalesce(p_codigo_fornecedor::text, '') || '/' ||
                                         coalesce(p_numero_titulo, '')));
  return 1;
end $$;

grant execute on function trelm_fin.bloqueia_numero_titulo_pagar(numeric, numeric, numeric, varchar) to trelm_user;
