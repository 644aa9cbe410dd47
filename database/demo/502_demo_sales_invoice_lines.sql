-- Lines of manual notes: a fiscal classification with a PIS/COFINS rule of each kind (its own
-- columns for companies and for final consumers, one for the demo client of company 4, one per
-- CFOP for final consumers and one for the others), the CFOPs of a sale inside and outside the
-- state, the situation registers the rules name, and a category that enters lines by their total.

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
insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza)
values (5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 'S', 'DE'),
       (6101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO FORA DO ESTADO', 'S', 'FE')
on conflict do nothing;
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
