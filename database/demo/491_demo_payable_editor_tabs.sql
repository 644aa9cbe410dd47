-- The payable editor's tabs: cost lines and an apportionment table, payment-method lines of
-- banks 237 (PIX), 341, 399, 756 and 033, occurrence types with and without complement and
-- occurrences, an attachment (a small PDF), an advance compensated by invoices.

-- Who may change the cost lines and the demo user's cost objects.
update trelm_rh.funcionario set permite_excluir_distrib_fin = 1, alterar_distribuicao = 1 where username in ('DEMO', 'FINANCEIRO');
insert into trelm_ger.objeto_custo (codigo_objeto_custo, ativo, descricao)
select v.c, 1, v.d from (values (910, 'ABATE'), (920, 'DESOSSA'), (0, 'SEM OBJETO')) v(c, d)
 where not exists (select 1 from trelm_ger.objeto_custo o where o.codigo_objeto_custo = v.c);
insert into trelm_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario)
values (910, 1), (920, 1), (0, 1), (910, 2), (920, 2), (0, 2) on conflict do nothing;
insert into trelm_ger.empenho_conta (id_empenho_conta, codigo_empenho, codigo_empresa, codigo_objeto_custo)
values (49101, 41020001, 1, 910), (49102, 41020001, 1, 920), (49103, 41020003, 1, 910), (49104, 41020001, 1, 0),
       (49105, 41020001, 2, 910), (49106, 41020003, 2, 920);
insert into trelm_fis.historico (id_historico, codigo_historico, descricao) values (49101, 501, 'PAGAMENTO DE FORNECEDOR');
insert into trelm_ger.tabela_rateio (id_tabela_rateio, descricao) values (49101, 'ABATE 60% / DESOSSA 40%');
insert into trelm_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_empenho, codigo_objeto_custo, percentual)
values (49101, 49101, 41020001, 910, 60), (49102, 49101, 41020001, 920, 40);

-- Cost lines of the payable paid in two currencies and of the contract payable.
insert into trelm_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor,
                                          id_historico)
values (49101, 49004, 41020001, 910, 12000.00, 49101), (49102, 49004, 41020003, 920, 8000.00, null),
       (49103, 49002, 41020001, 910, 9000.00, null);

-- Payment-method lines: a PIX transfer through Bradesco, a TED through Itaú, a same-bank credit
-- through HSBC, a slip through Sicoob and a Santander credit.
insert into trelm_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor, modalidade_pagamento,
                                               descricao_modalidade, codigo_banco_modalidade, codigo_banco_fornecedor,
                                               codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor,
                                               digito_conta_fornecedor, tipo_conta, finalidade_doc, tipo_chave, chave_pix,
                                               razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, codigo_indice)
values (49101, 49002, 3000.00, '45', 'Transferência PIX', 237, 237, '1234', '5', '98765', '0', '01', '10', '03', '11222333000181',
        'FORNECEDOR DEMONSTRACAO', 'J', '11222333000181', 1),
       (49102, 49002, 2000.00, '41', 'TED Outra Titularidade', 341, 237, '1234', '5', '98765', '0', '1', '10', null, null,
        'FORNECEDOR DEMONSTRACAO', 'J', '11222333000181', 1),
       (49103, 49001, 1500.00, '01', 'Crédito Conta Corrente', 399, 399, '0456', '1', '112233', '4', '1', null, null, null,
        'FORNECEDOR DEMONSTRACAO', 'J', '11222333000181', 1),
       (49104, 49001, 1000.00, '30', 'Liquidação de Títulos Sicoob', 756, 756, '3001', '0', '55667', '8', '1', null, null, null,
        'FORNECEDOR DEMONSTRACAO', 'J', '11222333000181', 1),
       (49105, 49007, 500.00, '01', 'Crédito Conta Corrente', 33, 33, '0001', '0', '13000123', '9', '1', null, null, null,
        'FORNECEDOR DEMONSTRACAO', 'J', '11222333000181', 1);
update trelm_fin.titulo_pagar set valor_carteira = 4000.00 where sequencial_titulo_pagar = 49002;

-- Occurrence types: a due-date extension and a renumbering that change the payable, a note without
-- complement; occurrences on the contract payable.
insert into trelm_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, campo_modificacao, atualiza_titulo)
values (49101, 'PRORROGACAO DE VENCIMENTO', 1, 'D', null, 1), (49102, 'ALTERACAO DO NUMERO', 1, 'C', 'U', 1),
       (49103, 'AVISO AO FORNECEDOR', 0, null, null, 0), (49104, 'INSTRUCAO AO BANCO', 1, 'U', null, 0);
insert into trelm_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar, id_ocorrencia_pagar, data, usuario,
                                            complemento, observacao, data_criacao)
values (49101, 49002, 49103, trunc(ora_sysdate()) - 2, 'FINANCEIRO', '.', 'Fornecedor avisado por telefone sobre a programação do pagamento.',
        ora_sysdate() - 2),
       (49102, 49002, 49104, trunc(ora_sysdate()) - 1, 'FINANCEIRO', 'PROTESTAR APOS 5 DIAS', null, ora_sysdate() - 1);

-- A scanned slip attached to the contract payable.
insert into trelm_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo, arquivo)
values (49101, 49002, 'Boleto do contrato 77', 'boleto-contrato-77.pdf',
        convert_to('%PDF-1.4
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 144] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >> endobj
4 0 obj << /Length 58 >> stream
BT /F1 18 Tf 20 70 Td (Boleto do contrato 77) Tj ET
endstream endobj
5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj
trailer << /Root 1 0 R >>
%%EOF
', 'UTF8'));

-- The advance 49008, compensated by an invoice's due date and used to settle the contract payable.
insert into trelm_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor)
values (49104, 49008, 41020004, null, 6500.00);
insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, codigo_fornecedor, sequencial_nota_entrada, sequencial_titulo_pagar,
                                        valor_pago, data_pagamento)
values (49101, 1003, 42004, 49008, 2500.00, trunc(ora_sysdate()) - 4);
insert into trelm_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiant, sequencial_titulo_adiantamento, sequencial_titulo_pagar,
                                                      valor_pago)
values (49101, 49008, 49002, 1000.00);
