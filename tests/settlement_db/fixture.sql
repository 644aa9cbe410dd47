-- A small world for the settlement's server routines: one company with its settlement parameters,
-- a natural-person rancher (order 1, settlement 100 with its own incoming invoice 500, two batches
-- and two payment lines) and a legal-entity rancher (order 2, settlement 200 with invoice rows of
-- kinds "J" and "P" that have no incoming invoice yet).

insert into trelm_fin.indice (codigo_indice, descricao) values (1, 'REAL'), (2, 'DOLAR'), (3, 'GUARANI'), (50, 'UPF');
insert into trelm_fin.valor_indice (codigo_indice, data, valor) values
  (50, to_date('01/01/2026', 'DD/MM/YYYY'), 2.00), (50, to_date('01/03/2026', 'DD/MM/YYYY'), 2.50),
  (50, to_date('01/06/2026', 'DD/MM/YYYY'), 9.99);
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice) values (1, 'FRIGORIFICO TESTE', 'GO', 1);
insert into trelm_pec.parametros (codigo_empresa, descontar_fundepec, aliquota_fundepec, descontar_fundeinfra,
                                  aliquota_fundeinfra, tipo_imposto_fundeinfra, fundesa_calcular, tfsa_utiliza,
                                  tfsa_codigo_ocorrencia, tfsa_codigo_indice, utiliza_novilho_precoce,
                                  id_especie_gado_novilho, imprime_despesas_acessorias, tipo_imposto_funrural,
                                  natureza_dentro_estado, natureza_fora_estado, aprovacao_ordem_compra,
                                  unidade_medida_nota_entrada)
values (1, 1, 0.2, 1, 1.65, 20, 0, 1, '7', '50', 1, 3, 1, '9', 1101, 2101, 0, 'CB');
insert into trelm_ven.parametros (codigo_empresa, serie_materia_prima, serie_dev_materia_prima, serie, utiliza_nfe)
values (1, '1', '2', '1', 1);
insert into trelm_pec.ocorrencia (codigo_ocorrencia, descricao, tipo, gera_nota_complemento) values (7, 'TFSA', 'D', 0);
insert into trelm_pec.especie_gado (id_especie_gado, descricao, ativo) values
  (1, 'BOI', 1), (2, 'VACA', 1), (3, 'NOVILHO PRECOCE', 1);
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf) values
  (10, 10, 'JOAO PECUARISTA', 'F', '123.456.789-09', 'GO'),
  (20, 20, 'AGROPECUARIA SERRA LTDA', 'J', '11.222.333/0001-81', 'GO');
insert into trelm_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, tipo_pessoa, cgc, uf) values
  (10, 10, 'JOAO PECUARISTA', 'F', '12345678909', 'GO'),
  (20, 20, 'AGROPECUARIA SERRA LTDA', 'J', '11222333000181', 'GO');
insert into trelm_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) values
  (30, 10, 'FAZENDA BOA VISTA'), (40, 20, 'FAZENDA SERRA');
insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_entidade_proprietario,
                                         id_propriedade_rural, peso_morto, codigo_indice, tipo_frete, situacao)
values (1, 1, 10, 30, 0, 1, 'C', 'RE'), (2, 1, 20, 40, 0, 1, 'C', 'RE'), (3, 1, 10, 30, 0, 1, 'C', 'RE');
insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, eh_novilho_precoce,
                                  valor_incentivo, incentivo_utilizado) values
  (11, 1, 1, 1, 300.00, 0), (12, 1, 2, 0, 0, 0), (21, 2, 1, 0, 0, 0);
insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado, id_especie_gado_nota,
                                        tipo_peso, quantidade, peso, peso_liquido, valor_unitario) values
  (111, 11, 1, 1, 'V', 10, 5000, 5000, 300), (112, 11, 1, 2, 'V', 5, 2000, 2000, 280),
  (113, 11, 1, 1, 'M', 10, 2700, 2700, 320), (121, 12, 1, 2, 'V', 4, 1600, 1600, 280),
  (211, 21, 2, 1, 'V', 20, 10000, 10000, 300);
insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural,
                                            id_entidade, numero_nota_fiscal_produtor, serie, valor_total, id_acerto)
values (901, 1, 30, 10, 4512, '1', 60000, 100), (902, 1, 30, 10, 4498, '1', 40000, null),
       (903, 2, 40, 20, 77, '1', 50000, 200);

insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
                                    especie, origem, situacao, valor_total, total_produtos, aliquota_icms, data_emissao,
                                    data_entrada, uf, codigo_indice, id_ordem_compra_gado, sequencial_categoria_entrada)
values (500, 1, 10, '123', '1', 'NFE', 'F', 'F', 100000, 100000, 0, to_date('10/03/2026', 'DD/MM/YYYY'),
        to_date('10/03/2026', 'DD/MM/YYYY'), 'GO', 1, 1, 5);
insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade,
                                         valor_unitario, valor_total) values
  (5001, 500, 1, 10, 7000, 70000), (5002, 500, 2, 5, 6000, 30000);
insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, id_propriedade_rural, encerrado, cancelado,
                              acerto_pessoa_juridica, valor_bruto, valor_funrural, aliquota_funrural, valor_liquido,
                              valor_fundepec, valor_fundeinfra, valor_fundesa, sequencial_nota_entrada,
                              sequencial_categoria_entrada)
values (100, 1, 30, 0, 0, 0, 100000, 1500, 1.5, 98500, 0, 0, 0, 500, 5),
       (200, 2, 40, 0, 0, 1, 50000, 0, 0, 50000, 0, 0, 0, null, 5);
insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (1, 100, 11), (2, 200, 21);
insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, sequencial_nota_entrada,
                                              codigo_forma_pagamento, sequencial_especie_titulo, codigo_empenho, data,
                                              percentagem, valor, situacao_pagamento)
values (1001, 100, 500, 1, 1, 3001, to_date('25/03/2026', 'DD/MM/YYYY'), 60, 59100, 'C'),
       (1002, 100, 500, 2, 1, 3001, to_date('09/04/2026', 'DD/MM/YYYY'), 40, 39400, 'C');
insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, id_nota_fiscal_produtor, numero_nota,
                                          serie, especie, valor, base_icms, aliquota_icms, data_emissao, data_entrada,
                                          chave_acesso, modelo_documento_fiscal, categoria_nota_propria)
values (201, 200, 'J', 903, 77, '1', 'NFe', 30000, 30000, 12, to_date('05/03/2026', 'DD/MM/YYYY'),
        to_date('06/03/2026', 'DD/MM/YYYY'), '52260311222333000181550010000000771000000771', 5, 5),
       (202, 200, 'P', null, 9001, '1', 'NFE', 20000, 20000, 0, to_date('07/03/2026', 'DD/MM/YYYY'), null, null, 5, 5);
insert into trelm_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, id_especie_gado, quantidade, tipo, valor_unitario,
                                        valor_total) values (1, 100, 2, 1, 'C', 450.50, 450.50), (2, 100, 1, 1, 'V', 99.50, 99.50);
