-- Demo of the payment method codes: a payable paid by a Citibank administrative cheque at the
-- Curitiba branch and one by an HSBC slip of HSBC itself.

insert into trelm_fin.banco (codigo_banco, nome, home_page, remessa_pagamento_eletronico, leiaute_pagfor,
                             quantidade_linhas, largura, impressao_oitavos, quantidade_cheques,
                             linha_valor, coluna_valor, linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2,
                             linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano)
select v.codigo, v.nome, v.home_page, 'S', 'CNAB 240', 24, 80, 0, 1, 2, 60, 4, 12, 5, 2, 7, 8, 9, 30, 9, 62
  from (values (745, 'BANCO CITIBANK S.A.', 'www.citibank.com.br'),
               (399, 'HSBC BANK S.A.', 'www.hsbc.com.br')) as v(codigo, nome, home_page)
 where not exists (select 1 from trelm_fin.banco b where b.codigo_banco = v.codigo);

insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    codigo_favorecido, id_conta_corrente_entidade, numero_titulo, codigo_indice,
                                    data_emissao, data_vencimento, valor, valor_documento, observacao_pagfor,
                                    finalidade_doc, origem, usuario_criacao, data_criacao)
values (94006, 1, 1, 1005, 0, null, 'NF-7710', 1, trunc(sysdate()), trunc(sysdate()) + 12, 5400.00, 5400.00,
        null, null, 'M', 'FINANCEIRO', trunc(sysdate()));

insert into trelm_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,
    modalidade_pagamento, descricao_modalidade, codigo_banco_modalidade, razao_social_favorecido, tipo_pessoa_favorecido,
    codigo_banco_fornecedor, finalidade_doc, tipo_conta, codigo_filial, pagamento_fgts,
    valor_receita_bruta_acumulada, valor_outras_entidades, codigo_indice)
values (94008, 94006, 3000.00, '073', 'Cheque administrativo', 745, 'PECUARIA PANTANAL S/A', 'J', null, null, '1',
        '010', 0, 0, 0, 1),
       (94009, 94006, 2400.00, '30', 'Liquidação de Títulos em Carteira de Cobrança no HSBC', 399, null, null, 399,
        '1', '1', null, 0, 0, 0, 1);
