-- Interstate sale of a fuel and a cut of beef: recipients of every ICMS standing, the ICMS group
-- of the products with its DIFAL form, relief benefit and single-phase rates by region.
insert into trelm_mat.estado (uf, codigo_regiao_uf) values ('GO', 1), ('SP', 2), ('MG', 3);
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf, ativa, nao_contribuinte_icms, rg_inscricao) values
  (20, 20, 'NAO CONTRIBUINTE', 'F', 'SP', 1, 1, null),
  (21, 21, 'CONTRIBUINTE FINAL', 'J', 'SP', 1, 0, '123456'),
  (22, 22, 'CONTRIBUINTE REVENDA', 'J', 'SP', 1, 0, '654321'),
  (23, 23, 'ISENTO', 'J', 'SP', 1, 0, ' isento '),
  (24, 24, 'FORNECEDOR', 'J', 'MG', 1, 0, '111');
insert into trelm_fin.cliente (codigo_cliente, razao_social, id_entidade, estado, uf, consumidor_final) values
  (20, 'NAO CONTRIBUINTE', 20, 'SP', 'SP', 1), (21, 'CONTRIBUINTE FINAL', 21, 'SP', 'SP', 1),
  (22, 'CONTRIBUINTE REVENDA', 22, 'SP', 'SP', 0), (23, 'ISENTO', 23, 'SP', 'SP', null);
insert into trelm_mat.fornecedor (codigo_fornecedor, id_entidade) values (24, 24);

insert into trelm_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, sequencial_grupo_icms,
                               indice_mistura, codigo_produto_anp)
values (1, 1001, 700, 'DIESEL B', 50, 12, 420105001), (2, 1002, 700, 'DIESEL B GRANEL', null, 12, 420105001),
       (3, 2001, 800, 'PICANHA', 60, null, null);
insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, destino, sequencial_categoria_pedido,
                                       codigo_situacao_tributaria, forma_difal_consumidor_final, aliquota, reducao,
                                       adremicmsreten, adremicmsret, motredadrem, icms_diferido, aliquota_destino)
values (501, 50, '2', 1, '015', 'D', 1.12, 10, null, 0.9, 1, 0, 50),
       (502, 50, '3', 1, '061', null, 1.12, 0, 0.5, 0.8, null, 0, 0),
       (601, 60, '2', 1, '020', 'U', 12, 40, null, null, null, 0, 0);
insert into trelm_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, sequencial_item_grupo_icms, beneficio_fiscal,
                                                   possui_resolucao_sefaz_33, aliquota_beneficio_fiscal,
                                                   reducao_beneficio_fiscal, codigo_ajuste)
values (1, 601, 'CP', 0, 3, 0, 'GO020003'), (2, 601, 'ID', 1, 12, 40, 'SP10090721');
insert into trelm_fis.empresa_beneficio_icms (codigo_empresa, codigo_situacao_tributaria, codigo_beneficio) values (1, '020', 'SP01');

-- Notes for the relief's operation value: a point-of-sale note without a coupon, one with a
-- coupon, and a complementary note.
insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa, nota_complemento)
values (9, 'COMPLEMENTO DE PRECO', 'V', 1, 1, 1);
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, codigo_cliente, sequencial_categoria_pedido,
                                  sequencial_pdv, sequencial_ponto_venda, id_cupom)
values (201, 1, 'M', 31, 21, 1, null, 4, null), (202, 1, 'M', 32, 21, 1, 4, null, 77), (203, 1, 'M', 33, 21, 9, null, null, null);
