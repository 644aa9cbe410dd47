-- The receivables of the demo return's invoice 9650 (order 650 of BOI GORDO, 4,250.00): two
-- installments of 2,125.00, so that the return's instruction step lists them, and the table
-- prices its items were sold above.
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                      codigo_representante, numero_titulo, parcela, data_emissao, data_vencimento,
                                      data_vencimento_original, valor, multa, mora_diaria, codigo_indice, sequencial_nota_saida,
                                      nota_saida, numero_titulo_banco, situacao_aprovacao, origem, situacao, usuario_criacao,
                                      data_criacao)
values (7401, 1, 1, 4101, 12, '9650/1', 1, trunc(sysdate()) - 7, trunc(sysdate()) + 21, trunc(sysdate()) + 21, 2125.00,
        42.50, 0.33, 1, 650, 9650, '.', 'A', 'F', 'A', 'FATURAMENTO', trunc(sysdate()) - 7),
       (7402, 1, 1, 4101, 12, '9650/2', 2, trunc(sysdate()) - 7, trunc(sysdate()) + 51, trunc(sysdate()) + 51, 2125.00,
        42.50, 0.33, 1, 650, 9650, '.', 'A', 'F', 'A', 'FATURAMENTO', trunc(sysdate()) - 7)
on conflict do nothing;

insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
select v.* from (values (7401::numeric, 7401::numeric, 650::numeric, 650::numeric), (7402, 7402, 650, 650))
                 as v(chave, sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
 where not exists (select 1 from trelm_fin.relacionamento_titulo_receber r where r.chave = v.chave);

-- The returned order was sold above its table price (24.00 and 30.00 a kilo), which agent 12's
-- commission, composed by the table price, gives back on a return as the overprice.
update trelm_ven.item_pedido set valor_unitario_tabela = 24.00 where sequencial_item_pedido = 650 and valor_unitario_tabela is null;
update trelm_ven.item_pedido set valor_unitario_tabela = 30.00 where sequencial_item_pedido = 651 and valor_unitario_tabela is null;
