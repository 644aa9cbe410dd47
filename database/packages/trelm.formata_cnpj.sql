-- TRELM.FORMATA_CNPJ: a CNPJ written 99.999.999/9999-99 from its digits (other characters are
-- dropped, fewer than 14 digits are zero-filled on the left); more than 14 digits come back as
-- typed; null for no digits.
create or replace function trelm.formata_cnpj(p_cnpj varchar)
returns varchar
language plpgsql immutable parallel safe
as $$
declare
  d text := regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g');
begin
  if d = '' then
    return null;
  end if;
  if length(d) > 14 then
    return p_cnpj;
  end if;
  d := lpad(d, 14, '0');
  return substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' || substr(d, 9, 4) || '-'
         || substr(d, 13, 2);
end $$;

grant execute on function trelm.formata_cnpj(varchar) to trelm_user;
