-- The payable editor: payables of each origin and approval state, one paid in reais and in
-- dollars with a reversed payment, a payment waiting in the workflow and a return invoice that
-- abated it, a payable with a cheque request, a conversion, an advance, and the default
-- collection place of the demo user.

insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, numero_titulo_banco, sequencial_especie_titulo, codigo_especie,
                                    codigo_indice, data_emissao, data_vencimento, data_vencimento_original, valor,
                                    valor_documento, multa, mora_diaria, desconto, abatimento, despesas, origem,
                                    situacao_aprovacao, sequencial_nota_entrada, pedido_cheque, usuario_criacao, data_criacao,
                                    observacao)
values
  -- from an incoming invoice, with a cheque already requested
  (49001, 1, 1, 1003, 'NF-8804/1', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 12, trunc(ora_sysdate()) + 18,
   trunc(ora_sysdate()) + 18, 4200.00, 4200.00, 0, 0, 0, 0, 0, 'M', 'N', 42004, 1, 'FINANCEIRO', ora_sysdate(),
   'Parcela única da nota 8804'),
  -- a contract payable
  (49002, 1, 1, 1003, 'CT-77/3', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 5, trunc(ora_sysdate()) + 25,
   trunc(ora_sysdate()) + 25, 9000.00, 9000.00, 0, 0, 0, 0, 0, 'T', 'N', null, 0, 'FINANCEIRO', ora_sysdate(), null),
  -- a visaed forecast: dates, value and species may still change; it may become "Outras Despesas"
  (49003, 1, 1, 1003, 'PREV-2026/04', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 2, trunc(ora_sysdate()) + 40,
   trunc(ora_sysdate()) + 40, 15000.00, 15000.00, 0, 0, 0, 0, 0, 'P', 'V', null, 0, 'FINANCEIRO', ora_sysdate(), null),
  -- approved in company 2, paid in reais and in dollars, with a reversal, a workflow payment and
  -- a return invoice
  (49004, 2, 2, 1003, 'DSP-501', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 30, trunc(ora_sysdate()) + 3,
   trunc(ora_sysdate()) + 3, 20000.00, 20000.00, 0, 0, 0, 0, 0, 'D', 'A', null, 0, 'FINANCEIRO', ora_sysdate(), null),
  -- payroll
  (49005, 1, 1, 1003, 'FOLHA-03', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 1, trunc(ora_sysdate()) + 4,
   trunc(ora_sysdate()) + 4, 58000.00, 58000.00, 0, 0, 0, 0, 0, 'L', 'A', null, 0, 'FINANCEIRO', ora_sysdate(), null),
  -- the payable a conversion made, and the one it converted
  (49006, 1, 1, 1003, 'CONV-12', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 3, trunc(ora_sysdate()) + 60,
   trunc(ora_sysdate()) + 60, 3000.00, 3000.00, 0, 0, 0, 0, 0, 'O', 'N', null, 0, 'FINANCEIRO', ora_sysdate(), null),
  (49007, 1, 1, 1003, 'DSP-480', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 20, trunc(ora_sysdate()) + 10,
   trunc(ora_sysdate()) + 10, 3000.00, 3000.00, 0, 0, 0, 0, 0, 'D', 'R', null, 0, 'FINANCEIRO', ora_sysdate(), null),
  -- an advance to a supplier
  (49008, 1, 1, 1003, 'ADT-33', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 8, trunc(ora_sysdate()) + 2,
   trunc(ora_sysdate()) + 2, 6500.00, 6500.00, 0, 0, 0, 0, 0, 'A', 'A', null, 0, 'FINANCEIRO', ora_sysdate(), null);

insert into trelm_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario, data) values
  (49001, 49003, 'V', 'FINANCEIRO', ora_sysdate() - 1),
  (49002, 49004, 'V', 'FINANCEIRO', ora_sysdate() - 20),
  (49003, 49004, 'A', 'DIRETOR', ora_sysdate() - 19),
  (49004, 49005, 'A', 'DIRETOR', ora_sysdate()),
  (49005, 49008, 'A', 'DIRETOR', ora_sysdate());
update trelm_fin.parametros set qtde_aprovacao_financeira = 2 where codigo_empresa = 2;

-- The payments of 49004: a TED in reais, a wire in dollars, a TED reversed the next day.
insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
                                          codigo_especie_movimento, data, documento, valor, origem, situacao)
values (49001, 94001, 2, 'TED', trunc(ora_sysdate()) - 15, '000901', 5000.00, 'P', 'C'),
       (49002, 94001, 2, 'SWF', trunc(ora_sysdate()) - 10, 'SW-4411', 5400.00, 'P', null),
       (49003, 94001, 2, 'TED', trunc(ora_sysdate()) - 6, '000933', 1500.00, 'P', null),
       (49004, 94001, 2, 'EST', trunc(ora_sysdate()) - 5, '000933-E', 1500.00, 'P', null);
insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, valor_liquido,
                                        codigo_indice, valor_cotacao, id_movimento_bancario, usuario, data_criacao)
values (49001, 49004, trunc(ora_sysdate()) - 15, 5000.00, 5000.00, 1, null, 49001, 'FINANCEIRO', ora_sysdate() - 15),
       (49002, 49004, trunc(ora_sysdate()) - 10, 1000.00, 1000.00, 2, 5.40, 49002, 'FINANCEIRO', ora_sysdate() - 10);
insert into trelm_fin.estorno_pagamento (id_estorno_pagamento, id_movimento_estornado, id_movimento_gerado, data, usuario,
                                         data_criacao)
values (49001, 49003, 49004, trunc(ora_sysdate()) - 5, 'FINANCEIRO', ora_sysdate() - 5);
insert into trelm_fin.estorno_pagamento_titulo (id_estorno_pagamento_titulo, id_estorno_pagamento, sequencial_titulo_pagar,
                                                valor_bruto, valor_liquido, codigo_indice)
values (49001, 49001, 49004, 1500.00, 1500.00, 1);
insert into trelm_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, data, valor_bruto, valor_liquido,
                                        documento, origem_lancamento, usuario, data_criacao)
values (49001, 49004, trunc(ora_sysdate()) - 8, 800.00, 800.00, 'FAT-120', 'LTR', 'FINANCEIRO', ora_sysdate() - 8);
insert into trelm_mat.nota_devolucao (id_nota_devolucao, numero_nota_saida, codigo_empresa) values (49001, 5512, 2);
insert into trelm_mat.nota_devolucao_abatimento (id_nota_devolucao_abatimento, id_nota_devolucao, id_pagamento_fatura, valor)
values (49001, 49001, 49001, 800.00);
insert into trelm_ger.pagamento_fatura_wf (id_pagamento_fatura_wf, sequencial_titulo_pagar, data, valor_bruto, valor_liquido,
                                          documento, situacao, usuario, data_criacao)
values (49001, 49004, trunc(ora_sysdate()) - 1, 2500.00, 2500.00, 'WF-77', 'P', 'FINANCEIRO', ora_sysdate() - 1);

-- The conversion that turned 49007 into 49006.
insert into trelm_fin.conversao_titulo_pagar (sequencial_conversao, codigo_empresa, data) values (49001, 1, trunc(ora_sysdate()) - 3);
insert into trelm_fin.item_conversao_pagar (id_item_conversao_pagar, sequencial_conversao, sequencial_titulo_origem,
                                            sequencial_titulo_destino, valor)
values (49001, 49001, 49007, null, 3000.00), (49002, 49001, null, 49006, 3000.00);

-- The demo user's invoice payables of company 1 are collected by company 1.
insert into trelm_fin.parametro_local_cobranca (id_parametro_local_cobranca, codigo_empresa, usuario, codigo_empresa_local)
values (49001, 1, 'DEMO', 1);
-- Invoice payables of company 1 must fall due 10 days after emission at least.
update trelm_fin.parametros set dias_minimo_vencimento = 10 where codigo_empresa = 1;
-- Suppliers in use are active; one is blocked for new operations.
update trelm_mat.fornecedor set situacao = 'A' where situacao is null;
update trelm_mat.fornecedor set bloqueado = 1 where codigo_fornecedor = 4001;
