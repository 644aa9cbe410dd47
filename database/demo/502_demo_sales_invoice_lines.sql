-- Lines of manual notes: a fiscal classification with a PIS/COFINS rule of each kind (its own
-- columns for companies and for final consumers, one for the demo client of company 4, one per
-- CFOP for final consumers and one for the others), the situation registers the rules name, and a
-- category that enters lines by their total.

insert into trelm_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, descricao, codigo_ncm,
                                            codigo_situacao_pis_cofins, aliquota_pis, aliquota_cofins,
                                            codigo_situacao_pc_fisica, aliquota_pis_fisica, aliquota_cofins_fisica, unidade_tributavel)
values (5021, 20130, 'CARNES DESOSSADAS DE BOVINO, FRESCAS OU REFRIGERADAS', '02013000', '01', 1.65, 7.6, '06', 0, 0, 'KG')
on conflict do nothing;
insert into trelm_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, codigo_tipo_tributacao, descricao, operacao,
                                                      tributado_aliquota_zero)
select v.codigo, v.tipo, v.descricao, 'S', v.zero
  from (values ('01', 1, 'OPERACAO TRIBUTAVEL COM ALIQUOTA BASICA', 0),
               ('04', 2, 'OPERACAO TRIBUTAVEL MONOFASICA - REVENDA A ALIQUOTA ZERO', 0),
               ('06', 1, 'OPERACAO TRIBUTAVEL A ALIQUOTA ZERO', 1)) v(codigo, tipo, descricao, zero)
 where not exists (select 1 from trelm_fis.situacao_tributaria_pis_cofins s where s.codigo_situacao_pis_cofins = v.codigo);
insert into trelm_fis.classificacao_fiscal_cliente (id_classificacao_fiscal, codigo_cliente, codigo_situacao_pis_cofins, aliquota_pis,
                                                    aliquota_cofins)
values (5021, 4108, '01', 0.65, 3.0) on conflict do nothing;
insert into trelm_fis.classificacao_fiscal_pc_fisica (id_classificacao_fiscal, codigo_natureza_operacao, codigo_situacao_pis_cofins,
                                                      aliquota_pis, aliquota_cofins)
values (5021, 5101, '06', 0, 0) on conflict do nothing;
insert into trelm_fis.classificacao_fiscal_pc (id_classificacao_fiscal, codigo_natureza_operacao, codigo_situacao_pis_cofins,
                                               aliquota_pis, aliquota_cofins)
values (5021, 6101, '04', 0, 0) on conflict do nothing;
insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa, permissao_empresa,
                                        serie, especie, lancar_item_valor_total)
values (515, 'VENDA LANCADA PELO VALOR TOTAL', 'V', 1, 1, 0, '1', 'NF', 1) on conflict do nothing;

-- A meat product of ICMS group "CARNES" with its unit product, rows for the demo client's region
-- (MS, region 5) in the categories of manual sales: one with a Simples Nacional exception and a
-- final-consumer variant; a service material; the tax price list.
insert into trelm_mat.estado (uf, codigo_regiao_uf) select 'MS', 5 where not exists (select 1 from trelm_mat.estado where uf = 'MS');
insert into trelm_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) values (5021, 'CARNES', 'CARNES BOVINAS')
on conflict do nothing;
insert into trelm_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida)
values (5021, 'PICANHA BOVINA', 'P', 'KG'), (5022, 'SERVICO DE DESOSSA', 'S', 'UN') on conflict do nothing;
insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, quantidade_caixa, sequencial_grupo_icms,
                               codigo_unidade_medida, id_classificacao_fiscal, natureza)
values (5021, 50210, 'PICANHA BOVINA RESFRIADA KG', 5021, 1, 5021, 'KG', 5021, 'P') on conflict do nothing;
insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao,
                                           substituicao_tributaria)
select v.codigo, v.descricao, v.tipo, v.reducao, 0
  from (values ('000', 'TRIBUTADA INTEGRALMENTE', 1, 0), ('020', 'COM REDUCAO DE BASE DE CALCULO', 1, 1),
               ('040', 'ISENTA', 2, 0)) v(codigo, descricao, tipo, reducao)
 where not exists (select 1 from trelm_fis.situacao_tributaria s where s.codigo_situacao_tributaria = v.codigo);
insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, destino, sequencial_categoria_pedido,
                                       codigo_situacao_tributaria, aliquota, reducao, codigo_natureza_operacao,
                                       possui_excec_simples_nacional, cst_simples_nacional, aliquota_simples_nacional,
                                       cst_consumidor_final, aliquota_consumidor_final)
values (5021, 5021, '5', 501, '020', 12, 41.67, 5101, 1, '000', 7, '000', 17),
       (5022, 5021, '5', 515, '000', 12, 0, 5101, 0, null, null, null, null);
update trelm.config_trelm set tabela_pauta = coalesce(tabela_pauta, 5021);
insert into trelm_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) values (5021, 5021, 54.90) on conflict do nothing;
