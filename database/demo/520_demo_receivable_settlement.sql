-- Settling receivables ("Financeiro/Liquidação de Títulos"): settlement types of the six kinds
-- (and one of another kind, refused), the portfolio species forbidden for cash, the receipt
-- accounts and switches of the head office (fine and interest on surcharge 1, the percentage
-- discount on discount 1, the abatement on discount 2), the bank history of receipts, and
-- titles of client 4101 overdue with fine and interest, one inside its discount date, one with
-- an abatement.
insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, ativo, financeiro) values
  (52001, 1, 31010001, 'JUROS RECEBIDOS', 1, 1), (52002, 1, 31010002, 'MULTAS RECEBIDAS', 1, 1),
  (52003, 1, 42030001, 'DESCONTOS CONCEDIDOS', 1, 1), (52004, 1, 42030002, 'ABATIMENTOS CONCEDIDOS', 1, 1);

insert into trelm_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values
  ('DEP', 'DEPOSITO', 'C'), ('CRE', 'CREDITO EM CONTA', 'C'), ('TED', 'TRANSFERENCIA', 'D');
insert into trelm_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento, permite_alterar_especie)
values (5201, 'RECEBIMENTO DE TITULOS', 'DEP', 1), (5202, 'CREDITO DE COBRANCA', 'CRE', 0);
update trelm_fis.empresa set codigo_historico_recebimento = 5201 where codigo_historico_recebimento is null;

insert into trelm_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, receber, tipo, sequencial_conta_corrente,
                                  permite_alterar_conta, codigo_historico_bancario, permite_alterar_historico)
values (521, 'RECEBIMENTO EM BANCO', 0, 1, 'B', 94001, 1, 5201, 1),
       (522, 'CREDITO DE COBRANCA', 0, 1, 'B', 94004, 0, 5202, 0),
       (523, 'CHEQUE PRE-DATADO', 0, 1, 'C', null, null, null, null),
       (524, 'CONVERSAO EM NOVOS TITULOS', 0, 1, 'V', null, null, null, null),
       (525, 'RECEBIMENTO EM DINHEIRO', 0, 1, 'D', null, null, null, null),
       (526, 'DESCONTO EM FOLHA', 0, 1, 'F', null, null, null, null),
       (527, 'CANCELAMENTO', 0, 1, 'N', null, null, null, null),
       (528, 'PERMUTA', 0, 1, 'P', null, null, null, null)
on conflict do nothing;
insert into trelm_fin.tipo_baixa_especie_cobranca (codigo_tipo_baixa, id_especie_cobranca) values (525, 5101) on conflict do nothing;

insert into trelm_fin.parametros (codigo_empresa)
select 1 where not exists (select 1 from trelm_fin.parametros where codigo_empresa = 1);
update trelm_fin.parametros
   set rec_acrescimo1 = 52001, rec_acrescimo2 = 52002, rec_desconto1 = 52003, rec_desconto2 = 52004,
       rec_acrescimo1_multa = 1, rec_acrescimo1_mora = 1, rec_acrescimo2_multa = 0, rec_acrescimo2_mora = 0,
       rec_desconto1_desconto_ate = 1, rec_desconto1_abatimento = 0, rec_desconto2_desconto_ate = 0, rec_desconto2_abatimento = 1,
       rec_acrescimo1_permite_conta = 1, rec_acrescimo2_permite_conta = 1, rec_desconto1_permite_conta = 1, rec_desconto2_permite_conta = 1,
       rec_acrescimo1_permite_valor = 1, rec_acrescimo2_permite_valor = 1, rec_desconto1_permite_valor = 1, rec_desconto2_permite_valor = 1
 where codigo_empresa = 1;

insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_empenho,
                                      sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao,
                                      data_vencimento, data_vencimento_original, valor, valor_recebido, abatimento, multa, mora_diaria,
                                      data_desconto, desconto, codigo_indice, origem, manual, situacao, situacao_aprovacao,
                                      usuario_criacao, data_criacao, id_especie_cobranca, observacao)
values (5211, 1, 1, 4101, 42010001, 1, 'DUP', 'LQ-5211', 1, trunc(sysdate()) - 60, trunc(sysdate()) - 20, trunc(sysdate()) - 20,
        1200.00, 0, 0, 24.00, 0.40, null, null, 1, 'D', 1, 'A', 'A', 'DEMO', trunc(sysdate()) - 60, null, 'VENCIDO COM MULTA E JUROS'),
       (5212, 1, 1, 4101, 42010001, 1, 'DUP', 'LQ-5212', 1, trunc(sysdate()) - 10, trunc(sysdate()) + 20, trunc(sysdate()) + 20,
        800.00, 0, 0, 16.00, 0.30, trunc(sysdate()) + 5, 3, 1, 'D', 1, 'A', 'A', 'DEMO', trunc(sysdate()) - 10, null, 'DESCONTO DE 3% ATE O DIA 5'),
       (5213, 1, 1, 4101, 42010001, 1, 'DUP', 'LQ-5213', 1, trunc(sysdate()) - 10, trunc(sysdate()) + 30, trunc(sysdate()) + 30,
        450.00, 0, 25.00, 0, 0, null, null, 1, 'D', 1, 'A', 'A', 'DEMO', trunc(sysdate()) - 10, null, 'ABATIMENTO DE AVARIA'),
       (5214, 1, 1, 4101, 42010001, 2, 'TIT', 'LQ-5214', 1, trunc(sysdate()) - 5, trunc(sysdate()) + 10, trunc(sysdate()) + 10,
        300.00, 0, 0, 0, 0, null, null, 1, 'D', 1, 'A', 'A', 'DEMO', trunc(sysdate()) - 5, 5101, 'CARTEIRA: NAO RECEBE EM DINHEIRO')
on conflict do nothing;
