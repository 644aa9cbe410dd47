-- TRELM_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(seq_romaneio, sequencial_pedido): undoes the
-- invoicing of one order of a loading: its notes on the loading that were not printed go (with
-- their item lines, loading lines and related receivables), its lots are no longer distributed
-- and the order is back to approved ('A'). Runs in the caller's transaction.
create schema if not exists trelm_ven__pkg_nota_saida authorization trelm;
grant usage on schema trelm_ven__pkg_nota_saida to trelm_user;

create or replace procedure trelm_ven__pkg_nota_saida.desfazer_faturamento(p_seq_romaneio numeric, p_sequencial_pedido numeric)
language plpgsql as $$
begin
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
  update trelm_ven.pedido p set situacao = 'A' where p.sequencial_pedido = p_sequencial_pedido;
end $$;

grant execute on all procedures in schema trelm_ven__pkg_nota_saida to trelm_user;
