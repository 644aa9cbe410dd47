-- Settlement of the receivables of fixture.sql: types of every kind (1 bank, 2 cash, 3
-- cancellation, 4 cheques, 5 conversion, 6 payroll, 9 a letter outside the six), the bank slip
-- species forbidden for the bank type, ledger accounts of company 1, of its branch 3 and of
-- company 2, the receipt parameters of company 1 (company 2 has none), bank accounts of
-- companies 1 and 2, a history and its movement species.
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice, codigo_historico_recebimento)
values (3, 'FILIAL TRES', 'GO', 1, 10);
update trelm_fis.empresa set codigo_historico_recebimento = 10 where codigo_empresa in (1, 2);
insert into trelm_fis.filial (codigo_empresa, codigo_empresa_filial) values (3, 1);
insert into trelm_fin.tipo_baixa (codigo_tipo_baixa, descricao, receber, tipo, sequencial_conta_corrente, permite_alterar_conta,
                                  codigo_historico_bancario, permite_alterar_historico)
values (1, 'BANCO', 1, 'B', 501, 1, 10, 1), (2, 'DINHEIRO', 1, 'D', null, null, null, null),
       (3, 'CANCELAMENTO', 1, 'N', null, null, null, null), (4, 'CHEQUE', 1, 'C', null, null, null, null),
       (5, 'CONVERSAO', 1, 'V', null, null, null, null), (6, 'FOLHA', 1, 'F', null, null, null, null),
       (9, 'PERMUTA', 1, 'X', null, null, null, null);
insert into trelm_fin.tipo_baixa_especie_cobranca (codigo_tipo_baixa, id_especie_cobranca) values (1, 1);
insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao) values
  (801, 1, 3101, 'JUROS RECEBIDOS'), (802, 1, 3102, 'MULTAS RECEBIDAS'), (803, 1, 4101, 'DESCONTOS CONCEDIDOS'),
  (804, 3, 4102, 'ABATIMENTOS DA FILIAL'), (805, 2, 4103, 'DESCONTOS DA OUTRA');
insert into trelm_fin.parametros (codigo_empresa, rec_acrescimo1, rec_acrescimo2, rec_desconto1, rec_desconto2,
                                  rec_acrescimo1_multa, rec_acrescimo1_mora, rec_acrescimo2_multa, rec_acrescimo2_mora,
                                  rec_desconto1_desconto_ate, rec_desconto1_abatimento, rec_desconto2_desconto_ate, rec_desconto2_abatimento,
                                  rec_acrescimo1_permite_conta, rec_acrescimo2_permite_conta, rec_desconto1_permite_conta, rec_desconto2_permite_conta,
                                  rec_acrescimo1_permite_valor, rec_acrescimo2_permite_valor, rec_desconto1_permite_valor, rec_desconto2_permite_valor)
values (1, 801, 802, 803, 804, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1);
insert into trelm_fin.banco (codigo_banco, nome) values (1, 'BANCO TESTE');
insert into trelm_fin.agencia (sequencial_agencia, codigo_agencia, nome) values (1, '0001', 'CENTRO');
insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, numero_conta, nome, ativa, codigo_empresa)
values (501, 1, 1, '12345-6', 'CONTA MOVIMENTO', 'S', 1), (502, 1, 1, '99999-9', 'CONTA DA OUTRA', 'S', 2),
       (503, 1, 1, '55555-5', 'CONTA ENCERRADA', 'N', 1);
insert into trelm_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values ('DEP', 'DEPOSITO', 'C');
insert into trelm_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento, permite_alterar_especie)
values (10, 'RECEBIMENTO DE TITULOS', 'DEP', 0);
-- Titles of client 10 without a collection species to settle by bank: 100.00, 50.25, 10.00, and
-- one due in March.
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_empenho,
                                      sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao, data_vencimento,
                                      data_vencimento_original, valor, valor_recebido, codigo_indice, origem, usuario_criacao)
values (6, 1, 1, 10, 100, 1, 'DUP', '3001', 1, date '2026-01-02', date '2099-05-10', date '2099-05-10', 100.00, 0, 1, 'D', 'TESTE'),
       (7, 1, 1, 10, 100, 1, 'DUP', '3002', 1, date '2026-01-02', date '2099-05-10', date '2099-05-10', 50.25, 0, 1, 'D', 'TESTE'),
       (8, 1, 1, 10, 100, 1, 'DUP', '3003', 1, date '2026-01-02', date '2099-03-15', date '2099-03-15', 10.00, 0, 1, 'D', 'TESTE');
