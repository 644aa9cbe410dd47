-- The digits of a text, in order; null when it has none.
create or replace function trelm.so_numero(p_texto varchar) returns varchar
language sql immutable parallel safe as $$
  select nullif(regexp_replace(coalesce(p_texto, ''), '[^0-9]', '', 'g'), '')::varchar
$$;

grant execute on function trelm.so_numero(varchar) to trelm_user;
