-- Invoices of the numbering benchmark: in species "NF" and series "1", company 1 has 100 and
-- company 2 100,000 invoices, the odd numbers on outgoing notes and the even ones on incoming
-- invoices it issued itself (origin "F"), so the highest number of each is its count. Both also
-- have 1,000 outgoing notes of series 2 and 1,000 incoming invoices of other issuers in series 1,
-- whose numbers (text, some not numbers at all) must not count.
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, especie, serie, nota_saida, origem, data_emissao)
select e * 1000000 + g, e, 'NF', 1, g, 'M', date '2026-01-01' + (g % 300)
  from (values (1, 100), (2, 100000)) c(e, n), generate_series(1, c.n, 2) g;
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, especie, serie, nota_entrada,
                                    origem, situacao, data_emissao)
select e * 1000000 + g, e, 1, 'NF', '1', g::text, 'F', 'F', date '2026-01-01' + (g % 300)
  from (values (1, 100), (2, 100000)) c(e, n), generate_series(2, c.n, 2) g;
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, especie, serie, nota_saida, origem, data_emissao)
select e * 1000000 + 500000 + g, e, 'NF', 2, 900000 + g, 'M', date '2026-01-01'
  from (values (1), (2)) c(e), generate_series(1, 1000) g;
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, especie, serie, nota_entrada,
                                    origem, situacao, data_emissao)
select e * 1000000 + 500000 + g, e, 2, 'NF', '1', case when g % 10 = 0 then 'S/N ' || g else (900000000 + g)::text end,
       'N', 'F', date '2026-01-01'
  from (values (1), (2)) c(e), generate_series(1, 1000) g;
