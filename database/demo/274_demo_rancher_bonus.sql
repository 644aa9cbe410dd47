-- Rancher bonuses of company 1: a loyalty bonus on order 1001 with one batch row, and one on
-- order 1003 without batches.
insert into trelm_pec.bonus_pecuarista (id_bonus_pecuarista, id_ordem_compra_gado, bonus_fidelidade, justificativa) values
  (27401, 1001, 250.00, 'Fornecedor fiel há cinco safras'),
  (27402, 1003, 120.00, 'Lote precoce de boa terminação');
insert into trelm_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate, bonus_peso,
                                             bonus_acabamento, bonus_idade, bonus_ue, justificativa)
select 27401, 27401, min(id_lote_abate), 80.00, 40.00, 30.00, 0, 'Acabamento acima da média'
  from trelm_pec.lote_abate where id_ordem_compra_gado = 1001
having min(id_lote_abate) is not null;
select setval('trelm_pec.sq_bonus_pecuarista', greatest(27402, (select last_value from trelm_pec.sq_bonus_pecuarista)));
select setval('trelm_pec.sq_bonus_pecuarista_lote', greatest(27401, (select last_value from trelm_pec.sq_bonus_pecuarista_lote)));
