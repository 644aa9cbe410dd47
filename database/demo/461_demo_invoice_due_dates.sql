-- Demo of an incoming invoice's due dates, settlements, installments and promissory notes (the
-- invoice list "Fiscal/Notas Fiscais de Entrada", "&Altera"): the service invoice 8850 paid by two
-- payables and one advance through its instalment rows; supplier 4004's open advance and contract
-- payables, offered when a due date is added to its invoice 8870; the payable NF500-1 of 100 of
-- invoice 500 (350), from which "Parcelas" makes NF500-2 and on; and the automatic invoice 8860
-- with two settlements of order 1009, its lot and producer invoice under the tax price list.
-- The keys of payables, settlements and advance rows are far above their sequences, which stay
-- as they are; the item lines move their sequence past them.

update trelm_mat.parametro_materiais set complemento_titulo = 'NF' where codigo_empresa = 1;

insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                    origem, situacao, data_emissao, data_entrada, sequencial_categoria_entrada, codigo_indice,
                                    tipo_frete, total_produtos, valor_total, acerto_pessoa_juridica, conferida, uf, senha)
values (46104, 1, 4004, '8870', '3', 'NFE', 'F', 'F', trunc(ora_sysdate()) - 1, trunc(ora_sysdate()) - 1, 10, 1, 'F',
        1200, 1200, 1, 'S', 'MS', 460104),
       (46105, 1, 4004, '500', '3', 'NFE', 'F', 'F', trunc(ora_sysdate()) - 1, trunc(ora_sysdate()) - 1, 10, 1, 'F',
        350, 350, 1, 'S', 'MS', 460105);
insert into trelm_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, descricao, descricao_item,
                                           codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total_item)
values (46104, 46104, 'LENHA DE EUCALIPTO', 'LENHA DE EUCALIPTO', 'M3', 24, 0, 50, 1200),
       (46105, 46105, 'LENHA DE EUCALIPTO', 'LENHA DE EUCALIPTO', 'M3', 7, 0, 50, 350);

insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, numero_titulo_banco, sequencial_especie_titulo, codigo_especie,
                                    codigo_indice, data_emissao, data_vencimento, data_vencimento_original, valor,
                                    valor_documento, origem, situacao_aprovacao, sequencial_nota_entrada,
                                    usuario_criacao, data_criacao)
values
  -- Invoice 8850 (5,350): two payables and an advance, through the instalment rows.
  (46101, 1, 1, 4004, 'NF8850-1', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 3, trunc(ora_sysdate()) + 27,
   trunc(ora_sysdate()) + 27, 2000, 2000, 'M', 'N', null, 'DEMO', ora_sysdate()),
  (46102, 1, 1, 4004, 'NF8850-2', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 3, trunc(ora_sysdate()) + 57,
   trunc(ora_sysdate()) + 57, 2350, 2350, 'M', 'N', null, 'DEMO', ora_sysdate()),
  (46103, 1, 1, 4004, 'AD-4004-1', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 20, trunc(ora_sysdate()) - 10,
   trunc(ora_sysdate()) - 10, 1000, 1000, 'A', 'N', null, 'DEMO', ora_sysdate()),
  -- Supplier 4004's open advance and contract, not yet paying any invoice.
  (46104, 1, 1, 4004, 'AD-4004-2', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 15, trunc(ora_sysdate()) - 5,
   trunc(ora_sysdate()) - 5, 800, 800, 'A', 'N', null, 'DEMO', ora_sysdate()),
  (46105, 1, 1, 4004, 'CT-4004-7', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 12, trunc(ora_sysdate()) + 18,
   trunc(ora_sysdate()) + 18, 1500, 1500, 'T', 'N', null, 'DEMO', ora_sysdate()),
  -- NF500-1 of 100 of invoice 500 (350).
  (46106, 1, 1, 4004, 'NF500-1', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 1, trunc(ora_sysdate()) + 30,
   trunc(ora_sysdate()) + 30, 100, 100, 'M', 'N', 46105, 'DEMO', ora_sysdate());
insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, codigo_fornecedor, data_pagamento, sequencial_nota_entrada,
                                        sequencial_titulo_pagar, valor_pago)
values (46101, 4004, null, 46001, 46101, 2000), (46102, 4004, null, 46001, 46102, 2350),
       (46103, 4004, null, 46001, 46103, 1000);

-- Invoice 8860 (order 1009's cattle): two settlements, one with the order's lot and producer invoice.
update trelm_mat.nota_entrada set id_propriedade_rural = 3 where sequencial_nota_entrada = 46002;
insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, id_propriedade_rural, data, usuario, situacao_acerto,
                              sequencial_nota_entrada, valor_bruto, icms_origem, aliquota_funrural, valor_funrural,
                              valor_adiantamento, valor_despesas, valor_liquido, nota_fiscal_produtor, encerrado)
values (46102, 1009, 3, trunc(ora_sysdate()) - 2, 'DEMO', 'C', 46002, 37200, 0, 1.5, 558, 5000, 0, 31642,
        (select numero_nota_fiscal_produtor::text from trelm_pec.nota_fiscal_produtor where id_nota_fiscal_produtor = 10091),
        0),
       (46103, 1009, 3, trunc(ora_sysdate()) - 2, 'DEMO', 'C', 46002, 24000, 0, 1.5, 360, 0, 0, 23640, null, 0);
insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)
select 46101, 46102, 10091 where exists (select 1 from trelm_pec.lote_abate where id_lote_abate = 10091);
insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, codigo_empenho,
                                                 valor, id_acerto)
select 46101, 46002, p.empenho_adiantamento, 5000, 46102 from trelm_pec.parametros p where p.codigo_empresa = 1
union all
select 46102, 46002, p.empenho_funrural, 558, 46102 from trelm_pec.parametros p where p.codigo_empresa = 1
union all
select 46103, 46002, p.empenho_funrural, 360, 46103 from trelm_pec.parametros p where p.codigo_empresa = 1;

select setval('trelm_pec.sq_item_descricao_nota', (select max(id_item_descricao_nota) from trelm_pec.item_descricao_nota)::bigint);
