-- Demo purchase orders of company 1 (and one of company 2), slaughtered today unless said otherwise,
-- so that the invoicing list's default search (slaughter date = today, situation "Recebida") shows
-- an order of every legend colour:
--   1001 pending, no settlement                          black
--   1002 settlement without net value, batch unreleased  black
--   1003 settlement invoiced, invoice not printed        blue
--   1004 settled and closed, invoice printed             green
--   1005 every settlement's invoice cancelled            cancelled colour (one of them printed)
--   1006 one invoice printed, the other cancelled        green
-- Further orders: 1007 without producer invoices (listed with "Visualizar Todos"; real settlement),
-- 1008 without slaughter batch and 1009 not released for invoicing (never listed), 1010-1014 one
-- in each other situation, 1015 slaughtered ten days ago, 2001 of company 2.

insert into trelm_pec.ordem_compra_gado (
  id_ordem_compra_gado, codigo_empresa, situacao, id_entidade_proprietario, id_entidade_acessor,
  id_propriedade_rural, usuario, data_compra, data_emissao, data_fechamento, usuario_fechamento,
  data_aprovacao, usuario_aprovacao, data_embarque, data_abate, data_liberacao_fat, codigo_indice,
  tipo_frete, quantidade_caminhao, km_frete, valor_total_frete, pesar_balanca, peso_morto, funrural_livre,
  aliquota_funrural, aliquota_icms, reducao_icms, porcentagem_comissao, cabeca, tipo_abate,
  compra_transferencia, participa_programa_bonus, dias_prazo_negociado, observacao)
select o.id, o.empresa, o.situacao, o.pecuarista, o.assessor, o.propriedade, o.comprador,
       d.hoje - o.dias - 7, d.hoje - o.dias - 7,
       case when o.situacao <> 'PE' then d.hoje - o.dias - 6 end,
       case when o.situacao <> 'PE' then o.comprador end,
       case when o.situacao in ('AP', 'RE', 'AC') then d.hoje - o.dias - 5 end,
       case when o.situacao in ('AP', 'RE', 'AC') then 'gerente' end,
       d.hoje - o.dias - 1, d.hoje - o.dias,
       case when o.liberada = 1 then d.hoje - o.dias end,
       1, o.frete, o.caminhoes, o.km, o.km * 4.5 * o.caminhoes, 1, 1, o.funrural_livre,
       case when o.funrural_livre = 1 then 0 else 1.5 end, 12, 0, o.comissao, o.cabecas, 'P',
       0, 0, 30, o.observacao
  from (select trunc(sysdate()) as hoje) d,
       (values
         (1001, 1, 'RE', 1, 11, 1, 'comprador', 0, 1, 'C', 1, 80, 0, 1.0, 20, 'Lote pronto para faturar'),
         (1002, 1, 'RE', 2, 12, 2, 'comprador', 0, 1, 'P', 2, 310, 0, 1.0, 18, null),
         (1003, 1, 'RE', 4, 11, 4, 'comprador', 0, 1, 'C', 2, 55, 0, 0.5, 30, 'Pessoa juridica: notas proprias'),
         (1004, 1, 'RE', 3, 12, 3, 'comprador', 0, 1, 'C', 1, 42, 0, 0.5, 15, 'Acerto encerrado'),
         (1005, 1, 'RE', 5, 11, 5, 'comprador', 0, 1, 'P', 2, 260, 1, 1.0, 24, 'Notas de entrada canceladas'),
         (1006, 1, 'RE', 13, null, 6, 'demo', 0, 1, 'C', 1, 30, 0, 0.0, 16, null),
         (1007, 1, 'RE', 1, 11, 1, 'comprador', 0, 1, 'C', 1, 80, 0, 1.0, 12, 'Sem nota de produtor: acerto real'),
         (1008, 1, 'RE', 2, 12, 2, 'comprador', 0, 1, 'P', 1, 310, 0, 1.0, 10, 'Sem lote de abate'),
         (1009, 1, 'RE', 3, 12, 3, 'comprador', 0, 0, 'C', 1, 42, 0, 0.5, 10, 'Nao liberada para faturamento'),
         (1010, 1, 'PE', 1, 11, 1, 'comprador', -3, 0, 'C', 1, 80, 0, 1.0, 20, null),
         (1011, 1, 'FE', 2, 12, 2, 'comprador', -2, 0, 'P', 1, 310, 0, 1.0, 20, null),
         (1012, 1, 'AP', 4, 11, 4, 'comprador', -1, 0, 'C', 2, 55, 0, 0.5, 40, null),
         (1013, 1, 'CA', 5, 11, 5, 'comprador', -1, 0, 'P', 1, 260, 0, 1.0, 15, 'Cancelada pelo pecuarista'),
         (1014, 1, 'AC', 3, 12, 3, 'comprador', 0, 1, 'C', 1, 42, 0, 0.5, 12, null),
         (1015, 1, 'RE', 2, 12, 2, 'comprador', 10, 1, 'P', 1, 310, 0, 1.0, 14, 'Abatida ha dez dias'),
         (2001, 2, 'RE', 4, 12, 4, 'comprador', 0, 1, 'C', 1, 55, 0, 0.5, 10, 'Filial Goias'))
       as o(id, empresa, situacao, pecuarista, assessor, propriedade, comprador, dias, liberada, frete,
            caminhoes, km, funrural_livre, comissao, cabecas, observacao);

-- Items: species, head count, average weight in arrobas, price per arroba.
insert into trelm_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade, peso_medio, valor_arroba, valor_pauta, forma_pagamento,
                                              situacao, data_criacao, usuario_criacao)
select i.id, i.ordem, i.especie, i.quantidade, i.peso_medio, i.valor_arroba, i.valor_arroba * 0.9, 'PR', 'L',
       trunc(sysdate()) - 7, 'comprador'
  from (values
    (1, 1001, 1, 20, 18.5, 305.00), (2, 1002, 2, 18, 14.0, 280.00),
    (3, 1003, 1, 20, 19.0, 305.00), (4, 1003, 2, 10, 14.5, 282.50),
    (5, 1004, 3, 15, 13.0, 290.00), (6, 1005, 1, 24, 18.0, 300.00),
    (7, 1006, 4, 4, 22.0, 260.00), (8, 1006, 1, 12, 18.5, 305.00),
    (9, 1007, 1, 12, 18.0, 305.00), (10, 1008, 2, 10, 14.0, 280.00),
    (11, 1009, 3, 10, 13.0, 290.00), (12, 1010, 1, 20, 18.5, 310.00),
    (13, 1011, 2, 20, 14.0, 285.00), (14, 1012, 1, 40, 19.0, 308.00),
    (15, 1013, 2, 15, 14.0, 280.00), (16, 1014, 3, 12, 13.5, 292.00),
    (17, 1015, 2, 14, 14.0, 278.00), (18, 2001, 1, 10, 19.5, 310.00))
  as i(id, ordem, especie, quantidade, peso_medio, valor_arroba);

update trelm_pec.ordem_compra_gado c
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        from trelm_pec.item_ordem_compra_gado i
                       where i.id_ordem_compra_gado = c.id_ordem_compra_gado);

-- Payment terms: half at 15 days, half at 30 days after slaughter.
insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
                                                    codigo_forma_pagamento, forma_pagamento, porcentagem, data,
                                                    sequencial_especie_titulo, caixa_disponivel)
select c.id_ordem_compra_gado * 10 + p.n, c.id_ordem_compra_gado, p.n, 'PR', 50, c.data_abate + 15 * p.n, 1, 0
  from trelm_pec.ordem_compra_gado c
  cross join (values (1), (2)) as p(n);

-- Truck weighings of the received orders.
insert into trelm_pec.pesagem_gado (id_ordem_compra_gado)
select id_ordem_compra_gado from trelm_pec.ordem_compra_gado
 where situacao in ('RE', 'AC') and id_ordem_compra_gado <> 1008;
insert into trelm_pec.pesagem_gado (id_ordem_compra_gado) values (1003), (1005);

-- Slaughter batches (id = order * 10 + n): released for invoicing ("liberado") or not, with pens.
insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, data_abate,
                                  data_inicio, data_fim, data_liberacao_fat, situacao, situacao_lote, integral,
                                  rastreado, qtde_mortos_viagem, qtde_mortos_sequestro)
select l.id, l.ordem, l.numero, l.numero, c.data_abate, c.data_abate,
       c.data_abate + 7 / 24.0 + l.numero / 96.0, c.data_abate + 7 / 24.0 + (l.numero + 1) / 96.0,
       case when l.liberado = 1 then c.data_abate end, 'A', 'C', 1, 0, 0, 0
  from (values
    (10011, 1001, 1, 1), (10021, 1002, 2, 0), (10031, 1003, 3, 1), (10032, 1003, 4, 1),
    (10041, 1004, 5, 1), (10051, 1005, 6, 1), (10061, 1006, 7, 1), (10071, 1007, 8, 1),
    (10091, 1009, 9, 1), (10141, 1014, 10, 1), (10151, 1015, 1, 1), (20011, 2001, 1, 1))
  as l(id, ordem, numero, liberado)
  join trelm_pec.ordem_compra_gado c on c.id_ordem_compra_gado = l.ordem;

insert into trelm_pec.lote_abate_curral (id_lote_abate, quantidade, quantidade_morto, quantidade_emergencia)
select l.id_lote_abate, sum(i.quantidade), 0, 0
  from trelm_pec.lote_abate l
  join trelm_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = l.id_ordem_compra_gado
 where l.data_liberacao_fat is not null and l.id_lote_abate <> 10032
 group by l.id_lote_abate;
insert into trelm_pec.lote_abate_curral (id_lote_abate, quantidade, quantidade_morto, quantidade_emergencia)
values (10032, 10, 0, 0);

-- Price rows: one per batch and species of the order's items (batch 10032 takes the cows of 1003);
-- weights in kg, price per arroba, carcass weight.
insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado, id_especie_gado_nota,
                                        id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca,
                                        quantidade, quantidade_acerto, peso, peso_liquido, desconto, desconto_peso,
                                        valor_unitario, valor_unitario_original, tipo_peso, tipo_valor, rastreado,
                                        percentual_aproveitamento, valor_desconto_funrural)
select l.id_lote_abate * 10 + row_number() over (partition by l.id_lote_abate order by i.id_especie_gado),
       l.id_lote_abate, l.id_ordem_compra_gado, i.id_especie_gado,
       case i.id_especie_gado when 1 then 1 when 2 then 3 when 3 then 5 else 6 end, 54, 24,
       i.quantidade, i.quantidade, round(i.quantidade * i.peso_medio * 15 * 1.02, 1),
       round(i.quantidade * i.peso_medio * 15, 1), 0, 0, i.valor_arroba, i.valor_arroba, 'M', 'V', 0, 52.5, 0
  from trelm_pec.lote_abate l
  join trelm_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = l.id_ordem_compra_gado
 where not (l.id_lote_abate = 10031 and i.id_especie_gado = 2)
   and not (l.id_lote_abate = 10032 and i.id_especie_gado <> 2);

-- Carcass weighings: one per head of every price row (id = batch * 100 + head), both halves,
-- reclassified ("modificado") except those of order 1002.
insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1,
                                       peso2, id_tipificacao_gado, id_qualidade_carcaca, id_classificacao_pesagem,
                                       modificado, origem, liberado_entrada)
select p.id_lote_abate * 100 + row_number() over (partition by p.id_lote_abate order by p.id_lote_abate_preco, g.n),
       p.id_lote_abate, p.id_especie_gado_nota,
       2 * g.n - 1, 2 * g.n,
       ceil((p.peso_liquido / p.quantidade / 2 + (g.n % 5) - 2) * 2) / 2,
       ceil((p.peso_liquido / p.quantidade / 2 - (g.n % 3) + 1) * 2) / 2,
       case when g.n = 3 then 55 else 54 end, case when g.n % 4 = 0 then 25 else 24 end,
       p.id_classificacao_pesagem,
       case when p.id_ordem_compra_gado = 1002 then 0 else 1 end, 'M', 1
  from trelm_pec.lote_abate_preco p
  cross join lateral generate_series(1, p.quantidade::int) as g(n);

-- Producer invoices (none for 1007 and 1008), one item per species.
insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
                                            id_propriedade_rural, numero_nota_fiscal_produtor, serie, especie,
                                            modelo_documento_fiscal, data_emissao, data_entrada, aliquota_icms,
                                            complemento, valor_total, base_calculo_icms, valor_icms,
                                            valor_icms_frete_rec_origem)
select c.id_ordem_compra_gado * 10 + 1, c.id_ordem_compra_gado, c.id_entidade_proprietario, c.id_propriedade_rural,
       30000 + c.id_ordem_compra_gado - 1000, '1', case when e.tipo_entidade = 'J' then 'NFe' else 'NFP' end,
       case when e.tipo_entidade = 'J' then 5 else 4 end, c.data_abate - 1, c.data_abate, 12, 0,
       c.valor_total, c.valor_total, round(c.valor_total * 0.12, 2), 0
  from trelm_pec.ordem_compra_gado c
  join trelm_ven.entidade e on e.id_entidade = c.id_entidade_proprietario
 where c.situacao in ('RE', 'AC') and c.id_ordem_compra_gado not in (1007, 1008);

insert into trelm_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, base_calculo_icms, valor_icms)
select n.id_nota_fiscal_produtor, i.id_especie_gado, round(i.peso_medio * i.valor_arroba * i.quantidade, 2),
       round(i.peso_medio * i.valor_arroba * i.quantidade * 0.12, 2)
  from trelm_pec.nota_fiscal_produtor n
  join trelm_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = n.id_ordem_compra_gado;

-- The producer invoices' totals follow their items (an order with two species has two items).
update trelm_pec.nota_fiscal_produtor n
   set base_calculo_icms = s.base, valor_icms = s.icms, valor_total = s.base
  from (select id_nota_fiscal_produtor, sum(base_calculo_icms) base, sum(valor_icms) icms
          from trelm_pec.item_nota_fiscal_produtor group by id_nota_fiscal_produtor) s
 where s.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor;
