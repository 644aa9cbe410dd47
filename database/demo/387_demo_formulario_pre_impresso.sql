-- Invoices printed on pre-printed paper ("Documentos Eletrônicos/Gerenciador de Documentos
-- (Formulário)"): company 4 transmits no NF-e, so the manager shows its "Extras" panel. A loading
-- with two typed notes of a category whose layout is the 18 x 18 cm form "NF FORMULARIO DEMO", one
-- already printed (to cancel from "Integral" or "Formulário") and a typed note of a category
-- without a layout (the run stops there).

insert into trelm_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao, layout)
values (3871, 'NF FORMULARIO DEMO', '{"formato": 1, "nome": "NF FORMULARIO DEMO", "dados": "RBpp_ItemNota", "papel": {"largura": 180, "altura": 180, "margens": [5, 5, 5, 5], "formulario": "Custom"}, "bandas": {"cabecalho": {"altura": 48, "elementos": [{"tipo": "texto", "nome": "Titulo", "x": 0, "y": 0, "largura": 100, "altura": 6, "texto": "DISTRIBUIDORA DEMONSTRACAO LTDA"}, {"tipo": "campo", "nome": "MarcaSaida", "x": 120, "y": 0, "largura": 5, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "MARCA_SAIDA"}, {"tipo": "campo", "nome": "Numero", "x": 140, "y": 0, "largura": 30, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "NUMERO_DOCUMENTO", "alinhamento": "direita"}, {"tipo": "campo", "nome": "Natureza", "x": 0, "y": 8, "largura": 100, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "DESC_NATUREZA"}, {"tipo": "campo", "nome": "Emissao", "x": 120, "y": 8, "largura": 50, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "DATA_EMISSAO", "formato": "dd/mm/yyyy"}, {"tipo": "campo", "nome": "Destinatario", "x": 0, "y": 15, "largura": 110, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "NOME_DEST"}, {"tipo": "campo", "nome": "Documento", "x": 120, "y": 15, "largura": 50, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "CNPJ_CPF_DEST_DV"}, {"tipo": "campo", "nome": "Condicao", "x": 0, "y": 22, "largura": 40, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "CONDICAO_VENDA"}, {"tipo": "campo", "nome": "Rodape", "x": 0, "y": 29, "largura": 170, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "RODAPE"}, {"tipo": "linha", "nome": "Linha", "x": 0, "y": 46, "largura": 170, "altura": 0}]}, "detalhe": {"altura": 5, "elementos": [{"tipo": "campo", "nome": "Descricao", "x": 0, "y": 0, "largura": 110, "altura": 5, "pipeline": "RBpp_ItemNota", "campo": "DESC_ITEM"}, {"tipo": "campo", "nome": "Unitario", "x": 112, "y": 0, "largura": 25, "altura": 5, "pipeline": "RBpp_ItemNota", "campo": "VALOR_UNITARIO_TXT", "alinhamento": "direita"}, {"tipo": "campo", "nome": "Total", "x": 140, "y": 0, "largura": 30, "altura": 5, "pipeline": "RBpp_ItemNota", "campo": "TOTAL_ITEM_TXT", "alinhamento": "direita"}]}, "sumario": {"altura": 24, "elementos": [{"tipo": "texto", "nome": "RotuloTotal", "x": 100, "y": 2, "largura": 35, "altura": 5, "texto": "TOTAL"}, {"tipo": "campo", "nome": "TotalNota", "x": 140, "y": 2, "largura": 30, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "VALOR_TOTAL_TXT", "alinhamento": "direita"}, {"tipo": "campo", "nome": "Extenso", "x": 0, "y": 9, "largura": 170, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "TOTAL_EXTENSO_ESPANHOL"}, {"tipo": "campo", "nome": "ExtensoIngles", "x": 0, "y": 15, "largura": 170, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "TOTAL_EXTENSO_INGLES"}]}}}');

insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa,
                                        permissao_empresa, id_layout_nota_fiscal, gera_doc_sem_validade_fiscal)
values (3871, 'VENDA EM FORMULARIO', 'V', 1, 1, 0, 3871, 0),
       (3872, 'REMESSA EM FORMULARIO SEM LAYOUT', 'R', 1, 1, 0, 0, 0);

insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data_saida, marca_veiculo, placa_veiculo)
values (3871, 4, 'A', trunc(sysdate()), 'VOLVO', 'ABC1D23');

insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, sequencial_romaneio, situacao, reentrega)
values (3871, 3871, 4, 3871, 'A', 0), (3872, 3872, 4, 3871, 'A', 0), (3873, 3873, 4, 3871, 'A', 0),
       (3874, 3874, 4, 3871, 'A', 0);

insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, emitente, especie, serie, numero,
                                   numero_documento, data_emissao, data_saida_entrada, data_criacao, usuario_criacao,
                                   valor_total, valor_produtos, peso_bruto, peso_liquido, origem, forma_emissao,
                                   tipo_documento, nome_dest, cnpj_cpf_dest, natureza_operacao, categoria)
values (3871, 4, 'D', 0, 'NF', '1', '3871', 3871, trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        12345.60, 12345.60, 820.000, 800.000, 'V', 1, 1, 'ATACADO CENTRAL LTDA', '12345678000195', '5102 - VENDA DE MERCADORIA', 3871),
       (3872, 4, 'D', 0, 'NF', '1', '3872', 3872, trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        1999.90, 1999.90, 150.000, 148.000, 'V', 1, 1, 'MERCADO BOM PRECO', '98765432000110', '5102 - VENDA DE MERCADORIA', 3871),
       (3873, 4, 'A', 0, 'NF', '1', '3873', 3873, trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        870.00, 870.00, 60.000, 58.000, 'V', 1, 1, 'MERCADO BOM PRECO', '98765432000110', '5102 - VENDA DE MERCADORIA', 3871),
       (3874, 4, 'D', 0, 'NF', '1', '3874', 3874, trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        500.00, 500.00, 40.000, 40.000, 'V', 1, 1, 'ATACADO CENTRAL LTDA', '12345678000195', '5949 - REMESSA', 3872);

insert into trelm_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, sequencial_pedido,
                                  sequencial_romaneio, sequencial_categoria_pedido, nota_saida, valor_total)
values (3871, 3871, 4, 3871, 3871, 3871, 3871, 12345.60), (3872, 3872, 4, 3872, 3871, 3871, 3872, 1999.90),
       (3873, 3873, 4, 3873, 3871, 3871, 3873, 870.00), (3874, 3874, 4, 3874, 3871, 3872, 3874, 500.00);

insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, unidade_medida,
                                 quantidade, quantidade_volumes, valor_unitario, total_item, ncm, cst_icms)
values (38711, 3871, 1, '1001', 'PICANHA BOVINA RESFRIADA', 'KG', 300.000, 30, 28.90, 8670.00, '02013000', '0'),
       (38712, 3871, 2, '1002', 'ALCATRA BOVINA RESFRIADA', 'KG', 125.260, 12, 29.34, 3675.60, '02013000', '0'),
       (38721, 3872, 1, '1003', 'COSTELA BOVINA CONGELADA', 'KG', 148.000, 10, 13.5128, 1999.90, '02022090', '0'),
       (38731, 3873, 1, '1003', 'COSTELA BOVINA CONGELADA', 'KG', 58.000, 4, 15.00, 870.00, '02022090', '0'),
       (38741, 3874, 1, '2001', 'CAIXA PLASTICA RETORNAVEL', 'UN', 40.000, 40, 12.50, 500.00, '39231090', '41');
