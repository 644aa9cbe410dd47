-- TRELM.COMPLETAR_IE(inscricao, uf, tipo): a state registration as the NF-e layout wants it: its
-- digits, "ISENTO" kept as it is, blank when there is none. The state's own padding rules live in
-- the product's database.
create or replace function trelm.completar_ie(p_inscricao varchar, p_uf varchar, p_tipo varchar) returns varchar
language sql immutable as $$
  select case when upper(trim(p_inscricao)) = 'ISENTO' then 'ISENTO'
              else coalesce(nullif(regexp_replace(coalesce(p_inscricao, ''), '[^0-9]', '', 'g'), ''), ' ') end
$$;
grant execute on function trelm.completar_ie(varchar, varchar, varchar) to trelm_user;
