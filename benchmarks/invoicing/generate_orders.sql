-- A data set for measuring the invoicing list: 100,000 purchase orders (about 137 slaughtered a
-- day), or as many as the setting trelm.bench_ordens says, over the last two years, 90% of
-- company 1, with 2,000 ranchers, 50 advisers, their items, weighings, slaughter batches, price
-- rows, carcass weighings, producer invoices and a settlement for every third order. A few of each kind are
-- odd on purpose: orders without items or with an item of no species, a second batch, settlements
-- cancelled, of another kind or without batch, ranchers with two rows. Runs over the demo
-- registers (database/demo/100_*.sql).

insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf, ativa)
select 100 + g, 10000 + g, 'PECUARISTA ' || g, case when g % 4 = 0 then 'J' else 'F' end,
       lpad(g::text, case when g % 4 = 0 then 14 else 11 end, '0'), 'MS', 1
  from generate_series(0, 1999) g;
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf, ativa)
select 3000 + g, 30000 + g, 'ASSESSOR ' || g, 'F', lpad((50000 + g)::text, 11, '0'), 'GO', 1
  from generate_series(0, 49) g;
insert into trelm_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
select 100 + g, 50 from generate_series(0, 1999) g
union all
select 3000 + g, 60 from generate_series(0, 49) g;
insert into trelm_pec.pecuarista (id_pecuarista, id_entidade, tipo_pessoa, previdencia_contribuicao)
select 100 + g, 100 + g, case when g % 4 = 0 then 'J' else 'F' end, case g % 3 when 0 then 'I' when 1 then 'S' end
  from generate_series(0, 1999) g
union all  -- a second rancher row: alike, or with another contribution
select 5000 + g, 100 + g, 'F', case when g % 100 = 7 then 'I' else 'X' end
  from generate_series(0, 1999) g
 where g % 50 = 7;
insert into trelm_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, distancia_terra,
                                         distancia_asfalto)
select 100 + g, 100 + g, 'FAZENDA ' || g, case when g % 2 = 0 then '79002-000' else '75901-000' end, g % 90,
       g % 300
  from generate_series(0, 1999) g;

create temporary table bench_ordem as
select 1000000 + g as id, g,
       case when g % 10 = 0 then 2 else 1 end as empresa,
       case g % 20 when 0 then 'PE' when 1 then 'FE' when 2 then 'AP' when 3 then 'CA' when 4 then 'AC' else 'RE' end
         as situacao,
       trunc(sysdate()) - (g % 731) as abate
  from generate_series(1, coalesce(nullif(current_setting('trelm.bench_ordens', true), '')::int, 100000)) g;

insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, id_entidade_proprietario,
                                         id_entidade_acessor, id_propriedade_rural, usuario, data_compra,
                                         data_emissao, data_fechamento, data_abate, data_embarque, data_liberacao_fat,
                                         codigo_indice, tipo_frete, quantidade_caminhao, pesar_balanca, peso_morto,
                                         funrural_livre, aliquota_icms, cabeca)
select o.id, o.empresa, o.situacao, 100 + o.g % 2000, case when o.g % 7 <> 0 then 3000 + o.g % 50 end,
       100 + o.g % 2000, 'comprador', o.abate - 7, o.abate - 7, o.abate - 6, o.abate, o.abate - 1,
       case when o.situacao in ('RE', 'AC') and o.g % 50 <> 0 then o.abate end,
       1, case when o.g % 2 = 0 then 'C' else 'P' end, 1, 1, 1, 0, 12, 20
  from bench_ordem o;

insert into trelm_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade, peso_medio, valor_arroba, situacao)
select o.g * 2 + k, o.id, case when o.g % 89 = 3 and k = 0 then null else k + 1 end, 10 + o.g % 15,
       14 + o.g % 6, 280 + o.g % 40, 'L'
  from bench_ordem o
  cross join generate_series(0, 1) k
 where (k = 0 and o.g % 97 <> 5) or o.g % 3 = 0;

insert into trelm_pec.pesagem_gado (id_ordem_compra_gado)
select id from bench_ordem where situacao in ('RE', 'AC');

insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, data_abate,
                                  data_liberacao_fat, situacao, situacao_lote)
select o.g, o.id, o.g % 137 + 1, o.g % 137 + 1, o.abate, o.abate, case when o.g % 5 <> 0 then o.abate end, 'A', 'C'
  from bench_ordem o
 where o.situacao in ('RE', 'AC', 'CA')
union all  -- a second batch
select 10000000 + o.g, o.id, o.g % 137 + 2, o.g % 137 + 2, o.abate, o.abate, o.abate, 'A', 'C'
  from bench_ordem o
 where o.situacao in ('RE', 'AC') and o.g % 13 = 0;

insert into trelm_pec.lote_abate_curral (id_lote_abate, quantidade)
select id_lote_abate, 20 from trelm_pec.lote_abate where data_liberacao_fat is not null;

insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado, id_especie_gado_nota,
                                        quantidade, quantidade_acerto, peso, peso_liquido, desconto, valor_unitario,
                                        tipo_peso)
select row_number() over (), l.id_lote_abate, l.id_ordem_compra_gado, i.id_especie_gado, i.quantidade,
       i.quantidade, i.quantidade * i.peso_medio * 15.3, i.quantidade * i.peso_medio * 15, 0, i.valor_arroba, 'M'
  from trelm_pec.lote_abate l
  join trelm_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = l.id_ordem_compra_gado;

insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1,
                                       peso2, id_tipificacao_gado, id_qualidade_carcaca, modificado, origem)
select p.id_lote_abate_preco * 2 + k, p.id_lote_abate, p.id_especie_gado_nota, 2 * k + 1, 2 * k + 2, 120.5, 119.0,
       54, 24, case when k = 0 then 1 else 0 end, 'M'
  from trelm_pec.lote_abate_preco p
  cross join generate_series(0, 1) k;

insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
                                            numero_nota_fiscal_produtor, serie, especie, data_emissao, valor_total)
select o.g, o.id, 100 + o.g % 2000, o.g, '1', 'NFP', o.abate - 1, 100000
  from bench_ordem o
 where o.situacao in ('RE', 'AC') and o.g % 10 <> 9;

insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie, origem,
                                    situacao, uso_interno, data_emissao, valor_total, id_ordem_compra_gado)
select o.g, o.empresa, o.g::varchar, '1', 'NFE', 'F', case when o.g % 11 = 0 then 'C' else 'F' end,
       case when o.g % 2 = 0 then 'I' end, o.abate, 100000, o.id
  from bench_ordem o
 where o.situacao in ('RE', 'AC') and o.g % 3 = 0;

insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, data, situacao_acerto, cancelado, encerrado,
                              sequencial_nota_entrada, valor_bruto, valor_funrural, valor_liquido)
select ne.sequencial_nota_entrada, ne.id_ordem_compra_gado, ne.data_emissao,
       case when ne.sequencial_nota_entrada % 7 = 1 then 'N' else 'C' end,
       case when ne.sequencial_nota_entrada % 17 = 0 then 1 else 0 end, 0, ne.sequencial_nota_entrada,
       100000, 1500, 98500
  from trelm_mat.nota_entrada ne;

insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)
select l.id_lote_abate, a.id_acerto, l.id_lote_abate
  from trelm_pec.acerto a
  join trelm_pec.lote_abate l on l.id_ordem_compra_gado = a.id_ordem_compra_gado
 where a.id_acerto % 19 <> 0;

drop table bench_ordem;
analyze;
