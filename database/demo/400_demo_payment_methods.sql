-- Demo of the payment methods of payables: banks with electronic remittance and their barcode
-- kinds and field layouts, the value lists of the newer banks, INSS payment codes, suppliers with
-- bank data and PIX keys, and payables with payment-method rows of several banks.

-- Banks (kept when another part of the demo already registered them).
insert into trelm_fin.banco (codigo_banco, nome, home_page, remessa_pagamento_eletronico, leiaute_pagfor,
                             quantidade_linhas, largura, impressao_oitavos, quantidade_cheques,
                             linha_valor, coluna_valor, linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2,
                             linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano)
select v.codigo, v.nome, v.home_page, v.remessa, v.leiaute, 24, 80, 0, 1, 2, 60, 4, 12, 5, 2, 7, 8, 9, 30, 9, 62
  from (values (1, 'BANCO DO BRASIL S.A.', 'www.bb.com.br', 'S', 'CNAB 240'),
               (33, 'BANCO SANTANDER (BRASIL) S.A.', 'www.santander.com.br', 'S', 'CNAB 240'),
               (41, 'BANCO DO ESTADO DO RIO GRANDE DO SUL S.A.', 'www.banrisul.com.br', 'S', 'CNAB 240'),
               (237, 'BANCO BRADESCO S.A.', 'www.bradesco.com.br', 'S', 'CNAB 240'),
               (422, 'BANCO SAFRA S.A.', 'www.safra.com.br', 'S', 'CNAB 240'),
               (637, 'BANCO SOFISA S.A.', 'www.sofisa.com.br', 'S', 'CNAB 240'),
               (756, 'BANCO COOPERATIVO SICOOB S.A.', 'www.sicoob.com.br', 'S', 'CNAB 240'),
               (341, 'ITAU UNIBANCO S.A.', 'www.itau.com.br', 'S', 'CNAB 240'),
               (409, 'UNIBANCO S.A.', 'www.unibanco.com.br', 'S', 'CNAB 240'),
               (104, 'CAIXA ECONOMICA FEDERAL', 'www.caixa.gov.br', null, null)) as v(codigo, nome, home_page, remessa, leiaute)
 where not exists (select 1 from trelm_fin.banco b where b.codigo_banco = v.codigo);
update trelm_fin.banco set remessa_pagamento_eletronico = 'S', leiaute_pagfor = 'CNAB 240'
 where codigo_banco in (1, 33, 41, 237, 341, 409, 422, 637, 756) and leiaute_pagfor is null;

-- The company's agencies and accounts at those banks; Bradesco's is its default account.
insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome) values
  (94001, 237, '1234', '5', 'BRADESCO CAMPO GRANDE'),
  (94002, 341, '0350', null, 'ITAU CAMPO GRANDE'),
  (94003, 1, '2811', '3', 'BB CAMPO GRANDE');
insert into trelm_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco, codigo_empresa,
                                      numero_conta, digito, nome, ativa) values
  (94001, 94001, 237, 1, '45678', '9', 'BRADESCO MOVIMENTO', 'S'),
  (94002, 94001, 237, 1, '45680', '1', 'BRADESCO PAGAMENTOS', 'S'),
  (94003, 94002, 341, 1, '12345', '6', 'ITAU MOVIMENTO', 'S'),
  (94004, 94003, 1, 1, '99887', '0', 'BB MOVIMENTO', 'S');
update trelm_fin.banco set sequencial_conta_corrente = 94001 where codigo_banco = 237;

-- Barcode kinds and field layouts: Bradesco and Itaú cut their slips' barcodes and typed lines.
insert into trelm_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao) values
  (1, 237, 'BRADESCO - BOLETO PADRAO', 1),
  (2, 237, 'BRADESCO - CARTEIRA 09', 0),
  (3, 341, 'ITAU - BOLETO PADRAO', 1),
  (4, 1, 'BANCO DO BRASIL - CONVENIO 7 POSICOES', 1),
  (5, 33, 'SANTANDER - BOLETO PADRAO', 1);
insert into trelm_fin.config_boleto (codigo_banco, tipo, ordem, nome_campo, posicao, tamanho, descricao) values
  (237, 0, 1, 'CODIGO_BANCO', 1, 3, 'BANCO'),
  (237, 0, 2, 'MOEDA', 4, 1, 'MOEDA'),
  (237, 0, 3, 'DIGITO_CODIGO_BARRA', 5, 1, 'DIGITO VERIFICADOR'),
  (237, 0, 4, 'FATOR_VENCIMENTO', 6, 4, 'FATOR DE VENCIMENTO'),
  (237, 0, 5, 'VALOR_DOCUMENTO', 10, 10, 'VALOR DO DOCUMENTO'),
  (237, 0, 6, 'CARTEIRA', 24, 2, 'CARTEIRA'),
  (237, 0, 7, 'NOSSO_NUMERO', 26, 11, 'NOSSO NUMERO'),
  (237, 1, 8, 'CODIGO_BANCO', 1, 3, 'BANCO'),
  (237, 1, 9, 'MOEDA', 4, 1, 'MOEDA'),
  (237, 1, 10, 'DIGITO_CODIGO_BARRA', 33, 1, 'DIGITO VERIFICADOR'),
  (237, 1, 11, 'FATOR_VENCIMENTO', 34, 4, 'FATOR DE VENCIMENTO'),
  (237, 1, 12, 'VALOR_DOCUMENTO', 38, 10, 'VALOR DO DOCUMENTO'),
  (341, 0, 13, 'CODIGO_BANCO', 1, 3, 'BANCO'),
  (341, 0, 14, 'FATOR_VENCIMENTO', 6, 4, 'FATOR DE VENCIMENTO'),
  (341, 0, 15, 'VALOR_DOCUMENTO', 10, 10, 'VALOR DO DOCUMENTO'),
  (341, 0, 16, 'CARTEIRA', 20, 3, 'CARTEIRA'),
  (341, 0, 17, 'NOSSO_NUMERO', 23, 8, 'NOSSO NUMERO');

-- Value lists of the payment window for the four newer banks (Banrisul, Safra, Sofisa, Sicoob).
insert into trelm_fin.modalidade_pagamento_banco (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo)
select b.banco, m.codigo, m.descricao, m.tipo
  from (values (41), (637), (756)) as b(banco),
       (values ('01', 'Crédito em Conta Corrente', 'C'), ('03', 'DOC/TED', 'C'),
               ('11', 'Pagamento de Contas e Tributos com Código de Barras', 'T'),
               ('30', 'Liquidação de Títulos do Próprio Banco', 'B'), ('31', 'Pagamento de Títulos de Outros Bancos', 'B'),
               ('16', 'DARF Normal', 'T'), ('17', 'GPS', 'T'),
               ('45', 'Transferências via PIX', 'P')) as m(codigo, descricao, tipo);
insert into trelm_fin.modalidade_pagamento_banco (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo) values
  (637, '47', 'PIX QR-Code', 'P');
insert into trelm_fin.modalidade_pagamento_banco (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo) values
  (422, 'CC', 'Crédito em Conta Safra', 'C'), (422, 'DOC', 'DOC', 'C'), (422, 'TED', 'TED', 'C'),
  (422, 'CHQ', 'Cheque Administrativo', 'C'), (422, 'CAB', 'Cobrança Safra', 'B'), (422, 'COB', 'Cobrança Outros Bancos', 'B');
insert into trelm_fin.finalidade_doc_banco (codigo_banco, finalidade_doc, descricao_finalidade_doc)
select b.banco, f.codigo, f.descricao
  from (values (41), (422), (637), (756)) as b(banco),
       (values ('20', 'Pagamento a Fornecedores'), ('30', 'Pagamento de Salários'), ('98', 'Pagamentos Diversos')) as f(codigo, descricao);
insert into trelm_fin.comp_tipo_servico_banco (codigo_banco, comp_tipo_servico, descricao_comp_tipo_servico)
select b.banco, c.codigo, c.descricao
  from (values (41), (422), (637), (756)) as b(banco),
       (values ('01', 'Crédito em Conta'), ('05', 'Pagamento de Impostos')) as c(codigo, descricao);
insert into trelm_fin.finalidade_ted_banco (codigo_banco, finalidade_ted, descricao_finalidade_ted)
select b.banco, t.codigo, t.descricao
  from (values (41), (422), (637), (756)) as b(banco),
       (values ('00005', 'Pagamento a Fornecedores'), ('00010', 'Crédito em Conta')) as t(codigo, descricao);

insert into trelm_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao) values
  (1, 2100, 'Empresas em Geral CNPJ'),
  (2, 2208, 'Empresas em Geral CEI'),
  (3, 2631, 'Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ');

-- Suppliers' bank data: AGROPECUARIA RIO VERDE banks at Bradesco with a PIX key; PECUARIA PANTANAL
-- has no account of its own but an active account of its entity at Itaú.
update trelm_mat.fornecedor
   set codigo_banco = 237, codigo_agencia = '0456', digito_agencia = '7', conta_corrente_fornecedor = '112233',
       digito_conta_corrente = '4', tipo_conta = '1', tipo_chave = '03', chave_pix = '33444555000181'
 where codigo_fornecedor = 1004;
update trelm_mat.fornecedor set tipo_conta = '2', tipo_chave = '02', chave_pix = 'financeiro@pecuariapantanal.example.com'
 where codigo_fornecedor = 1005;
insert into trelm_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,
                                               digito_agencia, conta, digito_conta, ativa, nome, tipo_conta,
                                               tipo_pessoa_favorecido, cnpj_cpf_favorecido) values
  (94001, 5, 341, '0350', null, '98765', '1', 1, 'PECUARIA PANTANAL S/A', 1, 'J', '44555666000181'),
  (94002, 5, 1, '2811', '3', '55443', '2', 0, 'PECUARIA PANTANAL S/A - INATIVA', 1, 'J', '44555666000181'),
  (94003, 1, 104, '1010', '0', '778899', '5', 1, 'JOAO BATISTA DE OLIVEIRA', 1, 'F', '12345678143');
select setval('trelm_fin.sq_conta_corrente_entidade', 94100);

-- Payables of the branch paid electronically.
insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    codigo_favorecido, id_conta_corrente_entidade, numero_titulo, codigo_indice,
                                    data_emissao, data_vencimento, valor, valor_documento, observacao_pagfor,
                                    finalidade_doc, origem, usuario_criacao, data_criacao)
values (94001, 1, 1, 1004, 0, null, 'NF-5501', 1, trunc(sysdate()) - 3, trunc(sysdate()) + 10, 12500.00, 12500.00,
        null, null, 'M', 'FINANCEIRO', trunc(sysdate()) - 3),
       (94002, 1, 1, 1005, 0, null, 'NF-7702', 1, trunc(sysdate()) - 2, trunc(sysdate()) + 15, 8300.00, 8300.00,
        null, null, 'M', 'FINANCEIRO', trunc(sysdate()) - 2),
       -- a payable paid to a favored party of its own (the rancher JOAO BATISTA, his Caixa account)
       (94003, 1, 1, 1004, 1001, 94003, 'NF-5502', 1, trunc(sysdate()) - 1, trunc(sysdate()) + 20, 4200.00, 4200.00,
        null, null, 'M', 'FINANCEIRO', trunc(sysdate()) - 1),
       (94004, 1, 1, 1005, 0, null, 'GPS-0326', 1, trunc(sysdate()), trunc(sysdate()) + 5, 1830.45, 1830.45,
        'RECOLHIMENTO GPS', null, 'M', 'FINANCEIRO', trunc(sysdate())),
       (94005, 1, 1, 1004, 0, null, 'NF-5503', 1, trunc(sysdate()), trunc(sysdate()) + 7, 9100.00, 9100.00,
        'PAGAMENTO SANTANDER', null, 'M', 'FINANCEIRO', trunc(sysdate()));

insert into trelm_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,
    modalidade_pagamento, descricao_modalidade, codigo_banco_modalidade, razao_social_favorecido, tipo_pessoa_favorecido,
    cnpj_cpf_favorecido, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor,
    conta_corrente_fornecedor, digito_conta_fornecedor, finalidade_doc, tipo_conta, codigo_compensacao,
    tipo_chave, chave_pix, pix_qrcode, id_parametro_pagamento_inss, codigo_receita_tributo, exercicio,
    pagamento_fgts, valor_receita_bruta_acumulada, valor_outras_entidades, codigo_indice)
values
  -- Bradesco CNAB 240: a credit to the supplier's own account, and the rest by a PIX key
  (94001, 94001, 10000.00, '01', E'Crédito em Conta Corrente\t', 237, 'AGROPECUARIA RIO VERDE LTDA', 'J',
   '33444555000181', 237, '0456', '7', '112233', '4', '01', '1', null, null, null, null, null, null, null, 0, 0, 0, 1),
  (94002, 94001, 2500.00, '45', 'Pix Transferência', 237, 'AGROPECUARIA RIO VERDE LTDA', 'J', '33444555000181',
   null, null, null, null, null, '01', '01', null, '03', '33444555000181', null, null, null, null, 0, 0, 0, 1),
  -- Itaú: a slip of another bank; the favored account comes from the supplier's entity
  (94003, 94002, 8300.00, '31', 'PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS', 341, 'PECUARIA PANTANAL S/A', 'J',
   '44555666000181', null, null, null, null, null, '20', '2', null, null, null, null, null, null, null, 0, 0, 0, 1),
  -- Bradesco CNAB 240 for a payable with its own favored party
  (94004, 94003, 4200.00, '01', E'Crédito em Conta Corrente\t', 237, 'JOAO BATISTA DE OLIVEIRA', 'F', '12345678143',
   104, '1010', '0', '778899', '5', '01', '1', null, null, null, null, null, null, null, 0, 0, 0, 1),
  -- Banco do Brasil: GPS without barcode
  (94005, 94004, 1830.45, '17', 'Tributo - GPS (Guia da Previdência Social)', 1, null, null, null, null, null, null,
   null, null, '98', '1', null, null, null, null, 1, '2100', '032026', 0, 0, 0, 1),
  -- Santander: GARE ICMS, and Banrisul: a PIX transfer
  (94006, 94005, 6100.00, '22', 'Tributo - GARE SP ICMS', 33, null, null, null, null, null, null, null, null, '22',
   '1', null, null, null, null, null, '046-2', '032026', 0, 0, 0, 1),
  (94007, 94005, 3000.00, '45', 'Transferências via PIX', 41, 'AGROPECUARIA RIO VERDE LTDA', 'J', '33444555000181',
   null, null, null, null, null, '20', '1', '009', '03', '33444555000181', null, null, null, null, 0, 0, 0, 1);
select setval('trelm_fin.sq_titulo_pagar_modalidade', 94100);

-- The Bradesco credit was settled by the bank; the PIX transfer was rejected.
insert into trelm_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, id_titulo_pagar_modalidade,
                                                 sequencial_titulo_pagar, valor, retorno) values
  (94001, 94001, 94001, 10000.00, 'O'),
  (94002, 94002, 94001, 2500.00, 'R');
