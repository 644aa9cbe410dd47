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

-- ATUALIZA_PERC_PRE_AUTORIZACAO(sequencial_pedido): the sales side recomputes the share of the
-- order the card is pre-authorised for before a payment link is made. The share lives with the
-- sales pricing outside this module and BUSCA_VALOR_PRE_AUTORIZACAO above already answers the
-- whole order, so the stand-in only checks that the order exists. The caller commits.
create or replace procedure trelm_ven__pkg_pedido.atualiza_perc_pre_autorizacao(p_sequencial_pedido numeric)
language plpgsql as $$
begin
  if not exists (select 1 from trelm_ven.pedido p where p.sequencial_pedido = p_sequencial_pedido) then
    raise exception 'Pedido % não encontrado.', p_sequencial_pedido;
  end if;
end $$;

-- INSERIR_NOTIFICACAO_LINK_PGTO(sequencial_pedido): queues the e-mail that sends the order's
-- payment link to the client (TRELM.NOTIFICACAO, read by the sender outside the module). An
-- order without a link or a client without an address queues nothing. Runs in the caller's
-- transaction.
create or replace procedure trelm_ven__pkg_pedido.inserir_notificacao_link_pgto(p_sequencial_pedido numeric)
language plpgsql as $$
begin
  insert into trelm.notificacao (id_notificacao, data_criacao, usuario_criacao, tipo, destinatario, assunto,
                                 mensagem, enviado, tabela, chave, codigo_empresa)
  select nextval('trelm.sq_notificacao'), current_date, session_user, 'E', c.e_mail,
         'Link de pagamento do pedido ' || p.numero_pedido,
         'Para pagar o pedido ' || p.numero_pedido || ' com cartão de crédito, acesse: ' || p.url_link,
         0, 'TRELM_VEN.PEDIDO', p.sequencial_pedido::text, p.codigo_empresa
    from trelm_ven.pedido p
    join trelm_fin.cliente c on c.codigo_cliente = p.codigo_cliente
   where p.sequencial_pedido = p_sequencial_pedido
     and nullif(trim(p.url_link), '') is not null
     and nullif(trim(c.e_mail), '') is not null;
end $$;

grant execute on all procedures in schema trelm_ven__pkg_pedido to trelm_user;
grant execute on all functions in schema trelm_ven__pkg_pedido to trelm_user;
