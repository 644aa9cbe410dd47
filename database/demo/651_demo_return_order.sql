-- The order typed for returned goods: the prices of table 650 (released and promotional prices),
-- a table following it as its base, customer SUPERMERCADO PANTANAL (4102) of agent 12 with two
-- commercial sections on their own tables and a default billing species, agent 12 allowed every
-- discount with a commission composed by the table price, and an earlier return of order 4102 seen
-- from its receivable 4103: discounted items, two bank instructions (one sent in a remittance and
-- answered) and the agent's commission entries with their reversal.

update trelm_ven.tabela_preco set tipo_preco = 'PR', cancelado = 0 where sequencial_tabela_preco = 650;
insert into trelm_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, tipo_preco,
                                    sequencial_tabela_base, cancelado)
values (660, 660, 'TABELA VAREJO MS (BASE ATACADO)', 1, 'PR', 650, 0),
       (661, 661, 'TABELA ANTIGA', 1, 'PR', null, 1)
on conflict do nothing;
insert into trelm_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante)
values (660, 12) on conflict do nothing;

-- Table 650: contrafilé 25.00 (minimum 24.50); picanha 31.25; the kit 30.00. Table 660 follows
-- 650: picanha 33.00 released down to 31.00, the kit with a promotion of 28.90, no contrafilé.
insert into trelm_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_minimo, preco_liberado,
                                  preco_promocao, peso_minimo_negociado)
values (650, 650, 25.00, 24.50, 0, 0, 100),
       (650, 651, 31.25, 31.25, 0, 0, 50),
       (650, 652, 30.00, 30.00, 0, 0, null),
       (660, 651, 33.00, 33.00, 31.00, 0, 20),
       (660, 652, 32.00, 32.00, 0, 28.90, null)
on conflict do nothing;

-- SUPERMERCADO PANTANAL, agent 12's customer in region 650: sections "AÇOUGUE" on the retail table
-- and "PADARIA" on the wholesale one, billing species 4104 by default, special discounts allowed.
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, fantasia)
values (652, 652, 'SUPERMERCADO PANTANAL LTDA', 'PANTANAL') on conflict do nothing;
update trelm_fin.cliente
   set id_entidade = 652, sequencial_regiao_venda = 650, sequencial_situacao_cliente = 650, permitir_desconto_especial = 1,
       limite_credito = 25000, limite_pedido = 8000
 where codigo_cliente = 4102 and id_entidade is null;
insert into trelm_fin.cliente_representante (codigo_cliente, codigo_representante) values (4102, 12) on conflict do nothing;
insert into trelm_ven.secao_comercial (id_secao_comercial, descricao)
values (660, 'AÇOUGUE'), (661, 'PADARIA') on conflict do nothing;
insert into trelm_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente, sequencial_tabela_preco)
values (660, 4102, 660), (661, 4102, 650) on conflict do nothing;
insert into trelm_fin.especie_cobranca_cliente (id_especie_cobranca, codigo_cliente, padrao)
values (4104, 4102, 1) on conflict do nothing;
insert into trelm_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_cliente, codigo_representante, numero_cheque,
                                  data, vencimento, valor)
values (660, 1, 4102, 12, '000660', trunc(sysdate()) - 3, trunc(sysdate()) + 27, 1200.00)
on conflict do nothing;

-- Agent 12 grants every discount; its commission is composed by the table price ("O").
insert into trelm_fin.tipo_comissao (id_tipo_comissao, descricao, composicao)
values (660, 'COMISSÃO POR PREÇO DE TABELA', 'O'), (661, 'COMISSÃO FIXA', 'F') on conflict do nothing;
update trelm_fin.representante
   set desconto_promocional = 1, desconto_concedido = 1, desconto_especial = 1, id_tipo_comissao = 660
 where codigo_representante = 12;

-- The earlier return of order 4102 (receivable 4103): its discounted items, instructions and
-- commission entries.
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, valor_unitario,
                                   tipo_unidade_medida, desconto, quantidade_devolvida, codigo_motivo_devolucao, tipo_devolucao)
values (660, 4102, 650, 60, 25.00, 'P', 250.00, 10, 650, 'D'),
       (661, 4102, 651, 30, 31.25, 'P', 93.75, 3, 652, 'Q')
on conflict do nothing;
update trelm_fin.titulo_receber set codigo_representante = 12 where sequencial_titulo_receber = 4103 and codigo_representante is null;
insert into trelm_fin.remessa (sequencial_remessa, numero_remessa, data) values (660, 1207, trunc(sysdate()) - 3)
on conflict do nothing;
insert into trelm_fin.retorno (sequencial_retorno, data) values (660, trunc(sysdate()) - 2) on conflict do nothing;
insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
                                        complemento, data, data_criacao, usuario_criacao, situacao_aprovacao,
                                        sequencial_remessa, sequencial_retorno, observacao)
values (660, 4103, 4101, '250.00', trunc(sysdate()) - 4, trunc(sysdate()) - 4, 'FATURAMENTO', 'A', 660, 660,
        'Abatimento da devolução de 10 caixas de contrafilé avariadas no transporte.'),
       (661, 4103, 4101, '93.75', trunc(sysdate()) - 4, trunc(sysdate()) - 4, 'FATURAMENTO', 'A', null, null,
        'Quebra de peso da picanha na entrega.')
on conflict do nothing;
insert into trelm_fin.especie_comissao (id_especie_comissao, descricao, operacao)
values (660, 'COMISSÃO DE VENDA', 'C'), (661, 'ESTORNO POR DEVOLUÇÃO', 'D') on conflict do nothing;
insert into trelm_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_representante, sequencial_pedido,
                                             id_especie_comissao, tipo_liberacao, data, data_criacao, usuario, documento,
                                             valor, valor_base, aliquota_comissao)
values (660, 12, 4102, 660, 'C', trunc(sysdate()) - 6, trunc(sysdate()) - 7, 'FATURAMENTO', 'PED 4102', 127.50, 4250.00, 3),
       (661, 12, 4102, 661, 'D', trunc(sysdate()) - 3, trunc(sysdate()) - 4, 'FATURAMENTO', 'DEV 4102', 10.31, 343.75, 3)
on conflict do nothing;

-- Items are priced against the tables; an order takes at most 30 items.
update trelm.config_trelm set utiliza_tabela_preco = 1, limite_itens_pedido = 30;
