-- A data set for measuring the recalculation over the tax price list: one purchase order of
-- company 1 with 500 slaughter batches of four invoice species each, its producer invoice at
-- 12 % ICMS from a property in MS, and the MS tax price list. Runs over the demo registers
-- (database/demo/100_*.sql).

insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf, ativa)
values (9100, 91000, 'PECUARISTA DA PAUTA', 'F', '91000000000', 'MS', 1);
insert into trelm_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep)
values (9100, 9100, 'FAZENDA DA PAUTA', '79002-000');
insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, id_entidade_proprietario,
                                         id_propriedade_rural, funrural_livre, data_abate)
values (900001, 1, 'RE', 9100, 9100, 0, trunc(sysdate()));
insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, integral, situacao_lote)
select 9000000 + g, 900001, trunc(sysdate()), 1, 'C' from generate_series(1, 500) g;
insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado, id_especie_gado_nota,
                                        especie_pauta, quantidade, quantidade_acerto, valor_unitario, peso_liquido)
select 90000000 + g * 10 + e, 9000000 + g, 900001, e, e, 10 + e, 10, 300 + e, 2500 + g % 7
  from generate_series(1, 500) g cross join generate_series(1, 4) e;
insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, aliquota_icms, id_entidade, id_ordem_compra_gado,
                                            id_propriedade_rural, valor_total)
values (9100, 12, 9100, 900001, 9100, 1000000);
insert into trelm_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado) values (9100, 1);
insert into trelm_pec.pauta_compra_gado (uf, id_especie_gado, especie_pauta, valor, desconto_icms)
select 'MS', e, e, 250 + e * 10, 0 from generate_series(1, 4) e;
