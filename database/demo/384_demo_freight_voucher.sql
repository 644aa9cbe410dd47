-- The demo trip's freight vouchers and fuel orders: the trip is carried by a subcontracted
-- carrier; its authorised CT-e 34513 has a voucher printed before (a reprint), and a second
-- authorised CT-e 38401 of the same trip has a voucher not printed yet, with a CIOT
-- registration. The trip has its tractor and trailer, a driver, a fleet manager and three
-- fuel orders (one cancelled and left out). The demo user may print valid second copies.

insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, cpf_cnpj, rg_inscricao,
                                endereco, numero, bairro, cidade, uf, fone, ativa)
values (38401, 38401, 'TRANSPORTES PANTANAL LTDA', 'PANTANAL', 'J', '33444555000166', '283999111',
        'AV. DUQUE DE CAXIAS', '1500', 'CENTRO', 'DOURADOS', 'MS', '(67) 3421-1000', 1),
       (38402, 38402, 'ANTONIO CARLOS PEREIRA', null, 'F', '12345678909', '1234567 SSP/MS',
        'RUA DAS ACACIAS', '45', 'VILA NOVA', 'DOURADOS', 'MS', '(67) 99811-2233', 1);

-- The trip's emitter address for the fuel orders.
update trelm_ven.entidade set endereco = 'RODOVIA BR-163', numero = 'KM 480', bairro = 'ZONA RURAL',
       cidade = 'CAMPO GRANDE', uf = 'MS', fone = '(67) 3300-4500', rg_inscricao = '283456789'
 where id_entidade = 34501;

insert into trelm_rh.funcionario (codigo_funcionario, id_entidade, nome, numero_cnh, validade_cnh, numero_pis)
values (38401, 38402, 'ANTONIO CARLOS PEREIRA', '04512378901', date '2028-05-31', '123.45678.90-1'),
       (38402, null, 'RENATO SOUZA (GERENTE DE FROTA)', null, null, null);

insert into trelm_mat.material (codigo_material, nome) values (38401, 'OLEO DIESEL S10');

insert into trelm_fro.equipamento (codigo_equipamento, numero_placa, uf_placa, cidade_placa, descricao_equipamento,
                                   codigo_material_combustivel)
values (38401, 'QAB1C23', 'MS', 'DOURADOS', 'CAVALO MECANICO 6X2 460CV', 38401),
       (38402, 'QAB4D56', 'MS', 'DOURADOS', 'CARRETA GRANELEIRA 3 EIXOS', null);

update trelm_fis.cte_viagem set codigo_veiculo1 = 38401, codigo_veiculo2 = 38402, codigo_gerente = 38402
 where id_cte_viagem = 34501;
insert into trelm_fis.cte_viagem_motorista (id_cte_viagem_motorista, id_cte_viagem, codigo_funcionario)
values (38401, 34501, 38401);

update trelm_fis.cte_viagem_pedido
   set valor_seguro_carta_frete = 45.00, valor_pedagio_carta_frete = 186.40, valor_inss_subcontratado = 52.00,
       valor_sest_senat_subcontratado = 3.90, valor_irrf_subcontratado = 0
 where id_cte_viagem_pedido in (34501, 34502);
update trelm_fis.cte_viagem_pedido set registro_ciot = '000123456789' where id_cte_viagem_pedido = 34501;

-- The CT-e's subcontracted carrier, advance, collection and delivery places, cargo and driver.
update trelm_fis.cte
   set subcontratado_id_entidade = 38401, subcontratado_adiantamento = 800.00, tomador_papel = 3,
       produto_predominante = 'BOVINOS PARA ABATE',
       expedidor_razao_social = 'FAZENDA SANTA LUZIA', expedidor_endereco = 'ROD. MS-156 KM 32, ITAPORA/MS',
       recebedor_razao_social = 'FRIGORIFICO DEMONSTRACAO LTDA', recebedor_endereco = 'RODOVIA BR-163 KM 480',
       destinatario_cidade = 'CAMPO GRANDE', destinatario_uf = 'MS', destinatario_cep = '79000000',
       emitente_endereco = 'RODOVIA BR-163', emitente_numero = 'KM 480', emitente_cep = '79000000',
       emitente_cidade = 'CAMPO GRANDE', emitente_uf = 'MS', emitente_inscricao_estadual = '283456789'
 where id_cte = 34513;

insert into trelm_fis.cte (id_cte, codigo_empresa, id_categoria_cte, id_cte_viagem_pedido, situacao, fechado,
                           chave_acesso, numero_documento, serie, especie, modelo_documento_fiscal, versao_modal,
                           tipo_cte, tipo_servico, tipo_ambiente, forma_emissao, data_emissao, emitente_id_entidade,
                           emitente_cnpj, emitente_razao_social, destinatario_id_entidade, destinatario_razao_social,
                           valor_prestacao_servico_total, valor_prest_servico_total, valor_prestacao_serv_receber,
                           valor_total_carga, usuario_criacao, numero_protocolo, data_autorizacao)
values (38401, 1, 34401, 34501, 'A', 1, '50261212345678000195570010000384011000384010', 38401, '1', 'CTe', '57',
        '4.00', 0, 0, 2, 1, trunc(sysdate()), 34501, '12345678000195', 'FRIGORIFICO DEMONSTRACAO LTDA', 1,
        'JOAO BATISTA DE OLIVEIRA', 3150.00, 3150.00, 3150.00, 91000.00, 'DEMO', '150260000384011', trunc(sysdate()));
update trelm_fis.cte c
   set (subcontratado_id_entidade, subcontratado_adiantamento, tomador_papel, produto_predominante,
        expedidor_razao_social, expedidor_endereco, recebedor_razao_social, recebedor_endereco, destinatario_cidade,
        destinatario_uf, destinatario_cep, emitente_endereco, emitente_numero, emitente_cep, emitente_cidade,
        emitente_uf, emitente_inscricao_estadual) =
       (select o.subcontratado_id_entidade, 1000.00, o.tomador_papel, o.produto_predominante,
               o.expedidor_razao_social, o.expedidor_endereco, o.recebedor_razao_social, o.recebedor_endereco,
               o.destinatario_cidade, o.destinatario_uf, o.destinatario_cep, o.emitente_endereco, o.emitente_numero,
               o.emitente_cep, o.emitente_cidade, o.emitente_uf, o.emitente_inscricao_estadual
          from trelm_fis.cte o where o.id_cte = 34513)
 where c.id_cte = 38401;

insert into trelm_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf, codigo_funcionario)
values (38401, 34513, 'ANTONIO CARLOS PEREIRA', '12345678909', 38401),
       (38402, 38401, 'ANTONIO CARLOS PEREIRA', '12345678909', 38401);
insert into trelm_fis.cte_carga (id_cte_carga, id_cte, codigo_unidade_medida, tipo_medida, quantidade)
values (38401, 34513, '01', 'PESO BRUTO', 19500), (38402, 38401, '01', 'PESO BRUTO', 22750);
insert into trelm_fis.cte_documento (id_cte_documento, id_cte, modelo, nfe_chave_acesso)
values (38401, 38401, 55, '50261212345678000195550010000384011000384017');

insert into trelm_fis.cte_carta_frete (sequencial_carta_frete, id_cte, valor_combinado, outros_descontos,
                                       percentual_tolerancia, quantidade_entregue, tipo_tolerancia, total_subcontratacao)
values (38401, 38401, 3150.00, 0, 0.5, 22750, 'P', 3150.00);

-- The demo user prints valid second copies when the draft box is cleared.
insert into trelm_fis.parametros_usuario_2via (usuario) values ('DEMO');

-- Move the emission-log sequence past the demo's recorded printing.
select setval('trelm_fis.sq_cte_carta_frete_emissao', 38400);

-- The fuel station and the trip's fuel orders.
insert into trelm_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, cgc, tipo_pessoa, cidade, uf)
values (38401, 'AUTO POSTO TREVO DO SUL LTDA', 'POSTO TREVO', '44555666000177', 'J', 'DOURADOS', 'MS');
insert into trelm_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, id_cte_viagem, codigo_pedido,
                                                completar_tanque, quantidade, codigo_fornecedor, observacao,
                                                data_cancelamento, usuario_cancelamento)
values (38401, 34501, '381', 1, null, 38401, 'Abastecer na saída da fazenda.', null, null),
       (38402, 34501, '382', 0, 350, 38401, 'Retorno vazio.', null, null),
       (38403, 34501, '383', 0, 200, 38401, null, null, null),
       (38404, 34501, '384', 0, 150, 38401, 'Cancelado: viagem encurtada.', trunc(sysdate()), 'DEMO');
