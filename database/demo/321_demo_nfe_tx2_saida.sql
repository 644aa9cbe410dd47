-- The branch's outgoing note 1018 as a sale of an order: its outgoing invoice gets the order (the
-- customer's order number) and two receivables, so its TX2 carries the order reference and the
-- billing.
insert into trelm_ven.pedido (sequencial_pedido, pedido_cliente)
select 932101, 'PC-2026-118'
 where not exists (select 1 from trelm_ven.pedido where sequencial_pedido = 932101);
update trelm_mat.nota_saida set sequencial_pedido = 932101
 where id_nota_fiscal = 1018 and sequencial_pedido is null;
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, numero_titulo, data_vencimento, valor)
select x.id, s.sequencial_nota_saida, x.numero, current_date + x.dias, 9250
  from (values (932101, '1018/1', 30), (932102, '1018/2', 60)) as x(id, numero, dias)
  join trelm_mat.nota_saida s on s.id_nota_fiscal = 1018
 where not exists (select 1 from trelm_fin.titulo_receber where sequencial_titulo_receber = x.id);
update trelm_nfe.item_nota set numero_item_pedido_cliente = 1 where id_item_nota = 701018;
