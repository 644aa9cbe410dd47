-- TRELM_FIN.PKG_CHEQUE_PRE (the routine the customer's credit situation calls).
--   valor_aberto(cheque [, data]): what is still to be received on a post-dated cheque at a date
--     (today when none): 0 once it was written off (a settlement type) or given back unpaid on or
--     before the date; otherwise its value plus its increase less its discount, never below 0.
--   excluir(cheque): undoes the settlement the cheque belongs to. The receipts it paid go (the
--     balance rule reopens their titles), with their links and every cheque of that settlement:
--     a receipt paid by several cheques cannot stand on part of them. Never commits.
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

create or replace procedure trelm_fin__pkg_cheque_pre.excluir(p_sequencial_cheque_pre numeric)
language plpgsql as $$
declare
  v_recebimentos numeric[];
  v_cheques numeric[];
begin
  select coalesce(array_agg(distinct l.sequencial_recebimento_cheque), '{}')
    into v_recebimentos
    from trelm_fin.link_recebimento_cheque l
   where l.sequencial_cheque_pre = p_sequencial_cheque_pre;
  select coalesce(array_agg(distinct l.sequencial_cheque_pre), '{}')
    into v_cheques
    from trelm_fin.link_recebimento_cheque l
   where l.sequencial_recebimento_cheque = any (v_recebimentos);
  v_cheques := array_append(v_cheques, p_sequencial_cheque_pre);
  delete from trelm_fin.link_recebimento_cheque where sequencial_recebimento_cheque = any (v_recebimentos);
  delete from trelm_fin.recebimento_titulo_cheque where sequencial_recebimento_cheque = any (v_recebimentos);
  -- A cheque still tied to another settlement stays.
  delete from trelm_fin.cheque_pre c
   where c.sequencial_cheque_pre = any (v_cheques)
     and not exists (select 1 from trelm_fin.link_recebimento_cheque l where l.sequencial_cheque_pre = c.sequencial_cheque_pre);
end $$;

grant execute on all functions in schema trelm_fin__pkg_cheque_pre to trelm_user;
grant execute on all procedures in schema trelm_fin__pkg_cheque_pre to trelm_user;
