-- Two companies: 1 numbers its invoices by its parameters, 2 has NF-e in production. Suppliers
-- (one abroad, one with an inactive entity), carriers (with, without and with an inactive
-- entity), entry categories (one inactive), and payables in every state.

insert into trelm_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$');
insert into trelm_fin.valor_indice (codigo_indice, data, valor) values
  (2, to_date('01/03/2026', 'DD/MM/YYYY'), 5.00), (2, to_date('01/04/2026', 'DD/MM/YYYY'), 5.50);
insert into trelm_fis.pais (id_pais, codigo_pais, descricao) values (1, 55, 'BRASIL');
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice, id_pais) values
  (1, 'FRIGORIFICO TESTE', 'GO', 1, 1), (2, 'FRIGORIFICO NFE', 'GO', 1, 1);
insert into trelm.config_trelm (calculo_faturamento, moeda_nacional, moeda_estrangeira1, plano_contas_unificado)
values ('METODO_F', 1, 2, 0);
insert into trelm_ven.parametros (codigo_empresa, especie_materia_prima, serie_materia_prima, especie_dev_materia_prima,
                                  serie_dev_materia_prima, serie, controla_numeracao_nota, utiliza_nfe,
                                  identificacao_ambiente_nfe, tipo_emissor)
values (1, 'NFE', '1', 'NFD', '2', '1', 1, 0, 2, 1),
       (2, 'NFE', '1', 'NFD', '2', '1', 1, 1, 1, 1);
insert into trelm_pec.parametros (codigo_empresa, serie, categoria_a_prazo, categoria_a_vista, observacao_corpo_nota,
                                  observacao_adicional, sequencial_grupo_icms, destaca_funrural_nota, descricao_funrural)
values (1, '1', 1, 2, 'OBS CORPO', 'OBS ADICIONAL', 1, 0, 'funrural'),
       (2, '1', 1, 2, 'OBS CORPO', 'OBS ADICIONAL', 1, 0, 'funrural');
insert into trelm_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, frete) values
  (1, 'COMPRA A PRAZO', 1, 0), (2, 'COMPRA A VISTA', 1, 0), (3, 'CATEGORIA INATIVA', 0, 0), (4, 'SERVICOS', 1, 1);
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf, ativa) values
  (10, 10, 'JOAO PECUARISTA', 'F', 'GO', 1), (11, 11, 'ENTIDADE INATIVA', 'J', 'GO', 0),
  (20, 20, 'EXPORT TRADING', 'J', 'EX', 1);
insert into trelm_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, tipo_pessoa, cgc, uf, inscricao_estadual,
                                  endereco, numero, cidade) values
  (10, 10, 'JOAO PECUARISTA DA SILVA', 'F', '12345678909', 'GO', '101234567', 'RUA DAS FLORES', '10', 'GOIANIA'),
  (11, 11, 'FORNECEDOR INATIVO', 'J', '11222333000181', 'GO', '109999999', 'RUA B', '2', 'ANAPOLIS'),
  (20, 20, 'EXPORT TRADING CORP', 'J', '99999999000199', 'EX', 'ISENTO', 'MAIN STREET', '1', 'MIAMI');
insert into trelm_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, uf, cidade, placa_veiculo) values
  (1, 'TRANSPORTES RAPIDO', 10, 'GO', 'RIO VERDE', 'ABC1D23'),
  (2, 'PROPRIO', null, 'GO', 'GOIANIA', null),
  (3, 'TRANSPORTADORA INATIVA', 11, 'MT', 'CUIABA', 'XYZ9A87');
insert into trelm_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'TIT', 'TITULO');

-- Payables: open, partly paid, written off, foreign currency, late with charges, with discounts.
insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                    sequencial_especie_titulo, codigo_indice, valor, abatimento, multa, mora_diaria,
                                    valor_juros, desconto, tipo_desconto, data_desconto, desconto_diario, taxa_boleto,
                                    data_emissao, data_vencimento, data_vencimento_original, data_baixa, valor_pago,
                                    situacao_aprovacao)
values
  (1001, 1, 10, '100/01', 1, 1, 1000, 0, 0, 0, 0, 0, 'V', null, 0, 0,
   to_date('01/02/2026','DD/MM/YYYY'), to_date('31/12/2099','DD/MM/YYYY'), to_date('31/12/2099','DD/MM/YYYY'), null, null, 'N'),
  (1002, 1, 10, '100/02', 1, 1, 1000, 0, 0, 0, 0, 0, 'V', null, 0, 0,
   to_date('01/02/2026','DD/MM/YYYY'), to_date('31/12/2099','DD/MM/YYYY'), to_date('31/12/2099','DD/MM/YYYY'), null, null, 'A'),
  (1003, 1, 10, '100/03', 1, 1, 500, 0, 0, 0, 0, 0, 'V', null, 0, 0,
   to_date('01/02/2026','DD/MM/YYYY'), to_date('01/02/2026','DD/MM/YYYY'), to_date('01/02/2026','DD/MM/YYYY'),
   to_date('05/03/2026','DD/MM/YYYY'), 500, 'A'),
  (1004, 1, 20, 'EX-7', 1, 2, 100, 0, 0, 0, 0, 0, 'V', null, 0, 0,
   to_date('01/02/2026','DD/MM/YYYY'), to_date('31/12/2099','DD/MM/YYYY'), to_date('31/12/2099','DD/MM/YYYY'), null, null, 'N'),
  (1005, 1, 10, '200/01', 1, 1, 1000, 0, 20, 1, 5, 0, 'V', null, 0, 2.5,
   to_date('01/02/2026','DD/MM/YYYY'), to_date('07/03/2026','DD/MM/YYYY'), to_date('07/03/2026','DD/MM/YYYY'), null, null, 'N'),
  (1006, 1, 10, '200/02', 1, 1, 1000, 0, 0, 0, 0, 10, 'P', to_date('10/03/2026','DD/MM/YYYY'), 0, 0,
   to_date('01/02/2026','DD/MM/YYYY'), to_date('20/03/2026','DD/MM/YYYY'), to_date('20/03/2026','DD/MM/YYYY'), null, null, 'N'),
  (1007, 1, 10, '200/03', 1, 1, 1000, 100, 0, 0, 0, 0, 'V', null, 2, 0,
   to_date('01/02/2026','DD/MM/YYYY'), to_date('20/03/2026','DD/MM/YYYY'), to_date('20/03/2026','DD/MM/YYYY'), null, null, 'N');
update trelm_fin.titulo_pagar set observacao_recibo = '  PAGO EM DINHEIRO ' where sequencial_titulo_pagar = 1003;
insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, valor_liquido, codigo_indice)
values (1, 1002, to_date('01/03/2026','DD/MM/YYYY'), 400, 410, 1),
       (2, 1004, to_date('02/03/2026','DD/MM/YYYY'), 30, 150, 1),
       (3, 1002, to_date('15/03/2026','DD/MM/YYYY'), 100, 100, 1);

-- Incoming invoices of company 1 for the list: three service invoices (one of a supplier abroad,
-- without carrier nor items), an automatic one, a cancelled and a denied one.
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                    origem, situacao, data_emissao, data_entrada, sequencial_categoria_entrada, codigo_indice,
                                    sequencial_transportadora, tipo_frete, especie_volumes, peso_liquido, valor_total,
                                    total_produtos, acerto_pessoa_juridica)
values
  (501, 1, 10, '123', '1', 'NFE', 'F', 'F', to_date('10/03/2026','DD/MM/YYYY'), to_date('10/03/2026','DD/MM/YYYY'), 4, 1,
   1, 'C', 'BOVINOS', 15250.5, 100000, 100000, 1),
  (502, 1, 10, '125', '1', 'NFE', 'F', 'F', to_date('12/03/2026','DD/MM/YYYY'), to_date('12/03/2026','DD/MM/YYYY'), 4, 1,
   3, 'F', 'CAIXAS', 15249.5, 50000.75, 50000.75, 0),
  (503, 1, 20, '124', '1', 'NFE', 'F', 'F', to_date('11/03/2026','DD/MM/YYYY'), to_date('11/03/2026','DD/MM/YYYY'), 4, 1,
   null, 'F', null, null, 50000, 50000, 1),
  (504, 1, 10, '126', '1', 'NFE', 'F', 'F', to_date('13/03/2026','DD/MM/YYYY'), to_date('13/03/2026','DD/MM/YYYY'), 1, 1,
   null, 'F', null, null, 80000, 80000, 0),
  (505, 1, 10, '110', '1', 'NFE', 'F', 'C', to_date('01/03/2026','DD/MM/YYYY'), to_date('01/03/2026','DD/MM/YYYY'), 4, 1,
   null, 'F', null, null, 1000, 1000, 0),
  (506, 1, 10, '111', '1', 'NFE', 'F', 'R', to_date('02/03/2026','DD/MM/YYYY'), to_date('02/03/2026','DD/MM/YYYY'), 4, 1,
   null, 'F', null, null, 2000, 2000, 0);
insert into trelm_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, descricao, quantidade)
values (1, 501, 'LENHA', 5), (2, 501, 'LENHA', 7), (3, 502, 'LENHA', 3);
insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada) values (1, 504);
insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto,
                                          codigo_tipo_tributacao, base_calculo, imposto_creditado)
values (1, 501, 1, 1, 100000, 12000), (2, 502, 1, 3, 50000.75, 0);
-- The payables of the service invoices: 501's are open, 502 has a paid one.
insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                    sequencial_especie_titulo, codigo_indice, valor, sequencial_nota_entrada,
                                    data_vencimento, data_vencimento_original, situacao_aprovacao, data_baixa, valor_pago)
values (2001, 1, 10, '123/01', 1, 1, 50000, 501, to_date('10/04/2026','DD/MM/YYYY'), to_date('10/04/2026','DD/MM/YYYY'), 'N', null, null),
       (2002, 1, 10, '123/02', 1, 1, 50000, 501, to_date('10/05/2026','DD/MM/YYYY'), to_date('10/05/2026','DD/MM/YYYY'), 'N', null, null),
       (2003, 1, 10, '125/01', 1, 1, 50000.75, 502, to_date('10/04/2026','DD/MM/YYYY'), to_date('10/04/2026','DD/MM/YYYY'), 'A',
        to_date('10/04/2026','DD/MM/YYYY'), 50000.75);
