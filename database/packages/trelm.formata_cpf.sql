-- A CPF as documents print it (999.999.999-99); null for a text without digits.
create or replace function trelm.formata_cpf(p_documento varchar) returns varchar
language sql immutable parallel safe as $$
  select case when d = '' then null
              else substr(lpad(d, 11, '0'), 1, 3) || '.' || substr(lpad(d, 11, '0'), 4, 3) || '.' ||
                   substr(lpad(d, 11, '0'), 7, 3) || '-' || substr(lpad(d, 11, '0'), 10, 2) end
    from (select regexp_replace(coalesce(p_documento, ''), '[^0-9]', '', 'g') d) x
$$;
grant execute on function trelm.formata_cpf(varchar) to trelm_user;
