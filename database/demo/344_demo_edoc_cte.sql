-- Freight bills of the demo company for the e-document window's "CTe" tab: one in typing (a
-- truck with a trailer, a driver, an NF-e and a paper note), one in processing and one
-- authorised with its endorsed insurance. The recipient is the demo rancher, whose billing
-- address receives the CT-e e-mails.
insert into trelm_fis.categoria_cte (id_categoria_cte, documento_manual, documento_emitido_fora_sistema)
values (34401, 0, 0);

insert into trelm_fis.cte (id_cte, codigo_empresa, id_categoria_cte, situacao, fechado, chave_acesso, numero_documento,
                           serie, especie, modelo_documento_fiscal, versao_modal, tipo_cte, tipo_servico, tipo_ambiente,
                           forma_emissao, data_emissao, fuso_horario, cct, cfop, cfop_descricao, tipo_impressao,
                           processo_emissao_cte, processo_emissao_cte_versao, emitente_uf_codigo_ibge, emitente_uf,
                           inicio_uf, fim_uf, modal, tomador_papel, emitente_cnpj, emitente_razao_social,
                           emitente_cidade, remetente_cnpj, remetente_razao_social, destinatario_id_entidade,
                           destinatario_cpf, destinatario_razao_social, valor_prestacao_servico_total,
                           valor_prestacao_serv_receber, valor_prest_servico_total, valor_total_carga,
                           produto_predominante, icms_simples_nacional, icms_cst, icms_base_calculo, icms_aliquota,
                           icms_valor, usuario_criacao, numero_protocolo, data_autorizacao)
values (34401, 1, 34401, 'D', 1, '50261212345678000195570010000344011000344010', 34401, '1', 'CTE', '57', '4.00',
        0, 0, 2, 1, trunc(sysdate()), '-04:00', '00034401', '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE', 1, 0,
        '1.0', 50, 'MS', 'MS', 'MS', '01', 3, '12345678000195', 'FRIGORIFICO DEMONSTRACAO LTDA',
        'CAMPO GRANDE - MS', '12345678000195', 'FRIGORIFICO DEMONSTRACAO LTDA', 1, '12345678143',
        'JOAO BATISTA DE OLIVEIRA', 2850.00, 2850.00, 2850.00, 86400.00, 'BOVINOS', 0, '00', 2850.00, 12.00,
        342.00, 'DEMO', null, null),
       (34402, 1, 34401, 'P', 1, '50261212345678000195570010000344021000344025', 34402, '1', 'CTE', '57', '4.00',
        0, 0, 2, 1, trunc(sysdate()), '-04:00', '00034402', '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE', 1, 0,
        '1.0', 50, 'MS', 'MS', 'MS', '01', 3, '12345678000195', 'FRIGORIFICO DEMONSTRACAO LTDA',
        'CAMPO GRANDE - MS', '12345678000195', 'FRIGORIFICO DEMONSTRACAO LTDA', 1, '12345678143',
        'JOAO BATISTA DE OLIVEIRA', 1920.00, 1920.00, 1920.00, 51200.00, 'BOVINOS', 0, '00', 1920.00, 12.00,
        230.40, 'DEMO', null, null),
       (34403, 1, 34401, 'A', 1, '50261212345678000195570010000344031000344030', 34403, '1', 'CTE', '57', '4.00',
        0, 0, 2, 1, trunc(sysdate()) - 2, '-04:00', '00034403', '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE', 1, 0,
        '1.0', 50, 'MS', 'MS', 'MS', '01', 3, '12345678000195', 'FRIGORIFICO DEMONSTRACAO LTDA',
        'CAMPO GRANDE - MS', '12345678000195', 'FRIGORIFICO DEMONSTRACAO LTDA', 1, '12345678143',
        'JOAO BATISTA DE OLIVEIRA', 3400.00, 3400.00, 3400.00, 98600.00, 'BOVINOS', 0, '00', 3400.00, 12.00,
        408.00, 'DEMO', '150260000344031', trunc(sysdate()) - 2);

insert into trelm_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, renavam, tara, capacidade_kg, tipo_propriedade_veiculo,
                                   tipo_rodado, tipo_carroceria, uf)
values (34401, 34401, 'QAB1C23', '00912345678', 9800, 25000, 'P', '03', '02', 'MS'),
       (34402, 34401, 'QAB4D56', '00912345679', 6200, 30000, 'P', '00', '02', 'MS'),
       (34403, 34402, 'QAB1C23', '00912345678', 9800, 25000, 'P', '03', '02', 'MS'),
       (34404, 34403, 'QAB4D56', '00912345679', 6200, 30000, 'P', '03', '02', 'MS');

insert into trelm_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf)
values (34401, 34401, 'MARCOS ANTONIO PEREIRA', '52998224725'),
       (34402, 34402, 'MARCOS ANTONIO PEREIRA', '52998224725'),
       (34403, 34403, 'CLAUDIO ROBERTO LIMA', '11144477735');

insert into trelm_fis.cte_documento (id_cte_documento, id_cte, modelo, nfe_chave_acesso, nfe_pin, serie, numero,
                                     data_emissao, valor_total, codigo_natureza_operacao)
values (34401, 34401, 55, '50261212345678000195550010000342031000342036', null, null, null, null, null, null),
       (34402, 34401, 4, null, null, '1', '4471', trunc(sysdate()) - 1, 32400.00, '5101'),
       (34403, 34402, 55, '50261212345678000195550010000342041000342041', null, null, null, null, null, null),
       (34404, 34403, 55, '50261212345678000195550010000342031000342036', null, null, null, null, null, null);

insert into trelm_fis.cte_seguro (id_cte_seguro, id_cte, nome_seguradora, numero_apolice, valor_carga,
                                  responsavel_seguro, situacao_averbacao, numero_averbacao)
values (34401, 34401, 'SEGURADORA DEMO', 'AP-2026-0091', 86400.00, 4, null, null),
       (34402, 34403, 'SEGURADORA DEMO', 'AP-2026-0091', 98600.00, 4, 'A', '0626000034403');

insert into trelm_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
select 34401, 1, 'FA', 'cte@fazendaboavista.example.com'
 where not exists (select 1 from trelm_ven.entidade_email where id_entidade = 1 and tipo_mail = 'FA');

-- The places and addresses the CT-e text carries, the value components and the cargo quantities:
-- the weight each CT-e's truck carries in kilograms (the first, 36 head of about 450 kg), the
-- goods' value staying in valor_total_carga.
update trelm_fis.cte
   set emitente_cidade_cod_ibge = 5002704, emitente_endereco = 'AVENIDA DO FRIGORIFICO', emitente_numero = '1000',
       emitente_bairro = 'DISTRITO INDUSTRIAL', emitente_cep = '79114000', emitente_fone = '6733330000',
       inicio_cidade_cod_ibge = 5002704, inicio_cidade = 'CAMPO GRANDE', fim_cidade_cod_ibge = 5003207,
       fim_cidade = 'CORUMBA', retira = 1, remetente_inscricao_estadual = '283456789',
       remetente_endereco = 'AVENIDA DO FRIGORIFICO', remetente_numero = '1000', remetente_bairro = 'DISTRITO INDUSTRIAL',
       remetente_cidade_cod_ibge = 5002704, remetente_cidade = 'CAMPO GRANDE', remetente_cep = '79114000',
       remetente_uf = 'MS', remetente_pais_codigo = 1058, remetente_pais = 'BRASIL',
       destinatario_inscri_estadual = 'ISENTO', dest_naocontribuinte_icms = 0,
       destinatario_endereco = 'ESTRADA DA FAZENDA', destinatario_numero = 'SN', destinatario_bairro = 'ZONA RURAL',
       destinatario_cidade_cod_ibge = 5003207, destinatario_cidade = 'CORUMBA', destinatario_cep = '79300000',
       destinatario_uf = 'MS', destinatario_pais_codigo = 1058, destinatario_pais = 'BRASIL',
       mrodo_rntrc = '04512345', regime_tributario = 3
 where id_cte in (34401, 34402, 34403);

insert into trelm_mat.material (codigo_material, nome)
select 34401, 'FRETE PESO' where not exists (select 1 from trelm_mat.material where codigo_material = 34401);
insert into trelm_mat.material (codigo_material, nome)
select 34402, 'PEDAGIO' where not exists (select 1 from trelm_mat.material where codigo_material = 34402);
insert into trelm_fis.cte_componente_transporte (id_cte_componente_transporte, codigo_material)
values (34401, 34401), (34402, 34402);
insert into trelm_fis.cte_servico_componente (id_cte_servico_componente, id_cte, id_cte_componente_transporte, valor)
values (34401, 34401, 34401, 2700.00), (34402, 34401, 34402, 150.00), (34403, 34402, 34401, 1920.00),
       (34404, 34403, 34401, 3400.00);
insert into trelm_fis.cte_carga (id_cte_carga, id_cte, codigo_unidade_medida, tipo_medida, quantidade)
values (34401, 34401, '01', null, 16200), (34402, 34401, '03', 'CABECA', 36), (34403, 34402, '01', null, 14400),
       (34404, 34403, '01', null, 19800);
