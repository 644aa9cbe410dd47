-- TRELM_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(romaneio, pedido): undoes the invoicing of one
-- order of a loading in the caller's transaction. This stand-in records the call in
-- TRELM_VEN.DESFAZER_FATURAMENTO_CHAMADA, fails with the message of a row of
-- TRELM_VEN.DESFAZER_FATURAMENTO_FALHA naming the order (the record goes with the failure), and
-- otherwise puts the order's notes of that loading back in typing ('D') and unlinks them from
-- the order they were invoiced from.
create schema if not exists trelm_ven__pkg_nota_saida authorization trelm;
grant usage on schema trelm_ven__pkg_nota_saida to trelm_user;

create or replace procedure trelm_ven__pkg_nota_saida.desfazer_faturamento(p_sequencial_romaneio numeric,
                                                                         p_sequencial_pedido numeric)
language plpgsql as $$
declare
  falha text;
begin
  insert into trelm_ven.desfazer_faturamento_chamada (id_chamada, sequencial_romaneio, sequencial_pedido, usuario, data)
  values (nextval('trelm_ven.sq_desfazer_faturamento_chamada'), p_sequencial_romaneio, p_sequencial_pedido,
          ora_user(), ora_sysdate());
  select f.mensagem into falha
    from trelm_ven.desfazer_faturamento_falha f
   where f.sequencial_pedido = p_sequencial_pedido
   limit 1;
  if found then
    raise exception 'ORA-20001: %', coalesce(falha, 'Faturamento não pode ser desfeito.');
  end if;
  update trelm_nfe.nota_fiscal n
     set situacao = 'D'
   where n.id_nota_fiscal in (select s.id_nota_fiscal from trelm_mat.nota_saida s
                               where s.sequencial_romaneio = p_sequencial_romaneio
                                 and coalesce(s.sq_pedido_remessa_conta_ordem, s.sequencial_pedido) = p_sequencial_pedido);
  update trelm_mat.nota_saida s
     set sequencial_pedido_faturado = null
   where s.sequencial_romaneio = p_sequencial_romaneio
     and coalesce(s.sq_pedido_remessa_conta_ordem, s.sequencial_pedido) = p_sequencial_pedido;
end $$;

grant execute on all procedures in schema trelm_ven__pkg_nota_saida to trelm_user;
