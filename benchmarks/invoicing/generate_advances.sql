-- A data set for measuring the advance-deduction dialog's available list: rancher 1001 (demo
-- registers) with 100 purchase orders of company 1, each with a settlement (the last order's
-- is the one being made), 2,500 purchase advances over those orders (payables paid, some partly
-- deducted on settlement invoices) and 2,500 financial advance payables, a tenth of them with a
-- refund receivable. Runs over the demo registers (database/demo/100_*.sql).

insert into trelm_fin.banco (codigo_banco) values (1);
insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_entidade_proprietario, data_abate)
select 900000 + g, 1, 1, current_date - g from generate_series(1, 100) g;
insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, encerrado, situacao_acerto, data)
select 900000 + g, 900000 + g, 0, 0, 'C', current_date - g from generate_series(1, 100) g;

-- Purchase advances with their paid payables.
insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, origem, valor, data_emissao,
                                    data_vencimento, data_baixa, codigo_empenho, numero_titulo)
select 910000 + g, 1, 1001, 'A', 1000 + g, current_date - 200, current_date - 200, current_date - 199, 41020004, 'AC' || g
  from generate_series(1, 2500) g;
insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor, codigo_empenho,
                                                codigo_banco, sequencial_titulo_pagar)
select 910000 + g, 900000 + 1 + g % 100, case when g % 5 = 0 then 'ICMS COMPRA' else 'COMPRA' end, 1000 + g, 41020004, 1, 910000 + g
  from generate_series(1, 2500) g;

-- Financial advance payables of the rancher, a tenth with a refund receivable.
insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, origem, valor, data_emissao,
                                    data_vencimento, data_baixa, codigo_empenho, numero_titulo)
select 920000 + g, 1, 1001, 'A', 500 + g, current_date - 100, current_date - 100, current_date - 99, 41020004, 'AF' || g
  from generate_series(1, 2500) g;
insert into trelm_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, codigo_empresa, codigo_fornecedor,
                                               sequencial_titulo_pagar, valor)
select 920000 + g, 1, 1001, 920000 + g, 500 + g from generate_series(1, 2500) g;
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor)
select 930000 + g, 1, 50 from generate_series(1, 2500) g where g % 10 = 0;
insert into trelm_fin.adiantamento_resarcimento (id_adiantamento_resarcimento, id_adiantamento_fornecedor, sequencial_titulo_receber)
select 930000 + g, 920000 + g, 930000 + g from generate_series(1, 2500) g where g % 10 = 0;

-- Part of the advances already deducted on settlement invoices.
insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, sequencial_nota_entrada, valor)
select 900000 + g, 900000 + g, 'F', 900000 + g, 100000 from generate_series(1, 100) g;
insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, codigo_empenho,
                                                 valor, sequencial_titulo_pagar)
select 940000 + g, 900000 + 1 + g % 100, 41020004, 100, case when g % 2 = 0 then 910000 + g else 920000 + g end
  from generate_series(1, 2500) g where g % 3 = 0;
