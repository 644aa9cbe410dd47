-- The slaughter schedule, its forecast and the reclassification, on production line 2:
--   3480, 3481, 3482 approved for today + 20: four batches in their slaughter sequence, one of
--        them with a corral allocation (it can't be deleted);
--   3484 approved for today + 21, whose forecast is closed;
--   3483 received, slaughtered 20 days ago: batch 34830 with six carcasses to reclassify (one
--        condemned, two in the light class though heavy) and a dead animal in its corrals.

insert into trelm_pec.ordem_compra_gado (
  id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao, id_entidade_proprietario, id_entidade_acessor,
  id_propriedade_rural, usuario, data_compra, data_emissao, data_embarque, data_abate, peso_morto, cabeca,
  liberado_para_acerto, observacao)
select o.id, 1, 2, o.situacao, 2, 11, 2, 'COMPRADOR', d.hoje - 5, d.hoje - 5, d.hoje + o.dias - 1, d.hoje + o.dias, 1,
       o.cabecas, 0, o.obs
  from (select trunc(sysdate()) as hoje) d,
       (values (3480, 'AP', 20, 18, 'Escala: primeiro da linha'),
               (3481, 'AP', 20, 12, 'Escala: dois lotes'),
               (3482, 'AP', 20, 10, 'Escala: lote com curral alocado'),
               (3484, 'AP', 21, 15, 'Previsão de abate fechada'),
               (3483, 'RE', -20, 6, 'Reclassificação e animais mortos'))
         as o(id, situacao, dias, cabecas, obs);

insert into trelm_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade, peso_medio, valor_arroba, valor_pauta, situacao)
values (34801, 3480, 1, 18, 18, 310, 270, 'L'), (34811, 3481, 2, 12, 14, 290, 250, 'L'),
       (34821, 3482, 1, 10, 18, 310, 270, 'L'), (34841, 3484, 1, 15, 18, 310, 270, 'L'),
       (34831, 3483, 1, 6, 18, 310, 270, 'L');

insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data)
select l.id, l.ordem, l.numero, l.sequencia, trunc(sysdate()) + l.dias
  from (values (34800, 3480, 1, 1, 20), (34810, 3481, 2, 2, 20), (34811, 3481, 3, 3, 20), (34820, 3482, 4, 4, 20),
               (34840, 3484, 1, 1, 21), (34830, 3483, 1, 1, -20))
         as l(id, ordem, numero, sequencia, dias);

insert into trelm_pec.previsao_escala_empresa (id_linha_producao, data_abate, situacao)
values (2, trunc(sysdate()) + 21, 'F');

insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario)
values (34820, 3482, 2), (34830, 3483, 2);
insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado)
values (34820, 34820, 1), (34830, 34830, 1);
insert into trelm_pec.lote_abate_curral (id_item_recebimento_gado, id_lote_abate, quantidade, quantidade_morto, numero_curral)
values (34820, 34820, 10, 0, 21), (34830, 34830, 6, 1, 22);

insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1,
                                       peso2, id_tipificacao_gado, id_qualidade_carcaca, id_classificacao_pesagem,
                                       origem, modificado)
select 3483000 + c, 34830, 1, 2 * c - 1, 2 * c, p.peso, p.peso, p.tipificacao, 24, p.classe, 'B', 0
  from (values (1, 140, 54, 1), (2, 142.5, 54, 2), (3, 120, 54, 2), (4, 150, 54, 2), (5, 110, 56, 2), (6, 138, 54, 1))
         as p(c, peso, tipificacao, classe);
insert into trelm_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, id_lote_abate, sequencia_abate, id_especie,
                                      id_tipificacao, id_qualidade, codigo_empresa, data_abate)
select 3483000 + c, 3483000 + c, 34830, c, 1, 54, 24, 1, trunc(sysdate()) - 20 from generate_series(1, 6) c;
