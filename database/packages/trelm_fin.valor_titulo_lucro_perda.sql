-- TRELM_FIN.VALOR_TITULO_LUCRO_PERDA(titulo, data): a receivable's value in national currency
-- when it carries an exchange gain or loss: its gain-or-loss value at the rate of its gain-or-loss
-- index on that date (the index's latest value up to the date); its value when it has none.
create or replace function trelm_fin.valor_titulo_lucro_perda(p_sequencial_titulo_receber numeric, p_data date) returns numeric
language sql stable as $$
  select case when coalesce(t.valor_lucro_perda, 0) = 0 or t.codigo_indice_lucro_perda is null then t.valor
              else round(t.valor_lucro_perda * coalesce(trelm_fin.valor_indice(t.codigo_indice_lucro_perda, p_data), 1), 2) end
    from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

grant execute on function trelm_fin.valor_titulo_lucro_perda(numeric, date) to trelm_user;
