-- Export links of a manual note's line, on company 4: a category selling for export both
-- indirectly and through a formation batch; beef bought for export (CFOP 1501, with its NF-e) on
-- three incoming invoices, one already taken by a live order; a batch remittance authorised to the
-- trading company; and an open note to an importer abroad (port of Santos) whose picanha line
-- (200 kg) exports 120 kg from the first incoming invoice, so that it cannot be saved until the
-- remaining 80 kg come from the batch or from the second free invoice. In the running program:
-- "Fiscal/Nota Fiscal de Saída Manual" on company 4, "Não Emitidas", note 9620, its line, tab
-- "Exportação".

insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa,
                                        permissao_empresa, utiliza_serie_especifica, serie, especie, sub_operacao,
                                        venda_exportacao_indireta, venda_exportacao_lote)
values (619, 'VENDA PARA EXPORTACAO (INDIRETA E LOTE)', 'V', 1, 1, 0, 0, '1', 'NF', 'EXP', 1, 1)
on conflict do nothing;
insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza, remessa_formacao_lote)
values (1501, 'ENTRADA DE MERCADORIA COM FIM ESPECIFICO DE EXPORTACAO', 'E', 'DE', 0),
       (5504, 'REMESSA PARA FORMACAO DE LOTE DE EXPORTACAO', 'S', 'DE', 1)
on conflict do nothing;
update trelm_mat.natureza_operacao set remessa_formacao_lote = 1 where codigo_natureza_operacao = 5504;

insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf, ativa)
values (6190, 6190, 'TRADING EXPORTADORA SANTOS LTDA', 'J', 'MS', 1), (6191, 6191, 'BEEF IMPORTS HONG KONG LTD', 'J', 'EX', 1)
on conflict do nothing;
insert into trelm_fin.cliente (codigo_cliente, razao_social, cgc, tipo_pessoa, uf, estado, id_entidade)
values (4619, 'TRADING EXPORTADORA SANTOS LTDA', '12345678000190', 'J', 'MS', 'MS', 6190),
       (4620, 'BEEF IMPORTS HONG KONG LTD', null, 'J', 'EX', 'EX', 6191) on conflict do nothing;

-- Beef bought for export: 6191 (500 kg) and 6194 (80 kg) free, 6192 taken whole by a live order's
-- export row.
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, serie, codigo_empresa, numero_documento, tipo_documento, situacao,
                                   data_emissao, nome_dest)
values (6191, 6191, '1', 4, 61910, 0, 'A', trunc(sysdate()) - 20, 'FRIGORIFICO'),
       (6192, 6192, '1', 4, 61920, 0, 'A', trunc(sysdate()) - 15, 'FRIGORIFICO'),
       (6194, 6194, '1', 4, 61940, 0, 'A', trunc(sysdate()) - 5, 'FRIGORIFICO')
on conflict do nothing;
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, especie, serie, data_entrada,
                                    codigo_fornecedor, id_nota_fiscal)
values (6191, 4, '61910', 'NFE', '1', trunc(sysdate()) - 20, 1001, 6191),
       (6192, 4, '61920', 'NFE', '1', trunc(sysdate()) - 15, 1002, 6192),
       (6194, 4, '61940', 'NFE', '1', trunc(sysdate()) - 5, 1003, 6194)
on conflict do nothing;
insert into trelm_mat.item_entrada (id_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, codigo_unidade_medida,
                                    codigo_natureza_operacao)
values (6191, 6191, 5021, 500, 'KG', 1501), (6192, 6192, 5021, 150, 'KG', 1501), (6194, 6194, 5021, 80, 'KG', 1501)
on conflict do nothing;
insert into trelm_ven.pedido (sequencial_pedido, situacao) values (6192, 'A') on conflict do nothing;
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido) values (6192, 6192) on conflict do nothing;
insert into trelm_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, sequencial_nota_entrada,
                                              codigo_material, numero_re, quantidade_exportada)
values (6192, 6192, 6192, 5021, '26/0619200-1', 150) on conflict do nothing;

-- The batch remittance to the trading company, authorised: 300 kg of picanha.
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao, data_saida,
                                  codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao, nota_manual, total_produtos,
                                  valor_total, frete, tipo_frete, finalidade_emissao, uf, id_nota_fiscal)
values (6193, 4, 'M', 9619, 'NFe', 1, trunc(sysdate()) - 10, trunc(sysdate()) - 10, 4619, 1, 501, 'I', 0, 15000.00, 15000.00, 0,
        'C', '1', 'MS', 6193)
on conflict do nothing;
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, sequencial_nota_saida, serie, codigo_empresa, numero_documento,
                                   tipo_documento, situacao, data_emissao, nome_dest)
values (6193, 6193, 6193, '1', 4, 9619, 1, 'A', trunc(sysdate()) - 10, 'TRADING EXPORTADORA SANTOS LTDA')
on conflict do nothing;
insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_material, codigo_produto, descricao, quantidade, unidade_medida,
                                 cfop)
values (6193, 6193, 5021, '50210', 'PICANHA BOVINA RESFRIADA KG', 300, 'KG', '5504') on conflict do nothing;

-- The open export note: 200 kg, 120 kg of them linked to incoming invoice 6191.
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao, data_saida,
                                  codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao, nota_manual, total_produtos,
                                  valor_total, frete, tipo_frete, finalidade_emissao, uf, sequencial_porto)
values (6190, 4, 'M', 9620, 'NF', 1, trunc(sysdate()), trunc(sysdate()), 4620, 1, 619, null, 0, 10000.00, 10000.00, 0, 'C', '1',
        'EX', 1)
on conflict do nothing;
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto, codigo_material,
                                         descricao, codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total,
                                         codigo_natureza_operacao, codigo_situacao_tributaria, situacao_tributaria_ipi,
                                         situacao_tributaria_pis, situacao_tributaria_cofins, numero_drawnback)
values (6190, 6190, 'P', '50210', 5021, 'PICANHA BOVINA RESFRIADA KG', 'KG', 200, 200, 50.00, 10000.00, 7101, '000', '53', '01',
        '01', '20260619001')
on conflict do nothing;
insert into trelm_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, codigo_material,
                                            sequencial_nota_entrada, quantidade_exportada, numero_re)
values (6190, 6190, 5021, 6191, 120, '26/0619000-1') on conflict do nothing;
select setval('trelm_mat.sq_item_nota_exportacao', greatest(6190, (select last_value from trelm_mat.sq_item_nota_exportacao)));
