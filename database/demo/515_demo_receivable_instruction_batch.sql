-- The bank-instruction batch ("Financeiro/Instruções"): three wallet titles of one client to move
-- to the Banco do Brasil collection species (bank account 556677 of company 1) or to protest
-- together, and two slips of orders on a closed loading, of a species sent to the bank, with no
-- remittance instruction yet ("Todos os Títulos de Pastas Fechadas"). Interest and fine follow
-- the species' rates as a percentage and an amount.
update trelm.config_trelm set calculo_mora = coalesce(calculo_mora, 'METODO_C'), calculo_multa = coalesce(calculo_multa, 'METODO_C');
update trelm_fin.instrucao_cobranca set gera_remessa = 1 where codigo_instrucao_cobranca in (5133, 5135, 5136);

insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_empenho,
                                      sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao,
                                      data_vencimento, data_vencimento_original, valor, valor_recebido, abatimento,
                                      codigo_indice, origem, manual, situacao, usuario_criacao, data_criacao, id_especie_cobranca)
values (5151, 1, 1, 4101, 42010001, 2, 'TIT', 'LT-5151', 1, trunc(sysdate()) - 10, trunc(sysdate()) + 20, trunc(sysdate()) + 20,
        1200.00, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 10, 4106),
       (5152, 1, 1, 4101, 42010001, 2, 'TIT', 'LT-5152', 1, trunc(sysdate()) - 10, trunc(sysdate()) + 35, trunc(sysdate()) + 35,
        950.50, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 10, 4106),
       (5153, 1, 1, 4101, 42010001, 2, 'TIT', 'LT-5153', 1, trunc(sysdate()) - 10, trunc(sysdate()) + 50, trunc(sysdate()) + 50,
        733.25, 0, 0, 1, 'D', 1, 'A', 'DEMO', trunc(sysdate()) - 10, 4106),
       (5154, 1, 1, 4101, 42010001, 1, 'DUP', 'PF-5154', 1, trunc(sysdate()) - 6, trunc(sysdate()) + 24, trunc(sysdate()) + 24,
        4380.00, 0, 0, 1, 'F', 0, 'A', 'DEMO', trunc(sysdate()) - 6, 4103),
       (5155, 1, 1, 4101, 42010001, 1, 'DUP', 'PF-5155', 1, trunc(sysdate()) - 6, trunc(sysdate()) + 31, trunc(sysdate()) + 31,
        2715.90, 0, 0, 1, 'F', 0, 'A', 'DEMO', trunc(sysdate()) - 6, 4103)
on conflict do nothing;

insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_baixa)
values (5151, 1, trunc(sysdate()) - 7, trunc(sysdate()) - 6) on conflict do nothing;
insert into trelm_ven.item_romaneio (sequencial_item_romaneio, sequencial_romaneio, sequencial_pedido)
values (5151, 5151, 5151), (5152, 5151, 5152) on conflict do nothing;
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_pedido, sequencial_titulo_receber)
values (5151, 5151, 5154), (5152, 5152, 5155) on conflict do nothing;
