-- 50,000 incoming invoices of company 1 (a tenth of them automatic, some cancelled or denied),
-- with their suppliers, carriers, categories and items, for the invoice list's search.
insert into trelm_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$');
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice) values (1, 'FRIGORIFICO BENCH', 'MS', 1);
insert into trelm_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, frete)
values (1, 'COMPRA DE GADO', 1, 0), (2, 'SERVICOS', 1, 1);
insert into trelm_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, cidade)
select g, 'FORNECEDOR ' || g, lpad(g::text, 14, '0'), 'MS', 'CAMPO GRANDE' from generate_series(1, 2000) g;
insert into trelm_ven.transportadora (sequencial_transportadora, razao_social, uf, cidade, id_entidade)
select g, 'TRANSPORTADORA ' || g, 'MS', 'CAMPO GRANDE', null from generate_series(1, 50) g;
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                    origem, situacao, data_emissao, data_entrada, sequencial_categoria_entrada,
                                    codigo_indice, sequencial_transportadora, total_produtos, valor_total)
select g, 1, 1 + g % 2000, g::text, '1', 'NFE', case when g % 50 = 0 then 'E' else 'F' end,
       case when g % 97 = 0 then 'C' when g % 211 = 0 then 'R' else 'F' end,
       (date '2020-01-01' + (g % 2000))::timestamp, (date '2020-01-01' + (g % 2000))::timestamp,
       1 + g % 2, 1, case when g % 3 = 0 then 1 + g % 50 end, 1000 + g, 1000 + g
  from generate_series(1, 50000) g;
insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, quantidade)
select g, g, 10 from generate_series(10, 50000, 10) g;
