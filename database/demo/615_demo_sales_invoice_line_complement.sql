-- The complementary price note 5132 complements the electronic note 5135: its items carry the
-- taxes a new line of the complement takes (the picanha line, and the hide line as the first);
-- the complement category has an ICMS group row so that a product can be typed on it.

insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao, cfop, cst_icms, aliquota_icms,
                                 aliquota_reducao, modalidade_icms, cst_ipi, aliquota_ipi, cst_pis, cst_cofins, aliquota_pis,
                                 aliquota_cofins, quantidade, valor_unitario, total_item)
values (51351, 5135, '9999', 'COURO BOVINO SALGADO', '5101', 0, 12, 0, 3, 53, 0, '1', '1', 1.65, 7.6, 70, 13.00, 910.00),
       (51352, 5135, '50210', 'PICANHA BOVINA RESFRIADA KG', '5101', 20, 12, 41.67, 3, 53, 0, '6', '6', 0, 0, 10, 45.00, 450.00)
on conflict do nothing;
update trelm_mat.nota_saida set id_nota_fiscal_referencia = 5135
 where sequencial_nota_saida = 5132 and id_nota_fiscal_referencia is null;
insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, destino, sequencial_categoria_pedido,
                                       codigo_situacao_tributaria, aliquota, reducao, codigo_natureza_operacao)
values (5023, 5021, '5', 512, '020', 12, 41.67, 5101)
on conflict do nothing;
