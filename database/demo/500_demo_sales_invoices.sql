-- Manual outgoing notes ("Fiscal/Nota Fiscal de Saída Manual"): company 3 issues NF-e in
-- production through its own issuer, company 4 issues no NF-e; order categories with a specific
-- series, a rural producer series, export, asset control and a document without fiscal validity;
-- notes of the last weeks in every situation, a stock transfer note, notes with items and
-- receivables.

insert into trelm_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, cnpj, inscricao_estadual, endereco, numero,
                               bairro, cep, cidade, uf, codigo_indice, tipo_pessoa, ramo_atividade, id_pais, incide_iss, dblink)
values (3, 'COMERCIAL DEMONSTRACAO LTDA', 'COMERCIAL DEMO', '33444555000181', '33444555000181', '283000111',
        'RUA 14 DE JULHO', '1200', 'CENTRO', '79002-000', 'CAMPO GRANDE', 'MS', 1, 'J', 'OUTR', 1, 1, null),
       (4, 'DISTRIBUIDORA DEMONSTRACAO LTDA', 'DISTRIBUIDORA DEMO', '44555666000181', '44555666000181', '104000222',
        'AVENIDA GOIAS', '800', 'SETOR CENTRAL', '74003-010', 'GOIANIA', 'GO', 1, 'J', 'OUTR', 1, 0, 'FILIAL');

insert into trelm_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor, controla_numeracao_nota,
                                  serie, especie, serie_materia_prima, especie_materia_prima, serie_dev_materia_prima,
                                  especie_dev_materia_prima, serie_nfse, especie_nfse, serie_nfe_sai_produtor_rural,
                                  codigo_baixa_cancelamento_nota, codigo_instrucao_cancelamento)
values (3, 1, 1, 1, 1, '1', 'NFe', '1', 'NFE', '1', 'NFE', '3', 'NFSe', '920', null, null),
       (4, 0, 2, 1, 1, '1', 'NF', '1', 'NF', '2', 'NF', '5', 'NFS', null, null, null);

insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa,
                                        permissao_empresa, utiliza_serie_especifica, serie_especifica, especie_especifica,
                                        serie, especie, nfe_produtor_rural, controle_patrimonial, nfe_transmitida_fora_sistema,
                                        gera_doc_sem_validade_fiscal, nota_servico_eletronica)
values (501, 'VENDA DE MERCADORIA', 'V', 1, 1, 0, 0, null, null, '1', 'NF', 0, 0, 0, 0, 0),
       (502, 'VENDA - SERIE PROPRIA DO BALCAO', 'V', 1, 1, 0, 1, '7', 'NFe', null, null, 0, 0, 0, 0, 0),
       (503, 'NF-E PRODUTOR RURAL', 'V', 1, 1, 0, 0, null, null, null, null, 1, 0, 0, 0, 0),
       (504, 'VENDA PARA EXPORTACAO', 'V', 1, 1, 1, 0, null, null, null, null, 0, 0, 0, 0, 0),
       (505, 'REMESSA DE BEM EM COMODATO', 'R', 1, 1, 0, 0, null, null, null, null, 0, 1, 0, 0, 0),
       (506, 'RECIBO DE PRESTACAO DE SERVICO', 'R', 1, 1, 0, null, null, null, '9', 'REC', 0, 0, 0, 1, 0),
       (507, 'SERVICO DE DESOSSA', 'P', 1, 1, 0, 0, null, null, null, null, 0, 0, 0, 0, 1)
on conflict do nothing;
insert into trelm_ven.categoria_pedido_empresa (sequencial_categoria_pedido, codigo_empresa) values (504, 1), (504, 3);
insert into trelm_ven.porto (sequencial_porto, descricao) values (1, 'PORTO DE SANTOS'), (2, 'PORTO DE PARANAGUA');
insert into trelm_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo, motivo)
values (1, 4103, trunc(sysdate()) - 20, 'B', 'TITULOS EM ATRASO');

insert into trelm_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) values (501, 4, 'DEPOSITO GOIANIA')
on conflict do nothing;

-- Notes of the last weeks: P open, D open with a divergence, G being issued, I issued by hand and
-- through the issuer, C cancelled, R denied, one transfer to company 4 and a service note.
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao, data_saida,
                                  codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao, nota_manual, total_produtos,
                                  valor_total, tipo_frete, finalidade_emissao, sequencial_transportadora, observacoes_corpo,
                                  observacoes_livros_fiscais, id_nota_fiscal)
values (5101, 1, 'M', 9001, 'NF', 1, trunc(sysdate()) - 2, trunc(sysdate()) - 2, 4101, 1, 501, null, 0, 1250.00, 1250.00, 'C', '1', null,
        'VENDA DE MIUDOS', null, null),
       (5102, 1, 'M', 9002, 'NF', 1, trunc(sysdate()) - 3, trunc(sysdate()) - 3, 4102, 1, 501, null, 0, 3480.00, 3480.00, 'C', '1', null,
        null, null, null),
       (5103, 1, 'M', 9003, 'NFe', 1, trunc(sysdate()) - 4, trunc(sysdate()) - 4, 4101, 1, 501, 'G', 0, 980.00, 980.00, 'C', '1', null,
        null, null, null),
       (5104, 1, 'M', 9004, 'NF', 1, trunc(sysdate()) - 5, trunc(sysdate()) - 5, 4103, 1, 501, 'I', 1, 460.00, 460.00, 'C', '1', null,
        'NOTA EMITIDA EM FORMULARIO', null, null),
       (5105, 1, 'M', 9005, 'NF', 1, trunc(sysdate()) - 6, trunc(sysdate()) - 6, 4102, 1, 505, 'C', 0, 15000.00, 15000.00, 'C', '1', null,
        null, 'CLIENTE DESISTIU', null),
       (5106, 1, 'M', 9006, 'NFe', 1, trunc(sysdate()) - 7, trunc(sysdate()) - 7, 4101, 1, 501, 'R', 0, 720.00, 720.00, 'C', '1', null,
        null, null, null),
       (5107, 1, 'M', 9007, 'NF', 1, trunc(sysdate()) - 8, trunc(sysdate()) - 8, null, 1, 505, null, 0, 8200.00, 8200.00, 'C', '1', null,
        'TRANSFERENCIA PARA O DEPOSITO DE GOIANIA', null, null),
       (5108, 1, 'M', 9008, 'NFSe', 5, trunc(sysdate()) - 9, trunc(sysdate()) - 9, 4102, 1, 507, null, 0, 2100.00, 2100.00, 'C', '1', null,
        'DESOSSA DE 40 CARCACAS', null, null),
       (5109, 1, 'M', 9009, 'REC', 9, trunc(sysdate()) - 10, trunc(sysdate()) - 10, 4103, 1, 506, null, 0, 350.00, 350.00, 'C', '1', null,
        null, null, null),
       (5111, 3, 'M', 1, 'NFe', 1, trunc(sysdate()) - 1, trunc(sysdate()) - 1, 4101, 1, 501, 'I', 0, 5400.00, 5400.00, 'C', '1', null,
        null, null, null),
       (5112, 3, 'M', 2, 'NFe', 1, trunc(sysdate()), trunc(sysdate()), 4102, 1, 501, null, 0, 1990.00, 1990.00, 'C', '1', null,
        null, null, null),
       (5121, 4, 'M', 301, 'NF', 1, trunc(sysdate()) - 1, trunc(sysdate()) - 1, 4103, 1, 501, null, 0, 640.00, 640.00, 'C', '1', null,
        null, null, null),
       (5122, 4, 'M', 302, 'NF', 1, trunc(sysdate()) - 3, trunc(sysdate()) - 3, 4101, 1, 501, 'I', 1, 2300.00, 2300.00, 'C', '1', null,
        null, null, null);
insert into trelm_mat.nota_saida_divergencia (id_nota_saida_divergencia, sequencial_nota_saida, descricao, valor_a, valor_b)
values (1, 5102, 'VALOR TOTAL DIFERENTE DA SOMA DOS ITENS', '3480,00', '3408,00');
insert into trelm_mat.transferencia (id_transferencia, sequencial_nota_saida, codigo_almoxarifado_destino, data_transferencia)
values (501, 5107, 501, trunc(sysdate()) - 8);

-- The issued NF-e of company 3 with its electronic document.
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, situacao, emitente, forma_emissao, usuario_criacao,
                                   data_criacao, data_emissao)
values (5111, 3, 'NFe', 'A', 0, 1, 1, trunc(sysdate()) - 1, trunc(sysdate()) - 1),
       (5103, 1, 'NFe', 'D', 0, 1, 1, trunc(sysdate()) - 4, trunc(sysdate()) - 4);
update trelm_mat.nota_saida set id_nota_fiscal = sequencial_nota_saida where sequencial_nota_saida in (5103, 5111);

-- Items: an open sale, and the assets lent on the cancelled note (back in place).
insert into trelm_fis.bem (id_bem, codigo_bem, descricao, codigo_objeto_custo, id_local_bem, responsavel, situacao, observacao_local)
values (501, 'BAL-01', 'BALANCA RODOVIARIA', 10, 1, 'MANUTENCAO', 'EM USO', 'PATIO'),
       (502, 'CAM-02', 'CAMARA FRIA MODULAR', 11, 2, 'EXPEDICAO', 'EM USO', 'DOCA 2');
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao, quantidade, valor_unitario,
                                         valor_total, id_bem, objeto_custo_bem_anterior, id_local_bem_anterior,
                                         responsavel_bem_anterior, situacao_anterior, observacao_local_bem_anterior)
values (5101, 5101, 'MIUDOS BOVINOS CONGELADOS', 250, 5.00, 1250.00, null, null, null, null, null, null),
       (5102, 5105, 'BALANCA RODOVIARIA', 1, 9000.00, 9000.00, 501, 10, 1, 'MANUTENCAO', 'EM USO', 'PATIO'),
       (5103, 5105, 'CAMARA FRIA MODULAR', 1, 6000.00, 6000.00, 502, 11, 2, 'EXPEDICAO', 'EM USO', 'DOCA 2');

-- Receivables of two notes (one with an automatic bank instruction).
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
                                      parcela, data_emissao, data_vencimento, data_vencimento_original, valor, codigo_indice,
                                      sequencial_nota_saida, nota_saida, situacao_aprovacao, origem, situacao, usuario_criacao,
                                      data_criacao)
values (5101, 1, 1, 4101, '9001/1', 1, trunc(sysdate()) - 2, trunc(sysdate()) + 28, trunc(sysdate()) + 28, 625.00, 1, 5101, 9001,
        'A', 'M', 'A', 'DEMO', trunc(sysdate()) - 2),
       (5102, 1, 1, 4101, '9001/2', 2, trunc(sysdate()) - 2, trunc(sysdate()) + 58, trunc(sysdate()) + 58, 625.00, 1, 5101, 9001,
        'A', 'M', 'A', 'DEMO', trunc(sysdate()) - 2),
       (5103, 4, 4, 4103, '301/1', 1, trunc(sysdate()) - 1, trunc(sysdate()) + 29, trunc(sysdate()) + 29, 640.00, 1, 5121, 301,
        'A', 'M', 'A', 'DEMO', trunc(sysdate()) - 1);
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida)
values (5101, 5101, 5101), (5102, 5102, 5101), (5103, 5103, 5121);
insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, origem, data, usuario)
values (5101, 5103, 'A', trunc(sysdate()) - 1, 1);

-- The notes' customer as a registered, active entity: the receivable rules refuse a customer
-- without one as inactive, so the manual notes could not be reopened or closed. It is the same
-- entity the returns demo gives this customer (code 650), so that its order checks still find it.
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, cpf_cnpj, uf, ativa)
values (650, 650, 'CASA DE CARNES BOI GORDO LTDA', 'BOI GORDO', 'J', '33444555000166', 'MS', 1);
update trelm_fin.cliente set id_entidade = 650 where codigo_cliente = 4101 and id_entidade is null;
