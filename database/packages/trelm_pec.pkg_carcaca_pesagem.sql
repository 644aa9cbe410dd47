-- TRELM_PEC.PKG_CARCACA_PESAGEM: the typification bonuses of a slaughter batch.
--   atualiza_bonus_tipificacao(lote, empresa): each price line of the batch with a typification
--     takes that typification's discount as its bonus discount (none: 0).
create schema if not exists trelm_pec__pkg_carcaca_pesagem authorization trelm;
grant usage on schema trelm_pec__pkg_carcaca_pesagem to trelm_user;

create or replace procedure trelm_pec__pkg_carcaca_pesagem.atualiza_bonus_tipificacao(p_id_lote_abate numeric,
                                                                                     p_codigo_empresa numeric)
language plpgsql as $$
begin
  update trelm_pec.lote_abate_preco lp
     set valor_bonus_desconto = coalesce((select t.desconto from trelm_pec.tipificacao_gado t
                                           where t.id_tipificacao_gado = lp.id_tipificacao_gado), 0)
   where lp.id_lote_abate = p_id_lote_abate
     and lp.id_tipificacao_gado is not null;
end $$;

grant execute on all procedures in schema trelm_pec__pkg_carcaca_pesagem to trelm_user;
