-- A road-freight trip of the demo company for the e-document window's "Viagem" and "MDFe" tabs:
-- three closed CT-e (two in typing, one authorised with a freight voucher already printed) and
-- three finished manifests of the trip, one in typing and two authorised, the authorised ones
-- carrying the authorised CT-e to Goiânia.
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, cpf_cnpj, uf, ativa)
values (34501, 34501, 'FRIGORIFICO DEMONSTRACAO LTDA', 'FRIGODEMO TRANSPORTES', 'J', '12345678000195', 'MS', 1);

insert into trelm_fis.cte_viagem (id_cte_viagem, id_emitente) values (34501, 34501);
insert into trelm_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem) values (34501, 34501), (34502, 34501);

insert into trelm_fis.cte (id_cte, codigo_empresa, id_categoria_cte, id_cte_viagem_pedido, situacao, fechado,
                           chave_acesso, numero_documento, serie, especie, modelo_documento_fiscal, versao_modal,
                           tipo_cte, tipo_servico, tipo_ambiente, forma_emissao, data_emissao, emitente_id_entidade,
                           emitente_cnpj, emitente_razao_social, destinatario_id_entidade, destinatario_razao_social,
                           valor_prestacao_servico_total, valor_prest_servico_total, valor_prestacao_serv_receber,
                           valor_total_carga, usuario_criacao, numero_protocolo, data_autorizacao)
values (34511, 1, 34401, 34501, 'D', 1, '50261212345678000195570010000345111000345116', 34511, '1', 'CTe', '57',
        '4.00', 0, 0, 2, 1, trunc(sysdate()), 34501, '12345678000195', 'FRIGORIFICO DEMONSTRACAO LTDA', 1,
        'JOAO BATISTA DE OLIVEIRA', 2100.00, 2100.00, 2100.00, 64000.00, 'DEMO', null, null),
       (34512, 1, 34401, 34502, 'D', 1, '50261212345678000195570010000345121000345121', 34512, '1', 'CTe', '57',
        '4.00', 0, 0, 2, 1, trunc(sysdate()), 34501, '12345678000195', 'FRIGORIFICO DEMONSTRACAO LTDA', 1,
        'JOAO BATISTA DE OLIVEIRA', 1850.00, 1850.00, 1850.00, 52000.00, 'DEMO', null, null),
       (34513, 1, 34401, 34502, 'A', 1, '50261212345678000195570010000345131000345137', 34513, '1', 'CTe', '57',
        '4.00', 0, 0, 2, 1, trunc(sysdate()) - 1, 34501, '12345678000195', 'FRIGORIFICO DEMONSTRACAO LTDA', 1,
        'JOAO BATISTA DE OLIVEIRA', 2600.00, 2600.00, 2600.00, 78000.00, 'DEMO', '150260000345131',
        trunc(sysdate()) - 1);

insert into trelm_fis.cte_carta_frete (sequencial_carta_frete, id_cte, valor_combinado, outros_descontos,
                                       percentual_tolerancia, quantidade_entregue, tipo_tolerancia, total_subcontratacao)
values (34501, 34513, 2600.00, 0, 0.5, 78000, 'P', 2600.00);
insert into trelm_fis.cte_carta_frete_emissao (id_cte_carta_frete_emissao, id_cte_carta_frete, data, usuario)
values (34501, 34501, trunc(sysdate()) - 1, 'DEMO');

insert into trelm_fis.mdfe (id_mdfe, codigo_empresa, id_cte_viagem, numero_mdfe, serie, modelo, chave_acesso,
                            chave_acesso_digito, situacao_mdfe, situacao_fechamento, forma_emissao, tipo_ambiente,
                            tipo_emitente, tipo_transportador, modalidade_transporte, data_emissao, processo_emissao,
                            processo_emissao_versao, uf_inicio, uf_fim, emitente_id_entidade, emitente_cnpj,
                            emitente_ie, emitente_razao_social, emitente_nome_fantasia, emitente_logradouro,
                            emitente_numero, emitente_bairro, emitente_municipio_codigo, emitente_municipio_nome,
                            emitente_cep, emitente_uf, emitente_uf_codigo_ibge, total_quantidade_cte,
                            total_quantidade_ct, total_quantidade_nfe, total_quantidade_nf,
                            total_valor_mercadoria_transp, total_unidade_medida_carga, total_peso_bruto_carga,
                            tipo_carga, produto_descricao, cep_carregamento, cep_descarregamento, rntrc,
                            veiculo1_codigo, veiculo1_placa, veiculo1_tara, veiculo1_capacidade_kg,
                            veiculo1_capacidade_m3, veiculo1_outro_proprietario, veiculo1_tipo_rodado,
                            veiculo1_tipo_carroceria, veiculo1_uf, veiculo2_codigo, veiculo2_placa, veiculo2_tara,
                            veiculo2_capacidade_kg, veiculo2_capacidade_m3, veiculo2_tipo_carroceria, veiculo2_uf,
                            numero_protocolo, data_autorizacao)
select 34500 + n, 1, 34501, 34500 + n, '1', '58',
       '5026121234567800019558001' || lpad((34500 + n)::text, 9, '0') || '1' || lpad((34500 + n)::text, 8, '0') || '1',
       1, case n when 1 then 'D' else 'A' end, 'F', 1, 2, 1, 'ETC', 1, trunc(sysdate()), 0, 'TRELM 1.0', 'MS', 'GO',
       34501, '12345678000195', '283456789', 'FRIGORIFICO DEMONSTRACAO LTDA', 'FRIGODEMO', 'RODOVIA BR-163', 'KM 480',
       'ZONA RURAL', 5002704, 'CAMPO GRANDE', '79.000-000', 'MS', 50, 1, 0, 0, 0,
       case n when 1 then 64000.00 else 78000.00 end, '01', case n when 1 then 16000 else 19500 end, 5,
       'BOVINOS PARA ABATE', '79.000-000', '74.000-000', '12345678', 'CAV34501', 'QAB1C23', 9800, 25000, 90, 0, '03',
       '02', 'MS', 'CAR34501', 'QAB4D56', 6200, 30000, 85, '02', 'MS',
       case when n > 1 then '9502600003450' || (19 + n) end, case when n > 1 then trunc(sysdate()) end
  from generate_series(1, 3) g(n);

insert into trelm_fis.mdfe_documento (id_mdfe_documento, id_mdfe, id_cte, modelo_tipo, municipio_descarregamento_id,
                                      valor_total_carga)
values (34501, 34501, 34511, 1, 2, 64000.00), (34502, 34502, 34513, 1, 2, 78000.00),
       (34503, 34503, 34513, 1, 2, 78000.00);
insert into trelm_fis.mdfe_local_carregamento (id_mdfe_local_carregamento, id_mdfe, municipio_codigo, municipio_nome)
values (34501, 34501, 5002704, 'CAMPO GRANDE'), (34502, 34502, 5002704, 'CAMPO GRANDE'),
       (34503, 34503, 5002704, 'CAMPO GRANDE');
insert into trelm_fis.mdfe_motorista (id_mdfe_motorista, id_mdfe, nome, cpf)
values (34501, 34501, 'MARCOS ANTONIO PEREIRA', '52998224725'), (34502, 34502, 'MARCOS ANTONIO PEREIRA', '52998224725'),
       (34503, 34503, 'MARCOS ANTONIO PEREIRA', '52998224725');
