-- The receivable editor's history tabs: AV-5203 received through a bank deposit, a pre-dated
-- cheque, an invoice and an invoice receipt still waiting for approval; AV-5206 settled in cash
-- without receipt rows; AV-5201 discounted in a borderô sold to a factoring company; AV-5204
-- converted into AV-5201 moving its commission; comments of two users on AV-5203.

insert into trelm_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, receber, tipo, gerar_estorno_comissao)
values (5141, 'RECEBIMENTO BANCARIO', 0, 1, 'B', null), (5142, 'RECEBIMENTO CHEQUE PRE', 0, 1, 'C', null),
       (5143, 'CONVERSAO DE TITULOS', 0, 1, 'O', 2)
on conflict do nothing;
insert into trelm_fin.transacao_tipo_baixa (id_transacao, codigo_tipo_baixa) values (5141, 5141), (5142, 5142)
on conflict do nothing;

insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
                                          codigo_especie_movimento, data, documento, valor)
values (5141, 94001, 1, 'DEP', trunc(sysdate()) - 8, 'DEP-5141', 100.00)
on conflict do nothing;
insert into trelm_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, sequencial_movimento_bancario,
                                          codigo_tipo_baixa, data, valor_bruto, acrescimo1, valor_liquido, moeda_recebimento,
                                          usuario, data_criacao)
values (5141, 5203, 5141, 5141, trunc(sysdate()) - 9, 100.00, 2.50, 102.50, 1, 'FINANCEIRO', trunc(sysdate()) - 9)
on conflict do nothing;
insert into trelm_fin.cheque_pre (sequencial_cheque_pre, numero_cheque, codigo_banco, agencia, conta, valor, data_vencimento)
values (5141, '000451', 341, '0500', '44556-1', 80.00, trunc(sysdate()) + 10)
on conflict do nothing;
insert into trelm_fin.recebimento_titulo_cheque (sequencial_recebimento_cheque, sequencial_titulo_receber, codigo_tipo_baixa, data,
                                                 valor_bruto, valor_liquido, moeda_recebimento, usuario, data_criacao)
values (5141, 5203, 5142, trunc(sysdate()) - 7, 80.00, 80.00, 1, 'FINANCEIRO', trunc(sysdate()) - 7)
on conflict do nothing;
insert into trelm_fin.link_recebimento_cheque (sequencial_recebimento_cheque, sequencial_cheque_pre) values (5141, 5141)
on conflict do nothing;
insert into trelm_fin.transacao_baixas_efetuadas (id_transacao, sequencial_recebimento_cheque) values (5142, 5141)
on conflict do nothing;
insert into trelm_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa, data,
                                          data_pagamento, valor_bruto, valor_liquido, numero_fatura, origem_lancamento,
                                          usuario, data_criacao, observacao)
values (5141, 5203, 5141, trunc(sysdate()) - 5, trunc(sysdate()) - 5, 60.00, 60.00, 'FAT-5141', 'LTR', 'FINANCEIRO',
        trunc(sysdate()) - 5, 'Encontro de contas com o cliente')
on conflict do nothing;
insert into trelm_ger.recebimento_fatura_wf (id_recebimento_fatura_wf, sequencial_titulo_receber, codigo_tipo_baixa, situacao, data,
                                             valor_bruto, valor_liquido, numero_fatura, usuario, data_criacao)
values (5141, 5203, 5141, 'P', trunc(sysdate()) - 1, 40.00, 40.00, 'FAT-5142', 'FINANCEIRO', trunc(sysdate()) - 1)
on conflict do nothing;

insert into trelm_fin.factoring (codigo_factoring, razao_social) values (5141, 'FOMENTO MERCANTIL CENTRO-OESTE')
on conflict do nothing;
insert into trelm_fin.bordero (sequencial_bordero, numero_bordero, data_bordero, codigo_carteira, codigo_factoring, taxa,
                               custo_registro, valor_bruto, valor_juros, valor_tarifa, valor_liquido)
values (5141, 514, trunc(sysdate()) - 1, 17, 5141, 2.5, 15.00, 880.00, 22.00, 15.00, 843.00)
on conflict do nothing;
update trelm_fin.titulo_receber set sequencial_bordero = 5141 where sequencial_titulo_receber = 5201;

insert into trelm_fin.conversao_titulo_receber (sequencial_conversao, data, usuario)
values (5141, trunc(sysdate()) - 3, 'FINANCEIRO')
on conflict do nothing;
insert into trelm_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_origem,
                                              sequencial_titulo_destino, tipo_baixa)
values (5141, 5141, 5204, null, 5143), (5142, 5141, null, 5201, 5143)
on conflict do nothing;
insert into trelm_fin.titulo_conta_corrente_agente (id_conta_corrente_agente, sequencial_titulo_receber, codigo_empresa,
                                                    data_criacao, status, codigo_representante, documento, valor_base,
                                                    aliquota, valor_comissao, tipo_comissao, descricao_tipo_comissao)
values (5141, 5204, 1, trunc(sysdate()) - 5, 'ESTORNADA', 1, 'AV-5204', 275.00, 2, 5.50, 'V', 'VENDA')
on conflict do nothing;

insert into trelm_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,
                                                 data_ocorrencia, usuario, data_prox_ocorrencia)
values (5141, 5203, 'Cliente informou que pagará o saldo na próxima semana.', trunc(sysdate()) - 6, 'FINANCEIRO',
        trunc(sysdate()) + 2),
       (5142, 5203, 'Enviada segunda via do boleto por e-mail.', trunc(sysdate()) - 2, 'DEMO', null)
on conflict do nothing;
insert into trelm_ven.parametros_usuario_cobranca (codigo_empresa, usuario) values (1, 'FINANCEIRO') on conflict do nothing;
