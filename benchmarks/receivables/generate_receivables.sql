-- 100,000 receivables of two companies (70,000 of company 1), open, overdue and settled, with
-- clients, accounts and species, for the receivables list.
insert into trelm_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$');
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice) values (1, 'FRIGORIFICO BENCH', 'MS', 1), (2, 'FILIAL BENCH', 'GO', 1);
insert into trelm.config_trelm (moeda_nacional, moeda_estrangeira1) values (1, 2);
insert into trelm_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DUP', 'DUPLICATA');
insert into trelm_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values (1, 'RECEITAS', 'R');
insert into trelm_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro) values (100, 'VENDAS', 1, 1, 1);
insert into trelm_fin.cliente (codigo_cliente, razao_social, nome_fantazia, estado)
select g, 'CLIENTE ' || g || case when g % 100 = 0 then ' FRIGORIFICO' else '' end, 'FANTASIA ' || g, 'MS' from generate_series(1, 10000) g;
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_empenho,
                                      sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao,
                                      data_vencimento, data_vencimento_original, data_baixa, valor, valor_recebido, codigo_indice,
                                      origem, usuario_criacao)
select g, case when g % 10 < 7 then 1 else 2 end, case when g % 10 < 7 then 1 else 2 end, 1 + g % 10000, 100, 1, 'DUP',
       g::text, 1, date '2025-01-01' + (g % 700), date '2025-02-01' + (g % 700), date '2025-02-01' + (g % 700),
       case when g % 3 = 0 then date '2025-02-01' + (g % 700) end, 100 + g % 1000, case when g % 3 = 0 then 100 + g % 1000 else 0 end,
       1, 'F', 'BENCH'
  from generate_series(1, 100000) g;
