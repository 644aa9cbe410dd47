-- TRELM_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(romaneio, pedido): undoes the invoicing of one
-- order of a loading in the caller's transaction. The call is recorded in
-- TRELM_VEN.DESFAZER_FATURAMENTO_CHAMADA; a row of TRELM_VEN.DESFAZER_FATURAMENTO_FALHA naming the
-- order makes it fail with that row's message (the record goes with the failure). Otherwise the
-- order's notes on the loading that were not printed go (with their item lines, loading lines
-- and related receivables), its lots are no longer distributed, the notes that stay are back in
-- typing ('D') and unlinked from the order they were invoiced from, and the order is back to
-- approved ('A').
create schema if not exists trelm_ven__pkg_nota_saida authorization trelm;
grant usage on schema trelm_ven__pkg_nota_saida to trelm_user;

create or replace procedure trelm_ven__pkg_nota_saida.desfazer_faturamento(p_seq_romaneio numeric, p_sequencial_pedido numeric)
language plpgsql as $$
declare
  falha text;
begin
  insert into trelm_ven.desfazer_faturamento_chamada (id_chamada, sequencial_romaneio, sequencial_pedido, usuario, data)
  values (nextval('trelm_ven.sq_desfazer_faturamento_chamada'), p_seq_romaneio, p_sequencial_pedido,
          ora_user(), ora_sysdate());
  select f.mensagem into falha
    from trelm_ven.desfazer_faturamento_falha f
   where f.sequencial_pedido = p_sequencial_pedido
   limit 1;
  if found then
    raise exception 'ORA-20001: %', coalesce(falha, 'Faturamento não pode ser desfeito.');
  end if;
  update trelm_ven.item_pedido_lote l set distribuido = 0, id_item_saida_produto = null
   where l.id_item_saida_produto in (select i.id_item_saida_produto from trelm_ven.item_saida_produto i
                                       join trelm_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida
                                      where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido
                                        and coalesce(n.situacao, 'G') not in ('I', 'C', 'R'));
  delete from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber in (select r.sequencial_titulo_receber from trelm_fin.relacionamento_titulo_receber r
                                           join trelm_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida
                                          where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido
                                            and coalesce(n.situacao, 'G') not in ('I', 'C', 'R'));
  delete from trelm_ven.item_saida_produto i
   where i.sequencial_nota_saida in (select n.sequencial_nota_saida from trelm_mat.nota_saida n
                                      where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido
                                        and coalesce(n.situacao, 'G') not in ('I', 'C', 'R'));
  delete from trelm_ven.item_romaneio r
   where r.sequencial_nota_saida in (select n.sequencial_nota_saida from trelm_mat.nota_saida n
                                      where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido
                                        and coalesce(n.situacao, 'G') not in ('I', 'C', 'R'));
  delete from trelm_mat.nota_saida n
   where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido
     and coalesce(n.situacao, 'G') not in ('I', 'C', 'R');
  update trelm_nfe.nota_fiscal n
     set situacao = 'D'
   where n.id_nota_fiscal in (select s.id_nota_fiscal from trelm_mat.nota_saida s
                               where s.sequencial_romaneio = p_seq_romaneio
                                 and coalesce(s.sq_pedido_remessa_conta_ordem, s.sequencial_pedido) = p_sequencial_pedido);
  update trelm_mat.nota_saida s
     set sequencial_pedido_faturado = null
   where s.sequencial_romaneio = p_seq_romaneio
     and coalesce(s.sq_pedido_remessa_conta_ordem, s.sequencial_pedido) = p_sequencial_pedido;
  update trelm_ven.pedido p set situacao = 'A' where p.sequencial_pedido = p_sequencial_pedido;
end $$;

grant execute on all procedures in schema trelm_ven__pkg_nota_saida to trelm_user;
