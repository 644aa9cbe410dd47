-- A delivery of thirty cuts to one customer: an authorised NF-e of its own loading whose order
-- leaves two pallet lots with the customer, for the delivery receipts (three receipts of 13, 13
-- and 4 lines) and the pallet receipt (eight copies).

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, situacao, origem,
                                  codigo_cliente, data_emissao, data_saida, valor_total, sequencial_romaneio,
                                  sequencial_pedido, placa_veiculo, id_nota_fiscal)
values (38501, 1, 38501, '1', 'NFe', 'I', 'A', null, trunc(sysdate()), trunc(sysdate()), 1234.50, 38501, 38501,
        'QAB1C23', 38501);

insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, numero_documento, serie, especie, situacao, emitente,
                                   forma_emissao, usuario_criacao, data_criacao, data_emissao, sequencial_nota_saida,
                                   sequencial_pedido, nome_dest, cnpj_cpf_dest, endereco_dest, numero_dest,
                                   bairro_dest, municipio_dest, uf_dest, cep_dest, fone_dest, placa_veiculo,
                                   valor_total, nome_transp,
                                   chave_acesso)
values (38501, 1, 38501, '1', 'NFe', 'A', 0, 1, 1, trunc(sysdate()), trunc(sysdate()), 38501, 38501,
        'SUPERMERCADO BOA COMPRA LTDA', '22.333.444/0001-55', 'AV. AFONSO PENA', '2200', 'CENTRO', 'CAMPO GRANDE',
        'MS', '79002070', '(67) 3321-4455', 'QAB1C23', 1234.50, 'TRANSPORTES PANTANAL LTDA',
        '50261212345678000195550010000385011000385012');

-- Thirty cuts of 1 kg at 41.15 make 1234.50.
insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, unidade_medida,
                                 quantidade, quantidade_volumes, valor_unitario)
select 38500 + n, 38501, n, lpad(n::text, 4, '0'), 'CORTE BOVINO RESFRIADO ' || n, 'KG', 1, 1, 41.15
  from generate_series(1, 30) g(n);

insert into trelm_ven.controle_pallet (id_controle_pallet, sequencial_pedido, quantidade_pallet)
values (38501, 38501, 12), (38502, 38501, 4);
