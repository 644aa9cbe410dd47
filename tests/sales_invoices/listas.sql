-- The child lists of the note editor, over editor.sql: the situations a line needs, a fuel CFOP
-- and a stock place, the output tax types of Brazil, assets, receivables of note 305 (one open,
-- one partly received), NF-e to reference, a coupon printer with coupons, and container kinds.

insert into trelm_mat.material (codigo_material, nome) values (9, 'CARNE BOVINA');
update trelm_mat.item_nota_servico set codigo_situacao_tributaria = '020', situacao_tributaria_ipi = '53',
       situacao_tributaria_pis = '01', situacao_tributaria_cofins = '01', codigo_material = 9
 where sequencial_item_nota_servico in (3051, 3052);
update trelm_mat.item_nota_servico set tipo = 'P', codigo_unidade_medida = 'UN', valor_unitario = 50, codigo_produto = '10',
       descricao = 'CARNE', codigo_natureza_operacao = 5101
 where sequencial_item_nota_servico = 3052;
insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza, cfop_combustivel, operacao_st_dief_sem)
values (5656, 'Venda de combustivel', 'S', 'DE', 1, null);
update trelm_mat.natureza_operacao set operacao_st_dief_sem = '77' where codigo_natureza_operacao = 5101;
insert into trelm_mat.almoxarifado (codigo_almoxarifado, nome) values (5, 'CAMARA FRIA'), (6, 'EXPEDICAO');
insert into trelm_mat.estoque (codigo_almoxarifado, codigo_material) values (6, 9);

insert into trelm_fis.tipo_imposto (codigo_tipo_imposto, descricao, saida) values
  (1, 'ICMS', 1), (2, 'IPI', 1), (3, 'PIS', 1), (4, 'COFINS', 1), (6, 'FUNRURAL', 1), (11, 'ISS', 1), (12, 'SENAR', 0);
insert into trelm_fis.pais_tipo_imposto (id_pais, codigo_tipo_imposto) values (1, 1), (1, 2), (1, 3), (1, 4), (1, 6), (1, 11), (1, 12);

insert into trelm_fis.bem (id_bem, codigo_bem, descricao) values (801, 'B1', 'BALANCA'), (802, 'B2', 'SERRA'), (803, 'B3', 'MESA');
insert into trelm_mat.item_nota_servico_bem (id_item_nota_servico_bem, sequencial_item_nota_servico, id_bem) values
  (1, 3052, 801), (2, 3052, 802), (3, 3052, 803);

insert into trelm_fin.titulo_receber (sequencial_titulo_receber, chave, codigo_empresa, codigo_cliente, numero_titulo, codigo_especie,
                                      data_emissao, data_vencimento, valor, valor_recebido, data_baixa)
values (7001, 7001, 3, 10, '45/1', 'DUP', date '2026-03-09', date '2026-04-09', 100, null, null),
       (7002, 7002, 3, 10, '45/2', 'DUP', date '2026-03-09', date '2026-05-09', 50, 20, date '2026-03-20');
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_nota_saida, sequencial_titulo_receber) values
  (1, 305, 7001), (2, 305, 7002);

-- Notes of the session's company (1) to reference: by the client's CNPJ, by its head office, by a
-- supplier with the CNPJ, of another client, cancelled, and one without NF-e.
insert into trelm_fin.cliente (codigo_cliente, razao_social, id_entidade, estado, cgc, cgc_matriz) values
  (13, 'FILIAL DO ACOUGUE', 10, 'GO', '11222333000262', '11222333000181'), (14, 'OUTRO CLIENTE', 11, 'GO', '99888777000166', null);
insert into trelm_mat.fornecedor (codigo_fornecedor, razao_social, cgc) values (40, 'ACOUGUE COMO FORNECEDOR', '11222333000181');
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao, data_saida,
                                  codigo_cliente, codigo_fornecedor, situacao, id_nota_fiscal, valor_total)
values (401, 1, 'M', 501, 'NFe', '1', date '2026-02-01', date '2026-02-01', 10, null, 'I', 9401, 10),
       (402, 1, 'M', 502, 'NFe', '2', date '2026-02-02', date '2026-02-02', 13, null, 'I', 9402, 20),
       (403, 1, 'M', 503, 'NFe', '1', date '2026-02-03', date '2026-02-03', null, 40, 'I', 9403, 30),
       (404, 1, 'M', 504, 'NFe', '1', date '2026-02-04', date '2026-02-04', 14, null, 'I', 9404, 40),
       (405, 1, 'M', 505, 'NFe', '1', date '2026-02-05', date '2026-02-05', 10, null, 'C', 9405, 50),
       (406, 1, 'M', 506, 'NF', '1', date '2026-02-06', date '2026-02-06', 10, null, 'I', null, 60);

-- Coupons of printer 2 (note 304's) from 01/03/2026: number 5 once, number 6 twice.
insert into trelm_fin.pdv (sequencial_pdv, codigo_pdv, codigo_empresa, nome, modelo, numero_serie) values (2, 12, 3, 'CAIXA 1', 'ECF', 'S1');
insert into trelm_pdv.pdv (sequencial_pdv, codigo_empresa) values (2, 3);
insert into trelm_pdv.parametro_empresa (codigo_empresa) values (3);
insert into trelm_pdv.cupom (id_cupom, codigo_empresa, sequencial_pdv, numero_cupom, situacao, modelo, especie, serie, data_emissao, valor_liquido)
values (61, 3, 2, 5, 'A', '2D', 'CF', '1', date '2026-03-02', 12.5), (62, 3, 2, 6, 'A', '2D', 'CF', '1', date '2026-03-02', 7),
       (63, 3, 2, 6, 'A', '2D', 'CF', '2', date '2026-03-03', 8);
update trelm_mat.nota_saida set id_cupom = 61 where sequencial_nota_saida = 401;
update trelm_mat.nota_saida set id_cupom = 62 where sequencial_nota_saida = 402;
update trelm_mat.nota_saida set id_cupom = 63 where sequencial_nota_saida = 403;
update trelm_mat.nota_saida set codigo_pdv = 12 where sequencial_nota_saida = 304;

-- A category without receivables and one with service orders and containers.
insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa, permissao_empresa,
                                        obrigatorio_titulo_receber, informar_os_terceiro)
values (26, 'SEM TITULOS', 'R', 1, 1, 0, 2, 0), (27, 'COM CONTAINER', 'R', 1, 1, 0, 0, 1);
