-- Demo of the incoming invoice list (menu "Fiscal/Notas Fiscais de Entrada", company 1): service
-- invoices typed from suppliers (one abroad, "EX"), with carriers and payables (one paid), an
-- automatic invoice with species items, cancelled and denied invoices, an invoice of the
-- company's own numbering, an inactive category and an inactive carrier. Company 1 numbers its
-- invoices by its parameters; the settlement demo keeps both companies' NF-e in homologation.

insert into trelm_fis.pais (id_pais, codigo_pais, descricao) values (1, 55, 'BRASIL');
update trelm_fis.empresa set id_pais = 1;
update trelm_pec.parametros set sequencial_grupo_icms = 1 where sequencial_grupo_icms is null;

-- A supplier abroad, a freight company and an inactive one.
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, endereco, numero, cidade, uf, ativa)
values (401, 4001, 'GLOBAL CATTLE TRADING LLC', 'J', null, 'OCEAN DRIVE', '200', 'MIAMI', 'EX', 1),
       (402, 4002, 'TRANSPORTES BOIADEIRO LTDA', 'J', '33444555000190', 'RODOVIA BR 163', 'KM 5', 'CAMPO GRANDE', 'MS', 1),
       (403, 4003, 'TRANSPORTADORA DESATIVADA LTDA', 'J', '44555666000109', 'RUA DO PORTO', '12', 'CORUMBA', 'MS', 0),
       (404, 4004, 'MADEIREIRA SAO JORGE LTDA', 'J', '66777888000181', 'AVENIDA DAS TORRES', '880', 'CAMPO GRANDE', 'MS', 1);
insert into trelm_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, tipo_pessoa, endereco, numero, bairro,
                                  cidade, uf, inscricao_estadual, situacao)
values (4001, 401, 'GLOBAL CATTLE TRADING LLC', null, 'J', 'OCEAN DRIVE', '200', null, 'MIAMI', 'EX', 'ISENTO', 'A'),
       (4004, 404, 'MADEIREIRA SAO JORGE LTDA', '66777888000181', 'J', 'AVENIDA DAS TORRES', '880', 'TIRADENTES',
        'CAMPO GRANDE', 'MS', '283999111', 'A');
-- The purchase orders' carrier gets its entity, address and plate; two carriers more.
update trelm_ven.transportadora set endereco = 'RODOVIA BR 163 KM 5', inscricao_estadual = '283777000',
       placa_veiculo = 'HRT4B21', id_entidade = 402
 where sequencial_transportadora = 1;
insert into trelm_ven.transportadora (sequencial_transportadora, razao_social, cgc, endereco, cidade, uf, inscricao_estadual,
                                      placa_veiculo, id_entidade)
values (2, 'PROPRIO', null, null, 'CAMPO GRANDE', 'MS', null, null, null),
       (3, 'TRANSPORTADORA DESATIVADA LTDA', '44555666000109', 'RUA DO PORTO 12', 'CORUMBA', 'MS', '283888000',
        'NRX1C34', 403);

-- Service categories: freight and firewood purchases, and one no longer in use.
insert into trelm_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, contabilizar, visibilidade,
                                              forma_pgto_sefaz, desc_meio_pagamento_sefaz, nota_complemento, frete,
                                              atualiza_estoque_entrada, imprime_nota_devolucao)
values (10, 'SERVICOS E MATERIAIS', 1, 1, 'F', '15', 'BOLETO BANCARIO', 0, 1, 'N', 0),
       (11, 'CATEGORIA DESATIVADA', 0, 1, 'F', '15', 'BOLETO BANCARIO', 0, 0, 'N', 0);

insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                    origem, situacao, data_emissao, data_entrada, sequencial_categoria_entrada, codigo_indice,
                                    sequencial_transportadora, tipo_frete, especie_volumes, peso_bruto, peso_liquido,
                                    total_produtos, valor_total, acerto_pessoa_juridica, conferida, uf, senha)
values
  (42001, 1, 4004, '8801', '3', 'NFE', 'F', 'F', trunc(ora_sysdate()) - 20, trunc(ora_sysdate()) - 19, 10, 1, 1, 'C', 'METROS CUBICOS',
   16000, 15250.5, 12500, 12500, 1, 'S', 'MS', 420001),
  (42002, 1, 4004, '8815', '3', 'NFE', 'F', 'F', trunc(ora_sysdate()) - 12, trunc(ora_sysdate()) - 11, 10, 1, 3, 'F', 'METROS CUBICOS',
   9800, 9600, 7800.75, 7800.75, 1, 'S', 'MS', 420002),
  (42003, 1, 4001, '5501', '1', 'INV', 'F', 'F', trunc(ora_sysdate()) - 9, trunc(ora_sysdate()) - 5, 10, 1, null, 'F', null,
   null, null, 30000, 30000, 1, 'S', 'EX', 420003),
  (42004, 1, 1003, '8830', '3', 'NFE', 'F', 'F', trunc(ora_sysdate()) - 3, trunc(ora_sysdate()) - 2, 1, 1, 2, 'F', 'CABECAS',
   null, null, 45000, 45000, 1, 'S', 'GO', 420004),
  (42005, 1, 4004, '8790', '3', 'NFE', 'F', 'C', trunc(ora_sysdate()) - 40, trunc(ora_sysdate()) - 40, 10, 1, null, 'F', null,
   null, null, 1500, 1500, 1, 'S', 'MS', 420005),
  (42006, 1, 4004, '8791', '3', 'NFE', 'F', 'R', trunc(ora_sysdate()) - 38, trunc(ora_sysdate()) - 38, 10, 1, null, 'F', null,
   null, null, 2300, 2300, 1, 'S', 'MS', 420006),
  -- The company's own number in its series 9 (in production it would go to the NF-e file).
  (42007, 1, 4004, '1', '9', 'NFE', 'F', 'F', trunc(ora_sysdate()) - 1, trunc(ora_sysdate()) - 1, 10, 1, 1, 'C', 'METROS CUBICOS',
   5000, 4800, 3200, 3200, 0, 'S', 'MS', 420007);

insert into trelm_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, descricao, quantidade, peso,
                                           valor_unitario, valor_total_item, aliquota_icms)
values (42001, 42001, 'LENHA DE EUCALIPTO', 250, 15250.5, 50, 12500, 0),
       (42002, 42002, 'LENHA DE EUCALIPTO', 156, 9600, 50.0048, 7800.75, 0),
       (42003, 42007, 'LENHA DE EUCALIPTO', 64, 4800, 50, 3200, 0);
-- The automatic invoice: cattle bought, with its species items.
insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade)
values (42001, 42004, 1, 18);
insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto,
                                          codigo_tipo_tributacao, codigo_natureza_operacao, base_calculo, aliquota,
                                          imposto_creditado, origem)
values (42001, 42001, 1, 3, 1101, 12500, 0, 0, 'M'),
       (42002, 42002, 1, 3, 1101, 7800.75, 0, 0, 'M'),
       (42003, 42004, 1, 1, 1101, 45000, 12, 5400, 'M'),
       (42004, 42007, 1, 3, 1101, 3200, 0, 0, 'M');

-- Payables of the service invoices: 8801 in two open instalments, 8815 paid.
insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, numero_titulo_banco, sequencial_especie_titulo, codigo_indice,
                                    data_emissao, data_vencimento, data_vencimento_original, valor, valor_liquido,
                                    valor_documento, sequencial_nota_entrada, origem, situacao_aprovacao,
                                    data_baixa, valor_pago, usuario_criacao, data_criacao)
values (42001, 1, 1, 4004, '8801/01', '.', 2, 1, trunc(ora_sysdate()) - 20, trunc(ora_sysdate()) + 10, trunc(ora_sysdate()) + 10,
        6250, 6250, 6250, 42001, 'M', 'N', null, null, 'DEMO', ora_sysdate()),
       (42002, 1, 1, 4004, '8801/02', '.', 2, 1, trunc(ora_sysdate()) - 20, trunc(ora_sysdate()) + 40, trunc(ora_sysdate()) + 40,
        6250, 6250, 6250, 42001, 'M', 'N', null, null, 'DEMO', ora_sysdate()),
       (42003, 1, 1, 4004, '8815/01', '.', 2, 1, trunc(ora_sysdate()) - 12, trunc(ora_sysdate()) - 2, trunc(ora_sysdate()) - 2,
        7800.75, 7800.75, 7800.75, 42002, 'M', 'A', trunc(ora_sysdate()) - 2, 7800.75, 'DEMO', ora_sysdate());
insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, valor_liquido,
                                        codigo_indice, usuario, data_criacao)
values (42001, 42003, trunc(ora_sysdate()) - 2, 7800.75, 7800.75, 1, 'DEMO', ora_sysdate());
