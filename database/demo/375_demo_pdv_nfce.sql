-- The demo company's cash terminals as the e-document manager sees them: the manager on this
-- machine (port 18980), the contingency reasons and layout versions, terminal 1 on line in Normal
-- mode, terminal 2 on line in offline contingency since the morning, terminal 3 working off line,
-- and one change of emission type already logged.

update trelm_pdv.parametros
   set edoc_host = '127.0.0.1', edoc_porta = '18980', edoc_grupo = 'demo', edoc_usuario = 'admin',
       edoc_senha = 'demo-manager', edoc_delimitador = '|', edoc_serie_scan = '900',
       edoc_motivos_contingencia = 'Sefaz fora do ar;Falha de internet no estabelecimento;Manager parado',
       impressoras_edoc = 'Caixa 1;Caixa 2', versao_xml_nfce = '4.00', versao_xml = '4.00'
 where codigo_empresa = 1;

insert into trelm_pdv.parametros_venda (codigo_empresa, serie_nfe) values (1, '2');

update trelm_pdv.pdv
   set modo_integracao = 'ONLINE', tipo_emissao = 1, serie_nota = '1', contingencia_forma = 'AUTOMATICA'
 where sequencial_pdv = 1;

insert into trelm_pdv.pdv (sequencial_pdv, codigo_empresa, ativo, modo_integracao, tipo_emissao, contingencia_data,
                           contingencia_motivo, contingencia_forma, tipo_emissao_contingencia, serie_nota,
                           nfce_impressora, forma_impressao)
values (2, 1, 1, 'ONLINE', 9, date_trunc('day', localtimestamp(0)) + interval '7 hours',
        'Falha de internet no estabelecimento', 'MANUAL', 9, '2', 'Caixa 2', 'E'),
       (3, 1, 1, 'OFFLINE', 1, null, null, null, null, '3', 'Caixa 3', 'L');

insert into trelm_pdv.pdv_log_tipo_emissao (id_pdv_log_tipo_emissao, sequencial_pdv, data, motivo, tipo_emissao,
                                            usuario, id_usuario, contingencia_forma)
values (trelm_pdv.sq_pdv_log_tipo_emissao(), 2, date_trunc('day', localtimestamp(0)) + interval '7 hours',
        'Falha de internet no estabelecimento', 9, 'CAIXA2', 1, 'MANUAL');
