-- TRELM_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO(modo, nota): brings an outgoing invoice in
-- step with its items once they are written: an item without a total gets quantity x unit value
-- (rounded to the cent), and the invoice's products total becomes the sum of its items; its total
-- value is that sum plus its freight and accessory expenses less its discount value. The first
-- argument is accepted for the callers' sake (they always pass 1).
--   imprime_nota_avulsa_papel(nota): 1 when a manual note is printed on paper rather than issued
--     through the e-document issuer (typed as printed by hand, or of a category without fiscal
--     validity or transmitted outside the system); 0 otherwise (and for an unknown note).
--   cancela_nota_saida_avulsa(nota): stamps the cancellation date and user on a manual note and
--     drops its generated tax lines; the caller marks the situation.
create schema if not exists trelm_mat__pkg_nota_saida authorization trelm;
grant usage on schema trelm_mat__pkg_nota_saida to trelm_user;

create or replace procedure trelm_mat__pkg_nota_saida.atualizar_item_nota_servico(
  p_modo numeric, p_sequencial_nota_saida numeric)
language plpgsql as $$
declare
  total numeric;
begin
  update trelm_mat.item_nota_servico i
     set valor_total = round(coalesce(i.quantidade, 0) * coalesce(i.valor_unitario, 0), 2)
   where i.sequencial_nota_saida = p_sequencial_nota_saida and i.valor_total is null;
  select coalesce(sum(i.valor_total), 0) into total
    from trelm_mat.item_nota_servico i where i.sequencial_nota_saida = p_sequencial_nota_saida;
  update trelm_mat.nota_saida n
     set total_produtos = total,
         valor_total = total + coalesce(n.frete, 0) + coalesce(n.despesas_acessorias, 0) - coalesce(n.desconto_valor, 0)
   where n.sequencial_nota_saida = p_sequencial_nota_saida;
end $$;

create or replace function trelm_mat__pkg_nota_saida.imprime_nota_avulsa_papel(p_sequencial_nota_saida numeric)
returns numeric
language sql stable as $$
  select coalesce((select case when coalesce(n.nota_manual, 0) = 1
                                 or coalesce(c.gera_doc_sem_validade_fiscal, 0) = 1
                                 or coalesce(c.nfe_transmitida_fora_sistema, 0) = 1 then 1 else 0 end
                     from trelm_mat.nota_saida n
                     left join trelm_ven.categoria_pedido c on c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
                    where n.sequencial_nota_saida = p_sequencial_nota_saida), 0)::numeric
$$;

create or replace procedure trelm_mat__pkg_nota_saida.cancela_nota_saida_avulsa(p_sequencial_nota_saida numeric)
language plpgsql as $$
begin
  update trelm_mat.nota_saida n
     set data_cancelamento = current_date, usuario_cancelamento = upper(session_user)
   where n.sequencial_nota_saida = p_sequencial_nota_saida;
  delete from trelm_fis.tributacao_saida t
   where t.sequencial_nota_saida = p_sequencial_nota_saida and t.origem = 'A';
end $$;
grant execute on all functions in schema trelm_mat__pkg_nota_saida to trelm_user;

grant execute on all procedures in schema trelm_mat__pkg_nota_saida to trelm_user;
