-- Invoiced notes of loadings ("Faturamento/Faturamento de Saída" lists the loadings and opens
-- "Notas Faturadas"): company 1 (FRIG) with a plain loading whose notes are generated, printed,
-- cancelled and denied, a dealer loading and a distributed one with distributed lots; a loading
-- of company 3 (OUTR) and one of company 4 (AGRI). The demo user may change and cancel notes.

update trelm_rh.funcionario set alterar_nota_saida = 1, cancelar_pedido = 1 where username = 'DEMO';
update trelm.config_trelm set forma_faturamento = 'P', faturamento_manual = 1, controla_formulario = 1;

-- The distributor of the manual-note demo also sells farm inputs.
update trelm_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 4;

insert into trelm_fin.representante (codigo_representante, razao_social, id_tipo_comissao)
values (5061, 'MARCHANTE DEMONSTRACAO', 3);

insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo)
values (5061, 'BOLETO BANCARIO (DEMO)', 'CO'), (5062, 'CARTEIRA (DEMO)', 'CA');

insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida, placa_veiculo, uf_placa, marchant, distribuir, frete)
values (5061, 1, current_date - 2, current_date - 2, 'HRT 4E21', 'MS', 0, null, 0),
       (5062, 1, current_date - 1, current_date - 1, 'HRT 4E22', 'MS', 1, null, 0),
       (5063, 1, current_date, current_date, 'HRT 4E23', 'MS', 0, 'C', 0),
       (5064, 3, current_date, current_date, 'NRX 1A10', 'MS', 0, null, 0),
       (5065, 4, current_date, current_date, 'NRX 1A11', 'MS', 0, null, 0);

insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, situacao,
                              id_especie_cobranca, codigo_representante, mercado)
values (50611, 61001, 1, 4101, 5061, 'F', 5061, null, 'I'),
       (50612, 61002, 1, 4102, 5061, 'F', 5062, null, 'I'),
       (50613, 61003, 1, 4101, 5061, 'F', 5061, null, 'I'),
       (50621, 62001, 1, 4102, 5062, 'F', 5062, 5061, 'I'),
       (50631, 63001, 1, 4101, 5063, 'F', 5061, null, 'I'),
       (50641, 64001, 3, 4102, 5064, 'F', 5062, null, 'I'),
       (50651, 65001, 4, 4101, 5065, 'F', 5062, null, 'I');

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao, data_saida,
                                  codigo_cliente, sequencial_categoria_pedido, situacao, total_produtos, valor_total, sequencial_romaneio,
                                  sequencial_pedido, quantidade_volumes, especie_volumes, peso_liquido, peso_bruto, observacoes_corpo)
values (50601, 1, 'F', 3101, 'NF', '1', current_date - 2, current_date - 2, 4101, 501, 'I', 12450.00, 12450.00, 5061, 50611, 42, 'CARNE BOVINA', 1830.5, 1902.0, null),
       (50602, 1, 'F', 3102, 'NF', '1', current_date - 2, current_date - 2, 4102, 501, 'C', 8300.00, 8300.00, 5061, 50612, 30, 'CARNE BOVINA', 1210.0, 1260.0, null),
       (50603, 1, 'F', 3103, 'NF', '1', current_date - 2, current_date - 2, 4102, 501, 'R', 5100.00, 5100.00, 5061, 50612, 18, 'CARNE BOVINA', 740.0, 772.0, null),
       (50604, 1, 'F', 3104, 'NF', '1', current_date - 2, current_date - 2, 4101, 501, 'G', 9720.40, 9720.40, 5061, 50613, 35, 'CARNE BOVINA', 1402.3, 1460.0, 'ENTREGAR NA DOCA 2'),
       (50605, 1, 'F', 3105, 'NF', '1', current_date - 1, current_date - 1, 4102, 501, 'G', 15800.00, 15800.00, 5062, 50621, 55, 'CARNE BOVINA', 2290.0, 2380.0, null),
       (50606, 1, 'F', 3106, 'NF', '1', current_date, current_date, 4101, 501, 'G', 7650.00, 7650.00, 5063, 50631, 27, 'CARNE BOVINA', 1120.0, 1165.0, null),
       (50607, 3, 'F', 801, 'NF', '1', current_date, current_date, 4102, 501, 'G', 3200.00, 3200.00, 5064, 50641, 10, 'CAIXA', 480.0, 500.0, null),
       (50608, 4, 'F', 45, 'NF', '1', current_date, current_date, 4101, 501, 'I', 2890.00, 2890.00, 5065, 50651, 12, 'SACO', 600.0, 612.0, null);

insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, quantidade, peso, valor_unitario)
values (50601, 50601, 42, 1830.5, 6.80), (50602, 50602, 30, 1210.0, 6.86), (50603, 50603, 18, 740.0, 6.89),
       (50604, 50604, 35, 1402.3, 6.93), (50605, 50605, 55, 2290.0, 6.90), (50606, 50606, 27, 1120.0, 6.83),
       (50607, 50607, 10, 480.0, 6.67), (50608, 50608, 12, 600.0, 4.82);

insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade)
values (50631, 50631, 27), (50621, 50621, 55);
insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, distribuido, id_item_saida_produto, peso, quantidade)
values (50631, 50631, 1, 50606, 1120.0, 27), (50621, 50621, 0, null, 2290.0, 55);

insert into trelm_ven.item_romaneio (sequencial_item_romaneio, sequencial_romaneio, sequencial_pedido, sequencial_nota_saida)
values (50601, 5061, 50611, 50601), (50602, 5061, 50612, 50602), (50603, 5061, 50612, 50603), (50604, 5061, 50613, 50604),
       (50605, 5062, 50621, 50605), (50606, 5063, 50631, 50606);
