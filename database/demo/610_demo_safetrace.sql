-- Traceability: the slaughter plant 5 (FRIGORIFICO RASTREIO) sends the remittance of its loading
-- 6101 to the traceability service. Order 6101 (a head office taking part) has two boxes and two
-- outgoing invoices; order 6102 is a branch that does not take part itself but whose head office
-- does. Their meat comes from production table 6101 (rear quarters of two animals, sides 1 and 2)
-- and, through an intermediate batch boned again, from table 6102 (a third animal). The animals
-- were slaughtered in batch 6101 of purchase order 6101, from the ranch SANTA LUZIA.

insert into trelm_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, cnpj, cidade, uf, tipo_pessoa,
                               ramo_atividade, sif, integra_safe_trace)
values (5, 'FRIGORIFICO RASTREIO LTDA', 'RASTREIO', '05111222000133', '05111222000133', 'CAMPO GRANDE', 'MS', 'J',
        'FRIG', '4507', 1)
on conflict do nothing;
insert into trelm_ven.parametros (codigo_empresa, integra_safe_trace, url_safe_trace, usuario_safe_trace, senha_safe_trace,
                                  destinatario_safe_trace, id_auto_texto_safe_trace)
values (5, 1, 'http://127.0.0.1:18982/LeitorCarnesWS', 'RASTREIO', 'demo-rastreio', 'qualidade@rastreio.example', 6101)
on conflict do nothing;
insert into trelm.processo_notificacao (id_processo_notificacao, remetente_default)
values (6101, 'rastreabilidade@rastreio.example') on conflict do nothing;
insert into trelm.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
values (6101, 6101, 'Rastreabilidade: falha no romaneio', 'O envio do romaneio <sequencial_romaneio> à rastreabilidade falhou. Resposta: ')
on conflict do nothing;

insert into trelm_fin.cliente (codigo_cliente, razao_social, cgc, cgc_matriz, ativo_safe_trace)
values (6101, 'SUPERMERCADOS BOM CORTE S/A', '01.234.567/0001-90', null, 1),
       (6102, 'SUPERMERCADOS BOM CORTE S/A - FILIAL DOURADOS', '01.234.567/0002-70', '01.234.567/0001-90', 0)
on conflict do nothing;

insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_barra)
values (6101, 16101, 'PICANHA BOVINA RESFRIADA EMBALADA A VACUO', '7891234000017'),
       (6102, 16102, 'CONTRAFILE BOVINO RESFRIADO', '7891234000024')
on conflict do nothing;
-- The picanha's EAN of this plant starts with a zero (written without it).
insert into trelm_ven.produto_ean (sequencial_produto, codigo_empresa, codigo_ean, padrao)
values (6101, 5, '0789123400001', '13');

insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, data)
values (6101, 5, trunc(sysdate()) - 1) on conflict do nothing;
insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante,
                              data_emissao, situacao, sequencial_romaneio)
values (6101, 6101, 5, 6101, 12, trunc(sysdate()) - 3, 'F', 6101),
       (6102, 6102, 5, 6102, 12, trunc(sysdate()) - 3, 'F', 6101)
on conflict do nothing;
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade)
values (6101, 6101, 6101, 2), (6102, 6102, 6102, 1)
on conflict do nothing;
insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, peso,
                                        quantidade, liberado)
values (6101, 6101, 'CX6101000000001A', 6101, 1234.5, 1, 1),
       (6102, 6101, 'CX6101000000002', 6101, 18.75, 1, 1),
       (6103, 6102, 'CX6102000000001', 6102, 21.3, 1, 1)
on conflict do nothing;
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, data_emissao)
values (6101, 5, 88101, 6101, trunc(sysdate()) - 1), (6102, 5, 88102, 6101, trunc(sysdate()) - 1),
       (6103, 5, 88103, 6102, trunc(sysdate()) - 1);

-- Boning: table 6101 (rear quarters) made the boxes; table 6102 made an intermediate batch that
-- 6101 boned again.
insert into trelm_pcp.familia (id_familia, descricao) values (6101, 'TRASEIRO SERROTE'), (6102, 'DIANTEIRO')
on conflict do nothing;
insert into trelm_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, operacao, data_criacao, id_familia)
values (6101, 5, 'D', trunc(sysdate()) - 4, 6101), (6102, 5, 'D', trunc(sysdate()) - 5, 6102)
on conflict do nothing;
insert into trelm_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp) values (6101, 6101), (6102, 6102)
on conflict do nothing;
insert into trelm_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_pedido_lote, numero_caixa, data_producao,
                                    data_abate, codigo_sif, id_pallet_expedicao)
values (6101, 6101, 6101, 'CX6101000000001A-EXTRA', timestamp '2026-12-14 08:30:00', date '2026-12-10', '4507', 901),
       (6102, 6101, 6102, 'CX6101000000002', timestamp '2026-12-14 08:31:10', date '2026-12-10', '4507', 901),
       (6103, 6101, 6103, 'CX6102000000001', timestamp '2026-12-14 09:02:00', null, '4507', 902),
       -- the quarters' batches and the intermediate batch
       (6110, null, null, 'QT6110', null, date '2026-12-10', '4507', null),
       (6111, null, null, 'QT6111', null, date '2026-12-09', '4507', null),
       (6150, 6102, null, 'IN6150', null, null, '4507', null)
on conflict do nothing;
insert into trelm_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate, data_movimento)
values (6101, 6101, 6110, 6101, timestamp '2026-12-13 22:15:00'),
       (6102, 6102, 6111, 6103, timestamp '2026-12-12 21:40:00'),
       (6103, 6101, 6150, null, timestamp '2026-12-13 23:05:00')
on conflict do nothing;
insert into trelm_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda)
values (6101, 6110, 6101, 1), (6102, 6110, 6102, 2), (6103, 6111, 6103, 1)
on conflict do nothing;

-- Slaughter and purchase.
insert into trelm_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values (6101, 'GORDURA MEDIANA (3)')
on conflict do nothing;
insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, peso1, peso2)
values (6101, 142.35, 140.1), (6102, 150.2, 1148.95), (6103, 133.0, 131.5)
on conflict do nothing;
insert into trelm_ven.entidade (id_entidade, nome, cpf_cnpj) values (6101, 'JOAO PEREIRA DA SILVA', '012.345.678-90')
on conflict do nothing;
insert into trelm_fin.cidade (id_cidade, codigo_cidade, descricao, uf, latitude, longitude)
values (6101, 5007406, 'RIO VERDE DE MATO GROSSO', 'MS', '-18.9181', '-54.8442')
on conflict do nothing;
insert into trelm_fin.cep (cep, codigo_cidade) values ('79480-000', 6101) on conflict do nothing;
insert into trelm_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, cep, nirf, numero_car)
values (6101, 'FAZENDA SANTA LUZIA', 6101, '79480-000', '7.123.456-0', 'MS-5007406-ABCD1234')
on conflict do nothing;
insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade_rural, id_entidade_proprietario)
values (6101, 6101, 6101) on conflict do nothing;
insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia)
values (6101, 6101, timestamp '2026-12-09 06:00:00', 12) on conflict do nothing;
insert into trelm_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, id_qualidade, codigo_empresa,
                                      sequencia_abate, sexo, numero_dentes)
values (6101, 6101, 6101, 6101, 5, 31, 'M', 4), (6102, 6101, 6102, 6101, 5, 32, 'F', null),
       (6103, 6101, 6103, 6101, 5, 33, 'M', 2)
on conflict do nothing;
insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) values (6101, 6101) on conflict do nothing;
insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_recebimento_gado, id_ordem_compra_gado,
                                           numero_nota_fiscal_produtor)
values (6101, 6101, 6101, 4521) on conflict do nothing;
insert into trelm_pec.gta (id_gta, id_recebimento_gado, numero_gta) values (6101, 6101, '0456789') on conflict do nothing;
insert into trelm_pec.grupo_especie (id_grupo_especie, descricao) values (6101, 'BOVINO') on conflict do nothing;
insert into trelm_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie) values (6101, 'BOI GORDO RASTREADO', 6101)
on conflict do nothing;
insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
values (6101, 6101, 6101, 3) on conflict do nothing;
