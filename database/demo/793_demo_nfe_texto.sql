-- Notes of company 1 for the NF-e text file of the outside emitter, one or more per kind, on fixed
-- dates so that their files can be read against what they must hold:
--   83001  "FE": a settlement invoice of rancher 83001 (Funrural detached, an advance, IRRF, INSS
--          and CSLL, a discount, two producer invoices of a partly settled lot); its order has a
--          third producer invoice of another species, a cattle reception with its carrier and two
--          truck weighings (the second with the plate)
--   83002  "FE": an invoice of the same rancher without settlement: a description item only, the
--          invoice's own carrier, plate and weights, a cash payment condition
--   83101-83103  "F": loading 83001 with a foreign customer, a SUFRAMA customer (two receivables
--          with a discount, one due date printed as first agreed, and a dealer's receivable left
--          out) and a public body (ICMS not charged, an ICMS group remark, a price-list note)
--   83201  "A": a hand-typed export note through the port of Santos without a foreign-trade row,
--          with a discounted receivable and a dealer's one
--   83301  "DE": the return to rancher 83001 of a head of cattle and two bags of mineral salt
--   83401  "EC": the milk of a cooperative member's property

-- Registers: a town and its postal codes, a species group with its NCM, a carrier, a rancher with
-- his property, a cooperative member, countries.
insert into trelm_fin.cidade (id_cidade, codigo, codigo_cidade, codigo_municipio_ibge, descricao, uf)
values (83001, 83001, 83001, '5003702', 'DOURADOS', 'MS'),
       (83002, 83002, 83002, '5213103', 'MINEIROS', 'GO');
insert into trelm_fin.cep (cep, bairro, codigo_cidade, logradouro)
values ('79800-000', 'CENTRO', 83001, 'RUA MARCELINO PIRES'),
       ('75830-000', 'ZONA RURAL', 83002, 'RODOVIA GO 341');

insert into trelm_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm, descricao)
values (83001, '83001', '0102.29.90', 'BOVINOS VIVOS'),
       (83002, '83002', '0202.30.00', 'CARNE BOVINA DESOSSADA CONGELADA'),
       (83003, '83003', '0401.20.10', 'LEITE'),
       (83004, '83004', '2501.00.19', 'SAL MINERAL');
insert into trelm_pec.grupo_especie (id_grupo_especie, descricao, id_classificacao_fiscal) values (83001, 'BOVINOS', 83001);
insert into trelm_pec.especie_gado (id_especie_gado, descricao, codigo_unidade_medida, sexo, ativo, id_grupo_especie)
values (83001, 'BOI GORDO', 'CB', 'M', 1, 83001),
       (83002, 'VACA GORDA', 'CB', 'F', 1, 83001);

insert into trelm_ven.transportadora (sequencial_transportadora, razao_social, cgc, inscricao_estadual, endereco, cidade, uf)
values (83001, 'TRANSPORTES BOI NA ESTRADA LTDA', '12.345.678/0001-95', '28.399.988-8', 'RODOVIA BR 163 KM 10',
        'DOURADOS', 'MS');

insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, endereco, numero, bairro,
                                cidade, uf, cep, fone, tipo_entidade, ativa)
values (83001, 83001, 'SEBASTIAO FERREIRA LIMA', '456.789.123-64', '104888777', 'RUA DAS PALMEIRAS', '45', 'CENTRO',
        'MINEIROS', 'GO', '75830-000', '(64) 3661-2233', 'F', 1),
       (83002, 83002, 'JOSE DA SILVA LEITE', '567.891.234-82', '283777001', 'RUA DO LEITE', '10', 'CENTRO', 'DOURADOS',
        'MS', '79800-000', '(67) 3421-5566', 'F', 1);
insert into trelm_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, inscricao_estadual, endereco,
                                  numero, bairro, cidade, uf, fone, id_entidade)
values (83001, 'SEBASTIAO FERREIRA LIMA', 'F', '45678912364', '104888777', 'RUA DAS PALMEIRAS', '45', 'CENTRO',
        'MINEIROS', 'GO', '6436612233', 83001),
       (83002, 'JOSE DA SILVA LEITE', 'F', '56789123482', '283777001', 'RUA DO LEITE', '10', 'CENTRO', 'DOURADOS', 'MS',
        '6734215566', 83002);
insert into trelm_pec.pecuarista (id_pecuarista, id_entidade, cpf_cnpj, tipo_pessoa, destaca_funrural, aliquota_funrural)
values (83001, 83001, '45678912364', 'F', 1, 1.5);
insert into trelm_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, inscricao_produtor)
values (83001, 83001, 'FAZENDA AGUA LIMPA', '75830-000', '10.488.877-7');
insert into trelm_coop.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cnpj, inscricao_estadual, endereco,
                                          bairro, cep, cidade, uf)
values (83001, 83002, 'SITIO BOA ESPERANCA', '45.678.901/0001-75', '28.377.766-6', 'ESTRADA VICINAL KM 5', null,
        '79800-000', 'DOURADOS', 'MS');

insert into trelm_fis.pais (id_pais, codigo_pais, descricao, codigo_bacen) values (83001, 852, 'HONG KONG', '3514');
update trelm_fis.pais set codigo_bacen = '1058' where codigo_pais = 55;

-- The remark of the cattle settings' ICMS group for the return of a purchase from another state.
insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, codigo_natureza_operacao,
                                       observacao)
values (83001, 1, 6201, 'Diferimento do ICMS na devolucao interestadual de gado');

-- ---- "FE" 83001: the settlement invoice -------------------------------------------------------
insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, id_entidade_proprietario,
                                         id_propriedade_rural, data_compra, data_emissao, data_embarque, data_abate,
                                         cabeca, sequencial_transportadora)
values (83001, 1, 'C', 83001, 83001, date '2026-11-05', date '2026-11-05', date '2026-11-14', date '2026-11-16', 14,
        83001);
insert into trelm_pec.recebimento_gado (id_recebimento_gado, data_emissao, id_entidade_proprietario, id_ordem_compra_gado,
                                        id_propriedade_rural, placa, sequencial_transportadora, conferente)
values (83001, date '2026-11-15', 83001, 83001, 83001, 'AAA1A11', 83001, 'DEMO');
insert into trelm_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, data_pesagem, placa, peso_bruto, peso_liquido)
values (83001, 83001, timestamp '2026-11-15 08:10:00', null, 9000, 6500),
       (83002, 83001, timestamp '2026-11-15 10:40:00', 'QWE-1R23', 8800, 6300);
insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, data_abate, integral, situacao)
values (83001, 83001, 83001, date '2026-11-16', 0, 'F');

insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie, data_emissao,
                                    data_entrada, codigo_fornecedor, id_ordem_compra_gado, id_propriedade_rural,
                                    total_produtos, valor_total, base_icms, valor_icms, descontos, tipo_frete,
                                    peso_liquido, peso_bruto, placa_veiculo, uf_placa, observacoes_adicionais,
                                    chave_acesso_nfe, origem, id_nota_fiscal, sequencial_categoria_entrada, codigo_indice,
                                    situacao)
values (83001, 1, '83001', '1', 'NFE', date '2026-11-16', date '2026-11-17', 83001, 83001, 83001, 30000, 29850, 0, 0,
        150, 'F', 9999, 9999, 'ZZZ9999', 'MS', 'Gado recebido na balanca da unidade',
        '50261111222333000181550010000830011000830016', 'F', 83001, 1, 1, 'F');
-- Its electronic document, being typed (the next one's too).
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, emitente, especie, serie, numero,
                                   numero_documento, data_emissao, data_saida_entrada, valor_total, origem, forma_emissao,
                                   tipo_documento, sequencial_nota)
values (83001, 1, 'D', 0, 'NFE', '1', '83001', 83001, date '2026-11-16', date '2026-11-17', 29850, 'NE', 1, 0, 83001),
       (83002, 1, 'D', 0, 'NFE', '1', '83002', 83002, date '2026-11-18', date '2026-11-18', 6000, 'NE', 1, 0, 83002);
insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade,
                                         quantidade_cabecas, valor_unitario, valor_total, codigo_unidade_medida,
                                         situacao_tributaria_icms, situacao_tributaria_pis, situacao_tributaria_cofins)
values (83001, 83001, 83001, 12, 12, 2500, 30000, 'CB', '040', '07', '07');
insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_natureza_operacao,
                                          codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,
                                          imposto_creditado)
values (83001, 83001, 2101, 1, 2, 30000, 0, 0),
       (83002, 83001, 2101, 5, 1, 30000, 0.15, 45),
       (83003, 83001, 2101, 6, 1, 30000, 1.2, 360),
       (83004, 83001, 2101, 11, 1, 30000, 0.1, 30);

insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, id_propriedade_rural, data, sequencial_nota_entrada,
                              valor_bruto, valor_funrural, aliquota_funrural, valor_adiantamento, valor_liquido,
                              acerto_pessoa_juridica, icms_origem, encerrado, situacao_acerto)
values (83001, 83001, 83001, date '2026-11-16', 83001, 30000, 450, 1.5, 5000, 24400, 0, 0, 1, 'F');
insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (83001, 83001, 83001);
insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, data, valor, percentagem)
values (83001, 83001, date '2026-12-16', 12200, 50),
       (83002, 83001, date '2027-01-15', 12200, 50);

-- The order's producer invoices: two of bulls settled here, one of cows of the same order.
insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_acerto, id_ordem_compra_gado, id_propriedade_rural,
                                            id_entidade, id_recebimento_gado, numero_nota_fiscal_produtor, serie,
                                            data_emissao, valor_total, modelo_documento_fiscal)
values (83001, 83001, 83001, 83001, 83001, 83001, 501, '1', date '2026-11-10', 18000, 4),
       (83002, 83001, 83001, 83001, 83001, 83001, 502, '1', date '2026-11-11', 12000, 4),
       (83003, null, 83001, 83001, 83001, 83001, 503, '1', date '2026-11-12', 9000, 4);
insert into trelm_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, base_calculo_icms, valor_icms)
values (83001, 83001, 18000, 0), (83002, 83001, 12000, 0), (83003, 83002, 9000, 0);

-- ---- "FE" 83002: no settlement, a description item -----------------------------------------
insert into trelm_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao, dias)
values (83001, 83001, 'A VISTA (DEMO)', '0');
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie, data_emissao,
                                    data_entrada, codigo_fornecedor, total_produtos, valor_total, base_icms, valor_icms,
                                    tipo_frete, sequencial_transportadora, peso_liquido, peso_bruto, placa_veiculo,
                                    uf_placa, sequencial_condicao_pagamento, observacoes, origem, id_nota_fiscal,
                                    sequencial_categoria_entrada, codigo_indice, situacao)
values (83002, 1, '83002', '1', 'NFE', date '2026-11-18', date '2026-11-18', 83001, 6000, 6000, 6000, 720, 'C', 83001,
        1250.5, 1300.25, 'BBB-2B22', 'GO', 83001, 'Compra avulsa de bezerros', 'F', 83002, 1, 1, 'F');
insert into trelm_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, id_especie_gado, descricao_item,
                                           codigo_unidade_medida, quantidade, valor_unitario, valor_total_item,
                                           situacao_tributaria_icms, aliquota_icms, situacao_tributaria_pis,
                                           base_calculo_pis, aliquota_percentual_pis, valor_pis_nfe,
                                           situacao_tributaria_cofins, base_calculo_cofins, aliquota_percentual_cofins,
                                           valor_cofins_nfe)
values (83001, 83002, 83001, 'BEZERROS DESMAMADOS', 'CB', 5, 1200, 6000, '000', 12, '01', 6000, 1.65, 99, '01', 6000,
        7.6, 456);
insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_natureza_operacao,
                                          codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,
                                          imposto_creditado)
values (83005, 83002, 2101, 1, 1, 6000, 12, 720),
       (83006, 83002, 2101, 3, 1, 6000, 1.65, 99),
       (83007, 83002, 2101, 4, 1, 6000, 7.6, 456);

-- ---- "F" 83101-83103: loading 83001 ------------------------------------------------------------
insert into trelm_rh.funcionario (codigo_funcionario, nome, username) values (83001, 'CARLOS MOTORISTA DA SILVA', 'CMS83');
insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, uf_placa, numero_lacre, codigo_motorista)
values (83001, 1, 'MNO-4P56', 'MS', 'LC-83001', 83001);

insert into trelm_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, inscricao_estadual, endereco, numero,
                               bairro, cidade, uf, cep, id_pais, suframa, data_validade_suframa, orgao_publico)
values (83101, 'PACIFIC BEEF TRADING LTD', 'E', null, null, 'QUEENS ROAD CENTRAL', '100', 'CENTRAL', 'HONG KONG', 'EX',
        null, 83001, null, null, 0),
       (83102, 'DISTRIBUIDORA MANAUS DE CARNES LTDA', 'J', '23.456.789/0001-95', '041234567', 'AVENIDA DJALMA BATISTA',
        '1200', 'CHAPADA', 'MANAUS', 'AM', null, null, '200123456', date '2027-06-30', 0),
       (83103, 'PREFEITURA MUNICIPAL DE DOURADOS', 'J', '03.155.926/0001-44', 'ISENTO', 'RUA JOAO ROSA GOES', '1761',
        'VILA PROGRESSO', 'DOURADOS', 'MS', '79800-000', null, null, null, 1),
       (83104, 'COMERCIAL EXPORTADORA PANTANAL LTDA', 'J', '34.567.890/0001-30', '283123456', 'AVENIDA AFONSO PENA',
        '3000', 'CENTRO', 'CAMPO GRANDE', 'MS', null, null, null, null, 0);

insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, valida_suframa,
                                        venda_orgao_publico)
values (83101, 'VENDA A ORGAO PUBLICO', 'V', 1, 0, 1),
       (83102, 'VENDA PARA ZONA FRANCA', 'V', 1, 1, 0),
       (83103, 'DEVOLUCAO DE COMPRA', 'R', 1, 0, 0);

insert into trelm_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) values (83001, 83001, 'CARNES (DEMO)');
insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, sequencial_categoria_pedido,
                                       destino, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota, reducao,
                                       observacao)
values (83002, 83001, 83101, '5', 5101, '020', 12, 41.67, 'Base reduzida conforme RICMS/MS'),
       (83003, 83001, 83103, '3', 6201, '040', 0, 0, 'Devolucao de mercadoria nao utilizada');

insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, id_classificacao_fiscal,
                               sequencial_grupo_icms, codigo_material)
values (83101, 83101, 'CARNE BOVINA CONGELADA', 'KG', 83002, null, null),
       (83102, 83102, 'CARNE BOVINA RESFRIADA', 'KG', 83002, 83001, null),
       (83103, 83103, 'SAL MINERAL 25 KG', 'SC', 83004, 83001, 83001);
insert into trelm_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) values (5021, 83102, 28);

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, codigo_cliente,
                                  sequencial_romaneio, sequencial_categoria_pedido, data_emissao, data_saida,
                                  total_produtos, valor_total, tipo_frete, frete, peso_liquido, peso_bruto,
                                  quantidade_volumes, especie_volumes, marca, observacoes_corpo, origem)
values (83101, 1, 83101, 1, 'NFE', 83101, 83001, 504, date '2026-11-18', date '2026-11-18', 30000, 30000, 'C', 0, 1000,
        1040, 50, 'CAIXAS', 'DEMO', null, 'F'),
       (83102, 1, 83102, 1, 'NFE', 83102, 83001, 83102, date '2026-11-18', date '2026-11-18', 16000, 16000, 'C', 0, 500,
        520, 25, 'CAIXAS', 'DEMO', 'Mercadoria destinada a Zona Franca', 'F'),
       (83103, 1, 83103, 1, 'NFE', 83103, 83001, 83101, date '2026-11-18', date '2026-11-18', 2500, 2500, 'C', 0, 100,
        104, 5, 'CAIXAS', 'DEMO', 'Empenho 2026/0456', 'F');
insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,
                                          codigo_natureza_operacao, codigo_unidade_medida, tipo_unidade_medida,
                                          quantidade, peso, valor_unitario, desconto, aliquota_icms, aliquota_reducao)
values (83101, 83101, 83101, 7101, 'KG', 'P', 50, 1000, 30, 0, 0, 0),
       (83102, 83102, 83101, 6101, 'KG', 'P', 25, 500, 32, 0, 0, 0),
       (83103, 83103, 83102, 5101, 'KG', 'P', 5, 100, 25, 0, 12, 41.67);
insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,
                                        codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,
                                        imposto_debitado, observacoes)
values (83101, 83101, 7101, 1, 2, 30000, 0, 0, null),
       (83102, 83102, 6101, 1, 2, 16000, 0, 0, null),
       (83103, 83103, 5101, 1, 1, 1458.25, 12, 174.99, 'ORGAO PUBLICO');

-- Receivables of the SUFRAMA customer's invoice: two installments with a 2% discount (the first
-- printed with the due date first agreed) and the dealer's commission receivable.
insert into trelm_fin.tipo_comissao (id_tipo_comissao, descricao, composicao) values (83001, 'REVENDA (DEMO)', 'R');
insert into trelm_fin.representante (codigo_representante, razao_social, id_tipo_comissao)
values (83001, 'REVENDEDOR NORTE CARNES', 83001);
insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, impressao_vencimento_fat)
values (83001, 'DUPLICATA VENC. ORIGINAL (DEMO)', 'CO', 'O'),
       (83002, 'DUPLICATA (DEMO)', 'CO', null);
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, valor,
                                      desconto, data_emissao, data_vencimento, data_vencimento_original,
                                      id_especie_cobranca, codigo_representante, sequencial_nota_saida, situacao)
values (83101, 1, 83102, '83102/1', 8000, 2, date '2026-11-18', date '2026-12-20', date '2026-12-15', 83001, null, 83102,
        'A'),
       (83102, 1, 83102, '83102/2', 8000, 2, date '2026-11-18', date '2027-01-20', date '2027-01-10', 83002, null, 83102,
        'A'),
       (83103, 1, 83102, '83102/R', 480, 0, date '2026-11-18', date '2026-12-20', null, 83002, 83001, 83102, 'A'),
       (83201, 1, 83104, '83201/1', 50000, 1.5, date '2026-11-19', date '2026-12-19', null, 83002, null, 83201, 'A'),
       (83202, 1, 83104, '83201/R', 1000, 0, date '2026-11-19', date '2026-12-19', null, 83002, 83001, 83201, 'A');
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida)
values (83101, 83101, 83102), (83102, 83102, 83102), (83103, 83103, 83102), (83201, 83201, 83201), (83202, 83202, 83201);

-- ---- "A" 83201: the export note through a port ------------------------------------------------
insert into trelm_ven.porto (sequencial_porto, descricao, uf) values (83001, 'PORTO DE SANTOS', 'SP');
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, codigo_cliente,
                                  sequencial_categoria_pedido, data_emissao, data_saida, total_produtos, valor_total,
                                  tipo_frete, frete, peso_liquido, peso_bruto, placa_veiculo, uf_placa,
                                  sequencial_porto, finalidade_emissao, observacoes_corpo, origem, id_nota_fiscal)
values (83201, 1, 83201, 1, 'NFE', 83104, 513, date '2026-11-19', date '2026-11-19', 50000, 50000, 'C', 0, 2000, 2080,
        'EXP-8A20', 'SP', 83001, 1, 'Embarque pelo Porto de Santos', 'A', 83201);
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, codigo_produto, descricao,
                                         codigo_ncm, codigo_natureza_operacao, codigo_unidade_medida, quantidade, peso,
                                         valor_unitario, situacao_tributaria_icms, situacao_tributaria_pis,
                                         situacao_tributaria_cofins)
values (83201, 83201, 83101, 'CARNE BOVINA CONGELADA', '0202.30.00', 7101, 'KG', 2000, 2000, 25, '041', '08', '08');
insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,
                                        codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,
                                        imposto_debitado)
values (83201, 83201, 7101, 1, 2, 50000, 0, 0);
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, emitente, especie, serie, numero,
                                   numero_documento, data_emissao, data_saida_entrada, valor_total, origem, forma_emissao,
                                   tipo_documento, sequencial_nota, sequencial_nota_saida, categoria, finalidade_emissao,
                                   natureza_operacao, chave_acesso, senha_chave_acesso)
values (83201, 1, 'D', 0, 'NFE', '1', '83201', 83201, date '2026-11-19', date '2026-11-19', 50000, 'A', 1, 1, 83201,
        83201, 513, 1, 'VENDA DE PRODUCAO DO ESTABELECIMENTO - EXTERIOR', '50261111222333000181550010000832011000832010',
        '00083201');
insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, cfop, ncm,
                                 unidade_medida, unidade_tributavel, quantidade, valor_unitario, total_item, cst_icms,
                                 cst_pis, cst_cofins, origem_mercadoria)
values (83201, 83201, 1, 83101, 'CARNE BOVINA CONGELADA', '7101', '02023000', 'KG', 'KG', 2000, 25, 50000, '041', '08',
        '08', 0);

-- ---- "DE" 83301: the return to rancher 83001 ---------------------------------------------------
insert into trelm_mat.material (codigo_material, nome, codigo_unidade_medida, id_classificacao_fiscal)
values (83001, 'SAL MINERAL 25 KG', 'SC', 83004);
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, codigo_fornecedor,
                                  id_propriedade_rural, sequencial_categoria_pedido, data_emissao, data_saida,
                                  total_produtos, valor_total, tipo_frete, uf_placa, especie_volumes, observacoes_corpo,
                                  observacoes_adicionais, origem)
values (83301, 1, 83301, 1, 'NFE', 83001, 83001, 83103, date '2026-11-20', date '2026-11-20', 2620, 2620, 'F', 'MS',
        'VOLUMES', 'Devolucao de 1 cabeca e 2 sacos de sal', 'Conforme acerto 83001', 'D');
insert into trelm_mat.nota_devolucao (id_nota_devolucao, sequencial_nota_saida, numero_nota_saida, codigo_empresa,
                                      codigo_transportadora, tipo_frete, placa, volumes, peso_bruto, peso_liquido, operacao)
values (83301, 83301, 83301, 1, 83001, 'F', 'CCC-3C33', 3, 620.5, 600, '6201');
insert into trelm_mat.entrada_nota_devolucao (id_entrada_nota_devolucao, id_nota_devolucao, sequencial_nota_entrada)
values (83301, 83301, 83001);
insert into trelm_pec.item_nota_devolucao (id_item_nota_devolucao, sequencial_nota_saida, descricao, unidade, quantidade,
                                           valor_unitario)
values (83301, 83301, 'BOI GORDO', 'CB', 1, 2500);
insert into trelm_mat.item_nota_devolucao (id_item_nota_devolucao, sequencial_nota_saida, codigo_material, unidade,
                                           quantidade, valor_unitario)
values (83301, 83301, 83001, 'SC', 2, 60);
insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,
                                        codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,
                                        imposto_debitado)
values (83301, 83301, 6201, 1, 2, 2620, 0, 0);

-- ---- "EC" 83401: a cooperative member's milk -------------------------------------------------
insert into trelm_coop.tipo_leite (codigo_tipo_leite, descricao, imprime_nota, fator_conversao, id_classificacao_fiscal)
values (83001, 'LEITE CRU REFRIGERADO', 1, 1, 83003),
       (83002, 'BONIFICACAO POR GORDURA', 1, 1, 83003),
       (83003, 'DESCONTO DE FRETE DO LEITE', 0, 1, 83003);
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie, data_emissao,
                                    data_entrada, codigo_fornecedor, id_propriedade_rural, total_produtos, valor_total,
                                    tipo_frete, observacoes, observacoes_adicionais, origem, sequencial_categoria_entrada,
                                    codigo_indice, situacao)
values (83401, 1, '83401', '1', 'NFE', date '2026-11-21', date '2026-11-22', 83002, 83001, 24600, 24600, 'F',
        'Quinzena de 01 a 15/11', 'Leite entregue no posto 3', 'C', 10, 1, 'F');
insert into trelm_coop.item_recebimento (id_item_recebimento, sequencial_nota_entrada, codigo_tipo_leite, quantidade,
                                         valor_unitario)
values (83001, 83401, 83001, 10250.4, 2.35),
       (83002, 83401, 83001, 0, 2.35);
insert into trelm_coop.item_recebimento_composicao (id_item_recebimento_composicao, id_item_recebimento, codigo_tipo_leite,
                                                    quantidade, valor_unitario)
values (83001, 83001, 83002, 10250.4, 0.05),
       (83002, 83001, 83003, 10250.4, 0.02);
insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_natureza_operacao,
                                          codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,
                                          imposto_creditado)
values (83401, 83401, 1101, 1, 2, 24600, 0, 0);
