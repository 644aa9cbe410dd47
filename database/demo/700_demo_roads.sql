-- What the two main roads need of the demo company 1 beyond its registers: the in-state sale
-- nature and the ICMS group of its beef products, the days of its payment conditions, and the
-- title species and revenue account its collection species give the receivables of a note. The
-- demo's note 9003, closed for emission, gets its NF-e record; the demo's bank slip species its bank.

insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza, cfop_combustivel,
                                         remessa_formacao_lote)
values (5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 'S', 'DE', 0, 0)
on conflict do nothing;

-- The beef products sold in the state (carcass by weight, offal by the box): their ICMS groups,
-- materials and fiscal classifications with PIS and COFINS at the basic rates; taxed in full at
-- 12 % in the state.
insert into trelm_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao)
values (5301, 'CARCACAS', 'CARCACAS BOVINAS'), (5302, 'MIUDOS', 'MIUDOS BOVINOS')
on conflict do nothing;
insert into trelm_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, descricao, codigo_ncm,
                                            codigo_situacao_pis_cofins, aliquota_pis, aliquota_cofins, codigo_situacao_ipi,
                                            unidade_tributavel)
values (5301, 20110, 'CARCACAS E MEIAS-CARCACAS DE BOVINO, FRESCAS OU REFRIGERADAS', '02011000', '01', 1.65, 7.6, '53', 'KG'),
       (5302, 20629, 'MIUDEZAS COMESTIVEIS DE BOVINO, CONGELADAS', '02062900', '01', 1.65, 7.6, '53', 'KG')
on conflict do nothing;
insert into trelm_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, id_classificacao_fiscal)
values (5301, 'CARCACA BOVINA', 'P', 'KG', 5301), (5302, 'MIUDOS BOVINOS', 'P', 'CX', 5302)
on conflict do nothing;
update trelm_ven.produto p
   set codigo_material = coalesce(p.codigo_material, p.sequencial_produto), quantidade_caixa = coalesce(p.quantidade_caixa, 1),
       id_classificacao_fiscal = coalesce(p.id_classificacao_fiscal, p.sequencial_produto), natureza = coalesce(p.natureza, 'P')
 where p.sequencial_produto in (5301, 5302);
update trelm_ven.item_grupo_icms
   set codigo_situacao_tributaria = coalesce(codigo_situacao_tributaria, '000'),
       aliquota = coalesce(aliquota, aliquota_icms, 12), reducao = coalesce(reducao, aliquota_reducao, 0)
 where sequencial_grupo_icms in (5301, 5302) and sequencial_categoria_pedido = 501;

-- "28 DIAS" and its like: the days are the ones the description names.
update trelm_ven.condicao_pagamento
   set dias = regexp_replace(upper(descricao), '^([0-9]+(/[0-9]+)*) DIAS.*$', '\1')
 where nullif(trim(dias), '') is null and upper(descricao) ~ '^[0-9]+(/[0-9]+)* DIAS';

insert into trelm_ger.empenho (codigo_empenho, codigo_grupo_empenho, descricao, ativo, tipo_empenho_financeiro)
values (42010010, 42, 'RECEITA DE VENDAS DE PRODUTOS', 1, 1)
on conflict do nothing;
update trelm_fin.especie_cobranca
   set sequencial_especie_titulo = coalesce(sequencial_especie_titulo,
                                            (select e.sequencial_especie_titulo from trelm_fin.especie_titulo e
                                              where e.codigo_especie = 'DUP' order by 1 fetch first 1 row only)),
       codigo_empenho = coalesce(codigo_empenho, 42010010)
 where sequencial_especie_titulo is null or codigo_empenho is null;
-- The demo's bank slip collects through the Bradesco account, whose slips of it are being
-- approved: the first slip records the layout the bank is to approve.
update trelm_fin.especie_cobranca
   set codigo_banco = coalesce(codigo_banco, 237), codigo_carteira = coalesce(codigo_carteira, 9),
       multa = coalesce(multa, 2), percentual_mora_diaria = coalesce(percentual_mora_diaria, 0.33),
       cobranca_registrada = coalesce(cobranca_registrada, 1), tipo_identificador_boleto = coalesce(tipo_identificador_boleto, 4)
 where id_especie_cobranca = 5061;
insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente)
select 5061, 5061, 4103 where not exists (select 1 from trelm_fin.homologacao_boleto where id_homologacao_boleto = 5061);

call trelm_nfe__pkg_nota_fiscal.gerar_nfe(5103, 'A', 0);

