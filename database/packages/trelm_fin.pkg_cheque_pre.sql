-- TRELM_FIN.PKG_CHEQUE_PRE (the routine the customer's credit situation calls).
--   valor_aberto(cheque [, data]): what is still to be received on a post-dated cheque at a date
--     (today when none): 0 once it was written off (a settlement type) or given back unpaid on or
--     before the date; otherwise its value plus its increase less its discount, never below 0.
create schema if not exists trelm_fin__pkg_cheque_pre authorization trelm;
grant usage on schema trelm_fin__pkg_cheque_pre to trelm_user;

create or replace function trelm_fin__pkg_cheque_pre.valor_aberto(p_sequencial_cheque_pre numeric, p_data timestamp)
returns numeric
language sql stable as $$
  select case when c.codigo_tipo_baixa is not null then 0
              when c.data_devolucao is not null and c.data_devolucao <= coalesce(p_data, ora_sysdate()) then 0
              else greatest(coalesce(c.valor, 0) + coalesce(c.acrescimo, 0) - coalesce(c.desconto, 0), 0)
         end
    from trelm_fin.cheque_pre c
   where c.sequencial_cheque_pre = p_sequencial_cheque_pre
$$;

create or replace function trelm_fin__pkg_cheque_pre.valor_aberto(p_sequencial_cheque_pre numeric)
returns numeric
language sql stable as $$
  select trelm_fin__pkg_cheque_pre.valor_aberto(p_sequencial_cheque_pre, ora_sysdate())
$$;

grant execute on all functions in schema trelm_fin__pkg_cheque_pre to trelm_user;
