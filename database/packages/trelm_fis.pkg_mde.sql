-- TRELM_FIS.PKG_MDE.FN_SITUACAO_CHAVE(empresa, tipo, chave): the tax authority's answer about an
-- access key, from TRELM_FIS.MDE_CONSULTA_CHAVE (the stored RETORNO when there is one, else the
-- sentence of its SITUACAO). A key never read is not found. The sentences keep the authority's
-- no-break spaces (U+00A0) in "foi consultada 1 vezes em menos de 180 segundos" and "não foi
-- encontrada", which callers look for exactly.
create schema if not exists trelm_fis__pkg_mde authorization trelm;
grant usage on schema trelm_fis__pkg_mde to trelm_user;

create or replace function trelm_fis__pkg_mde.fn_situacao_chave(
  pn_cod_empresa numeric, pv_tipo_consulta varchar, pv_chave varchar) returns varchar
language plpgsql stable as $$
declare
  nb constant text := chr(160);
  r record;
begin
  select c.situacao, c.retorno into r from trelm_fis.mde_consulta_chave c where c.chave = pv_chave;
  if found and r.retorno is not null then
    return r.retorno;
  end if;
  case upper(coalesce(r.situacao, 'NAO_ENCONTRADA'))
    when 'AUTORIZADA' then
      return 'Chave ' || pv_chave || ': Autorizado o uso da NF-e - AUTORIZADA';
    when 'CANCELADA' then
      return 'Chave ' || pv_chave || ': NF-e CANCELADA';
    when 'CONSULTADA' then
      return 'Rejeição: A chave' || nb || 'foi' || nb || 'consultada' || nb || '1' || nb || 'vezes' || nb || 'em'
             || nb || 'menos' || nb || 'de' || nb || '180' || nb || 'segundos';
    else
      return 'Rejeição: A chave de acesso' || nb || 'não' || nb || 'foi' || nb || 'encontrada';
  end case;
end $$;

grant execute on all functions in schema trelm_fis__pkg_mde to trelm_user;
