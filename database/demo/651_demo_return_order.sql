-- The order typed for returned goods: the prices of table 650 (base, released and promotional
-- prices, a table following a base table), a second customer section with its own table, agent 12
-- allowed every discount with a commission composed by the table price, and the return of order
-- 650 seen from its receivable: the return registered, the receivable with two bank instructions
-- (one sent in a remittance and answered), discounted items and the agent's commission entries.

update trelm_ven.tabela_preco set tipo_preco = 'PR', cancelado = 0 where sequencial_tabela_preco = 650;
insert into trelm_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, tipo_preco,
                                    sequencial_tabela_base, cancelado)
values (651, 651, 'TABELA VAREJO MS (BASE ATACADO)', 1, 'PR', 650, 0),
       (652, 652, 'TABELA ANTIGA', 1, 'PR', null, 1)
on conflict do nothing;
insert into trelm_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante)
values (651, 12) on conflict do nothing;

-- Table 650: contrafilé priced 25.00 (minimum 24.50); picanha 31.25 released down to 30.00;
-- the kit 30.00 with a promotion of 28.90. Table 651 follows 650 and prices only the picanha.
insert into trelm_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_minimo, preco_liberado,
                                  preco_promocao, peso_minimo_negociado)
values (650, 650, 25.00, 24.50, 0, 0, 100),
       (650, 651, 31.25, 31.25, 30.00, 0, 50),
       (650, 652, 30.00, 30.00, 0, 28.90, null),
       (651, 651, 33.00, 32.00, 0, 0, 20)
on conflict do nothing;

-- Sections of BOI GORDO: the butcher's counter on the retail table.
insert into trelm_ven.secao_comercial (id_secao_comercial, descricao)
values (650, 'AÇOUGUE'), (651, 'RESTAURANTE') on conflict do nothing;
insert into trelm_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente, sequencial_tabela_preco)
values (650, 4101, 651), (651, 4101, 650) on conflict do nothing;

-- Agent 12 grants every discount, and the customer accepts the special one; its commission is
-- composed by the table price ("O").
insert into trelm_fin.tipo_comissao (id_tipo_comissao, descricao, composicao)
values (650, 'COMISSÃO POR PREÇO DE TABELA', 'O'), (651, 'COMISSÃO FIXA', 'F') on conflict do nothing;
update trelm_fin.representante
   set desconto_promocional = 1, desconto_concedido = 1, desconto_especial = 1, id_tipo_comissao = 650
 where codigo_representante = 12;
update trelm_fin.cliente set permitir_desconto_especial = 1, limite_credito = 25000, limite_pedido = 8000
 where codigo_cliente = 4101;
insert into trelm_fin.especie_cobranca_cliente (id_especie_cobranca, codigo_cliente, padrao)
select 4104, 4101, 1 where not exists (select 1 from trelm_fin.especie_cobranca_cliente where codigo_cliente = 4101);

-- A post-dated cheque of BOI GORDO still open.
insert into trelm_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_cliente, codigo_representante, numero_cheque,
                                  data, vencimento, valor)
values (650, 1, 4101, 12, '000650', trunc(sysdate()) - 3, trunc(sysdate()) + 27, 1200.00)
on conflict do nothing;

-- The return of order 650: registered, with its receivable.
insert into trelm_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, sequencial_nota_saida, codigo_motivo_devolucao,
                                        tipo_devolucao, data, usuario)
values (650, 650, 650, 650, 'D', trunc(sysdate()) - 4, 'FATURAMENTO')
on conflict do nothing;
select setval('trelm_ven.sq_devolucao_pedido', greatest(699, (select last_value from trelm_ven.sq_devolucao_pedido)));
update trelm_ven.item_pedido
   set desconto = 250.00, quantidade_devolvida = 10, codigo_motivo_devolucao = 650, tipo_devolucao = 'D'
 where sequencial_item_pedido = 650;
update trelm_ven.item_pedido
   set desconto = 93.75, quantidade_devolvida = 3, codigo_motivo_devolucao = 652, tipo_devolucao = 'Q'
 where sequencial_item_pedido = 651;

insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                      sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao,
                                      data_vencimento, data_vencimento_original, valor, valor_recebido, abatimento,
                                      codigo_indice, origem, manual, situacao, situacao_aprovacao, usuario_criacao,
                                      data_criacao, codigo_representante)
values (650, 1, 1, 4101, 2, 'DUP', '9650-1', 1, trunc(sysdate()) - 7, trunc(sysdate()) + 21, trunc(sysdate()) + 21,
        4250.00, 0, 343.75, 1, 'V', 0, 'A', 'A', 'FATURAMENTO', trunc(sysdate()) - 7, 12)
on conflict do nothing;
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
values (655, 650, 650, 650);

insert into trelm_fin.remessa (sequencial_remessa, numero_remessa, data) values (650, 1207, trunc(sysdate()) - 3)
on conflict do nothing;
insert into trelm_fin.retorno (sequencial_retorno, data) values (650, trunc(sysdate()) - 2) on conflict do nothing;
insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
                                        complemento, data, data_criacao, usuario_criacao, situacao_aprovacao,
                                        sequencial_remessa, sequencial_retorno, observacao)
values (650, 650, 4101, '250.00', trunc(sysdate()) - 4, trunc(sysdate()) - 4, 'FATURAMENTO', 'A', 650, 650,
        'Abatimento da devolução de 10 caixas de contrafilé avariadas no transporte.'),
       (651, 650, 4101, '93.75', trunc(sysdate()) - 4, trunc(sysdate()) - 4, 'FATURAMENTO', 'A', null, null,
        'Quebra de peso da picanha na entrega.')
on conflict do nothing;

-- The agent's commission account of order 650: the commission released, and its reversal.
insert into trelm_fin.especie_comissao (id_especie_comissao, descricao, operacao)
values (650, 'COMISSÃO DE VENDA', 'C'), (651, 'ESTORNO POR DEVOLUÇÃO', 'D') on conflict do nothing;
insert into trelm_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_representante, sequencial_pedido,
                                             id_especie_comissao, tipo_liberacao, data, data_criacao, usuario, documento,
                                             valor, valor_base, aliquota_comissao)
values (650, 12, 650, 650, 'C', trunc(sysdate()) - 6, trunc(sysdate()) - 7, 'FATURAMENTO', 'NF 9650', 127.50, 4250.00, 3),
       (651, 12, 650, 651, 'D', trunc(sysdate()) - 3, trunc(sysdate()) - 4, 'FATURAMENTO', 'DEV 650', 10.31, 343.75, 3)
on conflict do nothing;

-- Items are priced against the tables; an order takes at most 30 items.
update trelm.config_trelm set utiliza_tabela_preco = 1, limite_itens_pedido = 30;
