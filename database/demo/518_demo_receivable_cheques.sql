-- Settling by pre-dated cheques ("CHEQUE PRE-DATADO", type 523, deposited in the demo's
-- current account): the cheque species the company's parameters name, the cheque reader switched
-- on (a keyboard reader at the counter station CAIXA-01; the demo station has no row, so its
-- barcode field opens through its button), two open titles of client 4101 to pay by cheque
-- (LQ-5181, LQ-5182), and a title settled this month by two cheques that the settled movements
-- list.
insert into trelm_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, receber, tipo, sequencial_conta_corrente,
                                  permite_alterar_conta, codigo_historico_bancario, permite_alterar_historico)
values (523, 'CHEQUE PRE-DATADO', 0, 1, 'C', 94001, 1, null, null)
on conflict do nothing;
insert into trelm_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao, remessa_bancaria)
values (5181, 'CHP', 'CHEQUE PRE-DATADO', 0) on conflict do nothing;
update trelm_fin.parametros set sequencial_especie_cheque = 5181 where codigo_empresa = 1 and sequencial_especie_cheque is null;
update trelm.config_trelm set utiliza_leitor_cheque = 1;
insert into trelm_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor)
values (1, 'CAIXA-01', 'L') on conflict do nothing;

insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_empenho,
                                      sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao,
                                      data_vencimento, data_vencimento_original, valor, valor_recebido, abatimento,
                                      codigo_indice, origem, manual, situacao, usuario_criacao, data_criacao, id_especie_cobranca)
values (5181, 1, 1, 4101, 42010001, 2, 'TIT', 'LQ-5181', 1, trunc(sysdate()) - 15, trunc(sysdate()) + 15, trunc(sysdate()) + 15,
        900.00, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 15, null),
       (5182, 1, 1, 4101, 42010001, 2, 'TIT', 'LQ-5182', 1, trunc(sysdate()) - 15, trunc(sysdate()) + 45, trunc(sysdate()) + 45,
        450.00, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 15, null),
       (5183, 1, 1, 4101, 42010001, 2, 'TIT', 'LQ-5183', 1, trunc(sysdate()) - 30, trunc(sysdate(), 'MM'), trunc(sysdate(), 'MM'),
        1000.00, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 30, null)
on conflict do nothing;

insert into trelm_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_empenho,
                                  codigo_banco, codigo_agencia, numero_conta, numero_cheque, tipo_pessoa, valor, data,
                                  vencimento_original, vencimento, numero_cobranca, sequencial_conta_corrente,
                                  sequencial_especie_titulo, codigo_barra)
values (5181, 1, 1, 4101, 42010001, 1, '1234', '456789', '000123', 'F', 600.00, trunc(sysdate(), 'MM'),
        trunc(sysdate(), 'MM') + 30, trunc(sysdate(), 'MM') + 30, 0, 94001, 5181, '001123456780001239999994567890'),
       (5182, 1, 1, 4101, 42010001, 1, '1234', '456789', '000124', 'F', 400.00, trunc(sysdate(), 'MM'),
        trunc(sysdate(), 'MM') + 60, trunc(sysdate(), 'MM') + 60, 0, 94001, 5181, '001123456780001249999994567890')
on conflict do nothing;
insert into trelm_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber, codigo_tipo_baixa,
                                                 data, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2)
values (5183, 5183, 523, trunc(sysdate(), 'MM'), 1000.00, 1000.00, 0, 0, 0, 0) on conflict do nothing;
insert into trelm_fin.link_recebimento_cheque (id_link_recebimento_cheque, id_recebimento_titulo_cheque, sequencial_cheque_pre)
values (5181, 5183, 5181), (5182, 5183, 5182) on conflict do nothing;
select setval('trelm_fin.sq_cheque_pre', greatest((select max(sequencial_cheque_pre) from trelm_fin.cheque_pre), 1)::bigint);
