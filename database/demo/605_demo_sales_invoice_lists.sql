-- The child lists of the manual note editor, on company 4's demo notes: the output CFOPs, the
-- taxes Brazil lets a note carry by hand, the lines of note 9033 with their situations and its
-- tax lines (one generated ICMS line and one typed by hand), an issued NF-e of client 4108 that
-- complementary note 9032 refers to, the coupon printer and coupons behind note 9031, and an
-- export note in containers with a third party's NF-e among its referenced documents.

insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza, cfop_combustivel)
select v.codigo, v.nome, 'S', v.tipo, 0
  from (values (6101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO - FORA DO ESTADO', 'FE'),
               (7101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO - EXTERIOR', 'EI')) v(codigo, nome, tipo)
 where not exists (select 1 from trelm_mat.natureza_operacao n where n.codigo_natureza_operacao = v.codigo);
insert into trelm_fis.tipo_imposto (codigo_tipo_imposto, descricao, saida)
select 12, 'FUNRURAL', 1 where not exists (select 1 from trelm_fis.tipo_imposto where codigo_tipo_imposto = 12);
insert into trelm_fis.pais_tipo_imposto (id_pais, codigo_tipo_imposto, entrada)
select 1, 12, 0 where not exists (select 1 from trelm_fis.pais_tipo_imposto where id_pais = 1 and codigo_tipo_imposto = 12);
insert into trelm_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao)
select '53', 'SAIDA NAO TRIBUTADA', 'S' where not exists (select 1 from trelm_fis.situacao_tributaria_ipi where codigo_situacao_ipi = '53');

-- Note 9033 (to client 4108 in MS): its lines carry the out-of-state CFOP and their situations.
update trelm_mat.item_nota_servico
   set tipo = 'P', codigo_produto = '50210', codigo_unidade_medida = 'KG', peso = quantidade, codigo_natureza_operacao = 6101,
       codigo_situacao_tributaria = '000', situacao_tributaria_ipi = '53', situacao_tributaria_pis = '01',
       situacao_tributaria_cofins = '01', icms = 12, aliquota_icms_nfe = 12
 where sequencial_nota_saida = 5133;
insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao, codigo_tipo_imposto,
                                        codigo_tipo_tributacao, base_calculo, aliquota, imposto_debitado, origem, observacoes)
values (60501, 5133, 6101, 1, 1, 1500.00, 12, 180.00, 'A', null),
       (60502, 5133, 6101, 12, 1, 1500.00, 1.5, 22.50, 'M', 'FUNRURAL RETIDO DO PRODUTOR')
on conflict do nothing;

-- The note complemented by 9032: an issued NF-e of the same client.
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao, data_saida,
                                  codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao, total_produtos, valor_total,
                                  id_nota_fiscal)
values (5136, 4, 'M', 9001, 'NFe', 1, trunc(sysdate()) - 20, trunc(sysdate()) - 20, 4108, 1, 501, 'I', 2400.00, 2400.00, 5136)
on conflict do nothing;
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, serie, codigo_empresa, numero_documento, tipo_documento, especie,
                                   situacao, emitente, data_emissao, valor_total, chave_acesso)
values (5136, 5136, '1', 4, 9001, 1, 'NFe', 'A', 0, trunc(sysdate()) - 20, 2400.00, '52260344555666000181550010000090011000051360')
on conflict do nothing;
update trelm_mat.nota_saida
   set especie_referenciada = 'NFe', serie_referenciada = '1', numero_nota_referenciada = 9001, id_nota_fiscal_referencia = 5136,
       data_emissao_referenciada = trunc(sysdate()) - 20
 where sequencial_nota_saida = 5132;

-- The counter's coupon printer (key 7, code 17) and two of its coupons; note 9031 replaces coupon 118.
insert into trelm_fin.pdv (sequencial_pdv, codigo_pdv, codigo_empresa, nome, modelo, numero_serie)
values (7, 17, 4, 'ECF BALCAO 17', 'ECF-IF', 'BE0917SC56000000118') on conflict do nothing;
insert into trelm_pdv.pdv (sequencial_pdv, codigo_empresa) values (7, 4) on conflict do nothing;
insert into trelm_pdv.parametro_empresa (codigo_empresa) values (4) on conflict do nothing;
insert into trelm_pdv.cupom (id_cupom, codigo_empresa, sequencial_pdv, numero_cupom, situacao, modelo, especie, serie, data_emissao,
                             valor_liquido)
values (60501, 4, 7, 118, 'A', '2D', 'CF', '1', trunc(sysdate()) - 1, 300.00),
       (60502, 4, 7, 119, 'A', '2D', 'CF', '1', trunc(sysdate()) - 1, 45.90)
on conflict do nothing;
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao, data_saida,
                                  codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao, total_produtos, valor_total,
                                  id_nota_fiscal, id_cupom)
values (5139, 4, 'M', 9039, 'NFe', 1, trunc(sysdate()) - 1, trunc(sysdate()) - 1, 4108, 1, 501, 'I', 300.00, 300.00, 5139, 60501)
on conflict do nothing;
update trelm_mat.nota_saida set sequencial_pdv = 7, codigo_pdv = 17 where sequencial_nota_saida = 5131;

-- An export note in containers, with a third party's NF-e among its referenced documents.
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao, data_saida,
                                  codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao, nota_manual, total_produtos,
                                  valor_total, frete, tipo_frete, finalidade_emissao, observacoes_corpo, uf)
values (5138, 4, 'M', 9038, 'NF', 1, trunc(sysdate()), trunc(sysdate()), 4108, 1, 513, null, 0, 21000.00, 21000.00, 0, 'C', '1',
        'CARNE BOVINA CONGELADA PARA EXPORTACAO', 'MS')
on conflict do nothing;
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto, descricao, codigo_unidade_medida,
                                         quantidade, peso, valor_unitario, valor_total, codigo_natureza_operacao,
                                         codigo_situacao_tributaria, situacao_tributaria_ipi, situacao_tributaria_pis,
                                         situacao_tributaria_cofins)
values (5138, 5138, 'P', '50210', 'DIANTEIRO BOVINO CONGELADO', 'KG', 1000, 1000, 21.00, 21000.00, 6101, '040', '53', '01', '01')
on conflict do nothing;
insert into trelm_mat.nota_saida_ordem_servico (id_nota_saida_ordem_servico, sequencial_nota_saida, numero_os, numero_container,
                                                tipo_container)
values (60501, 5138, 'OS-2026-0415', 'MSKU7781203', '40RF'), (60502, 5138, 'OS-2026-0415', 'TCLU4410986', '40RH')
on conflict do nothing;
insert into trelm_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida, id_nota_fiscal_referenciada, chave_acesso)
values (60501, 5138, null, '50260399888777000166550010000123451000123459'),
       (60502, 5138, 5136, null)
on conflict do nothing;
