-- Demo of the order's items, prices and payment forms: breeds (every demo item gets one), daily
-- purchase quotas of company 1 around today with a price release, the company's discount table by
-- weighing class, typification and quality, a 60-day payment form, the payment forms of the pending
-- order 3100 (60 % at 30 days and 40 % at 60 days, the second falling on a day whose cash is short)
-- and the negotiated prices of order 3016 against the origination table.

insert into trelm_pec.raca (id_raca, codigo_raca, descricao) values
  (1, 10, 'NELORE'), (2, 20, 'ANGUS'), (3, 30, 'CRUZAMENTO INDUSTRIAL');

update trelm_pec.item_ordem_compra_gado set id_raca = 1 + id_item_ordem_compra_gado % 3 where id_raca is null;

-- Quotas of the seven days around today: cash and term prices per species in GO, MS and MT.
insert into trelm_pec.cota_compra_gado (id_cota_compra_gado, codigo_empresa, data)
select 100 + d.n, 1, trunc(sysdate()) + d.n from generate_series(-3, 3) as d(n);

insert into trelm_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado, id_especie_gado, uf,
                                             preco_avista, preco_aprazo)
select (100 + d.n) * 100 + s.especie * 10 + u.k, 100 + d.n, s.especie, u.uf, s.avista, s.aprazo
  from generate_series(-3, 3) as d(n)
  cross join (values (1, 305.00, 312.00), (2, 280.00, 286.00), (3, 285.00, 291.00), (4, 260.00, 266.00))
         as s(especie, avista, aprazo)
  cross join (values (1, 'GO'), (2, 'MS'), (3, 'MT')) as u(k, uf);

-- A price release for order 3100's bulls bought on sight on its slaughter date.
insert into trelm_pec.liberacao_cota (codigo_empresa, id_ordem_compra_gado, id_especie_gado,
                                      forma_pagamento, data_vencimento, valor_arroba_liberado)
select 1, o.id_ordem_compra_gado, 1, 'VI', trunc(o.data_abate), 312.00
  from trelm_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 3100;

-- The company's discount table: heavy and light classes by typification and carcass quality.
insert into trelm_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem,
                                       id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto)
select row_number() over (order by c.id_classificacao_pesagem, t.id, q.id), 1, c.id_classificacao_pesagem, t.id, q.id,
       t.desconto + q.desconto
  from trelm_pec.classificacao_pesagem c
  cross join (values (54, 0.0), (55, 10.0)) as t(id, desconto)
  cross join (values (24, 0.0), (25, 2.5)) as q(id, desconto)
 where c.codigo_empresa = 1;

insert into trelm_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto, id_ordem_compra_gado,
                                                    percentual_desconto, data_criacao, usuario_criacao)
select 500 + td.id_tabela_desconto, td.id_tabela_desconto, i.id_ordem_compra_gado, td.percentual_desconto,
       trunc(sysdate()), 'COMPRADOR'
  from trelm_pec.item_ordem_compra_gado i
  join trelm_pec.classificacao_pesagem c on c.id_especie_gado = i.id_especie_gado and c.codigo_empresa = 1
  join trelm_pec.tabela_desconto td on td.id_classificacao_pesagem = c.id_classificacao_pesagem
 where i.id_ordem_compra_gado = 3100;
select setval('trelm_pec.sq_ordem_compra_tabela_descont', 1000);

insert into trelm_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo, forma_pagamento)
values (4, '60 DIAS', 60, 'PR', 'PR');

-- Order 3100's installments; the cash of the 60-day due date falls short of its installment.
insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
                                                    codigo_forma_pagamento, porcentagem, sequencial_especie_titulo,
                                                    forma_pagamento, data, valor_parcela, caixa_disponivel)
select 7000 + f.k, o.id_ordem_compra_gado, f.forma, f.percentual, 1, 'PR',
       trelm_fin__pkg_financeiro.dia_util(1, trunc(o.data_abate) + f.dias),
       round(f.percentual * t.total / 100, 2), 0
  from trelm_pec.ordem_compra_gado o
  cross join (values (1, 2, 60.0, 30), (2, 4, 40.0, 60)) as f(k, forma, percentual, dias)
  cross join (select sum(i.peso_medio * i.valor_arroba * i.quantidade) total
                from trelm_pec.item_ordem_compra_gado i where i.id_ordem_compra_gado = 3100) t
 where o.id_ordem_compra_gado = 3100;

insert into trelm_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, caixa_previsto,
                                            caixa_disponivel, valor_comprado, valor_faturado, realizado)
select 2000 + f.id_forma_pagamen_ordem_compra, 1, f.data, 250000, 250000, 0, 0, 0
  from trelm_pec.forma_pagamento_ordem_compra f
 where f.id_ordem_compra_gado = 3100
   and not exists (select 1 from trelm_pec.alcada_compra_diaria a where a.codigo_empresa = 1 and a.data = f.data);
update trelm_pec.alcada_compra_diaria a set caixa_disponivel = 1000
  from trelm_pec.forma_pagamento_ordem_compra f
 where f.id_forma_pagamen_ordem_compra = 7002 and a.codigo_empresa = 1 and a.data = f.data;
update trelm_pec.forma_pagamento_ordem_compra f
   set caixa_disponivel = (select max(a.caixa_disponivel) from trelm_pec.alcada_compra_diaria a
                            where a.codigo_empresa = 1 and a.data = f.data)
 where f.id_ordem_compra_gado = 3100;
select setval('trelm_pec.sq_forma_pagamento_compra', greatest(8000, (select last_value from trelm_pec.sq_forma_pagamento_compra)));

-- Order 3016 negotiates against the origination table.
update trelm_pec.ordem_compra_gado set id_preco_originacao = 1, dias_prazo_negociado = 30
 where id_ordem_compra_gado = 3016;
insert into trelm_pec.preco_originacao_item_oc (id_preco_originacao_item_oc, id_preco_originacao_item,
                                                id_ordem_compra_gado, valor_tabela, valor_negociado)
values (1, 1, 3016, 310.00, 314.00), (2, 2, 3016, 285.00, 291.00), (3, 3, 3016, 290.00, 290.00);
select setval('trelm_pec.sq_preco_originacao_item_oc', 100);
