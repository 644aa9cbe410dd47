-- A state registration (legal persons) or identity number (natural persons) as printed: "ISENTO"
-- and texts without digits as they stand; otherwise the digits grouped in threes from the left
-- with the last digit after a hyphen. The state is accepted for the masks of each state.
create or replace function trelm.formata_rg_inscricao(p_documento varchar, p_tipo_pessoa varchar, p_uf varchar)
returns varchar
language plpgsql immutable parallel safe as $$
declare
  d text := regexp_replace(coalesce(p_documento, ''), '[^0-9]', '', 'g');
  corpo text;
  r text := '';
begin
  if d = '' or length(d) < 2 then
    return p_documento;
  end if;
  corpo := substr(d, 1, length(d) - 1);
  while length(corpo) > 3 loop
    r := '.' || right(corpo, 3) || r;
    corpo := left(corpo, length(corpo) - 3);
  end loop;
  return corpo || r || '-' || right(d, 1);
end
$$;
grant execute on function trelm.formata_rg_inscricao(varchar, varchar, varchar) to trelm_user;
