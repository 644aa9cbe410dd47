-- TRELM_VEN.PKG_SUPPLIER_PAY
--   cancelarfaturamento(nota): undoes the supplier-pay invoicing of a cancelled note; here it stamps
--   the note's SUPPLIER_PAY_DATA_CANCELADA. The caller commits.
create schema if not exists trelm_ven__pkg_supplier_pay authorization trelm;
grant usage on schema trelm_ven__pkg_supplier_pay to trelm_user;

create or replace procedure trelm_ven__pkg_supplier_pay.cancelarfaturamento(p_id_nota_fiscal numeric)
language plpgsql as $$
begin
  update trelm_nfe.nota_fiscal set supplier_pay_data_cancelada = localtimestamp(0)
   where id_nota_fiscal = p_id_nota_fiscal;
end $$;
grant execute on procedure trelm_ven__pkg_supplier_pay.cancelarfaturamento(numeric) to trelm_user;
