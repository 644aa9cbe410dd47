-- Receivables of two companies: open, overdue, settled, values around 10.50, a client name with a
-- quote and a percent sign, a description with a comma, titles of the session user and of
-- another; accounts of a revenue and an expense group; clients and an agent with active, inactive
-- and missing entities; a supplier advance with one reimbursement.
insert into trelm_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$');
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice) values
  (1, 'FRIGORIFICO TESTE', 'GO', 1), (2, 'FILIAL TESTE', 'MS', 1);
insert into trelm.config_trelm (moeda_nacional, moeda_estrangeira1, plano_contas_unificado) values (1, 2, 0);
insert into trelm_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DUP', 'DUPLICATA'), (2, 'TIT', 'TITULO');
insert into trelm_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values (1, 'RECEITAS', 'R'), (2, 'DESPESAS', 'D');
insert into trelm_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro)
values (100, 'VENDA DE CARNE', 1, 1, 1), (200, 'MATERIAL DE ESCRITORIO', 2, 1, 1);
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf, ativa) values
  (10, 10, 'ATIVA', 'J', 'GO', 1), (11, 11, 'INATIVA', 'J', 'GO', 0);
insert into trelm_fin.cliente (codigo_cliente, razao_social, nome_fantazia, id_entidade, estado) values
  (10, 'ACOUGUE BOM PRECO', 'BOM PRECO', 10, 'GO'), (11, 'CLIENTE INATIVO', 'INATIVO', 11, 'GO'),
  (12, 'D''AVILA 50% CARNES', 'DAVILA', 10, 'GO'), (13, 'SEM ENTIDADE', 'SEM', null, 'GO'),
  (14, 'CARNES, FRIOS E CIA', 'CFC', 10, 'GO');
insert into trelm_fin.representante (codigo_representante, razao_social, id_entidade) values (1, 'AGENTE ATIVO', 10), (2, 'AGENTE INATIVO', 11);
insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (1, 'BOLETO BANCARIO', 'CO');
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_empenho,
                                      sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao, data_vencimento,
                                      data_vencimento_original, data_baixa, valor, valor_recebido, codigo_indice, origem,
                                      usuario_criacao, id_especie_cobranca, codigo_tipo_baixa)
values (1, 1, 1, 10, 100, 1, 'DUP', '1001', 1, date '2026-01-02', date '2099-01-10', date '2099-01-10', null, 100, 0, 1, 'D', 'TESTE', 1, null),
       (2, 1, 1, 10, 100, 1, 'DUP', '1002', 1, date '2026-01-02', date '2026-01-10', date '2026-01-10', null, 10.50, 0, 1, 'D', 'OUTRO', null, null),
       (3, 1, 1, 10, 100, 1, 'DUP', '1003', 1, date '2026-01-02 10:30:00', date '2026-01-10', date '2026-01-10', date '2026-01-15',
        10.49, 10.49, 1, 'F', 'OUTRO', 1, 5),
       (4, 2, 2, 12, 100, 2, 'TIT', '2001', 1, date '2026-01-03', date '2099-02-01', date '2099-02-01', null, 250, 0, 1, 'D', 'OUTRO', null, null),
       (5, 1, 1, 14, 100, 2, 'TIT', 'X"1', 2, date '2026-01-04', date '2099-03-01', date '2099-03-01', null, 1234.5, 0, 1, 'D', 'TESTE', 1, null);
insert into trelm_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber) values (1, 1), (2, 2);
insert into trelm_fin.titulo_receb_inconsistencia (id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem)
values (1001, 2, 'CONTA SEM CARTEIRA');
insert into trelm_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, codigo_empresa, valor, data_criacao, sequencial_titulo_pagar)
values (1, 1, 100.00, date '2026-01-05', 900);
insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, sequencial_titulo_pagar, valor_pago) values (1, 900, 40.00);
insert into trelm_fin.adiantamento_resarcimento (id_adiantamento_resarcimento, id_adiantamento_fornecedor, sequencial_titulo_receber)
values (1, 1, 4);
