-- Company 1 with its city, SIF and certificate parameters; two customers of different cities;
-- an edible and an inedible product; notes: 201 issued (edible, in two units), 202 open, 203 issued
-- with the same number as 201 in another series and an inedible product, 204 issued without
-- items.
insert into trelm_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$');
insert into trelm_fis.pais (id_pais, codigo_pais, descricao) values (1, 55, 'BRASIL');
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, cidade, endereco, sif, codigo_indice, id_pais, ramo_atividade) values
  (1, 'FRIGORIFICO TESTE', 'GO', 'MINEIROS', 'RODOVIA BR 364 KM 10', '1234', 1, 1, 'FRIG');
insert into trelm.config_trelm (calculo_faturamento, moeda_nacional) values (null, 1);
insert into trelm_ven.parametros (codigo_empresa, serie, especie, serie_certificado, graus_certificado, vias_certificado,
                                  informar_numero_sif, imprime_dados_certificado)
values (1, '1', 'NF', null, null, null, 1, 0);
insert into trelm_fin.cliente (codigo_cliente, razao_social, cidade, uf, endereco) values
  (10, 'ACOUGUE BOM PRECO', 'GOIANIA', 'GO', 'RUA 1'), (11, 'MERCADO CENTRAL', 'CUIABA', 'MT', 'RUA 2');
insert into trelm_ven.produto (codigo_produto, descricao, descricao_certificado, especie_volume, comestivel) values
  (501, 'CARNE COM OSSO', 'CARNE BOVINA RESFRIADA', 'CAIXAS', 1),
  (502, 'SEBO', null, 'SACOS', null);
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao,
                                  codigo_cliente, codigo_indice, situacao, marca, id_nota_fiscal)
values (201, 1, 'M', 31, 'NF', 1, date '2026-01-05', 10, 1, 'I', 'BOI', 9201),
       (202, 1, 'M', 32, 'NF', 1, date '2026-01-06', 10, 1, null, null, 9202),
       (203, 1, 'M', 31, 'NF', 2, date '2026-01-07', 11, 1, 'I', null, 9203),
       (204, 1, 'M', 34, 'NF', 1, date '2026-01-08', 11, 1, 'I', null, 9204);
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso)
values (1, 201, '501', 'CARNE', 'KG', 10, 250.5), (2, 201, '501', 'CARNE', 'KG', 5, 120),
       (3, 201, '501', 'CARNE', 'CX', 2, 80), (4, 202, '501', 'CARNE', 'KG', 1, 10),
       (5, 203, '502', 'SEBO', 'SC', 3, 90);
