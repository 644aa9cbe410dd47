-- Returns of goods: reasons with their sectors (active, inactive, a weight loss), invoiced orders
-- of the customer BOI GORDO (agent 12) that can be returned under every kind (a sale, a bonus
-- order, two orders invoiced together within a distribution) and a rebate order of the same
-- customer and agent with an open receivable.

insert into trelm_ven.setor_ocorrencia_devolucao (id_setor_ocorrencia_devolucao, descricao)
values (650, 'COMERCIAL'), (651, 'EXPEDIÇÃO'), (652, 'TRANSPORTE')
on conflict do nothing;

insert into trelm_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso, confirmar_motivo,
                                              id_setor_ocorrencia_devolucao, ativo)
values (650, 'AVARIA NO TRANSPORTE', 0, 1, 652, 1),
       (651, 'PRODUTO FORA DA TEMPERATURA', 0, 1, 651, 1),
       (652, 'QUEBRA DE PESO NA ENTREGA', 1, 0, 651, 1),
       (653, 'PEDIDO EM DUPLICIDADE', 0, 0, 650, 0)
on conflict do nothing;
select setval('trelm_ven.sq_motivo_devolucao_venda', greatest(699, (select last_value from trelm_ven.sq_motivo_devolucao_venda)));

insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permissao_empresa, ativa)
values (650, 'VENDA ATACADO', 'V', 0, 1), (651, 'BONIFICAÇÃO', 'B', 0, 1);

insert into trelm_fin.representante (codigo_representante, venda_padrao, percentual_limite_pedido)
select 12, 'N', 0 where not exists (select 1 from trelm_fin.representante where codigo_representante = 12);
update trelm_fin.representante set venda_padrao = 'N' where codigo_representante = 12 and venda_padrao is null;
insert into trelm_fin.cliente_representante (codigo_cliente, codigo_representante)
values (4101, 12) on conflict do nothing;
insert into trelm_fin.regiao_venda (sequencial_regiao_venda, nome, descricao)
values (650, 'CAMPO GRANDE - CENTRO', 'REGIAO 650') on conflict do nothing;
insert into trelm_fin.regiao_representante (sequencial_regiao_venda, codigo_representante)
values (650, 12) on conflict do nothing;
update trelm_fin.cliente set sequencial_regiao_venda = 650 where codigo_cliente = 4101 and sequencial_regiao_venda is null;

-- 650 a sale, 651 a bonus, 652 and 653 invoiced together, 654 the rebate order.
insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante,
                              data_emissao, situacao, valor, sequencial_categoria_pedido, sequencial_regiao_venda, mercado)
values (650, 650, 1, 4101, 12, trunc(sysdate()) - 8, 'F', 4250.00, 650, 650, 'I'),
       (651, 651, 1, 4101, 12, trunc(sysdate()) - 7, 'F', 380.00, 651, 650, 'I'),
       (652, 652, 1, 4101, 12, trunc(sysdate()) - 6, 'F', 1900.00, 650, 650, 'I'),
       (653, 653, 1, 4101, 12, trunc(sysdate()) - 6, 'F', 2100.00, 650, 650, 'I'),
       (654, 654, 1, 4101, 12, trunc(sysdate()) - 2, 'F', 3120.00, 650, 650, 'I')
on conflict do nothing;

insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   valor_unitario, tipo_unidade_medida)
values (650, 650, 650, 120, 25.00, 'P'), (651, 650, 651, 40, 31.25, 'P'),
       (652, 651, 650, 15, 25.00, 'P'),
       (653, 652, 651, 60, 31.25, 'P'), (654, 653, 650, 84, 25.00, 'P'),
       (655, 654, 651, 100, 31.20, 'P')
on conflict do nothing;

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, origem, situacao,
                                  data_emissao, data_saida, codigo_cliente, valor_total, uf, numero_pedido,
                                  sequencial_pedido)
values (650, 1, 9650, '1', 'NFE', 'V', 'I', trunc(sysdate()) - 7, trunc(sysdate()) - 7, 4101, 4250.00, 'MS', 650, 650),
       (651, 1, 9651, '1', 'NFE', 'V', 'I', trunc(sysdate()) - 6, trunc(sysdate()) - 6, 4101, 380.00, 'MS', 651, 651),
       (652, 1, 9652, '1', 'NFE', 'V', 'I', trunc(sysdate()) - 5, trunc(sysdate()) - 5, 4101, 1900.00, 'MS', 652, 652),
       (653, 1, 9653, '1', 'NFE', 'V', 'I', trunc(sysdate()) - 5, trunc(sysdate()) - 5, 4101, 2100.00, 'MS', 653, 653),
       (654, 1, 9654, '1', 'NFE', 'V', 'I', trunc(sysdate()) - 1, trunc(sysdate()) - 1, 4101, 3120.00, 'MS', 654, 654)
on conflict do nothing;

insert into trelm_ven.distribuicao_pedido (id_distribuicao_pedido, codigo_empresa, data)
values (650, 1, trunc(sysdate()) - 5) on conflict do nothing;
insert into trelm_ven.item_distribuicao_pedido (id_item_distribuicao_pedido, id_distribuicao_pedido, sequencial_pedido)
values (650, 650, 652), (651, 650, 653) on conflict do nothing;

-- Receivables: the distribution's second order and the rebate order hold open titles of BOI GORDO,
-- titles of their own notes (a title of another note would print that note on its slip).
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                      codigo_representante, numero_titulo, parcela, data_emissao, data_vencimento,
                                      data_vencimento_original, valor, multa, mora_diaria, desconto, codigo_indice,
                                      codigo_banco, sequencial_conta_corrente, id_especie_cobranca, sequencial_nota_saida,
                                      nota_saida, situacao_aprovacao, origem, situacao, usuario_criacao, data_criacao)
values (4650, 1, 1, 4101, 12, '9653/1', 1, trunc(sysdate()) - 5, trunc(sysdate()) + 25, trunc(sysdate()) + 25, 2100.00,
        42.00, 0.33, 0, 1, 341, 4104, 4104, 653, 9653, 'A', 'F', 'A', 'FATURAMENTO', trunc(sysdate()) - 5),
       (4651, 1, 1, 4101, 12, '9654/1', 1, trunc(sysdate()) - 1, trunc(sysdate()) + 29, trunc(sysdate()) + 29, 3120.00,
        62.40, 0.33, 0, 1, 341, 4104, 4104, 654, 9654, 'A', 'F', 'A', 'FATURAMENTO', trunc(sysdate()) - 1)
on conflict do nothing;
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
values (650, 4650, 653, 653), (651, 4651, 654, 654);

update trelm_fin.parametros
   set codigo_instrucao_parcial = 4101, codigo_instrucao_integral = 4101, codigo_bonificacao = 4101,
       classificacao_sem_envio = 4101, devolucao_outra_venda_s_envio = 4101
 where codigo_empresa = 1;

-- BOI GORDO and agent 12 set up so that a new order for returned goods passes its checks.
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, fantasia)
values (650, 650, 'CASA DE CARNES BOI GORDO LTDA', 'BOI GORDO'), (651, 651, 'JOSE CARLOS REPRESENTACOES LTDA', 'ZE CARLOS')
on conflict do nothing;
update trelm_fin.cliente set id_entidade = 650 where codigo_cliente = 4101 and id_entidade is null;
update trelm_fin.representante set id_entidade = 651 where codigo_representante = 12 and id_entidade is null;
insert into trelm_ven.categoria_pedido_representante (sequencial_categoria_pedido, codigo_representante)
values (650, 12), (651, 12) on conflict do nothing;
insert into trelm_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa)
values (650, 650, 'TABELA ATACADO MS', 1) on conflict do nothing;
insert into trelm_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante)
values (650, 12) on conflict do nothing;
insert into trelm_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao)
values (650, 650, '28 DIAS') on conflict do nothing;
insert into trelm_fin.situacao_cliente (sequencial_situacao_cliente, descricao)
values (650, 'NORMAL') on conflict do nothing;
update trelm_fin.cliente set sequencial_situacao_cliente = 650 where codigo_cliente = 4101 and sequencial_situacao_cliente is null;
insert into trelm_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento)
values (650, 650) on conflict do nothing;
insert into trelm_fin.especie_cobranca_repres (id_especie_cobranca, codigo_representante, pedido_minimo)
values (4104, 12, 500) on conflict do nothing;

-- The products of the returned orders.
insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido)
select v.* from (values (650::numeric, 10650::numeric, 'CONTRAFILE BOVINO RESFRIADO CX 20KG', 20::numeric),
                        (651, 10651, 'PICANHA BOVINA RESFRIADA CX 15KG', 15)) as v(sequencial_produto, codigo_produto, descricao, peso_liquido)
 where not exists (select 1 from trelm_ven.produto p where p.sequencial_produto = v.sequencial_produto);

-- Shipped boxes: the sale 650 shipped three boxes; 655 is the open order the returned goods are
-- invoiced again on, with the composite product 652 (a tray of 651). A logged move of an older box.
insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido, romaneio_composicao)
select 652, 10652, 'KIT CHURRASCO PICANHA (COMPOSTO)', 15, 0
 where not exists (select 1 from trelm_ven.produto p where p.sequencial_produto = 652);
insert into trelm_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade)
values (652, 651, 1) on conflict do nothing;
insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante,
                              data_emissao, situacao, valor, sequencial_categoria_pedido, sequencial_regiao_venda, mercado)
values (655, 655, 1, 4101, 12, trunc(sysdate()) - 1, 'A', 0, 650, 650, 'I')
on conflict do nothing;
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   valor_unitario, tipo_unidade_medida)
values (656, 655, 650, 120, 25.00, 'P'), (657, 655, 652, 40, 31.25, 'P')
on conflict do nothing;
insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto,
                                        peso, quantidade, data_producao, liberado)
values (650, 650, 'CX0650001', 650, 20.1, 1, trunc(sysdate()) - 9, 1),
       (651, 650, 'CX0650002', 650, 19.8, 1, trunc(sysdate()) - 9, 1),
       (652, 651, 'CX0650003', 651, 15.2, 1, trunc(sysdate()) - 9, 1)
on conflict do nothing;
select setval('trelm_ven.sq_item_pedido_lote', greatest(699, (select last_value from trelm_ven.sq_item_pedido_lote)));
insert into trelm_ven.controle_etiqueta (id_controle_etiqueta, numero_caixa, sequencial_pedido_origem,
                                         sequencial_pedido_destino, data_transferencia, usuario_transferencia)
values (650, 'CX0649999', 4101, 650, localtimestamp(0) - interval '8 day', 'TRELM_DEMO')
on conflict do nothing;
select setval('trelm_ven.sq_controle_etiqueta', greatest(699, (select last_value from trelm_ven.sq_controle_etiqueta)));
update trelm_ven.item_pedido set quantidade_expedido = 2, quantidade_peso = 39.9 where sequencial_item_pedido = 650;
update trelm_ven.item_pedido set quantidade_expedido = 1, quantidade_peso = 15.2 where sequencial_item_pedido = 651;
