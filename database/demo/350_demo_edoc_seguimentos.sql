-- The follow-ups of the demo loading 34201 of the e-document window: its carrier wants an e-mail
-- per loading (a template and two addresses), the customer of its authorised note 34203 wants
-- the expedition file in layout "P" (two billing addresses, three readings of the note), and the
-- demo CT-e's insurer endorses through the service.
insert into trelm.processo_notificacao (id_processo_notificacao, remetente_default)
values (35001, 'expedicao@frigorificodemo.example.com'),
       (7, 'faturamento@frigorificodemo.example.com')
on conflict do nothing;
insert into trelm.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
values (35001, 35001, 'Carregamento <sequencial_romaneio> - placa <placa_veiculo>',
        'Prezados da <razao_social_transportadora>,' || chr(13) || chr(10) ||
        'a <razao_social_empresa> informa as notas do carregamento:' || chr(13) || chr(10) || chr(13) || chr(10) ||
        '<lista_dados_notas>'),
       (35002, 7, 'Arquivo de expedição do pedido <numero_pedido>',
        'Segue em anexo o arquivo de expedição da nota fiscal.');

insert into trelm_ven.entidade (id_entidade, nome, cpf_cnpj, uf)
values (35001, 'CASA DE CARNES BOI GORDO LTDA', '56.789.123/0001-45', 'SP'),
       (35002, 'TRANSPORTES FRIOS DO CERRADO LTDA', '33.444.555/0001-66', 'MS');
insert into trelm_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
values (35001, 35001, 'FA', 'compras@boigordo.example.com'),
       (35002, 35001, 'FA', 'financeiro@boigordo.example.com'),
       (35003, 35002, 'FA', 'operacao@friosdocerrado.example.com'),
       (35004, 35002, 'FA', 'monitoramento@friosdocerrado.example.com');

insert into trelm_ven.transportadora (sequencial_transportadora, razao_social, cgc, cidade, uf,
                                      enviar_email_transportadora, id_auto_texto, id_entidade)
values (35001, 'TRANSPORTES FRIOS DO CERRADO LTDA', '33444555000166', 'CAMPO GRANDE', 'MS', 1, 35001, 35002);
update trelm_ven.romaneio set sequencial_transportadora = 35001, placa_veiculo = 'QAZ2E45'
 where sequencial_romaneio = 34201;

-- Layout "P": product code, the store's fixed text, net weight and the reading's date and time.
insert into trelm_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, descricao, ativo, expedicao, formato)
values (35001, 'EXPEDICAO BOI GORDO', 1, 1, 'P');
insert into trelm_ven.layout_exp_rec_campos (id_layout_exp_rec_campos, id_layout_arquivo_exp_rec, ordem, campo, formato)
values (35001, 35001, 1, 'CODIGO_PRODUTO', '999999'),
       (35002, 35001, 2, 'TEXTO_FIXO', 'LOJA;01'),
       (35003, 35001, 3, 'PESO_LIQUIDO', '99990,000'),
       (35004, 35001, 4, 'DATA_HORA_LEITURA', 'DD/MM/YYYY HH24:MI');
insert into trelm_fin.cliente (codigo_cliente, razao_social, cgc, id_entidade, enviar_arquivo_expedicao_email,
                               id_layout_arquivo_exp_rec)
values (35001, 'CASA DE CARNES BOI GORDO LTDA', '56.789.123/0001-45', 35001, 1, 35001);
update trelm_nfe.nota_fiscal set id_entidade_dest = 35001 where id_nota_fiscal = 34203;
update trelm_ven.parametros set id_auto_texto_exped_fat_email = 35002 where codigo_empresa = 1;
insert into trelm_ven.expedicao_leitura (id_expedicao_leitura, id_nota_fiscal, codigo_produto, descricao_produto,
                                         quantidade, peso_liquido, peso_bruto, lote, data_producao, data_hora_leitura)
values (35001, 34203, 1101, 'PICANHA BOVINA RESFRIADA', 12, 14.250, 14.900, 'L2026-340', trunc(sysdate()) - 2,
        trunc(sysdate()) + interval '7 hours 12 minutes'),
       (35002, 34203, 1102, 'CONTRA FILE BOVINO RESFRIADO', 20, 25.100, 26.000, 'L2026-340', trunc(sysdate()) - 2,
        trunc(sysdate()) + interval '7 hours 15 minutes'),
       (35003, 34203, 1205, 'COSTELA BOVINA CONGELADA', 8, 30.000, 31.200, 'L2026-338', trunc(sysdate()) - 4,
        trunc(sysdate()) + interval '7 hours 20 minutes');

-- The demo CT-e's insurer endorses through the service (its address: TRELM_AVERBACAO_URL).
insert into trelm_fis.seguradora (id_seguradora, utiliza_web_service, codigo_atm, usuario_web_service,
                                  senha_web_service, bo_enviar_averbacao_pendente, numero_dia_envio)
values (35001, 1, 'ATM-DEMO', 'frigorificodemo', 'averba-demo', 1, 30);
update trelm_fis.cte_seguro set id_seguradora = 35001 where id_cte_seguro in (34401, 34402);
