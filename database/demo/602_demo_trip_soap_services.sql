-- The two SOAP trip services. Company 2 sends its romaneios to the trip-monitoring web service
-- (layout "R") at the local machine (nothing outside is ever called): romaneio 9681 is invoiced
-- and carried on by its transshipment romaneio 9682 (two deliveries: a delivery place and a
-- client without one), not sent yet. The risk-management service's SMP resource is on the
-- console for a company on layout "A".

-- The trip's origin is the IBGE code of company 2's town, found through the company's postal code.

update trelm_ven.parametros
   set utiliza_monitoramento_viagem = 1, layout_integracao = 'R',
       web_service_url = 'http://127.0.0.1:18972/sivirafull/Service.asmx', web_service_usuario = 'frigorifico-go',
       web_service_senha = 'demo-viagens', codigo_cancelamento = '12', temperatura_minima = 0, temperatura_maxima = 7,
       tipo_monitoramento = 'REFRIGERADO'
 where codigo_empresa = 2;

insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token)
values (9680, 'GERENCIAMENTO DE RISCO SMP', 'http://127.0.0.1:18973/', 'frigorifico', 'demo-smp', '123456');
insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
values (9680, 9680, 'SMP', 'ApisulLog.Integracao.SMP.svc');
update trelm_ven.parametros set id_api_apisul = 9680 where codigo_empresa = 2;

insert into trelm_fin.regiao_venda (sequencial_regiao_venda, nome) values (9680, 'CENTRO-OESTE')
  on conflict (sequencial_regiao_venda) do update set nome = excluded.nome;
insert into trelm_pec.pesagem (id_pesagem, peso_bruto) values (9680, 18250.5);

insert into trelm_ven.entidade (id_entidade, nome, cpf_cnpj, fone, tipo_entidade)
values (9680, 'ANTONIO MOTORISTA', '741.852.963-00', '62999887766', 'F');
insert into trelm_rh.funcionario (codigo_funcionario, id_entidade, nome) values (9680, 9680, 'ANTONIO MOTORISTA');
insert into trelm_ven.transportadora (sequencial_transportadora, cgc, razao_social)
values (9680, '98.765.432/0001-98', 'TRANSGOIAS LOGISTICA LTDA');

insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_motorista, sequencial_transportadora,
                                placa_veiculo, situacao, data_saida, sequencial_regiao_venda, id_pesagem,
                                possui_romaneio_transbordo, status_monitoramento)
values (9681, 2, 9680, 9680, 'GOI4A56', 'A', date '2026-12-17', 9680, 9680, 1, 'P'),
       (9682, 2, 9680, 9680, 'GOI7B89', 'A', date '2026-12-17', 9680, null, 0, null);
update trelm_ven.romaneio set sequencial_romaneio_mestre = 9681, transbordo_carga = 1 where sequencial_romaneio = 9682;

insert into trelm_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, endereco, numero, bairro, cidade, uf,
                               cep, latitude, longitude)
values (9681, 'ATACADAO DE CARNES GOIANO LTDA', 'ATACADAO GOIANO', '12.345.678/0001-81', 'AVENIDA ANHANGUERA', '5000',
        'SETOR OESTE', 'GOIANIA', 'GO', '74110-010', '-16.6800', '-49.2600'),
       (9682, 'ACOUGUE BOM CORTE LTDA', 'BOM CORTE', '23.456.789/0001-82', 'RUA 90', '120', 'SETOR SUL', 'GOIANIA',
        'GO', '74093-020', null, null);
insert into trelm_fin.local_entrega (sequencial_local_entrega, codigo_local, endereco, numero, bairro, cidade, uf,
                                     latitude, longitude)
values (9681, 9681, 'RODOVIA GO-060 KM 4 - CENTRO DE DISTRIBUICAO', 'S/N', 'ZONA INDUSTRIAL', 'GOIANIA', 'GO',
        '-16.6500', '-49.3500');
insert into trelm_fin.representante (codigo_representante, razao_social, fone, e_mail)
values (9680, 'PAULO REPRESENTANTE', '6233445566', 'paulo@frigorifico.example');

insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento,
                              sequencial_local_entrega, codigo_representante, data_entrega)
values (96811, 2, 9681, 9682, 1, 9681, 9680, date '2026-12-18'),
       (96812, 2, 9682, 9682, 2, null, 9680, date '2026-12-18');

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_pedido,
                                  sequencial_romaneio, situacao, valor_total, peso_bruto, peso_liquido, nota_saida,
                                  serie, data_saida)
values (96811, 2, 9681, 96811, 9682, 'I', 1234.56, 510.25, 500, 58101, '1', date '2026-12-17'),
       (96812, 2, 9682, 96812, 9682, 'I', 10.04, 20.04, 19.5, 58102, '1', date '2026-12-17');

insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida)
values (9681, 96810, 'CONTRAFILE BOVINO RESFRIADO', 'KG');
insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
                                          peso, valor_unitario)
values (96811, 96811, 9681, 20, 500, 2.46912), (96812, 96812, 9681, 1, 19.5, 0.51487);
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, modo_embarque,
                                   quantidade_peso_bruto)
values (96811, 96811, 9681, 'B', 510.25), (96812, 96812, 9681, 'B', 20.04);
