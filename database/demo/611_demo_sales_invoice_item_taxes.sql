-- The taxes of manual note lines beyond rate times base, on company 4: an open interstate sale to
-- a final consumer in MS who pays no ICMS (DIFAL on the single base, its line on CFOP 6101), the
-- ICMS relief benefit of the meat group with the company holding it for situation "020", a diesel
-- product on single-phase situation "015" with a blend index of 12, stock of the meat in the
-- Goiânia depot, and assets to lend on the loan category's note.

insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf, ativa, nao_contribuinte_icms, rg_inscricao)
values (6111, 6111, 'RESTAURANTE CAMPO GRANDE ME', 'F', 'MS', 1, 1, null) on conflict do nothing;
insert into trelm_fin.cliente (codigo_cliente, razao_social, cgc, tipo_pessoa, uf, estado, id_entidade, consumidor_final)
values (4611, 'RESTAURANTE CAMPO GRANDE ME', '11222333000144', 'F', 'MS', 'MS', 6111, 1) on conflict do nothing;
update trelm_ven.item_grupo_icms set forma_difal_consumidor_final = 'U' where sequencial_item_grupo_icms = 5021;

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao, data_saida,
                                  codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao, nota_manual, total_produtos,
                                  valor_total, frete, tipo_frete, finalidade_emissao, uf)
values (6111, 4, 'M', 9611, 'NF', 1, trunc(sysdate()), trunc(sysdate()), 4611, 1, 501, null, 0, 1000.00, 1000.00, 0, 'C', '1', 'MS')
on conflict do nothing;
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto, codigo_material,
                                         descricao, codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total,
                                         codigo_natureza_operacao, codigo_situacao_tributaria, situacao_tributaria_ipi,
                                         situacao_tributaria_pis, situacao_tributaria_cofins, icms, base_calculo_icms, valor_icms_nfe,
                                         aliq_icms_interna_uf_destino, percentual_combate_pobreza, percentual_icms_inter_part,
                                         codigo_almoxarifado)
values (6111, 6111, 'P', '50210', 5021, 'PICANHA BOVINA RESFRIADA KG', 'KG', 20, 20, 50.00, 1000.00, 6101, '000', '53', '01', '01',
        12, 1000.00, 120.00, 18, 2, 100, 501)
on conflict do nothing;
insert into trelm_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) values (501, 5021, 850) on conflict do nothing;

-- ICMS relief: the group row's relief benefit, and company 4 holding it for "020".
insert into trelm_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, sequencial_item_grupo_icms, beneficio_fiscal,
                                                   possui_resolucao_sefaz_33, aliquota_beneficio_fiscal, reducao_beneficio_fiscal,
                                                   codigo_ajuste)
values (6111, 5021, 'ID', 1, 12, 41.67, 'MS10000021') on conflict do nothing;
insert into trelm_fis.empresa_beneficio_icms (codigo_empresa, codigo_situacao_tributaria, codigo_beneficio)
values (4, '020', 'MS-RELIEF-01') on conflict do nothing;

-- Single-phase diesel: situation "015" flagged single-phase, the product with its regulator code
-- and blend index, and the group row for MS with its ad-rem rates.
insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, codigo_tipo_reducao,
                                           substituicao_tributaria, tributacao_monofasica)
select '015', 'TRIBUTACAO MONOFASICA PROPRIA E COM RESPONSABILIDADE PELA RETENCAO', 1, 0, 0, 1
 where not exists (select 1 from trelm_fis.situacao_tributaria s where s.codigo_situacao_tributaria = '015');
insert into trelm_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) values (6111, 'DIESEL', 'OLEO DIESEL')
on conflict do nothing;
insert into trelm_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida)
values (6111, 'OLEO DIESEL B S10', 'P', 'L') on conflict do nothing;
insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, quantidade_caixa, sequencial_grupo_icms,
                               codigo_unidade_medida, natureza, indice_mistura, codigo_produto_anp)
values (6111, 61110, 'OLEO DIESEL B S10 - FROTA', 6111, 1, 6111, 'L', 'P', 12, 820101034) on conflict do nothing;
insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, destino, sequencial_categoria_pedido,
                                       codigo_situacao_tributaria, aliquota, reducao, adremicmsreten, motredadrem, aliquota_destino,
                                       codigo_natureza_operacao)
values (6111, 6111, '5', 501, '015', 1.12, 0, 1.12, 9, 100, 6101) on conflict do nothing;

-- Assets to lend (one written off, never offered).
insert into trelm_fis.bem (id_bem, codigo_bem, descricao, situacao, data_baixa)
values (6111, 'CX-611', 'CAIXA PLASTICA VAZADA 1', 'EM USO', null), (6112, 'CX-612', 'CAIXA PLASTICA VAZADA 2', 'EM USO', null),
       (6113, 'CX-613', 'CAIXA PLASTICA VAZADA 3', 'EM USO', null), (6114, 'CX-614', 'CAIXA PLASTICA QUEBRADA', 'BAIXADO',
       trunc(sysdate()) - 30)
on conflict do nothing;
