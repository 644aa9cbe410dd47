-- TRELM_FIN.VALOR_LIQUIDO_PAGAR(titulo): what is left to pay on a payable today: its updated
-- value (TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO on the database date) less what was already
-- settled and the advance compensation, never below 0; 0 once written off.
create or replace function trelm_fin.valor_liquido_pagar(p_sequencial_titulo_pagar numeric) returns numeric
language plpgsql stable as $$
declare
  hoje date := trunc(ora_sysdate());
  atualizado numeric := trelm_fin__pkg_titulo_pagar.valor_atualizado(p_sequencial_titulo_pagar, hoje);
begin
  if atualizado is null then
    return null;
  end if;
  return greatest(atualizado
                  - coalesce(trelm_fin__pkg_titulo_pagar.valor_liquidado(p_sequencial_titulo_pagar, hoje), 0)
                  - coalesce(trelm_fin__pkg_titulo_pagar.valorcompensacaoadiantamento(p_sequencial_titulo_pagar), 0),
                  0);
end $$;

grant execute on function trelm_fin.valor_liquido_pagar(numeric) to trelm_user;
