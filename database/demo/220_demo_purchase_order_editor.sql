-- Demo of the order editor: commission types with their rates per species, the assessors' types,
-- a procedência that requires the rancher's signature card, a current card (a small PDF) and an
-- expired one, a live-weight order with farm weights, slaughter discounts and carcass weights
-- (one batch released for invoicing), and a receiving order to link.

insert into trelm_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo, tipo_valor_percentual,
                                     alterar_aliquota_negociacao)
values (1, 'PERCENTUAL POR ESPECIE', 'P', 'E', 1),
       (2, 'VALOR FIXO NA ORDEM', 'F', null, 0),
       (3, 'PERCENTUAL UNICO', 'P', 'U', 0);

-- Type 1 has no rate for bulls (species 4): choosing it for an order with bulls stops.
insert into trelm_pec.tipo_comissao_especie (id_tipo_comissao, id_especie_gado, aliquota_comissao)
values (1, 1, 1.50), (1, 2, 1.20), (1, 3, 1.00);

insert into trelm_pec.assessor_pecuario (id_assessor_pecuario, id_entidade, id_tipo_comissao)
values (1, 11, 1), (2, 12, 2), (3, 13, 3);

insert into trelm_pec.destino_abate (id_destino_abate, sigla, descricao, ativo, rastreado, exige_conferencia_assinatura,
                                     tipo_destino)
values (902, 'CONF', 'CONFERENCIA DE ASSINATURA', 1, 0, 1, 'P')
on conflict do nothing;

-- João's card is in force; Maria's latest card expired (an older one without expiry stays behind).
insert into trelm_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, data_inclusao, data_vigencia,
                                             cartao_assinatura_nome, cartao_assinatura_arquivo)
values (1, 1, trunc(sysdate()) - 30, null, 'cartao_joao.pdf',
        convert_to(E'%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n'
                   || E'3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 120]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n', 'UTF8')),
       (2, 2, trunc(sysdate()) - 400, null, 'cartao_maria_antigo.pdf', convert_to('%PDF-1.4', 'UTF8')),
       (3, 2, trunc(sysdate()) - 60, trunc(sysdate()) - 10, 'cartao_maria.pdf', convert_to('%PDF-1.4', 'UTF8'));

-- Today's orders of João and Maria come from the procedência that checks the card.
update trelm_pec.ordem_compra_gado set id_destino_abate = 902 where id_ordem_compra_gado in (3100, 3101);

-- Company 1 negotiates live weight per batch; company 2 on the order.
update trelm_pec.parametro_ordem_compra_gado set visualiza_negociacao_peso_vivo = 1,
       negociacao_peso_vivo_lote = case codigo_empresa when 1 then 1 else 0 end;
update trelm.config_trelm set utiliza_ordem_recebimento = 1;

-- The live-weight order of Paulo: two batches, the second released for invoicing.
insert into trelm_pec.ordem_compra_gado (
  id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao, id_entidade_proprietario, id_entidade_acessor,
  id_propriedade_rural, usuario, data_compra, data_emissao, data_embarque, data_abate, codigo_indice, tipo_frete,
  pesar_balanca, peso_morto, funrural_livre, aliquota_icms, cabeca, tipo_abate, negociacao_mercado_futuro,
  peso_origem, peso_liquido_balancao, rendimento_negociado, tipo_registro, observacao)
select 3110, 1, 1, 'RE', 13, 11, 6, 'COMPRADOR', d.hoje - 4, d.hoje - 4, d.hoje - 2, d.hoje - 1, 1, 'C', 1, 0, 0, 12, 40,
       'P', 0, 35000, 34650, 52.7, 'C', 'Negociacao por peso vivo'
  from (select trunc(sysdate()) as hoje) d;

insert into trelm_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade, peso_medio, valor_arroba, valor_pauta, situacao,
                                              data_criacao, usuario_criacao)
select 8110, 3110, 1, 40, 18, 310, 270, 'L', trunc(sysdate()) - 4, 'COMPRADOR';

insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, data_abate,
                                  data_liberacao_fat, situacao, peso_fazenda, rendimento_negociado)
select 31101, 3110, 1, 1, trunc(sysdate()) - 1, trunc(sysdate()) - 1, null, 'A', 20000, 52.7 union all
select 31102, 3110, 2, 2, trunc(sysdate()) - 1, trunc(sysdate()) - 1, trunc(sysdate()), 'A', 15000, 53;

-- Slaughter records with kilogram discounts (150 kg on the first batch).
insert into trelm_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_lote_abate, id_especie,
                                      sequencia_abate)
select 311010 + n, 1, trunc(sysdate()) - 1, 31101, 1, n from generate_series(1, 2) n;
insert into trelm_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate, id_ocorrencia,
                                                 descricao, desconto_quilos)
values (1, 311011, 1, 'CONTUSAO', 100), (2, 311012, 2, 'HEMATOMA', 50);

-- Carcass weighings: 20 heads of batch 1 weighing 10820.5 kg, 15 heads of batch 2 weighing 8100 kg.
insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1, peso2)
select 3110100 + n, 31101, 1, 2 * n - 1, 2 * n, case when n = 1 then 280.5 else 270 end, 270.5
  from generate_series(1, 20) n
union all
select 3110200 + n, 31102, 1, 2 * n - 1, 2 * n, 270, 270 from generate_series(1, 15) n;

-- The live-weight price lines of both batches.
call trelm_pec__pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(31101);
call trelm_pec__pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(31102);

-- A receiving order (another order row, of kind "R", not on the slaughter calendar) not linked yet.
insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao,
                                         id_entidade_proprietario, data_compra, data_abate, codigo_indice, tipo_registro,
                                         tipo_procedencia, procedencia, peso_morto, funrural_livre)
select 3900, 1, 1, 'PE', 13, trunc(sysdate()) - 3, null, 1, 'R', 'P', 'FAZENDA TRES IRMAOS - GADO DE RECRIA',
       1, 0;
