-- The replication master's copy (the database the link MASTER reaches), as the demo shows it: the
-- products and customer of the returns demo, and two orders that exist only there: 660 with two
-- shipped boxes, and 661, an open order of the same customer that boxes can be moved to.

insert into trelm_fin.cliente (codigo_cliente, razao_social)
values (4101, 'CASA DE CARNES BOI GORDO LTDA (MATRIZ)') on conflict do nothing;

insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido, romaneio_composicao)
values (650, 10650, 'CONTRAFILE BOVINO RESFRIADO CX 20KG', 20, 0),
       (651, 10651, 'PICANHA BOVINA RESFRIADA CX 15KG', 15, 0),
       (652, 10652, 'KIT CHURRASCO PICANHA (COMPOSTO)', 15, 0)
on conflict do nothing;
insert into trelm_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade)
values (652, 651, 1) on conflict do nothing;

insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante,
                              data_emissao, situacao, valor, mercado)
values (660, 660, 1, 4101, 12, trunc(sysdate()) - 3, 'A', 0, 'I'),
       (661, 661, 1, 4101, 12, trunc(sysdate()) - 1, 'A', 0, 'I')
on conflict do nothing;
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   valor_unitario, tipo_unidade_medida)
values (660, 660, 650, 40, 25.00, 'P'), (661, 660, 651, 15, 31.25, 'P'),
       (662, 661, 650, 40, 25.00, 'P'), (663, 661, 652, 15, 31.25, 'P')
on conflict do nothing;
insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto,
                                        peso, quantidade, data_producao, liberado)
values (5660, 660, 'CX0660001', 650, 20.3, 1, trunc(sysdate()) - 4, 1),
       (5661, 661, 'CX0660002', 651, 15.1, 1, trunc(sysdate()) - 4, 1)
on conflict do nothing;
-- The master's keys of new boxes are apart from the local copy's.
select setval('trelm_ven.sq_item_pedido_lote', greatest(5999, (select last_value from trelm_ven.sq_item_pedido_lote)));
update trelm_ven.item_pedido set quantidade_expedido = 1, quantidade_peso = 20.3 where sequencial_item_pedido = 660;
update trelm_ven.item_pedido set quantidade_expedido = 1, quantidade_peso = 15.1 where sequencial_item_pedido = 661;
