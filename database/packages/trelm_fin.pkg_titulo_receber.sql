-- TRELM_FIN.PKG_TITULO_RECEBER (the routines the shared checks call).
--   formatanumerotituloreceber: the receivable's number as documents show it: the number, the
--     separator and the installment, the installment zero-filled to the length of p_formato
--     ("00" gives 01, 02 ...); without a format the installment as it is; without an installment
--     the number alone.
create schema if not exists trelm_fin__pkg_titulo_receber authorization trelm;
grant usage on schema trelm_fin__pkg_titulo_receber to trelm_user;

create or replace function trelm_fin__pkg_titulo_receber.formatanumerotituloreceber(
  p_codigo_empresa numeric, p_numero_titulo varchar, p_parcela numeric,
  p_separador varchar, p_formato varchar) returns varchar
language sql immutable as $$
  select case
           when p_parcela is null then p_numero_titulo
           when coalesce(length(p_formato), 0) = 0 then p_numero_titulo || coalesce(p_separador, '') || p_parcela::text
           else p_numero_titulo || coalesce(p_separador, '') || lpad(p_parcela::text, length(p_formato), '0')
         end
$$;

grant execute on all functions in schema trelm_fin__pkg_titulo_receber to trelm_user;
