-- The invoices of an order, as one text: their numbers, oldest first, separated by ", "
-- (cancelled invoices left out); null when the order has none.
create or replace function trelm_ven.notas_pedido(p_sequencial_pedido numeric) returns varchar
language sql stable as $$
  select string_agg(n.nota_saida::varchar, ', ' order by n.data_emissao, n.nota_saida)::varchar
    from trelm_mat.nota_saida n
   where n.sequencial_pedido = p_sequencial_pedido
     and n.data_cancelamento is null
$$;

grant execute on function trelm_ven.notas_pedido(numeric) to trelm_user;
