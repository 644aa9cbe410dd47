-- A tax number as documents print it: the digits of a CNPJ (more than 11 digits, left-filled with
-- zeros to 14) as 99.999.999/9999-99, of a CPF (11 digits or fewer) as 999.999.999-99; null for
-- a text without digits.
create or replace function trelm.formata_cnpj(p_documento varchar) returns varchar
language plpgsql immutable parallel safe as $$
declare
  d text := regexp_replace(coalesce(p_documento, ''), '[^0-9]', '', 'g');
begin
  if d = '' then
    return null;
  end if;
  if length(d) <= 11 then
    d := lpad(d, 11, '0');
    return substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2);
  end if;
  d := lpad(right(d, 14), 14, '0');
  return substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' || substr(d, 9, 4)
         || '-' || substr(d, 13, 2);
end $$;

grant execute on function trelm.formata_cnpj(varchar) to trelm_user;
