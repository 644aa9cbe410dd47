-- 100,000 payables of two companies over six years: nine in ten settled, the rest open, half of
-- those not yet due; the user :usuario may see both species.
insert into trelm_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$');
insert into trelm.config_trelm (moeda_nacional) values (1);
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice)
values (1, 'FRIGORIFICO BENCH', 'MS', 1), (2, 'FILIAL BENCH', 'GO', 1);
insert into trelm_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
values (1, 'DUP', 'DUPLICATA'), (2, 'TIT', 'TITULO');
insert into trelm_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, cidade)
select g, 'FORNECEDOR ' || g, lpad(g::text, 14, '0'), 'MS', 'CAMPO GRANDE' from generate_series(1, 2000) g;
insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, sequencial_especie_titulo, codigo_indice, valor, multa, mora_diaria,
                                    desconto, abatimento, despesas, data_emissao, data_vencimento,
                                    data_vencimento_original, data_baixa, valor_pago, situacao_aprovacao, origem,
                                    usuario_criacao)
select g, 1 + g % 2, 1 + g % 2, 1 + g % 2000, 'B-' || g, 1 + g % 2, 1, 100 + g % 5000, 0, 0, 0, 0, 0,
       current_date - 2200 + g / 50, current_date - 2170 + g / 50 + case when g % 20 = 0 then 2200 else 0 end,
       current_date - 2170 + g / 50 + case when g % 20 = 0 then 2200 else 0 end,
       case when g % 10 <> 0 then current_date - 2170 + g / 50 end,
       case when g % 10 <> 0 then 100 + g % 5000 end, 'N', 'D', 'BENCH'
  from generate_series(1, 100000) g;
