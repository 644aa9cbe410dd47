-- Trip monitoring on PathFind and Ravex: the console's APIs point at the local machine (nothing
-- outside is ever called); company 1 chooses its platform with layout_integracao ('P' PathFind,
-- 'X' Ravex). Romaneio 9611 carries orders with route ids and points (PathFind). Romaneio 9621
-- is invoiced: three orders (loaded 1 to 3) of customers whose type, city and products are not
-- registered on Ravex, authorised NF-e with items and a CT-e. Orders 9631 to 9633 wait for a
-- route plan; vehicle 9621 is the one route plans name.

update trelm_ven.parametros
   set id_api_carga_pathfind = 9610, id_api_ravex = 9620, id_empresa_ravex = '10', id_rariridoza_ravex = '20',
       frete_padrao = '1'
 where codigo_empresa = 1;

insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)
values (9610, 'PATHFIND ROTAS', 'http://127.0.0.1:18971/api', 'frigorifico', 'demo-pathfind'),
       (9620, 'RAVEX', 'http://127.0.0.1:18972/api', 'frigorifico', 'demo-ravex');

insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure,
                                          ponteiro_integracao)
values (9621, 9610, 'Authenticate', '/auth', null),
       (9622, 9610, 'confirmarCarregamento', '/carregamento', null),
       (9623, 9610, 'consultarliberacaoViagem', '/rotas/:idRoute/liberar', null),
       (9624, 9610, 'liberarViagem', '/rotas/:idRoute/liberar', null),
       (9625, 9610, 'consultaliberacaoViagem', '/rotas/:idRoute/liberacao', null),
       (9626, 9610, 'reverterliberacaoViagem', '/rotas/:idRoute/reverter', null),
       (9631, 9620, 'Authenticate', '/token', null),
       (9632, 9620, 'enviarGrupoReferencia', '/grupos', null),
       (9633, 9620, 'obterEstado', '/estados/:sigla/:pais', null),
       (9634, 9620, 'obterCidade', '/cidades/:estadoId/:nome', null),
       (9635, 9620, 'enviarPontoReferencia', '/pontos', null),
       (9636, 9620, 'enviarProdutos', '/produtos', null),
       (9637, 9620, 'enviarPedido', '/pedidos', null),
       (9638, 9620, 'enviarItensPedido', '/pedidos/:id_pedido/itens', null),
       (9639, 9620, 'enviarTipoVeiculo', '/tipos', null),
       (9640, 9620, 'localizarTransportadora', '/transportadoras/', null),
       (9641, 9620, 'enviarVeiculo', '/veiculos', null),
       (9642, 9620, 'localizarViagemFaturadaIdentificador', '/viagens/identificador/', null),
       (9643, 9620, 'enviarViagemFaturada', '/viagens', null),
       (9644, 9620, 'localizarEntrega', '/viagens/:id_viagem_monitoramento/entregas/:id_integracao_ravex_pedido', null),
       (9645, 9620, 'enviarEntregas', '/viagens/:id_viagem_monitoramento/entregas', null),
       (9646, 9620, 'enviarNotasFiscais', '/viagens/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas', null),
       (9647, 9620, 'enviarItensNotasFiscais',
        '/viagens/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas/:id_integracao_monitoramento_nota/itens', null),
       (9648, 9620, 'cancelarViagemFaturada', '/viagens/:id_viagem_monitoramento/cancelar', null),
       (9649, 9620, 'obterRotas', '/rotas?', timestamp '2026-03-01 06:00:00'),
       (9650, 9620, 'obterItensRota', '/rotas/:id_rota/itens', null),
       (9651, 9620, 'cancelarRota', '/roteiros/:roteiro_integracao_ravex/cancelar', null),
       (9652, 9620, 'cancelarPedido', '/roteiros/:roteiro_integracao_ravex/pedidos', null);

insert into trelm_fin.tipo_cliente (sequencial_tipo_cliente, descricao) values (9621, 'ACOUGUE'), (9622, 'SUPERMERCADO');
update trelm_fin.cliente set sequencial_tipo_cliente = 9621 where codigo_cliente = 9601;
update trelm_fin.cliente set sequencial_tipo_cliente = 9622 where codigo_cliente = 9602;

insert into trelm_fro.equipamento (codigo_equipamento, numero_placa, uf_placa, tipo_rodado, ativo_inativo)
values (9621, 'SBC1A23', 'MS', '02', 'A');

insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, codigo_motorista,
                                sequencial_transportadora, placa_veiculo, situacao, status_monitoramento, km_final)
values (9611, 1, 9601, 9601, 9601, 'QAB 2C34', 'A', null, null),
       (9621, 1, 9621, 9601, 9601, 'SBC 1A23', 'A', null, 980);

insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento,
                              rota_monitoramento_id, rota_monitoramento_poi)
values (96111, 1, 9601, 9611, 1, '7701', 'POI-CAMBUCI'), (96112, 1, 9602, 9611, 2, '7701', 'POI-PARI'),
       (96211, 1, 9601, 9621, 1, null, null), (96212, 1, 9602, 9621, 2, null, null), (96213, 1, 9601, 9621, 3, null, null),
       (96311, 1, 9601, null, null, null, null), (96312, 1, 9602, null, null, null, null),
       (96313, 1, 9601, null, null, null, null);

insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida_indea, peso_liquido, peso_bruto)
values (9621, 96210, 'PICANHA BOVINA RESFRIADA', 'KG', 1, 1.02), (9622, 96220, 'COSTELA BOVINA CAIXA 20 KG', 'CX', 20, 20.6);

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_pedido,
                                  sequencial_romaneio, uf, uf_dest, valor_total, peso_bruto, peso_liquido, quantidade_volumes)
select 96200 + o.n, 1, case o.n when 2 then 9602 else 9601 end, 96210 + o.n, 9621, 'MS', 'SP', 5000 + o.n * 1250.5,
       410.5 * o.n, 400 * o.n, 10 * o.n
  from generate_series(1, 3) o(n);

insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota_saida, numero_documento, serie, situacao, valor_total,
                                   peso_bruto, peso_liquido, quantidade_volumes)
select 96200 + o.n, 96200 + o.n, 46200 + o.n, '1', 'A', 5000 + o.n * 1250.5, 410.5 * o.n, 400 * o.n, 10 * o.n
  from generate_series(1, 3) o(n);

insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao, unidade_medida, valor_unitario,
                                 quantidade, quantidade_volumes)
select 962000 + o.n * 10 + i.n, 96200 + o.n, case i.n when 1 then '96210' else '96220' end,
       case i.n when 1 then 'PICANHA BOVINA RESFRIADA' else 'COSTELA BOVINA CAIXA 20 KG' end,
       case i.n when 1 then 'KG' else 'CX' end, case i.n when 1 then 62.9 else 540 end,
       case i.n when 1 then 150.5 * o.n else 5 * o.n end, 2 * o.n
  from generate_series(1, 3) o(n), generate_series(1, 2) i(n);

insert into trelm_fis.cte (id_cte, situacao, numero_documento, data_emissao, valor_total_carga, valor_prestacao_servico_total,
                           valor_prest_servico_total, valor_prestacao_serv_receber)
values (9621, 'A', 3201, timestamp '2026-03-04 08:15:00', 15002.5, 1480.9, 1480.9, 1480.9);
insert into trelm_fis.cte_viagem (id_cte_viagem) values (9621);
insert into trelm_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte, id_cte_viagem, sequencial_nota_saida)
values (96211, 9621, 9621, 96201);
