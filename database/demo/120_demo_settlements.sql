-- Demo settlements of the received orders, their incoming invoices and payment lines.
-- Settlement id, order, batches, state of the incoming invoice:
--   1  1002  10021          just opened: nothing computed, no invoice
--   2  1003  10031, 10032   invoice issued, not printed
--   3  1004  10041          closed, invoice printed (the settled order)
--   4  1005  10051          invoice printed, then cancelled
--   5  1005  10051          invoice cancelled
--   6  1006  10061          invoice printed
--   7  1006  10061          invoice cancelled
--   8  1014  10141          closed, invoice printed (order calculated)
--   9  2001  20011          invoice issued (company 2)
-- Order 1003 also has a purchase advance to deduct.

insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, id_propriedade_rural, data, usuario, situacao_acerto,
                              cancelado, encerrado, acerto_pessoa_juridica, aliquota_funrural, aliquota_fundepec,
                              aliquota_fundeinfra, subtotaliza, valor_incentivo, valor_adiantamento,
                              adiantamento_compra, valor_despesas, valor_ressarcimento, icms_origem, icms_origem_frete,
                              devolucao_financeira, sequencial_nota_entrada, sequencial_categoria_entrada)
select a.id, c.id_ordem_compra_gado, c.id_propriedade_rural, c.data_abate, 'financeiro', 'C', 0, a.encerrado,
       case when e.tipo_entidade = 'J' then 1 else 0 end,
       case when c.funrural_livre = 1 or e.tipo_entidade = 'J' then 0 else 1.5 end, 0.2, 0,
       0, 0, 0, 0, 0, 0, 0, 0, 'OC', a.nota, case when e.tipo_entidade = 'J' then 2 else 1 end
  from (values (1, 1002, 0, null), (2, 1003, 0, 5002), (3, 1004, 1, 5003), (4, 1005, 0, 5004), (5, 1005, 0, 5005),
               (6, 1006, 0, 5006), (7, 1006, 0, 5007), (8, 1014, 1, 5008), (9, 2001, 0, 5009))
       as a(id, ordem, encerrado, nota)
  join trelm_pec.ordem_compra_gado c on c.id_ordem_compra_gado = a.ordem
  join trelm_ven.entidade e on e.id_entidade = c.id_entidade_proprietario;

insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values
  (1, 1, 10021), (2, 2, 10031), (3, 2, 10032), (4, 3, 10041), (5, 4, 10051), (6, 5, 10051),
  (7, 6, 10061), (8, 7, 10061), (9, 8, 10141), (10, 9, 20011);

-- Values of every settlement but the first from its batches' price rows (price per arroba of 15 kg).
update trelm_pec.acerto a
   set valor_bruto = v.bruto,
       valor_funrural = round(v.bruto * a.aliquota_funrural / 100, 2),
       valor_fundepec = round(v.bruto * a.aliquota_fundepec / 100, 2),
       valor_fundeinfra = 0,
       valor_fundesa = 0,
       valor_liquido = v.bruto - round(v.bruto * a.aliquota_funrural / 100, 2) - round(v.bruto * a.aliquota_fundepec / 100, 2)
  from (select al.id_acerto, round(sum(p.peso_liquido / 15 * p.valor_unitario), 2) bruto
          from trelm_pec.acerto_lote al
          join trelm_pec.lote_abate_preco p on p.id_lote_abate = al.id_lote_abate
         group by al.id_acerto) v
 where v.id_acerto = a.id_acerto and a.id_acerto <> 1;
update trelm_pec.acerto
   set valor_bruto = 0, valor_funrural = 0, valor_fundepec = 0, valor_fundeinfra = 0, valor_fundesa = 0, valor_liquido = 0
 where id_acerto = 1;

-- The rancher's producer invoice of each settled order belongs to its (last) settlement.
update trelm_pec.nota_fiscal_produtor n
   set id_acerto = (select max(a.id_acerto) from trelm_pec.acerto a
                     where a.id_ordem_compra_gado = n.id_ordem_compra_gado);
update trelm_pec.acerto a
   set id_nota_fiscal_produtor = n.id_nota_fiscal_produtor,
       nota_fiscal_produtor = n.numero_nota_fiscal_produtor::varchar
  from trelm_pec.nota_fiscal_produtor n
 where n.id_ordem_compra_gado = a.id_ordem_compra_gado;

-- Incoming invoices of the settlements: "F" issued, "C" cancelled; "I" marks a printed invoice.
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie, origem,
                                    situacao, uso_interno, data_emissao, data_entrada, codigo_fornecedor,
                                    id_ordem_compra_gado, id_propriedade_rural, codigo_indice, total_produtos,
                                    valor_total, base_icms, aliquota_icms, valor_icms, tipo_frete, usuario, uf,
                                    sequencial_categoria_entrada, forma_pgto_sefaz, desc_meio_pagamento_sefaz,
                                    acerto_pessoa_juridica)
select a.sequencial_nota_entrada, c.codigo_empresa, (a.sequencial_nota_entrada - 4000)::varchar, '1', 'NFE', 'F',
       s.situacao, s.uso_interno, a.data, a.data, e.codigo_entidade, c.id_ordem_compra_gado, c.id_propriedade_rural,
       1, a.valor_bruto, a.valor_bruto, a.valor_bruto, 12, round(a.valor_bruto * 0.12, 2), c.tipo_frete, a.usuario,
       e.uf, a.sequencial_categoria_entrada, '15', 'BOLETO BANCARIO', a.acerto_pessoa_juridica
  from trelm_pec.acerto a
  join (values (2, 'F', null), (3, 'F', 'I'), (4, 'C', 'I'), (5, 'C', null), (6, 'F', 'I'), (7, 'C', null),
               (8, 'F', 'I'), (9, 'F', null)) as s(id, situacao, uso_interno) on s.id = a.id_acerto
  join trelm_pec.ordem_compra_gado c on c.id_ordem_compra_gado = a.id_ordem_compra_gado
  join trelm_ven.entidade e on e.id_entidade = c.id_entidade_proprietario;

-- Settlement invoices: the rancher's invoice ("J", from the producer invoice) of each invoiced settlement.
insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, id_nota_fiscal_produtor,
                                          numero_nota, serie, especie, modelo_documento_fiscal, valor, base_icms,
                                          aliquota_icms, data_emissao, data_entrada, sequencial_nota_entrada)
select a.id_acerto, a.id_acerto, 'J', n.id_nota_fiscal_produtor, n.numero_nota_fiscal_produtor, n.serie, n.especie,
       n.modelo_documento_fiscal, n.valor_total, n.base_calculo_icms, n.aliquota_icms, n.data_emissao,
       n.data_entrada, a.sequencial_nota_entrada
  from trelm_pec.acerto a
  join trelm_pec.nota_fiscal_produtor n on n.id_ordem_compra_gado = a.id_ordem_compra_gado
 where a.sequencial_nota_entrada is not null;

-- ... and the settlement's own incoming invoice ("F").
insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, numero_nota, serie, especie,
                                          modelo_documento_fiscal, valor, base_icms, aliquota_icms, data_emissao,
                                          data_entrada, sequencial_nota_entrada)
select 100 + a.id_acerto, a.id_acerto, 'F', ne.nota_entrada::numeric, ne.serie, 'NFe', 5, ne.valor_total, ne.base_icms,
       ne.aliquota_icms, ne.data_emissao, ne.data_entrada, ne.sequencial_nota_entrada
  from trelm_pec.acerto a
  join trelm_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.sequencial_nota_entrada;

-- Payment lines of the live invoices: half at 15 days, half at 30 days.
insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, sequencial_nota_entrada,
                                              codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem,
                                              valor, valor_adiantamento, valor_ocorrencia, situacao_pagamento)
select a.id_acerto * 10 + p.n, a.id_acerto, a.sequencial_nota_entrada, p.n, 1, a.data + 15 * p.n, 50,
       case when p.n = 1 then round(a.valor_liquido / 2, 2) else a.valor_liquido - round(a.valor_liquido / 2, 2) end,
       0, 0, 'C'
  from trelm_pec.acerto a
  join trelm_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.sequencial_nota_entrada and ne.situacao = 'F'
  cross join (values (1), (2)) as p(n);

-- A freight discount on the settled order.
insert into trelm_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, id_acerto_nota_fiscal, codigo_ocorrencia,
                                         data, valor, observacao, origem, devolucao)
values (1, 3, 3, 1, trunc(sysdate()), 150.00, 'Desconto de frete do caminhao', 'M', 0);

-- The cancelled incoming invoices are recorded against their settlements.
insert into trelm_pec.acerto_nota_cancelada (id_acerto, sequencial_nota_entrada)
select a.id_acerto, a.sequencial_nota_entrada
  from trelm_pec.acerto a
  join trelm_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.sequencial_nota_entrada and ne.situacao = 'C';

-- A purchase advance paid to the rancher of the open settlement 1003, to be deducted at settlement.
insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor,
                                                data_pagamento, favorecido, cnpj_cpf_favorecido,
                                                tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia,
                                                conta_corrente, digito_conta_corrente, tipo_conta, deduz_acerto_final,
                                                sequencial_especie_titulo, codigo_empresa_local)
values (1, 1003, 'COMPRA', 20000.00, trunc(sysdate()) - 5, 'AGROPECUARIA RIO VERDE LTDA', '33.444.555/0001-81',
        'J', 1, '1234', '5', '98765', '0', 1, 1, 1, 1);

-- Sequences continue after the demo rows.
do $$
begin
  perform setval('trelm_pec.sq_ordem_compra_gado', 5000);
  perform setval('trelm_pec.sq_item_ordem_compra_gado', 1000);
  perform setval('trelm_pec.sq_lote_abate', 100000);
  perform setval('trelm_pec.sq_carcaca_pesagem', 10000000);
  perform setval('trelm_pec.sq_acerto', 1000);
  perform setval('trelm_pec.sq_acerto_lote', 1000);
  perform setval('trelm_pec.sq_acerto_nota_fiscal', 1000);
  perform setval('trelm_pec.sq_acerto_forma_pagamento', 1000);
  perform setval('trelm_pec.sq_ocorrencia_acerto', 1000);
  perform setval('trelm_pec.sq_forma_pagamento_compra', 100000);
  perform setval('trelm_pec.sq_adiantamento_compra_gado', 1000);
end $$;
