-- The weighing report of a slaughter batch, on production line 2: order 3470, slaughtered two
-- days ago, batch 34701 of fourteen carcasses of two species (bois and vacas) with two halves of
-- different typifications, a condemned carcass for rendering, a fraco one, five slaughter
-- registrations, two sanitary slaughters and price rows (a class with two unit prices). The
-- layout follows the configuration column LAYOUT_ROMANEIO_ORDEM_COMPRA (the default matrix
-- layout while it is empty; layout_pesagem_carcaca picks its sub-layout).

insert into trelm_pec.ordem_compra_gado (
  id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao, id_entidade_proprietario, id_entidade_acessor,
  id_propriedade_rural, usuario, data_compra, data_emissao, data_embarque, data_abate, codigo_indice, tipo_frete,
  peso_morto, cabeca, tipo_abate, liberado_para_acerto, observacao)
select 3470, 1, 2, 'RE', 2, 11, 2, 'COMPRADOR', d.hoje - 6, d.hoje - 6, d.hoje - 3, d.hoje - 2, 1, 'C', 1, 16, 'P', 0,
       'Romaneio de abate com duas espécies'
  from (select trunc(sysdate()) as hoje) d;

insert into trelm_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade, peso_medio, valor_arroba, valor_pauta, situacao,
                                              data_criacao, usuario_criacao)
values (34701, 3470, 1, 9, 18, 310, 270, 'L', trunc(sysdate()) - 6, 'COMPRADOR'),
       (34702, 3470, 2, 7, 14, 290, 250, 'L', trunc(sysdate()) - 6, 'COMPRADOR');

insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, data_inicio,
                                  data_fim, id_destino_abate, observacoes)
select 34701, 3470, 1, 1, d.hoje - 2, d.hoje - 2 + interval '6 hours 40 minutes',
       d.hoje - 2 + interval '8 hours 15 minutes', 901,
       'Lote conferido na balança; dois animais abatidos no sanitário'
  from (select trunc(sysdate()) as hoje) d;

insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
                                        id_propriedade_rural)
values (34701, 3470, 2, 2);
insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado)
values (34701, 34701, 1), (34702, 34701, 2);
insert into trelm_pec.lote_abate_curral (id_item_recebimento_gado, id_lote_abate, quantidade, quantidade_morto, numero_curral)
values (34701, 34701, 9, 0, 41), (34702, 34701, 7, 0, 42);

-- Bois: classes 1 (heavy) and 2 (light); vacas: 3 and 4. Carcass 5 has halves of two
-- typifications; 11 is condemned for rendering; 12 is fraco.
insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1,
                                       peso2, id_tipificacao_gado, id_qualidade_carcaca, id_tipificacao_gado_b,
                                       id_qualidade_carcaca_b, id_classificacao_pesagem, modificado, origem,
                                       liberado_entrada)
select 3470100 + c.n, 34701, c.especie, 2 * c.n - 1, 2 * c.n, c.p1, c.p2, c.tip, c.qual, c.tip_b, c.qual_b, c.classe,
       0, 'B', 1
  from (values (1, 1, 141.5, 142.0, 54, 24, null::numeric, null::numeric, 1),
               (2, 1, 138.0, 137.5, 54, 24, null, null, 1),
               (3, 1, 129.0, 128.5, 54, 25, null, null, 2),
               (4, 1, 150.5, 149.0, 54, 24, null, null, 1),
               (5, 1, 133.0, 131.5, 55, 24, 54, 25, 2),
               (6, 1, 144.0, 143.5, 54, 24, null, null, 1),
               (7, 1, 136.5, 137.0, 54, 24, null, null, 1),
               (8, 2, 112.0, 111.5, 54, 24, null, null, 3),
               (9, 2, 104.5, 103.0, 54, 24, null, null, 4),
               (10, 2, 115.0, 114.5, 54, 24, null, null, 3),
               (11, 2, 98.0, 97.5, 56, 26, null, null, 4),
               (12, 2, 101.0, 100.5, 54, 26, null, null, 4),
               (13, 2, 109.5, 110.0, 54, 24, null, null, 3),
               (14, 1, 139.0, 138.5, 55, 24, null, null, 1))
         as c(n, especie, p1, p2, tip, qual, tip_b, qual_b, classe);

insert into trelm_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, id_carcaca_pesagem,
                                      sequencia_abate, data_abate)
select 3470100 + n, 1, 34701, 3470100 + n, n, trunc(sysdate()) - 2 from generate_series(1, 5) n;

insert into trelm_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_especie_gado, id_tipificacao_gado,
                                       id_qualidade_carcaca, peso_medio)
values (34701, 34701, 2, 54, 24, 196.0), (34702, 34701, 1, 54, 24, 270.0);

insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado, id_especie_gado_nota,
                                        id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, quantidade,
                                        quantidade_acerto, peso, peso_liquido, valor_unitario, valor_unitario_original,
                                        tipo_peso, tipo_valor)
values (347011, 34701, 3470, 1, 1, 54, 24, 6, 6, 1685.5, 1685.5, 310, 310, 'M', 'V'),
       (347012, 34701, 3470, 1, 2, 54, 24, 2, 2, 522.0, 522.0, 295, 295, 'M', 'V'),
       (347013, 34701, 3470, 2, 3, 54, 24, 3, 3, 672.5, 672.5, 290, 290, 'M', 'V'),
       (347014, 34701, 3470, 2, 4, 54, 24, 2, 2, 409.0, 409.0, 280, 280, 'M', 'V'),
       (347015, 34701, 3470, 2, 4, 54, 24, 1, 1, 195.5, 195.5, 285, 285, 'M', 'V');
