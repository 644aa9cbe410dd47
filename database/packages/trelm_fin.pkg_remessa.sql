-- TRELM_FIN.PKG_REMESSA (what the slips use of the remittance package).
--   formata_codigo_cedente(banco, codigo): the payee code as the bank's files carry it: its
--     digits only, zero-filled on the left to 12 digits (to 7 for bank 104); null for no digit.
create schema if not exists trelm_fin__pkg_remessa authorization trelm;
grant usage on schema trelm_fin__pkg_remessa to trelm_user;

create or replace function trelm_fin__pkg_remessa.formata_codigo_cedente(p_banco numeric, p_codigo varchar)
returns varchar
language sql immutable as $$
  select case when regexp_replace(coalesce(p_codigo, ''), '[^0-9]', '', 'g') = '' then null
              else lpad(regexp_replace(p_codigo, '[^0-9]', '', 'g'),
                        greatest(case when p_banco = 104 then 7 else 12 end,
                                 length(regexp_replace(p_codigo, '[^0-9]', '', 'g'))), '0') end
$$;

grant execute on all functions in schema trelm_fin__pkg_remessa to trelm_user;
