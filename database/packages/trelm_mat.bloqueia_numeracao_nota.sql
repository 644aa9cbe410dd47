-- TRELM_MAT.BLOQUEIA_NUMERACAO_NOTA(empresa, serie): the numbering lock of a company's series of
-- its own invoices, held until the caller's transaction ends, so that two saves that number in
-- the same series run one after the other (the second sees the first's number). Returns 1.
create or replace function trelm_mat.bloqueia_numeracao_nota(p_codigo_empresa numeric, p_serie varchar)
returns integer
language plpgsql volatile as $$
begin
  perform pg_advisory_xact_lock(hashtext('trelm_mat.numeracao_nota'),
                                hashtext(coalesce(p_codigo_empresa::text, '') || '/' || coalesce(trim(p_serie), '')));
  return 1;
end $$;

grant execute on function trelm_mat.bloqueia_numeracao_nota(numeric, varchar) to trelm_user;
