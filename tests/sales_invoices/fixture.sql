-- Two companies: 1 (slaughterhouse, no NF-e, numbers its notes by its parameters) and 2 (NF-e in
-- production through the own issuer); clients (active, inactive, blocked), carriers, order
-- categories for every numbering and check, an order, and manual notes in every situation.

insert into trelm_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$');
insert into trelm_fis.pais (id_pais, codigo_pais, descricao) values (1, 55, 'BRASIL');
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice, id_pais, ramo_atividade, incide_iss) values
  (1, 'FRIGORIFICO TESTE', 'GO', 1, 1, 'FRIG', 1), (2, 'COMERCIAL NFE', 'GO', 1, 1, 'OUTR', 0);
insert into trelm.config_trelm (calculo_faturamento, moeda_nacional) values (null, 1);
insert into trelm_ven.parametros (codigo_empresa, serie, especie, serie_nfse, especie_nfse, serie_nfe_sai_produtor_rural,
                                  controla_numeracao_nota, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor,
                                  codigo_baixa_cancelamento_nota, codigo_instrucao_cancelamento)
values (1, '1', 'NF', '5', 'NFS', null, 1, 0, 2, 1, 9, 98),
       (2, '2', 'NFe', '3', 'NFSe', '920', 1, 1, 1, 1, 9, 98);
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf, ativa) values
  (10, 10, 'CLIENTE ATIVO', 'J', 'GO', 1), (11, 11, 'CLIENTE INATIVO', 'J', 'GO', 0);
insert into trelm_fin.cliente (codigo_cliente, razao_social, id_entidade, estado, cgc) values
  (10, 'ACOUGUE BOM PRECO', 10, 'GO', '11222333000181'), (11, 'CLIENTE DESATIVADO', 11, 'GO', '22333444000190'),
  (12, 'CLIENTE BLOQUEADO', 10, 'SP', '33444555000101');
insert into trelm_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo) values
  (1, 12, date '2026-01-10', 'L'), (2, 12, date '2026-02-10', 'B'), (3, 10, date '2026-02-10', 'B'), (4, 10, date '2026-02-10', 'L');
insert into trelm_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) values
  (1, 'TRANSPORTES RAPIDO', 10), (3, 'TRANSPORTADORA INATIVA', 11);
insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa,
                                        permissao_empresa, utiliza_serie_especifica, serie_especifica, especie_especifica,
                                        serie, especie, controle_patrimonial, nfe_transmitida_fora_sistema,
                                        gera_doc_sem_validade_fiscal)
values (1, 'VENDA', 'V', 1, 1, 0, 0, null, null, '1', 'NF', 0, 0, 0),
       (2, 'VENDA SERIE PROPRIA', 'V', 1, 1, 0, 1, '7', 'NFE', null, null, 0, 0, 0),
       (3, 'SEM NOTA AVULSA', 'V', 1, 0, 0, 0, null, null, null, null, 0, 0, 0),
       (4, 'SO EMPRESA 2', 'R', 1, 1, 1, 0, null, null, null, null, 0, 0, 0),
       (5, 'INATIVA', 'V', 0, 1, 0, 0, null, null, null, null, 0, 0, 0),
       (6, 'RECIBO', 'R', 1, 1, 0, null, null, null, '9', 'REC', 0, 0, 1),
       (7, 'SAIDA DE BEM', 'R', 1, 1, 0, 0, null, null, null, null, 1, 0, 0),
       (8, 'FORA DO SISTEMA', 'R', 1, 1, 0, 0, null, null, null, null, 0, 1, 0);
insert into trelm_ven.categoria_pedido_empresa (sequencial_categoria_pedido, codigo_empresa) values (4, 2);
insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, sequencial_romaneio) values (500, 7001, 1, 77);

-- Notes of company 1 (January 2026): open, divergent, being issued, issued by hand and by the
-- issuer, cancelled, denied, and one in 'F'.
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao,
                                  data_saida, codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao,
                                  nota_manual, valor_total, total_produtos, id_nota_fiscal)
values (101, 1, 'M', 11, 'NF', 1, date '2026-01-05', date '2026-01-05', 10, 1, 1, null, 0, 100, 100, null),
       (102, 1, 'M', 12, 'NF', 1, date '2026-01-06', date '2026-01-06', 10, 1, 1, null, 0, 200, 200, null),
       (103, 1, 'M', 13, 'NFe', 1, date '2026-01-07', date '2026-01-07', 10, 1, 1, 'G', 0, 300, 300, 9103),
       (104, 1, 'M', 14, 'NF', 1, date '2026-01-08', date '2026-01-08', 10, 1, 1, 'I', 1, 400, 400, null),
       (105, 1, 'M', 15, 'NFe', 1, date '2026-01-09', date '2026-01-09', 10, 1, 1, 'I', 0, 500, 500, 9105),
       (106, 1, 'M', 16, 'NF', 1, date '2026-01-10', date '2026-01-10', 10, 1, 1, 'C', 0, 600, 600, null),
       (107, 1, 'M', 17, 'NF', 1, date '2026-01-11', date '2026-01-11', 10, 1, 1, 'R', 0, 700, 700, null),
       (108, 1, 'M', 18, 'NF', 1, date '2026-01-12', date '2026-01-12', 10, 1, 1, 'F', 0, 800, 800, null),
       (109, 1, 'D', 19, 'NF', 1, date '2026-01-12', date '2026-01-12', 10, 1, 1, null, 0, 900, 900, null);
insert into trelm_mat.nota_saida_divergencia (id_nota_saida_divergencia, sequencial_nota_saida, descricao) values (9001, 102, 'CFOP divergente');
