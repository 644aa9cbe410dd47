-- TRELM_PEC.PKG_LOTE_ABATE_PRECO: the batch price package's record-generating mode. The order
-- editor sets the package variable G_GERAR_REGISTROS to 1 while it is open and back to 0 when it
-- closes; the batch price routines of the database read it through the getter.
create schema if not exists trelm_pec__pkg_lote_abate_preco authorization trelm;
grant usage on schema trelm_pec__pkg_lote_abate_preco to trelm_user;

create or replace function trelm_pec__pkg_lote_abate_preco.get_gerar_registros() returns integer
  language sql stable
  as $$ select coalesce(nullif(current_setting('trelm_pec__pkg_lote_abate_preco.g_gerar_registros', true), '')::numeric::integer, 0) $$;

grant execute on all functions in schema trelm_pec__pkg_lote_abate_preco to trelm_user;
