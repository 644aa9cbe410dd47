-- Receipts over every kind of payment and the sales orders of a payable: the settlement types
-- that count as paying, a payable of supplier 1003 paid by the bank, by an invoice, by a payment
-- the bank later reversed and by a value occurrence (layout F of the receipts), and a freight
-- payable whose incoming invoice served two export invoices of two sales orders.

insert into trelm_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, receber, tipo)
values (1, 'PAGAMENTO', 1, 0, 'B'), (29, 'DEBITO AUTOMATICO', 1, 0, 'D'), (40, 'COMPENSACAO', 1, 0, 'C')
on conflict do nothing;
update trelm_fin.pagamento_titulo set codigo_tipo_baixa = 1
 where sequencial_titulo_pagar between 47001 and 47010 and codigo_tipo_baixa is null;
update trelm.config_trelm set imprime_recibo_pagar = 'LAYOUT_F';

insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, numero_titulo_banco, sequencial_especie_titulo, codigo_especie,
                                    codigo_indice, data_emissao, data_vencimento, data_vencimento_original, valor,
                                    valor_documento, multa, mora_diaria, desconto, abatimento, despesas, origem,
                                    situacao_aprovacao, data_baixa, valor_pago, usuario_criacao, data_criacao,
                                    sequencial_nota_entrada)
values
  -- paid in four ways, settled by the invoice payment
  (49201, 1, 1, 1003, 'FR-1201', '.', 2, 'TIT', 1, trunc(ora_sysdate()) - 25, trunc(ora_sysdate()) - 2,
   trunc(ora_sysdate()) - 2, 1600.00, 1600.00, 0, 0, 0, 0, 0, 'D', 'N', trunc(ora_sysdate()) - 2, 1600.00, 'FINANCEIRO',
   ora_sysdate(), null),
  -- freight of an export shipment, open
  (49202, 1, 1, 1002, 'FRETE-88', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 4, trunc(ora_sysdate()) + 20,
   trunc(ora_sysdate()) + 20, 2350.00, 2350.00, 0, 0, 0, 0, 0, 'D', 'N', null, null, 'FINANCEIRO', ora_sysdate(), 49201);

insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
                                          codigo_especie_movimento, data, documento, valor, origem)
values (49201, 94001, 1, 'TED', trunc(ora_sysdate()) - 12, '000210', 1000.00, 'P'),
       (49202, 94003, 1, 'CHQ', trunc(ora_sysdate()) - 9, '850031', 300.00, 'P'),
       (49203, 94003, 1, 'EST', trunc(ora_sysdate()) - 7, '850031', 300.00, 'E');
insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, valor_liquido,
                                        codigo_indice, id_movimento_bancario, codigo_tipo_baixa, usuario, data_criacao)
values (49201, 49201, trunc(ora_sysdate()) - 12, 1000.00, 1000.00, 1, 49201, 1, 'FINANCEIRO', ora_sysdate());
insert into trelm_fin.estorno_pagamento (id_estorno_pagamento, id_movimento_estornado, id_movimento_gerado, usuario, data,
                                         data_criacao)
values (49201, 49202, 49203, 'FINANCEIRO', trunc(ora_sysdate()) - 7, ora_sysdate());
insert into trelm_fin.estorno_pagamento_titulo (id_estorno_pagamento_titulo, id_estorno_pagamento, sequencial_titulo_pagar,
                                                codigo_tipo_baixa, valor_bruto, valor_liquido, codigo_indice)
values (49201, 49201, 49201, 1, 300.00, 300.00, 1);
insert into trelm_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, data, codigo_tipo_baixa, documento,
                                        valor_bruto, valor_liquido, origem_lancamento, usuario, data_criacao)
values (49201, 49201, trunc(ora_sysdate()) - 2, 40, 'NF 4410', 500.00, 500.00, 'LTP', 'FINANCEIRO', ora_sysdate());
insert into trelm_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, campo_modificacao,
                                        atualiza_titulo)
values (49201, 'ABATIMENTO POR ACORDO', 1, 'N', 'A', 1) on conflict do nothing;
insert into trelm_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar, id_ocorrencia_pagar,
                                            complemento, data, data_criacao, origem, usuario)
values (49201, 49201, 49201, '100', trunc(ora_sysdate()) - 5, ora_sysdate(), 'M', 'FINANCEIRO');

insert into trelm_ven.ordem_venda (id_ordem_venda, descricao, numero_ordem_venda, numero_referencia_frigorifico,
                                   numero_referencia_cliente)
values (49201, 'CARNE BOVINA CONGELADA - HONG KONG', 'OV-2026-118', 'FRIG-118', 'HK-PO-5521'),
       (49202, 'MIUDOS CONGELADOS - HONG KONG', 'OV-2026-121', 'FRIG-121', 'HK-PO-5530')
on conflict do nothing;
insert into trelm_ven.invoice (id_invoice, numero_invoice, id_ordem_venda)
values (49201, 'INV-2026-0118', 49201), (49202, 'INV-2026-0121', 49202)
on conflict (id_invoice) do update set id_ordem_venda = excluded.id_ordem_venda;
insert into trelm_mat.nota_entrada_invoice (id_nota_entrada_invoice, sequencial_nota_entrada, id_invoice)
values (49201, 49201, 49201), (49202, 49201, 49202);
