-- Trip monitoring: company 1 sends its romaneios to Trafegus. The console's Trafegus API points
-- at the local machine (nothing outside is ever called). Romaneios 9601 to 9604 stand in
-- monitoring states 0 (not sent), 1 (trip inserted), 2 (trip set going) and 3 (cancelled), each
-- with vehicle, driver, helper, carrier, orders, invoices and a CT-e.

update trelm_ven.parametros
   set layout_integracao = 'T', utiliza_monitoramento_viagem = 1, id_api_carga_trafegus = 9600,
       codigo_pgr_padrao = '1050'
 where codigo_empresa = 1;

insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)
values (9600, 'TRAFEGUS MONITORAMENTO', 'http://127.0.0.1:18970/ws_rest/public/api', 'frigorifico', 'demo-trafegus');

insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
values (9601, 9600, 'Authenticate', '/login'),
       (9602, 9600, 'BuscarVeiculo', '/veiculo/'),
       (9603, 9600, 'EnviarVeiculo', '/veiculo'),
       (9604, 9600, 'BuscarMotorista', '/motorista/'),
       (9605, 9600, 'EnviarMotorista', '/motorista'),
       (9606, 9600, 'BuscarAjudante', '/ajudante/'),
       (9607, 9600, 'EnviarAjudante', '/ajudante'),
       (9608, 9600, 'BuscarTransportador', '/transportador/'),
       (9609, 9600, 'EnviarTransportador', '/transportador'),
       (9610, 9600, 'InserirViagem', '/viagem'),
       (9611, 9600, 'AtualizarViagem', '/viagem/:id_viagem/status'),
       (9612, 9600, 'cancelarViagem', '/viagem/:id_viagem/status'),
       (9613, 9600, 'enviarViagem', '/viagem');

insert into trelm_fin.cidade (id_cidade, codigo, codigo_cidade, codigo_municipio_ibge, descricao, uf)
values (9601, 3550308, 3550308, '3550308', 'SAO PAULO', 'SP');

insert into trelm_ven.entidade (id_entidade, nome, cpf_cnpj)
values (9601, 'JOSE CARLOS MOTORISTA', '321.654.987-00'),
       (9602, 'MARCOS AJUDANTE', '654.987.321-00'),
       (9603, 'RODOCARNES TRANSPORTES LTDA', '45.678.912/0001-34');

insert into trelm_rh.funcionario (codigo_funcionario, id_entidade, nome)
values (9601, 9601, 'JOSE CARLOS MOTORISTA'), (9602, 9602, 'MARCOS AJUDANTE');

insert into trelm_fro.equipamento (codigo_equipamento, numero_placa, uf_placa, tipo_rodado)
values (9601, 'QAB2C34', 'MS', '00'), (9602, 'RTE5F67', 'MS', '01');

insert into trelm_ven.transportadora (sequencial_transportadora, cgc, razao_social, id_entidade)
values (9601, '45.678.912/0001-34', 'RODOCARNES TRANSPORTES LTDA', 9603);

insert into trelm_fin.cliente (codigo_cliente, razao_social, nome_fantazia, endereco, numero, bairro, cidade, uf, cep,
                               latitude, longitude, cgc, codigo_cidade)
values (9601, 'CASA DE CARNES BOI GORDO LTDA', 'CASA DE CARNES BOI GORDO', 'AVENIDA DO ESTADO', '1500', 'CAMBUCI',
        'SAO PAULO', 'SP', '01516-000', '-23.5660000', '-46.6200000', '56.789.123/0001-45', 3550308),
       (9602, 'SUPERMERCADO PAULISTA LTDA', 'SUPERMERCADO PAULISTA', 'RUA DOS ATACADISTAS DA ZONA CEREALISTA DE SAO PAULO',
        '2200', 'PARI', 'SAO PAULO', 'SP', '03007-000', '-23.5300000', '-46.6150000', '67.891.234/0001-56', 3550308);

insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, codigo_motorista, codigo_entregador,
                                sequencial_transportadora, placa_veiculo, situacao, status_monitoramento,
                                id_viagem_trafegus, polyline_roteirizador)
values (9601, 1, 9601, 9601, 9602, 9601, 'QAB 2C34', 'A', null, null, 'nxmnCjf}wG_@cA'),
       (9602, 1, 9602, 9601, null, 9601, 'RTE 5F67', 'A', '1', 74110, 'nxmnCjf}wG_@cA'),
       (9603, 1, 9601, 9601, 9602, 9601, 'QAB 2C34', 'A', '2', 74111, 'nxmnCjf}wG_@cA'),
       (9604, 1, 9602, 9601, null, 9601, 'RTE 5F67', 'A', '3', 74112, 'nxmnCjf}wG_@cA');

insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento)
select 96000 + r.n * 10 + o.n, 1, case o.n when 1 then 9601 else 9602 end, 9600 + r.n, o.n
  from generate_series(1, 4) r(n), generate_series(1, 2) o(n);

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_pedido,
                                  sequencial_romaneio, uf, uf_dest, valor_total)
select 96000 + r.n * 10 + o.n, 1, case o.n when 1 then 9601 else 9602 end, 96000 + r.n * 10 + o.n, 9600 + r.n,
       'MS', 'SP', case o.n when 1 then 18450.3 else 9620.75 end
  from generate_series(1, 4) r(n), generate_series(1, 2) o(n);

insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota_saida, numero_documento, valor_total)
select 96000 + r.n * 10 + o.n, 96000 + r.n * 10 + o.n, 45000 + r.n * 10 + o.n,
       case o.n when 1 then 18450.3 else 9620.75 end
  from generate_series(1, 4) r(n), generate_series(1, 2) o(n);

insert into trelm_fis.cte (id_cte, situacao, numero_documento, valor_prestacao_servico_total, valor_prest_servico_total,
                           valor_prestacao_serv_receber)
select 9600 + r.n, 'A', 3100 + r.n, 1280.4, 1280.4, 1280.4 from generate_series(1, 4) r(n);
insert into trelm_fis.cte_viagem (id_cte_viagem) select 9600 + r.n from generate_series(1, 4) r(n);
insert into trelm_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte, id_cte_viagem, sequencial_nota_saida)
select 96000 + r.n * 10 + o.n, 9600 + r.n, 9600 + r.n, 96000 + r.n * 10 + o.n
  from generate_series(1, 4) r(n), generate_series(1, 2) o(n);
