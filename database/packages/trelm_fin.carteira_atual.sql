-- TRELM_FIN.CARTEIRA_ATUAL(titulo): the portfolio a receivable is in now: its borderô's when it
-- was negotiated, else its species of collection's.
create or replace function trelm_fin.carteira_atual(p_sequencial_titulo_receber numeric) returns numeric
language sql stable as $$
  select coalesce(b.codigo_carteira, e.codigo_carteira)
    from trelm_fin.titulo_receber t
    left join trelm_fin.bordero b on b.sequencial_bordero = t.sequencial_bordero
    left join trelm_fin.especie_cobranca e on e.id_especie_cobranca = t.id_especie_cobranca
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;
grant execute on function trelm_fin.carteira_atual(numeric) to trelm_user;
