-- Card checkout: the charge kind "CARTAO CREDITO CHECKOUT" of company 1 pays sales orders through
-- the console's card-checkout API, which points at the local machine (nothing outside is ever
-- called; with 127.0.0.1 among TRELM_HTTP_PLAIN_HOSTS an operation answers the refused
-- connection). Order 6041 holds a payment link waiting for its payment, pre-authorised for
-- 1,250.00.
insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token, validade_token)
values (6040, 'CHECKOUT CARTAO', 'http://127.0.0.1:18991/api/', 'loja-demo', 'demo-checkout', null, null);

insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
values (6041, 6040, 'Token', 'public/v2/token'),
       (6042, 6040, 'ExcluirLinkPagamento', 'public/v1/products'),
       (6043, 6040, 'ConsultarPagamentoIDLink', 'public/v1/products'),
       (6044, 6040, 'ConsultarPagamentoCheckoutOrderNumber', 'public/v2/orders'),
       (6045, 6040, 'CapturarTransacao', 'public/v2/orders'),
       (6046, 6040, 'CancelarTransacao', 'public/v2/orders');

insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, id_integracao_api, tipo_integracao_api)
values (6040, 'CARTAO CREDITO CHECKOUT', 6040, 1);

insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, id_especie_cobranca, valor, situacao,
                              id_link, url_link, order_number_link, cartao_situacao)
values (6041, 6041, 1, 6040, 1250.00, 'E', 'a1b2c3d4-demo', 'https://127.0.0.1:18991/link/demo', 'ON-6041', 'P');

insert into trelm_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao, data,
                                                  data_evento, vigencia_autorizacao, valor, status, link_preautorizacao)
values (6041, 6041, 'A', localtimestamp(0), localtimestamp(0),
        localtimestamp(0) + interval '15 days', 1250.00, 1, 'https://127.0.0.1:18991/link/demo');
