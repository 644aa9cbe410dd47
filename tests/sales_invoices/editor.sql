-- The note editor's world, over fixture.sql: company 3 numbers its notes by its parameters;
-- categories with coupon, complement, referenced NF-e, container, producer, export flags and one
-- forbidding receivables; rural properties, weighing tickets, a port, an activity, a payment
-- condition and a collection species; notes of company 3 open, closed, issued outside the
-- system and with a coupon.

insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice, id_pais, ramo_atividade, incide_iss) values
  (3, 'FRIGORIFICO EDITOR', 'GO', 1, 1, 'FRIG', 0);
insert into trelm_ven.parametros (codigo_empresa, serie, especie, serie_nfse, especie_nfse, serie_nfe_sai_produtor_rural,
                                  especie_nfe_sai_produtor_rural, controla_numeracao_nota, utiliza_nfe,
                                  identificacao_ambiente_nfe, tipo_emissor, utiliza_selo_fiscal, versao_xml_nfe,
                                  exibir_pedido_nota_avulsa)
values (3, '1', 'NF', '5', 'NFS', '920', 'NFP', 1, 0, 2, 1, 1, '4.00', 1);
insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa,
                                        permissao_empresa, utiliza_serie_especifica, serie, especie, controle_patrimonial,
                                        nfe_transmitida_fora_sistema, gera_doc_sem_validade_fiscal, cupom_fiscal_referenciado,
                                        nota_complemento, informar_ref_nfe, informar_os_terceiro, nfe_produtor_rural,
                                        obrigatorio_titulo_receber, sub_operacao)
values (20, 'REMESSA CUPOM', 'R', 1, 1, 0, 0, null, null, 0, 0, 0, 1, 0, 0, 0, 0, 0, null),
       (21, 'COMPLEMENTO', 'R', 1, 1, 0, 0, null, null, 0, 0, 0, 0, 1, 0, 0, 0, 0, null),
       (22, 'REFERENCIA NFE', 'R', 1, 1, 0, 0, null, null, 0, 0, 0, 0, 0, 1, 1, 0, 2, 'EXP'),
       (23, 'PRODUTOR', 'R', 1, 1, 0, 0, null, null, 0, 0, 0, 0, 0, 0, 0, 1, 0, null);
insert into trelm_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade) values (905, 5), (909, 9);
insert into trelm_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (10, 905);
insert into trelm_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade) values
  (61, 'FAZENDA BOA VISTA', 10), (62, 'FAZENDA DE OUTRO', 11);
insert into trelm_pec.pesagem (id_pesagem, codigo_empresa, placa, uf_placa, peso_bruto, peso_liquido, cancelado, data_criacao) values
  (71, 3, 'ABC1D23', 'GO', 15000, 12000, 0, date '2026-03-01'),
  (72, 3, 'XYZ9K88', 'MT', 9000, 7000, 1, date '2026-03-02');
insert into trelm_ven.porto (sequencial_porto, descricao) values (1, 'SANTOS');
insert into trelm_mat.codigo_atividade (codigo_atividade, descricao) values ('0107', 'ABATE DE BOVINOS');
insert into trelm_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) values (81, 30, '30 DIAS');
insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (91, 'BOLETO', 'CO');

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao,
                                  data_saida, codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao,
                                  nota_manual, valor_total, total_produtos, id_nota_fiscal, frete,
                                  sequencial_condicao_pagamento, id_especie_cobranca, numero_cupom_fiscal,
                                  data_emissao_cupom_fiscal, sequencial_pdv)
values (301, 3, 'M', 41, 'NF', 1, date '2026-03-05', date '2026-03-05', 10, 1, 1, null, 0, 100, 100, null, 0, null, null, null, null, null),
       (302, 3, 'M', 42, 'NF', 1, date '2026-03-06', date '2026-03-06', 10, 1, 1, 'G', 0, 200, 200, null, 0, null, null, null, null, null),
       (303, 3, 'M', 43, 'NFe', 1, date '2026-03-07', date '2026-03-07', 10, 1, 8, 'I', 0, 300, 300, 9303, 0, null, null, null, null, null),
       (304, 3, 'M', 44, 'NF', 1, date '2026-03-08', date '2026-03-08', 10, 1, 20, null, 0, 400, 400, null, 0, null, null, 5, date '2026-03-01', 2),
       (305, 3, 'M', 45, 'NF', 1, date '2026-03-09', date '2026-03-09', 10, 1, 1, null, 0, 150, 150, null, 30, null, null, null, null, null),
       (306, 3, 'M', 999999, 'NF', 7, date '2026-03-09', date '2026-03-09', 10, 1, 1, 'C', 0, 1, 1, null, 0, null, null, null, null, null),
       (307, 3, 'M', 999998, 'NF', 8, date '2026-03-09', date '2026-03-09', 10, 1, 1, 'C', 0, 1, 1, null, 0, null, null, null, null, null),
       (308, 3, 'M', 48, 'NFe', 1, date '2026-03-10', date '2026-03-10', 10, 1, 8, null, 0, 80, 80, 9308, 0, null, null, null, null, null);
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, quantidade, valor_total) values
  (3051, 305, 1, 100), (3052, 305, 1, 50), (3081, 308, 2, 80);
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, serie, codigo_empresa, numero_documento, tipo_documento, situacao)
values (9303, 303, '1', 3, 43, 1, 'A'), (9308, 308, '1', 3, 48, 1, 'D');

-- Lines: CFOPs inside and outside the state, categories entering lines by total and of services.
insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza) values
  (5101, 'Venda de producao do estabelecimento', 'S', 'DE'), (6101, 'Venda de producao para fora do estado', 'S', 'FE');
insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa,
                                        permissao_empresa, lancar_item_valor_total, nota_servico_eletronica, nota_complemento)
values (24, 'VENDA PELO TOTAL', 'V', 1, 1, 0, 1, 0, 0), (25, 'SERVICO', 'P', 1, 1, 0, 0, 1, 0);
update trelm_mat.item_nota_servico set tipo = 'P', codigo_unidade_medida = 'UN', quantidade = 1, valor_unitario = 100,
       codigo_produto = '10', descricao = 'CARNE', codigo_natureza_operacao = 5101
 where sequencial_item_nota_servico = 3051;
update trelm_mat.nota_saida set uf = 'GO' where codigo_empresa = 3;

-- A product of ICMS group G40 with a row for the state's region (3) and category 1, and a price
-- on the tax price list.
insert into trelm_mat.estado (uf, codigo_regiao_uf) values ('GO', 3);
update trelm_fin.cliente set uf = 'GO' where codigo_cliente = 10;
insert into trelm_mat.unidade_medida (codigo_unidade_medida, descricao) values ('UN', 'UNIDADE');
insert into trelm_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_situacao_ipi) values (500, '02013000', '53');
insert into trelm_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms) values (40, 'G40');
insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao,
                                           substituicao_tributaria) values ('020', 'COM REDUCAO DE BASE', 1, 1, 0);
insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, quantidade_caixa, sequencial_grupo_icms,
                               codigo_unidade_medida, id_classificacao_fiscal)
values (900, 77, 'PICANHA RESFRIADA', 9, 1, 40, 'UN', 500);
insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, destino, sequencial_categoria_pedido,
                                       codigo_situacao_tributaria, aliquota, reducao, codigo_natureza_operacao)
values (4001, 40, '3', 1, '020', 12, 10, 5101);
update trelm.config_trelm set tabela_pauta = 7;
insert into trelm_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) values (7, 900, 55.5);

-- The IPI and PIS/COFINS situations and the product a saved line of note 305 names.
insert into trelm_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao) values ('53', 'SAIDA NAO TRIBUTADA', 'S');
insert into trelm_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao) values
  ('01', 'OPERACAO TRIBUTAVEL', 'S');
insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, quantidade_caixa, codigo_unidade_medida)
values (901, 10, 'CARNE', 9, 1, 'UN');
