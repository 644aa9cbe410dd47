-- A federal tax paid through Itaú's tax page, whose bank reads the taxpayer type "2" as a CNPJ:
-- the company's own DARF, with the company as its taxpayer.
insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    codigo_favorecido, id_conta_corrente_entidade, numero_titulo, codigo_indice,
                                    data_emissao, data_vencimento, valor, valor_documento, observacao_pagfor,
                                    finalidade_doc, origem, usuario_criacao, data_criacao)
values (94750, 1, 1, 1005, 0, null, 'DARF-0426', 1, trunc(sysdate()), trunc(sysdate()) + 12, 2645.90, 2645.90,
        'DARF IRPJ LUCRO PRESUMIDO', null, 'M', 'FINANCEIRO', trunc(sysdate()))
on conflict do nothing;

insert into trelm_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,
    modalidade_pagamento, descricao_modalidade, codigo_banco_modalidade, finalidade_doc, tipo_contribuinte,
    id_contribuinte, nome_contribuinte, codigo_receita_tributo, numero_referencia_tributo, exercicio,
    pagamento_fgts, valor_receita_bruta_acumulada, valor_outras_entidades, codigo_indice)
values (94750, 94750, 2645.90, '16', 'DARF NORMAL', 341, '22', '2', '11222333000181', 'FRIGORIFICO DEMONSTRACAO LTDA',
        '2089', null, '31032026', 0, 0, 0, 1)
on conflict do nothing;
