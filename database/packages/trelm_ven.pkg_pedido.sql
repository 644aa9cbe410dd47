-- TRELM_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(sequencial_pedido, sequencial_nota_saida,
-- reimprimir_nota): cancels one invoiced note of an order: the note is 'C' with the day and the
-- user, and the order remembers whether a new note is to be printed in its place. The order's
-- own situation is left to the caller. Runs in the caller's transaction.
create schema if not exists trelm_ven__pkg_pedido authorization trelm;
grant usage on schema trelm_ven__pkg_pedido to trelm_user;

create or replace procedure trelm_ven__pkg_pedido.cancelar_nota_saida(p_sequencial_pedido numeric, p_sequencial_nota_saida numeric,
                                                                      p_reimprimir_nota numeric)
language plpgsql as $$
begin
  update trelm_mat.nota_saida n
     set situacao = 'C', data_cancelamento = current_date, usuario_cancelamento = session_user
   where n.sequencial_nota_saida = p_sequencial_nota_saida;
  update trelm_ven.pedido p set reimprimir_nota = p_reimprimir_nota where p.sequencial_pedido = p_sequencial_pedido;
end $$;

-- BUSCA_VALOR_PRE_AUTORIZACAO(sequencial_pedido): the amount the card is pre-authorised for, the
-- order's total.
create or replace function trelm_ven__pkg_pedido.busca_valor_pre_autorizacao(p_sequencial_pedido numeric)
returns numeric language sql stable as $$
  select p.valor from trelm_ven.pedido p where p.sequencial_pedido = p_sequencial_pedido
$$;

grant execute on all procedures in schema trelm_ven__pkg_pedido to trelm_user;
grant execute on all functions in schema trelm_ven__pkg_pedido to trelm_user;
