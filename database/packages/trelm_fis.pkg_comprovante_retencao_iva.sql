-- TRELM_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(id): the payable numbers a
-- VAT withholding receipt covers, as one text (the receipt keeps them).
create schema if not exists trelm_fis__pkg_comprovante_retencao_iva authorization trelm;
grant usage on schema trelm_fis__pkg_comprovante_retencao_iva to trelm_user;

create or replace function trelm_fis__pkg_comprovante_retencao_iva.retorna_titulos_comprovante(p_id numeric)
returns varchar language sql stable as $$
  select coalesce(c.numero_titulos, '') from trelm_fis.comprovante_retencao_iva c
   where c.id_relacionamento_retencao_iva = p_id
$$;
grant execute on function trelm_fis__pkg_comprovante_retencao_iva.retorna_titulos_comprovante(numeric) to trelm_user;
