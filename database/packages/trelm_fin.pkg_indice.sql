-- TRELM_FIN.PKG_INDICE: the currency symbol of a price index ("R$" when the index names none).
create schema if not exists trelm_fin__pkg_indice authorization trelm;
grant usage on schema trelm_fin__pkg_indice to trelm_user;

create or replace function trelm_fin__pkg_indice.cifra_moeda(p_codigo_indice numeric) returns varchar
language sql stable as $$
  select coalesce((select nullif(trim(i.cifra), '') from trelm_fin.indice i where i.codigo_indice = p_codigo_indice),
                  'R$')::varchar
$$;

grant execute on all functions in schema trelm_fin__pkg_indice to trelm_user;
