-- TRELM_FIN.PKG_TITULO_PAGAR (the routines the shared checks call).
--   liberacaovencimentopagar: whether a payable's short due date has been released for the user
--     (not 0 = released). No release is recorded by this stand-in, so it answers 0.
--   valorcompensacaoadiantamento: how much of an advance payable has already been compensated:
--     the paid value of the invoice instalments it paid (TRELM_MAT.VENCIMENTOS_NOTA); 0 when none.
create schema if not exists trelm_fin__pkg_titulo_pagar authorization trelm;
grant usage on schema trelm_fin__pkg_titulo_pagar to trelm_user;

create or replace function trelm_fin__pkg_titulo_pagar.liberacaovencimentopagar(
  p_codigo_empresa numeric, p_codigo_fornecedor numeric, p_numero_titulo varchar,
  p_usuario_liberado varchar, p_data_vencimento date) returns integer
language sql stable as $$ select 0 $$;

create or replace function trelm_fin__pkg_titulo_pagar.valorcompensacaoadiantamento(
  p_sequencial_titulo_pagar numeric) returns numeric
language sql stable as $$
  select coalesce(sum(v.valor_pago), 0)
    from trelm_mat.vencimentos_nota v
   where v.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

grant execute on all functions in schema trelm_fin__pkg_titulo_pagar to trelm_user;
