-- A cash terminal of the demo company with a SAT device behind the e-document manager on this
-- machine (port 18980), and one receipt ready to be sent: a client with a CPF, two items, a card
-- payment and cash with change.

insert into trelm_pdv.parametros (codigo_empresa, sat_delimitador, cnpj_software_house, identificacao_ambiente_nfce)
values (1, '|', '99888777000166', 2);

insert into trelm_pdv.empresa (codigo_empresa, cgc, inscricao_estadual) values (1, '11.222.333/0001-81', '28.123.456-7');

insert into trelm_pdv.pdv (sequencial_pdv, codigo_empresa, sat_ip, sat_porta, sat_serie, sat_versao,
                           sat_id_modelo_documento, sat_sign_ac, nfce_impressora, forma_impressao)
values (1, 1, '127.0.0.1', '18980', '900001', '0.07', 59, 'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT', 'Caixa 1', 'P');

insert into trelm_pdv.cidade (id_cidade, descricao, uf) values (1, 'CAMPO GRANDE', 'MS');
insert into trelm_pdv.cep (cep, id_cidade) values ('79002000', 1);
insert into trelm_pdv.cliente (id_cliente, razao_social, endereco, numero, bairro, cep)
values (1, 'JOSÉ DA SILVA', 'RUA DOM AQUINO', '1500', 'CENTRO', '79002000');

insert into trelm_pdv.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_cest)
values (1, '0201.30.00', '17.084.00');
insert into trelm_pdv.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, id_classificacao_fiscal)
values (1, 1001, 'CONTRAFILÉ', 'KG', 1), (2, 1002, 'COSTELA', 'KG', 1);

insert into trelm_pdv.cupom (id_cupom, codigo_empresa, sequencial_pdv, numero_cupom, id_cliente, cpf, situacao,
                             data_emissao, valor_troco, valor_aproximado_tributos, valor_total_tributos)
values (1, 1, 1, 1, 1, '12345678909', 'P', localtimestamp(0), 5, 9.80, 9.80);

insert into trelm_pdv.cupom_item (id_cupom, sequencial_ins, sequencial_produto, codigo_natureza_operacao, quantidade,
                                  valor_unitario, valor_aproximado_tributos, icms_cst, origem, icms_aliquota,
                                  pis_cst, pis_base_calculo, pis_aliquota, cofins_cst, cofins_base_calculo,
                                  cofins_aliquota)
values (1, 1, 1, '5102', 1.25, 52.00, 6.50, '000', 0, 12, '01', 65.00, 1.65, '01', 65.00, 7.6),
       (1, 2, 2, '5102', 1.00, 25.00, 3.30, '000', 0, 12, '01', 25.00, 1.65, '01', 25.00, 7.6);

insert into trelm_pdv.forma_pagamento (id_forma_pagamento, descricao, codigo_forma_pgto_sefaz)
values (1, 'DINHEIRO', '01'), (2, 'CARTÃO DE CRÉDITO', '03');
insert into trelm_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, id_forma_pagamento, origem, valor)
values (1, 1, 2, 'T', 50.00), (2, 1, 1, 'M', 40.00);
insert into trelm_pdv.tef_operacao (id_tef_operacao, id_cupom_recebimento, tef_tipo) values (1, 1, 'CRT');
