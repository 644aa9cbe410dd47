-- Demo settings of the settlements: the installation's configuration row, the commitment
-- accounts and ledger accounts, the natures of operation and units, the sales parameters
-- (numbering and NF-e), the settlement parameters that the demo orders of company 1 do not
-- read, the TFSA index, the employee rows of the demo users, and the integration resources (kept
-- disabled: no outside address).

insert into trelm.config_trelm (calculo_faturamento, deduz_adiantamento_nota_gado, empenho_a_vista, empenho_a_prazo,
                                grupo_empenho, codigo_pais_empresa, moeda_nacional, plano_contas_unificado,
                                ativa_log_auditoria, utiliza_empresa_local, validar_cnpj_cpf, mascara_cnpj, mascara_cpf)
values ('METODO_A', 0, 41020001, 41020002, 41, 1058, 1, 0, 0, 0, 1, '99.999.999/9999-99', '999.999.999-99');

-- Commitment accounts: groups "D" expenses and "R" revenues; the purchase of cattle at sight and
-- on term, the Funrural, the advances and the transfers.
insert into trelm_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values
  (41, 'COMPRA DE MATERIA PRIMA', 'D'), (42, 'RECEITAS DIVERSAS', 'R');
insert into trelm_ger.empenho (codigo_empenho, codigo_grupo_empenho, descricao, ativo, tipo_empenho_financeiro) values
  (41020001, 41, 'COMPRA DE GADO A VISTA', 1, 1),
  (41020002, 41, 'COMPRA DE GADO A PRAZO', 1, 1),
  (41020003, 41, 'FUNRURAL S/ COMPRA DE GADO', 1, 1),
  (41020004, 41, 'ADIANTAMENTO A PECUARISTAS', 1, 1),
  (41020005, 41, 'ADIANTAMENTO DE ICMS NA COMPRA', 1, 1),
  (41020006, 41, 'TRANSFERENCIA DE GADO ENTRE FILIAIS', 1, 1),
  (41020009, 41, 'COMPRA DE GADO - CONTA DESATIVADA', 0, 1),
  (42010001, 42, 'RESSARCIMENTO DE ADIANTAMENTOS', 1, 1);

insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, conta_pai, descricao, ativo, financeiro)
select row_number() over (order by e.codigo_empresa, c.conta), e.codigo_empresa, c.conta, c.pai, c.descricao, 1, 1
  from trelm_fis.empresa e
  cross join (values (4102, null, 'CUSTO DA MATERIA PRIMA'), (41020001, 4102, 'COMPRA DE GADO A VISTA'),
                     (41020002, 4102, 'COMPRA DE GADO A PRAZO'), (41020003, 4102, 'FUNRURAL S/ COMPRA DE GADO'),
                     (41020004, 4102, 'ADIANTAMENTO A PECUARISTAS'), (41020005, 4102, 'ADIANTAMENTO DE ICMS NA COMPRA'),
                     (41020006, 4102, 'TRANSFERENCIA DE GADO ENTRE FILIAIS'))
       as c(conta, pai, descricao);

-- Each company is its own branch; the Goias branch belongs to the head office.
insert into trelm_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 1), (1, 2), (2, 2);

insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza, cfop_combustivel,
                                         remessa_formacao_lote)
values (1101, 'COMPRA PARA INDUSTRIALIZACAO', 'E', 'DE', 0, 0),
       (2101, 'COMPRA PARA INDUSTRIALIZACAO - FORA DO ESTADO', 'E', 'FE', 0, 0),
       (1201, 'DEVOLUCAO DE VENDA DE PRODUCAO', 'E', 'DE', 0, 0),
       (5201, 'DEVOLUCAO DE COMPRA PARA INDUSTRIALIZACAO', 'S', 'DE', 0, 0),
       (6201, 'DEVOLUCAO DE COMPRA PARA INDUSTRIALIZACAO - FORA DO ESTADO', 'S', 'FE', 0, 0);

insert into trelm_mat.unidade_medida (codigo_unidade_medida, descricao) values
  ('CB', 'Cabeças'), ('KG', 'Quilograma'), ('AR', 'Arroba');

insert into trelm_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, modelo_documento, valida_cfop) values
  (1, '1B', 'Nota Fiscal Avulsa', '1B', 0), (4, '04', 'Nota Fiscal de Produtor', '04', 0),
  (5, '55', 'Nota Fiscal Eletrônica', '55', 1), (6, '01', 'Nota Fiscal Modelo 1', '01', 0);

-- Sales parameters: the companies issue NF-e in homologation; incoming invoices of cattle in
-- series 1, outgoing return invoices in series 2.
insert into trelm_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, controla_numeracao_nota,
                                  serie, especie, serie_materia_prima, especie_materia_prima, serie_dev_materia_prima,
                                  especie_dev_materia_prima, serie_nfse, especie_nfse, versao_xml_nfe,
                                  formato_impressao_danfe, casa_decimal_peso_nfe, exibe_peso_nfe_entrada,
                                  exibe_peso_nfe_saida, exibe_valor_frete_nfe, nfe_tarja_cancelada)
values (1, 1, 2, 1, '1', 'NFe', '1', 'NFE', '2', 'NFE', '1', 'NFSE', '4.00', 1, 3, 1, 1, 1, 1),
       (2, 1, 2, 1, '1', 'NFe', '1', 'NFE', '2', 'NFE', '1', 'NFSE', '4.00', 1, 3, 1, 1, 1, 1);

insert into trelm_mat.nota_entrada_parametros (codigo_empresa, mascara_numero_documento) values (1, null), (2, null);

-- Every entry category of the settlements generates payables.
insert into trelm_pec.parametros_natureza_operacao (codigo_empresa, sequencial_categoria_entrada, gera_financeiro)
select e.codigo_empresa, c.sequencial_categoria_entrada, 1
  from trelm_fis.empresa e cross join trelm_mat.categoria_nota_entrada c;

-- The TFSA is charged per head in UPF (the state's tax unit).
insert into trelm_fin.indice (codigo_indice, descricao, cifra, mascara, mascara_moeda) values (50, 'UPF', 'UPF', ',0.00', ',0.00');
insert into trelm_fin.valor_indice (codigo_indice, data, valor)
values (50, trunc(sysdate(), 'YYYY'), 2.47), (50, trunc(sysdate(), 'YYYY') - 365, 2.31);
insert into trelm_pec.ocorrencia (codigo_ocorrencia, descricao, tipo, gera_nota_complemento) values
  (5, 'TFSA - TAXA DE FISCALIZACAO SANITARIA ANIMAL', 'D', 0),
  (6, 'COMPLEMENTO DE PRECO', 'C', 1);

-- What the settlements read of their companies' parameters beyond the order list: natures of
-- operation, categories of complements and returns, the transfer purchase, the funds, the TFSA
-- (Goias branch), the early-slaughter incentive and the units.
update trelm_pec.parametros
   set natureza_dentro_estado = 1101, natureza_fora_estado = 2101, natureza_dev_dentro_estado = 5201,
       natureza_dev_fora_estado = 6201, categoria_complemento = 3, categoria_devolucao_entrada = 1,
       categoria_devolucao_saida = 1, especie_transferencia = 2, empenho_transferencia = 41020006,
       empenho_funrural = 41020003, empenho_adiantamento = 41020004, empenho_adiantamento_icms = '41020005',
       unidade_medida_nota_entrada = 'CB', tipo_imposto_funrural = '9', descricao_campo_fundepec = 'Fundepec',
       descricao_campo_fundeinfra = 'Fundeinfra', imprime_despesas_acessorias = 0, ratear_icms_itens = 0,
       agrupar_itens_valor_unitario = 0, soma_devolucao_nota_entrada = 0, gera_icms_nfp = 0;
update trelm_pec.parametros
   set tfsa_utiliza = 1, tfsa_codigo_ocorrencia = '5', tfsa_codigo_indice = '50', utiliza_novilho_precoce = 1,
       id_especie_gado_novilho = 1, descontar_fundeinfra = 1, aliquota_fundeinfra = 1.65, tipo_imposto_fundeinfra = 20,
       ativa_alcada_compra = 1, obrigatorio_desc_adiantamento = 1
 where codigo_empresa = 2;

-- Employees of the demo users: the settlement clerk and the demo user may release settlements
-- and change bonuses; the buyer may not.
insert into trelm_rh.funcionario (codigo_funcionario, nome, username, liberar_acerto, alterar_programa_bonus,
                                  alterar_titulo, visualizar_titulo_pagar, visualizar_titulo_receber,
                                  permite_excluir_ocorrencia, cte_permitir_faturar)
values (1, 'USUARIO DE DEMONSTRACAO', 'DEMO', 1, 1, 1, 1, 1, 1, 1),
       (2, 'FABIO MARTINS (FINANCEIRO)', 'FINANCEIRO', 1, 1, 1, 1, 1, 1, 1),
       (3, 'SERGIO NUNES (COMPRADOR)', 'COMPRADOR', 0, 0, 0, 0, 0, 0, 1);

-- Integrations: the webhook service and the outside ERP are registered without an address, so
-- nothing is sent; the ERP's resource names the stand-in hook.
insert into trelm_mat.integracao_api (id_integracao_api, nome, url) values
  (1, 'TolvemarWebhooks', null), (2, 'PROTHEUS', null);
insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) values
  (1, 1, 'AcertoPecuarista', 'webhooks/acertoPecuarista'),
  (2, 2, 'ACERTOPECUARISTA', 'TRELM_MAT.PKG_ERP_EXTERNO.ACERTO_PECUARISTA');

-- Daily purchase cash of the coming days, per company.
insert into trelm_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, caixa_previsto,
                                            caixa_disponivel, valor_comprado, valor_faturado, realizado)
select e.codigo_empresa * 1000 + d.n, e.codigo_empresa, trunc(sysdate()) + d.n,
       case when extract(isodow from (trunc(sysdate()) + d.n)::timestamp) >= 6 then 0 else 250000 end,
       case when extract(isodow from (trunc(sysdate()) + d.n)::timestamp) >= 6 then 0
            else 250000 - 15000 * (d.n % 4) end,
       15000 * (d.n % 4), 0, 0
  from trelm_fis.empresa e cross join generate_series(0, 45) as d(n);

-- The tax price list of cattle per state and species (price per arroba), with today's surcharge.
insert into trelm_pec.pauta_compra_gado (uf, id_especie_gado, especie_pauta, valor, desconto_icms)
select u.uf, s.especie, s.especie, s.valor + u.ajuste, 0
  from (values ('GO', 0), ('MS', -5), ('MT', -8)) as u(uf, ajuste)
  cross join (values (1, 290.00), (2, 265.00), (3, 272.00), (4, 250.00)) as s(especie, valor);
insert into trelm_pec.acrescimo_pauta (id_acrescimo_pauta, data, id_especie_gado, valor_acrescimo) values
  (1, trunc(sysdate()), 1, 4.50), (2, trunc(sysdate()), 2, 3.00), (3, trunc(sysdate()) - 1, 1, 2.00);
