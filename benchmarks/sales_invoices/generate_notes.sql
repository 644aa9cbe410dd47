-- 100,000 manual outgoing notes of company 1 in one month (March 2026), every situation (a
-- divergence on one open note in twenty), with clients, categories, carriers and e-documents, and
-- 20,000 notes of company 2 and of other origins around them, for the note browse.
insert into trelm_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$');
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice, ramo_atividade)
values (1, 'FRIGORIFICO BENCH', 'MS', 1, 'FRIG'), (2, 'COMERCIAL BENCH', 'MS', 1, 'OUTR');
insert into trelm_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, ativa, permite_nota_avulsa)
values (1, 'VENDA', 'V', 1, 1), (2, 'REMESSA', 'R', 1, 1);
insert into trelm_fin.cliente (codigo_cliente, razao_social, estado, cgc)
select g, 'CLIENTE ' || g, 'MS', lpad(g::text, 14, '0') from generate_series(1, 5000) g;
insert into trelm_ven.transportadora (sequencial_transportadora, razao_social)
select g, 'TRANSPORTADORA ' || g from generate_series(1, 50) g;
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, origem, nota_saida, especie, serie, data_emissao,
                                  data_saida, codigo_cliente, codigo_indice, sequencial_categoria_pedido, situacao, nota_manual,
                                  total_produtos, valor_total, sequencial_transportadora, id_nota_fiscal)
select g, case when g > 100000 then 2 else 1 end, case when g > 110000 then 'V' else 'M' end, g, 'NFe', 1,
       (date '2026-03-01' + (g % 31))::timestamp, (date '2026-03-01' + (g % 31))::timestamp, 1 + g % 5000, 1, 1 + g % 2,
       case g % 7 when 0 then null when 1 then null when 2 then 'G' when 3 then 'I' when 4 then 'I' when 5 then 'C' else 'R' end,
       g % 2, 1000 + g, 1000 + g, case when g % 3 = 0 then 1 + g % 50 end, case when g % 2 = 0 then g end
  from generate_series(1, 120000) g;
insert into trelm_mat.nota_saida_divergencia (id_nota_saida_divergencia, sequencial_nota_saida, descricao)
select g, g, 'DIVERGENCIA' from generate_series(7, 100000, 140) g;
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, situacao, emitente, forma_emissao, usuario_criacao, data_criacao)
select g, 1, 'NFe', 'A', 0, 1, 'BENCH', date '2026-03-01' from generate_series(2, 100000, 2) g;
