-- TRELM_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO(modo, nota): brings an outgoing invoice in
-- step with its items once they are written: an item without a total gets quantity x unit value
-- (rounded to the cent), and the invoice's products total becomes the sum of its items; its total
-- value is that sum plus its freight and accessory expenses less its discount value. The first
-- argument is accepted for the callers' sake (they always pass 1).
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

grant execute on all procedures in schema trelm_mat__pkg_nota_saida to trelm_user;
