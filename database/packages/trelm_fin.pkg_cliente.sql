-- TRELM_FIN.PKG_CLIENTE (the routine the customer's credit situation calls).
--   pedidos_pendentes(cliente, empresa, pedido): the value of the customer's orders in the company
--     that are neither cancelled nor invoiced yet, the given order left out (it is the one being
--     typed); an item sold by unit counts quantity x product net weight x unit value, otherwise
--     quantity x unit value. 0 when there are none.
create schema if not exists trelm_fin__pkg_cliente authorization trelm;
grant usage on schema trelm_fin__pkg_cliente to trelm_user;

create or replace function trelm_fin__pkg_cliente.pedidos_pendentes(
  p_codigo_cliente numeric, p_codigo_empresa numeric, p_sequencial_pedido numeric)
returns numeric
language sql stable as $$
  select coalesce(sum(case when i.tipo_unidade_medida = 'U'
                           then coalesce(i.quantidade, 0) * coalesce(pr.peso_liquido, 0) * coalesce(i.valor_unitario, 0)
                           else coalesce(i.quantidade, 0) * coalesce(i.valor_unitario, 0) end), 0)
    from trelm_ven.pedido p
    join trelm_ven.item_pedido i on i.sequencial_pedido = p.sequencial_pedido
    left join trelm_ven.produto pr on pr.sequencial_produto = i.sequencial_produto
   where p.codigo_cliente = p_codigo_cliente
     and p.codigo_empresa = p_codigo_empresa
     and p.sequencial_pedido <> coalesce(p_sequencial_pedido, -1)
     and coalesce(p.situacao, 'A') <> 'C'
     and not exists (select 1 from trelm_mat.nota_saida n
                      where n.sequencial_pedido = p.sequencial_pedido and n.data_cancelamento is null)
$$;

grant execute on all functions in schema trelm_fin__pkg_cliente to trelm_user;
