-- Demo of a settled cattle invoice's payables: invoice 8861 (automatic, its settlement closed,
-- situation "F") is paid by two payables. It opens closed for editing from the list
-- "Fiscal/Notas Fiscais de Entrada" ("Automática", "&Altera"): its payables are listed but not
-- changed, and both promissory notes print the selected one. The keys stay far above the
-- payables' sequence.

insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, numero_titulo_banco, sequencial_especie_titulo, codigo_especie,
                                    codigo_indice, data_emissao, data_vencimento, data_vencimento_original, valor,
                                    valor_documento, origem, situacao_aprovacao, sequencial_nota_entrada,
                                    usuario_criacao, data_criacao)
values (77001, 1, 1, 1003, 'NF8861-1', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 30, trunc(ora_sysdate()) + 1,
        trunc(ora_sysdate()) + 1, 13500, 13500, 'M', 'N', 46003, 'DEMO', ora_sysdate()),
       (77002, 1, 1, 1003, 'NF8861-2', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 30, trunc(ora_sysdate()) + 31,
        trunc(ora_sysdate()) + 31, 13500, 13500, 'M', 'N', 46003, 'DEMO', ora_sysdate());
