-- The manual note editor ("Nota Fiscal de Saída Manual", "&Altera"): categories with a referenced
-- fiscal coupon, a complement of a referenced note, referenced NF-e with containers for export,
-- and one transmitted outside the system that takes no receivables; truck-scale tickets (one
-- cancelled); an active and an inactive client; notes of company 4 (no NF-e) open with a coupon, a complement, a
-- divergent one with freight to close, one closed for emission and one issued outside the
-- system.

insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa,
                                        permissao_empresa, utiliza_serie_especifica, serie, especie, nfe_produtor_rural,
                                        controle_patrimonial, nfe_transmitida_fora_sistema, gera_doc_sem_validade_fiscal,
                                        nota_servico_eletronica, cupom_fiscal_referenciado, nota_complemento, informar_ref_nfe,
                                        informar_os_terceiro, obrigatorio_titulo_receber, sub_operacao)
values (511, 'REMESSA COM CUPOM FISCAL', 'R', 1, 1, 0, 0, '1', 'NF', 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, null),
       (512, 'COMPLEMENTO DE PRECO', 'V', 1, 1, 0, 0, '1', 'NF', 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, null),
       (513, 'EXPORTACAO EM CONTAINER', 'V', 1, 1, 0, 0, '1', 'NF', 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 'EXP'),
       (514, 'NOTA EMITIDA EM OUTRO EMISSOR', 'R', 1, 1, 0, 0, '1', 'NF', 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, null)
on conflict do nothing;

insert into trelm_pec.pesagem (id_pesagem, codigo_empresa, placa, uf_placa, peso_bruto, peso_liquido, cancelado, observacao,
                               data_criacao)
values (501, 4, 'QAB1C23', 'MS', 28450, 18320, 0, 'CARGA DE MIUDOS', trunc(sysdate()) - 1),
       (502, 4, 'NRT4H56', 'GO', 17100, 9800, 1, 'PESAGEM EM DUPLICIDADE', trunc(sysdate()) - 2)
on conflict do nothing;

insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf, ativa)
values (5108, 5108, 'SUPERMERCADO PANTANAL LTDA', 'J', 'MS', 1),
       (5109, 5109, 'ACOUGUE FECHADO LTDA', 'J', 'MS', 0) on conflict do nothing;
insert into trelm_fin.cliente (codigo_cliente, razao_social, cgc, tipo_pessoa, uf, estado, id_entidade)
values (4108, 'SUPERMERCADO PANTANAL LTDA', '66777888000181', 'J', 'MS', 'MS', 5108),
       (4109, 'ACOUGUE FECHADO LTDA', '55666777000181', 'J', 'MS', 'MS', 5109) on conflict do nothing;

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao, data_saida,
                                  codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao, nota_manual, total_produtos,
                                  valor_total, frete, tipo_frete, finalidade_emissao, sequencial_pdv, nome_pdv, numero_cupom_fiscal,
                                  data_emissao_cupom_fiscal, id_pesagem, peso_bruto, peso_liquido, placa_veiculo, uf_placa,
                                  observacoes_corpo, id_nota_fiscal)
values (5131, 4, 'M', 9031, 'NF', 1, trunc(sysdate()) - 1, trunc(sysdate()) - 1, 4108, 1, 511, null, 0, 300.00, 300.00, 0, 'C', '1',
        7, 'ECF BALCAO 17', 118, trunc(sysdate()) - 1, null, null, null, null, null, 'REMESSA REFERENTE AO CUPOM 118', null),
       (5132, 4, 'M', 9032, 'NF', 1, trunc(sysdate()) - 1, trunc(sysdate()) - 1, 4108, 1, 512, null, 0, 85.00, 85.00, 0, 'C', '2',
        null, null, null, null, null, null, null, null, null, 'COMPLEMENTO DE PRECO DA NOTA 9001', null),
       (5133, 4, 'M', 9033, 'NF', 1, trunc(sysdate()), trunc(sysdate()), 4108, 1, 501, null, 0, 1500.00, 1800.00, 300.00, 'C', '1',
        null, null, null, null, 501, 28450, 18320, 'QAB1C23', 'MS', 'MIUDOS PARA EXPEDICAO', null),
       (5134, 4, 'M', 9034, 'NF', 1, trunc(sysdate()) - 2, trunc(sysdate()) - 2, 4108, 1, 501, 'G', 0, 640.00, 640.00, 0, 'C', '1',
        null, null, null, null, null, null, null, null, null, null, null),
       (5135, 4, 'M', 9035, 'NFe', 1, trunc(sysdate()) - 3, trunc(sysdate()) - 3, 4108, 1, 514, 'I', 0, 910.00, 910.00, 0, 'C', '1',
        null, null, null, null, null, null, null, null, null, 'NF-E TRANSMITIDA PELO EMISSOR DO CLIENTE', 5135)
on conflict do nothing;
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao, quantidade, valor_unitario,
                                         valor_total)
values (5131, 5131, 'CAIXA PLASTICA RETORNAVEL', 60, 5.00, 300.00),
       (5133, 5133, 'BUCHO BOVINO CONGELADO', 600, 1.50, 900.00),
       (5134, 5133, 'FIGADO BOVINO CONGELADO', 300, 2.00, 600.00),
       (5135, 5134, 'RABO BOVINO CONGELADO', 80, 8.00, 640.00),
       (5136, 5135, 'COURO BOVINO SALGADO', 70, 13.00, 910.00)
on conflict do nothing;
-- The note with freight carries a receivable that no longer matches its value.
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
                                      parcela, data_emissao, data_vencimento, data_vencimento_original, valor, codigo_indice,
                                      sequencial_nota_saida, nota_saida, situacao_aprovacao, origem, situacao, usuario_criacao,
                                      data_criacao)
values (5131, 4, 4, 4108, '9033/1', 1, trunc(sysdate()), trunc(sysdate()) + 30, trunc(sysdate()) + 30, 1500.00, 1, 5133, 9033,
        'A', 'F', 'A', 'DEMO', trunc(sysdate()))
on conflict do nothing;
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida)
values (5131, 5131, 5133);
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, serie, codigo_empresa, numero_documento, tipo_documento, especie,
                                   situacao, emitente, forma_emissao, usuario_criacao, data_criacao, data_emissao)
values (5135, 5135, '1', 4, 9035, 1, 'NFe', 'A', 0, 1, 1, trunc(sysdate()) - 3, trunc(sysdate()) - 3)
on conflict do nothing;
-- An order of the distributor on a loading but with no situation yet: the note's order field
-- neither lists nor accepts it.
insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, sequencial_romaneio, situacao, data_emissao)
values (5150, 9150, 4, 3871, null, trunc(sysdate()) - 1)
on conflict do nothing;
-- The note of company 1 closed for emission (9003, no receivables) carries a tax line typed by
-- hand: opened, its change and delete stay greyed with the rest of the closed note.
insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao, codigo_tipo_imposto,
                                        codigo_tipo_tributacao, base_calculo, aliquota, imposto_debitado, origem, observacoes)
values (50101, 5103, 5101, 12, 1, 980.00, 1.5, 14.70, 'M', 'FUNRURAL RETIDO DO PRODUTOR')
on conflict do nothing;
