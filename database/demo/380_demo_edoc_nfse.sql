-- A service note of the demo company's city (Campo Grande), typed by hand and ready to be sent:
-- "Fiscal/Nota Fiscal de Saída Manual", the note 3801 of series 5, then its e-document button
-- opens the NFS-e tab of the e-document manager window with it in typing (D).

insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa,
                                        permissao_empresa, utiliza_serie_especifica, serie, especie,
                                        nfe_produtor_rural, controle_patrimonial, nfe_transmitida_fora_sistema,
                                        gera_doc_sem_validade_fiscal, nota_servico_eletronica)
values (380, 'PRESTACAO DE SERVICO DE ABATE', 'P', 1, 1, 0, 0, '5', 'NFSe', 0, 0, 0, 0, 1)
on conflict do nothing;

insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero, numero_documento, situacao,
                                   emitente, forma_emissao, tipo_documento, origem, data_emissao, data_saida_entrada,
                                   data_criacao, usuario_criacao, id_entidade_dest, nome_dest, cnpj_cpf_dest,
                                   endereco_dest, numero_dest, municipio_dest, uf_dest, valor_total)
values (3801, 1, 'NFSE', '5', 3801, 3801, 'D', 0, 1, 1, 'M', trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        5, 'PECUARIA PANTANAL S/A', '44555666000181', 'ESTRADA PARQUE', 'KM 12', 'CORUMBA', 'MS', 4800.00);

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao,
                                  data_saida, codigo_indice, sequencial_categoria_pedido, situacao, nota_manual,
                                  total_produtos, valor_total, tipo_frete, finalidade_emissao, observacoes_corpo,
                                  codigo_atividade_servico, id_nota_fiscal)
values (3801, 1, 'M', 3801, 'NFSe', 5, trunc(sysdate()), trunc(sysdate()), 1, 380, null, 0, 4800.00, 4800.00, 'C', '1',
        'ABATE E DESOSSA DE 60 BOVINOS DO CLIENTE', '0107', 3801);

insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao, quantidade,
                                         valor_unitario, valor_total)
values (3801, 3801, 'ABATE DE BOVINOS POR CABECA', 60, 80.00, 4800.00);
