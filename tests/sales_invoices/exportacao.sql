-- Export links of note 305's first line (material 9, over editor.sql): an export category with
-- both pages, incoming invoices bought for export with and without balance, batch remittances
-- free, taken, not authorised, of another nature and of several materials and units.
insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa,
                                        permissao_empresa, sub_operacao, venda_exportacao_indireta, venda_exportacao_lote)
values (26, 'VENDA EXPORTACAO', 'V', 1, 1, 0, 'EXP', 1, 1);
insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza, remessa_formacao_lote) values
  (5504, 'Remessa para formacao de lote de exportacao', 'S', 'DE', 1),
  (1501, 'Entrada com fim especifico de exportacao', 'E', 'DE', 0);
insert into trelm_mat.fornecedor (codigo_fornecedor, razao_social) values (40, 'PRODUTOR RURAL');

-- Incoming invoices: 401 free; 402 taken by an issued note and a live order; 403 of another
-- nature; 404 of another material; 405 without NF-e; 406 taken only by a cancelled order.
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, serie, codigo_empresa, numero_documento, tipo_documento, situacao)
values (9401, 401, '1', 3, 401, 0, 'A'), (9402, 402, '1', 3, 402, 0, 'A'), (9403, 403, '1', 3, 403, 0, 'A'),
       (9404, 404, '1', 3, 404, 0, 'A'), (9406, 406, '1', 3, 406, 0, 'A');
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, especie, serie, data_entrada,
                                    codigo_fornecedor, id_nota_fiscal) values
  (401, 3, '1401', 'NFE', '1', date '2026-02-01', 40, 9401), (402, 3, '1402', 'NFE', '1', date '2026-02-02', 40, 9402),
  (403, 3, '1403', 'NFE', '1', date '2026-02-03', 40, 9403), (404, 3, '1404', 'NFE', '1', date '2026-02-04', 40, 9404),
  (405, 3, '1405', 'NF', '1', date '2026-02-05', 40, null), (406, 3, '1406', 'NFE', '1', date '2026-02-06', 40, 9406);
insert into trelm_mat.item_entrada (id_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, codigo_unidade_medida,
                                    codigo_natureza_operacao) values
  (4011, 401, 9, 100, 'UN', 1501), (4021, 402, 9, 50, 'UN', 2501.001), (4031, 403, 9, 40, 'UN', 1101),
  (4041, 404, 8, 10, 'UN', 1501), (4051, 405, 9, 60, 'UN', 1501), (4061, 406, 9, 70, 'UN', 1501);
-- Note 303 was issued: its line took 30 of invoice 402 and 1 of remittance 502.
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, quantidade, codigo_material)
values (3031, 303, 31, 9);
insert into trelm_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, codigo_material,
                                            sequencial_nota_entrada, sequencial_nota_saida, quantidade_exportada, numero_re) values
  (1, 3031, 9, 402, null, 30, 'RE-0001'), (2, 3031, 9, null, 502, 1, 'RE-0002');
insert into trelm_ven.pedido (sequencial_pedido, situacao) values (91, 'A'), (92, 'C');
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido) values (911, 91), (921, 92);
insert into trelm_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, sequencial_nota_entrada,
                                              codigo_material, quantidade_exportada) values
  (1, 911, 402, 9, 20), (2, 921, 406, 9, 70);

-- Batch remittances: 501 free; 502 already linked; 503 not authorised; 504 of a sale nature;
-- 505 of two materials in units and one in kilograms.
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao,
                                  codigo_cliente, situacao) values
  (501, 3, 'M', 501, 'NFe', '1', date '2026-01-10', 10, 'I'), (502, 3, 'M', 502, 'NFe', '1', date '2026-01-11', 10, 'I'),
  (503, 3, 'M', 503, 'NFe', '1', date '2026-01-12', 10, 'I'), (504, 3, 'M', 504, 'NFe', '1', date '2026-01-13', 10, 'I'),
  (505, 3, 'M', 505, 'NFe', '1', date '2026-01-14', 10, 'I');
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, sequencial_nota_saida, serie, codigo_empresa, numero_documento,
                                   tipo_documento, situacao, data_emissao, nome_dest)
values (9501, 501, 501, '1', 3, 501, 1, 'A', date '2026-01-10', 'TRADING EXPORTADORA'),
       (9502, 502, 502, '1', 3, 502, 1, 'A', date '2026-01-11', 'TRADING EXPORTADORA'),
       (9503, 503, 503, '1', 3, 503, 1, 'D', date '2026-01-12', 'TRADING EXPORTADORA'),
       (9504, 504, 504, '1', 3, 504, 1, 'A', date '2026-01-13', 'TRADING EXPORTADORA'),
       (9505, 505, 505, '1', 3, 505, 1, 'A', date '2026-01-14', 'TRADING EXPORTADORA');
insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_material, quantidade, unidade_medida, cfop) values
  (95011, 9501, 9, 300, 'UN', '5504'), (95021, 9502, 9, 80, 'UN', '5504'), (95031, 9503, 9, 80, 'UN', '5504'),
  (95041, 9504, 9, 80, 'UN', '5101'), (95051, 9505, 9, 10, 'UN', '5.504'), (95052, 9505, 8, 5, 'UN', '5.504'),
  (95053, 9505, 7, 20, 'KG', '5504');
select setval('trelm_mat.sq_item_nota_exportacao', 100);
