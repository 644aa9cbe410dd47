-- Two service notes of company 3, whose cancelled notes print without the "Cancelado" stamp (its
-- stamp flag is off): 3831, the lower number, cancelled and created last, and 3832 in typing.
-- "Documentos Eletrônicos/Gerenciador de Documentos (NFSe)" lists them on the NFS-e tab; a
-- preview of both is refused, since the conference report's first note, by number, is cancelled.

insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero, numero_documento, situacao,
                                   emitente, forma_emissao, tipo_documento, origem, data_emissao, data_saida_entrada,
                                   data_criacao, usuario_criacao, id_entidade_dest, nome_dest, cnpj_cpf_dest,
                                   endereco_dest, numero_dest, municipio_dest, uf_dest, valor_total)
values (3831, 3, 'NFSE', '3', 3831, 3831, 'C', 0, 1, 1, 'M', trunc(sysdate()) - 2, trunc(sysdate()) - 2,
        trunc(sysdate()), 'DEMO', 5, 'PECUARIA PANTANAL S/A', '44555666000181', 'ESTRADA PARQUE', 'KM 12', 'CORUMBA',
        'MS', 1500.00),
       (3832, 3, 'NFSE', '3', 3832, 3832, 'D', 0, 1, 1, 'M', trunc(sysdate()) - 2, trunc(sysdate()) - 2,
        trunc(sysdate()) - 1, 'DEMO', 5, 'PECUARIA PANTANAL S/A', '44555666000181', 'ESTRADA PARQUE', 'KM 12', 'CORUMBA',
        'MS', 2400.00);

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao,
                                  data_saida, codigo_indice, sequencial_categoria_pedido, situacao, nota_manual,
                                  total_produtos, valor_total, tipo_frete, finalidade_emissao, observacoes_corpo,
                                  codigo_atividade_servico, id_nota_fiscal)
values (3831, 3, 'M', 3831, 'NFSe', 3, trunc(sysdate()) - 2, trunc(sysdate()) - 2, 1, 380, 'C', 0, 1500.00, 1500.00,
        'C', '1', 'DESOSSA DE 20 CARCACAS DO CLIENTE', '0107', 3831),
       (3832, 3, 'M', 3832, 'NFSe', 3, trunc(sysdate()) - 2, trunc(sysdate()) - 2, 1, 380, null, 0, 2400.00, 2400.00,
        'C', '1', 'ABATE DE 30 BOVINOS DO CLIENTE', '0107', 3832);

insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao, quantidade,
                                         valor_unitario, valor_total)
values (3831, 3831, 'DESOSSA DE CARCACA', 20, 75.00, 1500.00),
       (3832, 3832, 'ABATE DE BOVINOS POR CABECA', 30, 80.00, 2400.00);
