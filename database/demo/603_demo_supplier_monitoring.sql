-- Supplier monitoring: company 1 asks the socio-environmental monitoring service about the
-- properties it buys from. The console's "SMGEO" API points at the local machine, where nothing
-- listens (nothing outside is ever called): with 127.0.0.1 among TRELM_HTTP_PLAIN_HOSTS a request
-- from the purchase-order editor's tab "Monitoramento" reports the refused connection. Properties 1 to 3 and their ranchers carry the
-- service's ids; property 6's rancher has none (the request then names the missing link).

insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio)
values (6030, 'SMGEO', 'http://127.0.0.1:18990/api/', 'compras@frigorifico.demo', 'demo-smgeo', 'frigorifico');

insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
values (6031, 6030, 'autenticacao', 'auth'),
       (6032, 6030, 'solicitacao', 'solicitacao'),
       (6033, 6030, 'solicitacao_consulta', 'solicitacao'),
       (6034, 6030, 'monitoramento', 'monitoramento');

update trelm_pec.parametro_ordem_compra_gado
   set utiliza_integracao_niceplanet = 1, niceplanet_id_api = 6030, niceplanet_codigo_unidade = '1207'
 where codigo_empresa = 1;

update trelm_pec.propriedade_rural
   set codigo_fazenda_integracao = 'FZ-' || id_propriedade_rural, id_integracao_vinculo = 'VC-' || id_propriedade_rural
 where id_propriedade_rural in (1, 2, 3, 6);

update trelm_pec.pecuarista set id_integracao = 'PC-' || id_pecuarista where id_pecuarista in (1, 2, 3);
