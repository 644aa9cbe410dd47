-- "Detalhes Nota Fiscal" of the invoiced notes: note 3104 of the plain loading 5061 opens locked;
-- note 3105 of the dealer loading 5062 (no distributed lots) opens for changes, with an item of
-- beef weighed in three lots, an item of offal without lots, a discount of every type, tax
-- lines and a payment condition for the receivables. Product 5302 has no ICMS group for the
-- client's region and cannot be posted; client 4103 is blocked (sales invoices demo).

insert into trelm_mat.estado (uf, codigo_regiao_uf)
select 'MS', 5 where not exists (select 1 from trelm_mat.estado where uf = 'MS');
update trelm_mat.estado set codigo_regiao_uf = 5 where uf = 'MS' and codigo_regiao_uf is null;

insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, sequencial_grupo_icms,
                               peso_bruto, especie_volume, marca)
values (5301, 5301, 'CARCACA BOVINA RESFRIADA', 'KG', 5301, 1, 'CARNE BOVINA', 'TRELM'),
       (5302, 5302, 'MIUDOS BOVINOS CONGELADOS', 'CX', 5302, 20, 'CAIXA', 'TRELM'),
       (5303, 5303, 'FIGADO BOVINO (SEM GRUPO ICMS)', 'KG', 5399, 1, 'CAIXA', 'TRELM');

insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, sequencial_categoria_pedido, destino,
                                       codigo_natureza_operacao, aliquota_icms, aliquota_reducao)
select 5300 + g, g, 501, e.codigo_regiao_uf::text, 5101, 12, 0
  from (values (5301), (5302)) v(g) cross join trelm_mat.estado e where e.uf = 'MS';

insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade)
select 50622, 50621, 8 where not exists (select 1 from trelm_ven.item_pedido where sequencial_item_pedido = 50622);

update trelm_ven.item_saida_produto
   set sequencial_produto = 5301, quantidade = 3, peso = 2290.0, valor_unitario = 6.90, desconto = 0, tipo_unidade_medida = 'P',
       codigo_natureza_operacao = 5101, aliquota_icms = 12, aliquota_reducao = 0, valor_unitario_pauta = 6.50
 where id_item_saida_produto = 50605;
insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade, peso,
                                          valor_unitario, valor_unitario_pauta, desconto, tipo_unidade_medida,
                                          codigo_natureza_operacao, aliquota_icms, aliquota_reducao)
values (53001, 50605, 5302, 8, 160.0, 95.00, 90.00, 5, 'U', 5101, 12, 0);
update trelm_ven.item_saida_produto
   set sequencial_produto = 5301, codigo_natureza_operacao = 5101, aliquota_icms = 12, aliquota_reducao = 0, tipo_unidade_medida = 'P'
 where id_item_saida_produto in (50601, 50604);

insert into trelm_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, id_lote, peso, numero_caixa, data_producao)
values (53001, 50605, 7701, 770.5, 1, current_date - 2), (53002, 50605, 7702, 760.0, 2, current_date - 2),
       (53003, 50605, 7703, 759.5, 3, current_date - 2);

insert into trelm_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor)
values (53001, 50605, 'PR', 100.00), (53002, 50605, 'ES', 80.00), (53003, 50605, 'CO', 50.00),
       (53004, 50605, 'TR', 25.00), (53005, 50605, 'SF', 10.00), (53006, 50605, 'IC', 5.00);

insert into trelm_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao, dias)
values (5301, 5301, '28/35/42 DIAS (DEMO)', '28/35/42');

select setval('trelm_ven.sq_item_saida_produto', 60000);
select setval('trelm_ven.sq_item_saida_produto_lote', 60000);
select setval('trelm_mat.sq_nota_saida_desconto', 60000);
