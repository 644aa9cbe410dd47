-- A loading of the demo company for the e-document window's "Romaneio" tab: two notes still in
-- typing (the first used retained ICMS-ST units of an incoming note), one authorised note invoiced
-- from its order, and a re-delivery order closed onto this loading. Company 2 watches its EPEC
-- notes every 10 minutes.
insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao)
values (34201, 1, 'A');

insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,
                              situacao, reentrega)
values (34201, 34201, 1, 9601, 34201, 'A', 0),
       (34202, 34202, 1, 9602, 34201, 'A', 0),
       (34203, 34203, 1, 9601, 34201, 'A', 0),
       (34204, 34204, 1, 9602, 34201, 'A', 1);

insert into trelm_ven.controle_pedido_entregas (id_controle_pedido_entregas, sequencial_pedido,
                                                sequencial_romaneio_reentrega, situacao)
values (34204, 34204, 34201, 'F');

insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, emitente, especie, serie, numero,
                                   numero_documento, data_emissao, data_saida_entrada, data_criacao, usuario_criacao,
                                   valor_total, peso_bruto, origem, forma_emissao, tipo_documento, nome_dest,
                                   chave_acesso)
values (34201, 1, 'D', 0, 'NFE', '1', '34201', 34201, trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        18450.30, 1520.500, 'V', 1, 1, 'SUPERMERCADO PAULISTA LTDA', null),
       (34202, 1, 'D', 0, 'NFE', '1', '34202', 34202, trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        9620.75, 810.000, 'V', 1, 1, 'SUPERMERCADO PAULISTA LTDA', null),
       (34203, 1, 'A', 0, 'NFE', '1', '34203', 34203, trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        5210.00, 402.250, 'V', 1, 1, 'SUPERMERCADO PAULISTA LTDA', '50261212345678000195550010000342031000342036'),
       (34204, 1, 'A', 0, 'NFE', '1', '34204', 34204, trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        3105.40, 250.000, 'V', 1, 1, 'SUPERMERCADO PAULISTA LTDA', '50261212345678000195550010000342041000342041');

insert into trelm_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, codigo_cliente,
                                  sequencial_pedido, sequencial_romaneio, sequencial_pedido_faturado, valor_total)
values (34201, 34201, 1, 9601, 34201, 34201, null, 18450.30),
       (34202, 34202, 1, 9602, 34202, 34201, null, 9620.75),
       (34203, 34203, 1, 9601, 34203, 34201, 34203, 5210.00),
       (34204, 34204, 1, 9602, 34204, 34201, null, 3105.40);

-- Incoming note 34290 brought 120 units of material 34290 with ICMS-ST retained; the first typed
-- note used 40 of them and an earlier note 30.
insert into trelm_mat.item_entrada (id_item_entrada, sequencial_nota_entrada, codigo_material, quantidade)
values (34290, 34290, 34290, 120);
insert into trelm_ven.controle_icmsst_retido (id_controle_icmsst_retido, sequencial_nota_saida,
                                              sequencial_nota_entrada, codigo_material, unidades_utilizadas,
                                              unidades_disponiveis)
values (34201, 34201, 34290, 34290, 40, 50),
       (34202, 34100, 34290, 34290, 30, 90);

-- Billing dates: yesterday closed, today open.
insert into trelm_fis.controle_data_faturamento (codigo_empresa, data_faturamento, situacao)
values (1, trunc(sysdate()) - 1, 'F'), (1, trunc(sysdate()), 'A');

update trelm_nfe.parametros set ativa_controle_epec = 1, controle_epec_intervalo = 10 where codigo_empresa = 2;
