-- TRELM_FIN.PKG_ADIANTAMENTO_FORNECEDOR
--   valor_ressarcimento(adiantamento): how much of a supplier advance the supplier has paid
--     back: the nominal value received on the reimbursement receivables of the advance
--     (TRELM_FIN.ADIANTAMENTO_RESARCIMENTO); 0 when none.
create schema if not exists trelm_fin__pkg_adiantamento_fornecedor authorization trelm;
grant usage on schema trelm_fin__pkg_adiantamento_fornecedor to trelm_user;

create or replace function trelm_fin__pkg_adiantamento_fornecedor.valor_ressarcimento(
  p_id_adiantamento_fornecedor numeric) returns numeric
language plpgsql stable as $$
begin
  -- plpgsql: the receivables package is created after this file.
  return (select coalesce(sum(trelm_fin__pkg_titulo_receber.valor_recebido_nominal(r.sequencial_titulo_receber)), 0)
            from trelm_fin.adiantamento_resarcimento r
           where r.id_adiantamento_fornecedor = p_id_adiantamento_fornecedor);
end $$;

grant execute on all functions in schema trelm_fin__pkg_adiantamento_fornecedor to trelm_user;
