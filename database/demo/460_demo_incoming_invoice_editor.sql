-- Demo of the incoming invoice editor ("&Altera" on the list "Fiscal/Notas Fiscais de Entrada"):
-- a service invoice whose lines show each ICMS situation (taxed, exempt, other) and PIS/COFINS
-- with and without credit, an automatic invoice with species lines, an automatic invoice whose
-- settlement is closed (opens closed for editing), the operation natures of kinds "DE", "FE" and
-- "EI", and the entry taxes of Brazil and Uruguay (the Uruguayan rates feed the stand-in of the
-- country's tax generation).

insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza, cfop_combustivel,
                                         remessa_formacao_lote)
values (1102, 'COMPRA PARA COMERCIALIZACAO', 'E', 'DE', 0, 0),
       (2102, 'COMPRA PARA COMERCIALIZACAO - FORA DO ESTADO', 'E', 'FE', 0, 0),
       (3102, 'COMPRA PARA COMERCIALIZACAO - EXTERIOR', 'E', 'EI', 0, 0);

insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao)
values ('000', 'TRIBUTADA INTEGRALMENTE', 1), ('040', 'ISENTA', 2), ('090', 'OUTRAS', 3);
insert into trelm_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, codigo_tipo_tributacao, operacao)
values ('00', 'ENTRADA COM RECUPERACAO DE CREDITO', 1, 'E'), ('03', 'ENTRADA NAO TRIBUTADA', 2, 'E'),
       ('49', 'OUTRAS ENTRADAS', 3, 'E');
insert into trelm_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao,
                                                      codigo_tipo_tributacao, tributado_aliquota_zero)
values ('50', 'OPERACAO COM DIREITO A CREDITO', 'E', 1, 0), ('70', 'OPERACAO DE AQUISICAO SEM DIREITO A CREDITO', 'E', 2, 0),
       ('73', 'OPERACAO DE AQUISICAO A ALIQUOTA ZERO', 'E', 1, 1), ('01', 'OPERACAO TRIBUTAVEL', 'S', 1, 0);
insert into trelm_fis.base_credito_pis_cofins (codigo_credito, descricao)
values (1, 'AQUISICAO DE BENS PARA REVENDA'), (2, 'AQUISICAO DE BENS UTILIZADOS COMO INSUMO'), (3, 'SERVICOS');
insert into trelm_fis.tipo_credito_pis_cofins (codigo_credito, descricao)
values (1, 'ALIQUOTA BASICA'), (6, 'PRESUMIDO DA AGROINDUSTRIA');
insert into trelm_mat.unidade_medida (codigo_unidade_medida, descricao) values ('M3', 'Metro cúbico'), ('UN', 'Unidade');
-- Cattle counted by the head; the heifer has no unit yet (its lines cannot be saved).
update trelm_pec.especie_gado set codigo_unidade_medida = 'CB' where id_especie_gado in (1, 2);

-- The ICMS group of the company's in-state purchases gives new item lines the exempt situation.
insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, codigo_natureza_operacao,
                                       destino, codigo_situacao_tributaria, aliquota_icms)
select 4601, 1, p.natureza_dentro_estado, e.codigo_regiao_uf::text, '040', 0
  from trelm_pec.parametros p
  join trelm_fis.empresa f on f.codigo_empresa = p.codigo_empresa
  join trelm_mat.estado e on e.uf = f.uf
 where p.codigo_empresa = 1 and p.natureza_dentro_estado is not null
 limit 1;

-- Entry taxes: Brazil's and Uruguay's.
insert into trelm_fis.tipo_imposto (codigo_tipo_imposto, descricao, saida)
values (1, 'ICMS', 1), (2, 'IPI', 1), (3, 'PIS', 1), (4, 'COFINS', 1), (5, 'IRRF', 0), (6, 'INSS', 0), (7, 'ISS', 0),
       (11, 'CSLL', 0), (20, 'IVA', 1), (21, 'IRAE', 0);
insert into trelm_fis.pais (id_pais, codigo_pais, descricao) values (2, 598, 'URUGUAI');
insert into trelm_fis.pais_tipo_imposto (id_pais, codigo_tipo_imposto, entrada, aliquota_entrada)
values (1, 1, 1, null), (1, 2, 1, null), (1, 3, 1, null), (1, 4, 1, null), (1, 5, 1, 1.5), (1, 6, 1, 11),
       (1, 7, 1, 5), (1, 11, 1, 1),
       (2, 1, 1, null), (2, 20, 1, 22), (2, 21, 1, 25);

-- A service invoice with one line of each ICMS situation.
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                    origem, situacao, data_emissao, data_entrada, sequencial_categoria_entrada, codigo_indice,
                                    tipo_frete, total_produtos, valor_total, acerto_pessoa_juridica, conferida, uf, senha)
values (46001, 1, 4004, '8850', '3', 'NFE', 'F', 'F', trunc(ora_sysdate()) - 4, trunc(ora_sysdate()) - 3, 10, 1, 'F',
        5350, 5350, 1, 'S', 'MS', 460001);
insert into trelm_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, descricao, descricao_item,
                                           codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total_item,
                                           codigo_situacao_tributaria, aliquota_icms, reducao_icms,
                                           situacao_tributaria_ipi, aliquota_ipi, valor_ipi,
                                           codigo_base_credito_piscofins, codigo_tipo_credito_piscofins,
                                           situacao_tributaria_pis, situacao_tributaria_cofins, base_calculo_pis,
                                           base_calculo_cofins, aliquota_percentual_pis, aliquota_percentual_cofins,
                                           valor_pis_nfe, valor_cofins_nfe, cred_presumido_piscofins)
values (46001, 46001, 'SAL MINERAL PARA BOVINOS', 'SAL MINERAL PARA BOVINOS', 'KG', 40, 1000, 2.5, 2500, '000', 12, 0,
        '00', 5, 125, 2, 1, '50', '50', 2500, 2500, 1.65, 7.6, 41.25, 190, 0),
       (46002, 46001, 'VACINA CONTRA AFTOSA', 'VACINA CONTRA AFTOSA', 'UN', 300, 0, 6.5, 1950, '040', 0, 0,
        '03', 0, 0, 2, 1, '70', '70', 1950, 1950, 0, 0, 0, 0, 0),
       (46003, 46001, 'LENHA DE EUCALIPTO', 'LENHA DE EUCALIPTO', 'M3', 18, 0, 50, 900, '090', 0, 0,
        '49', 0, 0, 2, 6, '73', '73', 900, 900, 0, 0, 0, 0, 0);

-- Two automatic invoices for cattle: one open, one whose settlement is closed.
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                    origem, situacao, data_emissao, data_entrada, sequencial_categoria_entrada, codigo_indice,
                                    tipo_frete, total_produtos, valor_total, acerto_pessoa_juridica, conferida, uf, senha)
values (46002, 1, 1003, '8860', '3', 'NFE', 'F', 'F', trunc(ora_sysdate()) - 2, trunc(ora_sysdate()) - 2, 1, 1, 'F',
        61200, 61200, 1, 'S', 'GO', 460002),
       (46003, 1, 1003, '8861', '3', 'NFE', 'F', 'F', trunc(ora_sysdate()) - 30, trunc(ora_sysdate()) - 30, 1, 1, 'F',
        27000, 27000, 1, 'S', 'GO', 460003);
insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade,
                                         valor_unitario, valor_total, codigo_unidade_medida, codigo_situacao_tributaria,
                                         aliquota_icms, situacao_tributaria_ipi, codigo_base_credito_piscofins,
                                         codigo_tipo_credito_piscofins, situacao_tributaria_pis, situacao_tributaria_cofins,
                                         base_calculo_pis, base_calculo_cofins, aliquota_percentual_pis,
                                         aliquota_percentual_cofins, valor_pis_nfe, valor_cofins_nfe, cred_presumido_piscofins)
values (46001, 46002, 1, 12, 3100, 37200, 'CB', '090', 0, '49', 2, 6, '73', '73', 37200, 37200, 0, 0, 0, 0, 0),
       (46002, 46002, 2, 10, 2400, 24000, 'CB', '090', 0, '49', 2, 6, '73', '73', 24000, 24000, 0, 0, 0, 0, 0),
       (46003, 46003, 1, 9, 3000, 27000, 'CB', '090', 0, '49', 2, 6, '73', '73', 27000, 27000, 0, 0, 0, 0, 0);
insert into trelm_pec.acerto (id_acerto, data, usuario, situacao_acerto, sequencial_nota_entrada, valor_bruto, icms_origem,
                              encerrado)
values (46001, trunc(ora_sysdate()) - 30, 'DEMO', 'C', 46003, 27000, 0, 1);

select setval('trelm_pec.sq_item_descricao_nota', greatest(46100, (select max(id_item_descricao_nota) from trelm_pec.item_descricao_nota))::bigint);
select setval('trelm_pec.sq_item_especie_nota', greatest(46100, (select max(id_item_especie_nota) from trelm_pec.item_especie_nota))::bigint);
select setval('trelm_mat.sq_tributacao_entrada', greatest(46100, (select max(sequencial_tributacao_entrada) from trelm_mat.tributacao_entrada))::bigint);
