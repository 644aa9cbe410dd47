-- The batch pages of the order editor:
--   3300 received, bought by carcass: two batches closed at slaughter and not yet released, their
--        'M' price lines, carcass weighings and corrals, a cash payment form, settlement released;
--   3301 received, bought by live weight: one closed batch with 'V' and 'M' lines;
--   3302 received under contract 2 (Fazenda Boa Vista II of the São José rancher): market
--        indicators of the last days and a hedge negotiation of the rancher to apply.
-- The orders under contract 1 carry the contract values the editor computes for them (no
-- indicators, no hedge), so that showing them changes nothing.

insert into trelm_pec.linha_abate (id_linha_abate, descricao) values (1, 'LINHA PADRAO'), (2, 'LINHA EXPORTACAO');
insert into trelm_pec.motivo_reclassificacao (id_motivo_reclassificacao, descricao)
select 901, 'AJUSTE DE PRECO NEGOCIADO'
 where not exists (select 1 from trelm_pec.motivo_reclassificacao where id_motivo_reclassificacao = 901);

insert into trelm_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, inscricao_produtor,
                                         distancia_terra, distancia_asfalto, numero_car, habilitado_ue)
values (17, 3, 'FAZENDA BOA VISTA II', '79002-000', '28.311.122-7', 30, 70, 'MS-5002704-7A1B2C3D4E5F', 1);

insert into trelm_pec.ordem_compra_gado (
  id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao, id_entidade_proprietario, id_entidade_acessor,
  id_propriedade_rural, usuario, data_compra, data_emissao, data_embarque, data_abate, data_fechamento,
  usuario_fechamento, data_aprovacao, usuario_aprovacao, codigo_indice, tipo_frete, pesar_balanca, peso_morto,
  funrural_livre, aliquota_funrural, aliquota_icms, cabeca, tipo_abate, compra_transferencia,
  participa_programa_bonus, liberado_para_acerto, id_contrato_mp, dias_media_indicadores, valor_comissao, observacao)
select o.id, 1, 1, 'RE', o.pecuarista, 11, o.propriedade, 'COMPRADOR', d.hoje - 8, d.hoje - 8, d.hoje - 2, d.hoje - 1,
       d.hoje - 7, 'COMPRADOR', d.hoje - 6, 'GERENTE', 1, 'C', 1, o.morto, 0, 1.5, 12, o.cabecas, 'P', 0, 0,
       o.liberado, o.contrato, o.dias, 100, o.obs
  from (select trunc(sysdate()) as hoje) d,
       (values (3300, 2, 2, 1, 20, 1, null::numeric, null::numeric, 'Lotes encerrados no abate'),
               (3301, 3, 3, 0, 10, 1, null, null, 'Negociada por peso vivo'),
               (3302, 3, 17, 1, 10, 0, 2, 5, 'Contrato com indicadores e hedge'))
         as o(id, pecuarista, propriedade, morto, cabecas, liberado, contrato, dias, obs);

insert into trelm_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade, peso_medio, valor_arroba, valor_pauta, situacao,
                                              data_criacao, usuario_criacao)
values (33001, 3300, 1, 12, 18, 310, 270, 'L', trunc(sysdate()) - 8, 'COMPRADOR'),
       (33002, 3300, 2, 8, 14, 290, 250, 'L', trunc(sysdate()) - 8, 'COMPRADOR'),
       (33011, 3301, 1, 10, 18, 300, 270, 'L', trunc(sysdate()) - 8, 'COMPRADOR'),
       (33021, 3302, 1, 10, 18, 305, 270, 'L', trunc(sysdate()) - 8, 'COMPRADOR');

insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
                                                    codigo_forma_pagamento, porcentagem, sequencial_especie_titulo,
                                                    forma_pagamento, data)
values (33001, 3300, 3, 100, 1, 'VI', trunc(sysdate())), (33011, 3301, 3, 100, 1, 'VI', trunc(sysdate())),
       (33021, 3302, 1, 100, 1, 'PR', trunc(sysdate()) + 15);

-- Batches closed at slaughter (id = order * 10 + n).
insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, data_abate,
                                  data_inicio, data_fim, data_encerramento, usuario_encerramento, situacao,
                                  situacao_lote, habilitado_ue)
select l.id, l.ordem, l.numero, l.numero, trunc(sysdate()) - 1, trunc(sysdate()) - 1,
       trunc(sysdate()) - 1 + 7 / 24.0, trunc(sysdate()) - 1 + 9 / 24.0, trunc(sysdate()) - 1 + 10 / 24.0, 'ABATE',
       'A', 'A', 0
  from (values (33001, 3300, 1), (33002, 3300, 2), (33011, 3301, 1), (33021, 3302, 1)) as l(id, ordem, numero);

-- The receivings and their corrals.
insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
                                        id_propriedade_rural, data_emissao)
select o.id_ordem_compra_gado, o.id_ordem_compra_gado, o.id_entidade_proprietario, o.id_propriedade_rural,
       trunc(sysdate()) - 2
  from trelm_pec.ordem_compra_gado o where o.id_ordem_compra_gado in (3300, 3301, 3302);
insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
values (330011, 3300, 1, 12), (330012, 3300, 2, 8), (330111, 3301, 1, 10), (330211, 3302, 1, 10);
insert into trelm_pec.lote_abate_curral (id_item_recebimento_gado, id_lote_abate, quantidade, numero_curral)
values (330011, 33001, 12, 14), (330012, 33002, 8, 15), (330111, 33011, 10, 21), (330211, 33021, 10, 31);

-- Price lines: carcass lines of every batch, and the live-weight line of 3301.
insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado, id_especie_gado_nota,
                                        especie_pauta, id_classificacao_pesagem, id_tipificacao_gado,
                                        id_qualidade_carcaca, quantidade, quantidade_acerto, peso, peso_liquido,
                                        desconto, desconto_peso, valor_unitario, valor_unitario_original, tipo_peso,
                                        percentual_aproveitamento, valor_desconto_funrural, tipo_bonus, valor_bonus,
                                        id_linha_abate)
values (330011, 33001, 3300, 1, 1, 1, 54, 24, 12, 12, 3300, 3300, 0, 0, 310, 310, 'M', null, 0, 'V', 0, 1),
       (330021, 33002, 3300, 2, 2, 3, 54, 24, 8, 8, 1720, 1720, 0, 0, 290, 290, 'M', null, 0, 'V', 0, 1),
       (330111, 33011, 3301, 1, 1, 1, 54, 24, 10, 10, 5000, 2650, 0, 0, 300, 300, 'V', 53, 0, 'V', 0, 1),
       (330112, 33011, 3301, 1, 1, 1, 54, 24, 10, 10, 2700, 2700, 0, 0, 300, 300, 'M', null, 0, 'V', 0, 1),
       (330211, 33021, 3302, 1, 1, 1, 54, 24, 10, 10, 2850, 2850, 0, 0, 305, 305, 'M', null, 0, 'V', 0, 2);

-- One carcass weighing per head of every carcass line (two halves).
insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1,
                                       peso2, id_tipificacao_gado, id_qualidade_carcaca, id_classificacao_pesagem,
                                       modificado, origem, liberado_entrada)
select p.id_lote_abate_preco * 100 + g.n, p.id_lote_abate, p.id_especie_gado_nota, 2 * g.n - 1, 2 * g.n,
       p.peso / p.quantidade / 2, p.peso / p.quantidade / 2, p.id_tipificacao_gado, p.id_qualidade_carcaca,
       p.id_classificacao_pesagem, 0, 'M', 1
  from trelm_pec.lote_abate_preco p
  cross join lateral generate_series(1, p.quantidade::int) as g(n)
 where p.id_lote_abate_preco in (330011, 330021, 330112, 330211);

-- Contract 2: the Boa Vista II property, its market indicator and a hedge of the rancher.
insert into trelm_pec.contrato_mp (id_contrato_mp, codigo_empresa, id_pecuarista, situacao_aprovacao,
                                   data_vigencia_inicial, data_vigencia_final, dias_media_indicadores,
                                   acrescimo_percentual_funrural, ajuste_preco_macho_aprazo,
                                   tp_ajuste_preco_macho_aprazo)
select 2, 1, 3, 'A', trunc(sysdate()) - 60, trunc(sysdate()) + 60, 5, 1.5, 2.0, 'V';
insert into trelm_pec.contrato_mp_propriedades (id_contrato_mp, id_propriedade_rural) values (2, 17);
insert into trelm_pec.regiao_compra_materia_prima (id_regiao_compra_materia_prima, descricao) values (1, 'CENTRO-OESTE');
insert into trelm_pec.indice_preco_mp (id_indice_preco_mp, descricao) values (1, 'BOI GORDO MS');
insert into trelm_pec.contrato_mp_indice_preco_mp (id_contrato_mp, id_indice_mp, id_regiao_compra_materia_prima)
values (2, 1, 1);
insert into trelm_pec.indice_preco_mp_movimento (id_indice_preco_mp_movimento, id_indice_preco_mp, data_indicador, uf,
                                                 id_regiao_compra_materia_prima, valor_macho, valor_femea)
select n, 1, trunc(sysdate()) - n, 'MS', 1, 300 + n, 280 + n from generate_series(1, 20) n;
insert into trelm_pec.contrato_hedge (id_contrato_hedge, codigo_hedge, situacao_hedge, codigo_fornecedor)
select 1, 'HDG-001', 'L', f.codigo_fornecedor from trelm_mat.fornecedor f where f.id_entidade = 3
 order by f.codigo_fornecedor limit 1;
insert into trelm_pec.contrato_hedge_negociado (id_contrato_hedge_negociado, id_contrato_hedge, observacao, data_trava,
                                                valor_arroba, valor_arroba_liberado, peso_arroba_por_contrato,
                                                quantidade_contratos)
select 1, 1, 'TRAVA BM&F', trunc(sysdate()) - 20, 320, 318, 150, 2 where exists (select 1 from trelm_pec.contrato_hedge);

-- The orders under contract 1 hold what the editor works out for them.
update trelm_pec.ordem_compra_gado o
   set percentual_acrescimo_funrural = c.acrescimo_percentual_funrural,
       tipo_ajuste_macho_prazo = c.tp_ajuste_preco_macho_aprazo,
       ajuste_macho_prazo = case when (select f.forma_pagamento from trelm_pec.forma_pagamento_ordem_compra f
                                        where f.id_ordem_compra_gado = o.id_ordem_compra_gado
                                        order by f.data, f.id_forma_pagamen_ordem_compra limit 1) = 'VI'
                                 then 0 else c.ajuste_preco_macho_aprazo end,
       peso_aplicado_indicadores =
         round(coalesce((select sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0))
                           from trelm_pec.carcaca_pesagem cp
                           join trelm_pec.lote_abate l on l.id_lote_abate = cp.id_lote_abate
                          where l.id_ordem_compra_gado = o.id_ordem_compra_gado), 0) / 15, 1)
  from trelm_pec.contrato_mp c
  join trelm_pec.contrato_mp_propriedades cp on cp.id_contrato_mp = c.id_contrato_mp
 where c.id_contrato_mp = 1 and c.codigo_empresa = o.codigo_empresa and cp.id_propriedade_rural = o.id_propriedade_rural
   and trunc(o.data_abate) between c.data_vigencia_inicial and c.data_vigencia_final;
