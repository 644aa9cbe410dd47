-- The demo notes complete enough to build their TX2: the fiscal snapshot of every settlement note
-- (recipient from the supplier, totals from the incoming invoice, one cattle item), the manager's
-- layout and the technical responsible; the cattle note in typing 1001 (a settlement with a
-- producer invoice and two installments) with an access key and the settlement's incentive map; the return note 1017 with the
-- note it returns; the branch's outgoing note 1018 with its buyer and item.

update trelm_nfe.parametros set versao_xml = '4.00', versao_procedimento = 'TRELM 1.0',
       cnpj_resp_tecnico = '99888777000166', nome_resp_tecnico = 'SUPORTE TRELM',
       email_resp_tecnico = 'suporte@trelm.example', fone_resp_tecnico = '6730001000'
 where codigo_empresa = 1;
update trelm_fis.empresa set codigo_municipio_ibge = case uf when 'MS' then '5002704' when 'GO' then '5208707' end,
       regime_tributario = 3
 where codigo_municipio_ibge is null;

-- The link to the incoming invoice and the recipient's data.
update trelm_nfe.nota_fiscal n
   set sequencial_nota = ne.sequencial_nota_entrada,
       natureza_operacao = coalesce(n.natureza_operacao,
                                    case when ne.tipo = 'D' then 'DEVOLUCAO DE GADO' else 'COMPRA DE GADO PARA ABATE' end),
       finalidade_emissao = coalesce(n.finalidade_emissao, case when ne.tipo = 'D' then 4 else 1 end),
       categoria = coalesce(n.categoria, ne.sequencial_categoria_entrada),
       cnpj_cpf_dest = coalesce(n.cnpj_cpf_dest, f.cgc), nome_dest = coalesce(n.nome_dest, f.razao_social),
       ie_dest = f.inscricao_estadual, indicador_ie_dest = case when f.inscricao_estadual is null then 9 else 1 end,
       endereco_dest = f.endereco, numero_dest = coalesce(f.numero, 'SN'), bairro_dest = f.bairro,
       municipio_dest = f.cidade, uf_dest = f.uf, codigo_municipio_dest = '5003207',
       valor_produtos = coalesce(ne.total_produtos, ne.valor_total), valor_total = ne.valor_total,
       base_icms = 0, valor_icms = 0, modalidade_frete = 9, forma_pagamento = 1,
       peso_bruto = ne.peso_bruto, peso_liquido = ne.peso_liquido
  from trelm_mat.nota_entrada ne
  join trelm_mat.fornecedor f on f.codigo_fornecedor = ne.codigo_fornecedor
 where ne.id_nota_fiscal = n.id_nota_fiscal;

-- One cattle item per incoming note that has none: the invoice's products, ICMS deferred.
insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, ncm, cfop,
                                 unidade_medida, quantidade, valor_unitario, total_item, cst_icms, base_icms,
                                 aliquota_icms, valor_icms, valor_icms_operacao, percentual_diferimento,
                                 icms_diferido, cst_pis, cst_cofins)
select 700000 + n.id_nota_fiscal, n.id_nota_fiscal, 1, '1001', 'BOVINOS PARA ABATE', '01022990',
       case when n.finalidade_emissao = 4 then '5201' else '1101' end, 'CB', 1, n.valor_produtos, n.valor_produtos,
       51, n.valor_produtos, 12, 0, round(n.valor_produtos * 0.12, 2), 100, round(n.valor_produtos * 0.12, 2),
       '09', '09'
  from trelm_nfe.nota_fiscal n
 where n.tipo_documento = 0 and n.valor_produtos is not null
   and not exists (select 1 from trelm_nfe.item_nota i where i.id_nota_fiscal = n.id_nota_fiscal);

-- The complement in typing is ready to be sent: its key and the settlement's incentive map.
update trelm_nfe.nota_fiscal set chave_acesso = '50261211222333000181550010000010021000010025',
       senha_chave_acesso = '00001002', placa_veiculo = 'HQW-4E21', uf_placa = 'MS'
 where id_nota_fiscal = 1001 and nullif(trim(chave_acesso), '') is null;
update trelm_pec.acerto set numero_mapa_precoce = 'MS-PRECOCE-2026/031' where id_acerto = 2;

-- The return note returns the authorised note 1002.
insert into trelm_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal, chave_acesso, uf, data_emissao,
                                             cnpj, modelo, serie, numero)
select 1, 1017, r.chave_acesso, 'MS', r.data_emissao, null, '55', r.serie, r.numero_documento
  from trelm_nfe.nota_fiscal r where r.id_nota_fiscal = 1002;

-- The outgoing note of the Goiás branch: a buyer in Mato Grosso do Sul and one item of beef.
update trelm_nfe.nota_fiscal
   set natureza_operacao = coalesce(natureza_operacao, 'VENDA DE PRODUCAO DO ESTABELECIMENTO'), finalidade_emissao = 1,
       cnpj_cpf_dest = '45.678.901/0001-23', nome_dest = 'DISTRIBUIDORA DE CARNES CAMPO GRANDE LTDA', ie_dest = '283999888',
       indicador_ie_dest = 1, endereco_dest = 'RUA 14 DE JULHO', numero_dest = '120', bairro_dest = 'CENTRO',
       codigo_municipio_dest = '5002704', municipio_dest = 'CAMPO GRANDE', uf_dest = 'MS', cep_dest = '79002000',
       valor_produtos = 18500, valor_total = 18500, base_icms = 18500, valor_icms = 2220, modalidade_frete = 0,
       nome_transp = 'TRANSPORTES PANTANAL LTDA', cnpj_cpf_transp = '33444555000166', uf_transp = 'MS',
       placa_veiculo = 'DEF-4G56', uf_placa = 'MS', quantidade_volumes = 50, especie_volumes = 'CAIXAS',
       peso_liquido = 1000, peso_bruto = 1050
 where id_nota_fiscal = 1018;
insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, ncm, cfop,
                                 unidade_medida, quantidade, valor_unitario, total_item, cst_icms, base_icms,
                                 aliquota_icms, valor_icms, cst_pis, cst_cofins, base_pis, aliquota_pis, valor_pis,
                                 base_cofins, aliquota_cofins, valor_cofins)
select 701018, 1018, 1, '2001', 'CARNE BOVINA RESFRIADA', '02013000', '6101', 'KG', 1000, 18.5, 18500, 0, 18500,
       12, 2220, '01', '01', 18500, 1.65, 305.25, 18500, 7.6, 1406
 where not exists (select 1 from trelm_nfe.item_nota where id_nota_fiscal = 1018);

-- The Goiás branch sends through the same manager.
insert into trelm_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha,
                                  edoc_delimitador, edoc_serie_scan, edoc_motivos_contingencia, impressoras_edoc,
                                  qtd_dias_notificacao, identificacao_ambiente_nfe, versao_xml, versao_procedimento,
                                  cnpj_resp_tecnico, nome_resp_tecnico, email_resp_tecnico, fone_resp_tecnico)
select 2, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha, edoc_delimitador, edoc_serie_scan,
       edoc_motivos_contingencia, impressoras_edoc, qtd_dias_notificacao, identificacao_ambiente_nfe, versao_xml,
       versao_procedimento, cnpj_resp_tecnico, nome_resp_tecnico, email_resp_tecnico, fone_resp_tecnico
  from trelm_nfe.parametros p
 where p.codigo_empresa = 1 and not exists (select 1 from trelm_nfe.parametros where codigo_empresa = 2);

-- The two complements of order 1014's settlement invoice say which invoice they complement.
update trelm_mat.nota_entrada c set nota_complemento = o.nota_entrada::numeric, serie_complemento = o.serie
  from trelm_mat.nota_entrada o
 where o.sequencial_nota_entrada = 5008 and c.sequencial_nota_entrada in (5108, 5208) and c.nota_complemento is null;
update trelm_nfe.nota_fiscal set chave_acesso = '50261211222333000181550010000011081000011083', senha_chave_acesso = '00001108'
 where id_nota_fiscal = 9108 and nullif(trim(chave_acesso), '') is null;
