-- Freight from a loading and cargo manifests ("Faturamento/Faturamento de Saída" → a loading →
-- "Notas Faturadas" → "Gerar CTRC" or "CTRC"): loading 5061 of company 1 (manual mode) has no
-- freight document yet; loading 5064 of company 3 (automatic mode, whose own entity fixes the
-- sender) has one. A carrier accepts subcontract remarks; the documents carry note lists, and
-- company 1 has manifests generated, printed and cancelled.

update trelm.config_trelm set exportacao_frete = 1;
update trelm_ven.parametros set calcula_frete_automatico = 0 where codigo_empresa = 1;
update trelm_ven.parametros set calcula_frete_automatico = 1, observacao_ctrc = 'MERCADORIA SOB INSPECAO FEDERAL'
 where codigo_empresa = 3;

update trelm_ven.transportadora set aceita_obs_subcontrato = 1 where sequencial_transportadora = 9601;
update trelm_ven.romaneio set sequencial_transportadora = 9601, marca_veiculo = 'VOLVO', placa_veiculo = 'HRT4E21', uf_placa = 'MS'
 where sequencial_romaneio in (5061, 5064);
update trelm_ven.romaneio set frete = 'E' where sequencial_romaneio = 5064;

-- The demo user picks senders among the entities of type 50.
insert into trelm_ven.setup_entidade (id_setup_entidade, username) values (6201, 'DEMO');
insert into trelm_ven.item_setup_entidade (id_setup_entidade, id_tipo_entidade) values (6201, 50);
insert into trelm_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
select e, 50 from (values (5401), (5402)) v(e) where not exists
  (select 1 from trelm_ven.relacionamento_entidade r where r.id_entidade = v.e and r.id_tipo_entidade = 50);

insert into trelm_pec.preco_frete (id_preco_frete, codigo_empresa, complemento_cidade, tipo_frete, valor_frete, valor_pedagio) values
  (6201, 1, 'CAMPO GRANDE - DOURADOS', 1, 95.00, 12.40), (6202, 1, 'CAMPO GRANDE - DOURADOS', 3, 70.00, 12.40),
  (6203, 3, 'CAMPO GRANDE - CUIABA', 1, 160.00, 30.00);

-- The order of loading 5064 in boxes: two lots (one weighed with its tare) and carcasses without lots.
insert into trelm_ven.embalagem (id_embalagem, descricao, peso) values (6201, 'CAIXA PAPELAO 30KG', 0.85);
insert into trelm_ven.produto (sequencial_produto, descricao, embalagem_individual, quantidade_embalagem, id_embalagem, tara_producao,
                               tipo_classificacao)
values (6201, 'CONTRA FILE BOVINO CONGELADO CX', 0.05, 10, 6201, 0.20, null),
       (6202, 'CARCACA BOVINA CASADA', 0, 0, null, 0, 'CCO');
update trelm_ven.pedido set valor_frete = 850.00 where sequencial_pedido = 50641;
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, quantidade_peso, quantidade_faturar)
values (6201, 50641, 6201, 2, 0, 0), (6202, 50641, 6202, 2, 260.0, 2);
insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto, peso, quantidade)
values (6201, 6201, 6201, 28.4, 1), (6202, 6201, 6201, 29.1, 1);
insert into trelm_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, sequencial_produto, tara_total) values (6201, 6201, 6201, 1.35);

-- The freight document of loading 5064 and the note lists of company 1's documents (manifests on the
-- printed one, number 3).
insert into trelm_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, quempaga, id_entidade_remetente,
                                  id_entidade_destinatario, id_natureza_carga, peso_frete, peso_fatura, total_fatura, valor_subtotal,
                                  valor_total, sequencial_nota_saida, notas_manifesto, liberado, situacao_cte, nota_propria, placa,
                                  observacao)
values (6201, 3, 1, 'U', current_date, 0, 4, 5402, 5401, 500, 480, 3200.00, 850.00, 850.00, 50607, '801', 0, 'D', 1, 'NRX1A10',
        'ENTREGA AGENDADA');
insert into trelm_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria, sequencial_nota_saida,
                                       numero_documento, serie, valor_total_nf)
values (6201, 6201, '55', 1, 50607, 801, '1', 3200.00);
update trelm_pec.frete_ctrc set notas_manifesto = '3101, 3104', placa = coalesce(placa, 'QAB1C23') where id_frete_ctrc = 5401;
update trelm_pec.frete_ctrc set notas_manifesto = '3101, 3104, 3105' where id_frete_ctrc = 5403;

insert into trelm_pec.manifesto_carga (id_manifesto_carga, numero_manifesto, data_emissao, situacao, usuario_emissao, codigo_empresa,
                                       id_frete_ctrc, observacao, usuario_cancelamento, data_cancelamento)
values (6201, 1, current_date, 'G', 'DEMO', 1, 5403, 'CONFERIDO NA EXPEDICAO', null, null),
       (6202, 2, current_date, 'I', 'DEMO', 1, 5403, null, null, null),
       (6203, 3, current_date, 'C', 'DEMO', 1, 5401, 'EMITIDO EM DUPLICIDADE', 'DEMO', localtimestamp(0));
insert into trelm_pec.item_manifesto_carga (id_item_manifesto_carga, id_manifesto_carga, sequencial_nota_saida, valor_nota)
values (6201, 6201, 50601, 12450.00), (6202, 6201, 50604, 9720.40), (6203, 6202, 50605, 15800.00), (6204, 6203, 50601, 12450.00);
