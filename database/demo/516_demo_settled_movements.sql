-- "Títulos Liquidados" of the liquidation window this month: a bank movement that settled two
-- titles of client 4101 (one with a fine charged), and a third title paid in cash; the demo users
-- may undo settlements.
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_empenho,
                                      sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao,
                                      data_vencimento, data_vencimento_original, valor, valor_recebido, abatimento,
                                      codigo_indice, origem, manual, situacao, usuario_criacao, data_criacao, id_especie_cobranca)
values (5161, 1, 1, 4101, 42010001, 2, 'TIT', 'LQ-5161', 1, trunc(sysdate()) - 40, trunc(sysdate(), 'MM'), trunc(sysdate(), 'MM'),
        1500.00, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 40, 5101),
       (5162, 1, 1, 4101, 42010001, 2, 'TIT', 'LQ-5162', 1, trunc(sysdate()) - 40, trunc(sysdate(), 'MM'), trunc(sysdate(), 'MM'),
        820.40, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 40, 5101),
       (5163, 1, 1, 4101, 42010001, 2, 'TIT', 'LQ-5163', 1, trunc(sysdate()) - 40, trunc(sysdate(), 'MM'), trunc(sysdate(), 'MM'),
        310.00, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 40, 5101)
on conflict do nothing;

insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data, codigo_historico,
                                          codigo_especie_movimento, documento, origem, valor, codigo_empresa)
values (5161, 94001, trunc(sysdate(), 'MM'), 5201, 'DEP', 'DEP 5161', 'R', 2350.40, 1) on conflict do nothing;
insert into trelm_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, sequencial_movimento_bancario,
                                          codigo_tipo_baixa, data, valor_bruto, acrescimo1, valor_liquido, usuario)
values (5161, 5161, 5161, 521, trunc(sysdate(), 'MM'), 1500.00, 30.00, 1530.00, 'DEMO'),
       (5162, 5162, 5161, 521, trunc(sysdate(), 'MM'), 820.40, 0, 820.40, 'DEMO')
on conflict do nothing;
update trelm_fin.recebimento_titulo r set conta_acrescimo1 = (select min(codigo_conta_contabil) from trelm_fis.conta_contabil
                                                             where conta = 31010001)
 where r.sequencial_recebimento_titulo = 5161 and r.conta_acrescimo1 is null;
insert into trelm_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa, data,
                                          valor_bruto, valor_liquido, acrescimo1, usuario)
values (5163, 5163, 525, trunc(sysdate(), 'MM'), 310.00, 310.00, 0, 'DEMO') on conflict do nothing;
update trelm_rh.funcionario set cancelar_liquidacao = 1 where username in ('DEMO', 'FINANCEIRO');
