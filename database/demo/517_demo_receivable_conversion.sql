-- Settling by conversion ("CONVERSAO EM NOVOS TITULOS", type 524): the promissory-note species
-- "NPR" the new titles take, two open titles of client 4101 to convert (LQ-5171, LQ-5172), and a
-- conversion made this month (LQ-5173 into the note 5174) that the settled movements list with
-- its promissory note.
insert into trelm_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao, remessa_bancaria)
values (5171, 'NPR', 'NOTA PROMISSORIA', 0) on conflict do nothing;

insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_empenho,
                                      sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao,
                                      data_vencimento, data_vencimento_original, valor, valor_recebido, abatimento,
                                      codigo_indice, origem, manual, situacao, usuario_criacao, data_criacao, id_especie_cobranca)
values (5171, 1, 1, 4101, 42010001, 2, 'TIT', 'LQ-5171', 1, trunc(sysdate()) - 20, trunc(sysdate()) + 10, trunc(sysdate()) + 10,
        150.00, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 20, 5101),
       (5172, 1, 1, 4101, 42010001, 2, 'TIT', 'LQ-5172', 1, trunc(sysdate()) - 20, trunc(sysdate()) + 10, trunc(sysdate()) + 10,
        250.50, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 20, 5101),
       (5173, 1, 1, 4101, 42010001, 2, 'TIT', 'LQ-5173', 1, trunc(sysdate()) - 30, trunc(sysdate(), 'MM'), trunc(sysdate(), 'MM'),
        600.00, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 30, 5101),
       (5174, 1, 1, 4101, 42010001, 5171, 'NPR', '5174', 1, trunc(sysdate(), 'MM'), trunc(sysdate(), 'MM') + 60,
        trunc(sysdate(), 'MM') + 60, 600.00, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate(), 'MM'), 5101)
on conflict do nothing;

insert into trelm_fin.conversao_titulo_receber (sequencial_conversao, data, usuario, origem_processo, codigo_cliente)
values (5171, trunc(sysdate(), 'MM'), 'DEMO', 'V', 4101) on conflict do nothing;
insert into trelm_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_origem,
                                              sequencial_titulo_destino, tipo_baixa)
values (5171, 5171, 5173, null, 524), (5172, 5171, null, 5174, 524) on conflict do nothing;
insert into trelm_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa, data,
                                          valor_bruto, valor_liquido, acrescimo1, usuario, sequencial_conversao)
values (5171, 5173, 524, trunc(sysdate(), 'MM'), 600.00, 600.00, 0, 'DEMO', 5171) on conflict do nothing;
