-- Demo of the cattle purchase orders' calendar: production lines, purchase settings, the staff
-- (buyer, approvers and their rights), a carrier, a procedência, an origination price table, a
-- raw-material contract, a blocked property, a warehouse of others' stock, and orders spread over
-- the 29 days around today (several a day, every situation, futures negotiations with each
-- answer, monitoring requests in each state, one closed slaughter forecast).

insert into trelm_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
                                      pesagem_item_recebimento, utiliza_integ_api_tolvemar)
values
  (1, 1, 'ABATE BOVINOS - CAMPO GRANDE', 1, 'M', 1, 0),
  (2, 1, 'ABATE BOVINOS - LINHA 2', 1, 'M', 0, 0),
  (3, 2, 'ABATE BOVINOS - GOIANIA', 1, 'M', 1, 0),
  (4, 1, 'DESOSSA - CAMPO GRANDE', 1, 'D', 0, 0),
  (5, 1, 'ABATE BOVINOS - DESATIVADA', 0, 'M', 0, 0);

-- The orders of the settlement demo belong to the companies' first slaughter lines.
update trelm_pec.ordem_compra_gado
   set id_linha_producao = case codigo_empresa when 1 then 1 else 3 end
 where id_linha_producao is null;

update trelm_pec.parametro_ordem_compra_gado
   set valida_cadast_ambiental_rural = 1, informar_comprador_oc = 0, utiliza_fechamento_previsao = 1,
       validar_cota_oc = case codigo_empresa when 1 then 2 else 0 end, cota_abate_data_digitacao = 0,
       aprovacao_preco_acima_wf = 0, aceite_negociacao_futura = 1, utiliza_contrato_mp = 1;

update trelm_pec.parametros set aprovacao_ordem_compra = 1, habilitado_ue = '0', filtra_ordem_fechada = '0',
                                bloq_negociacao_oc_aprovada = 0, imprime_despesas_acessorias_oc = 0;


-- The purchase rights of the demo users' employee rows.
update trelm_rh.funcionario set permissao_ordem_compra_gado = 1, alterar_valor_negociado = 1,
                                permite_alterar_precos_lote = 1, cancelar_ordem_compra_gado = 1,
                                altera_tab_desconto_gado = 1
 where username = 'DEMO';
update trelm_rh.funcionario set permissao_ordem_compra_gado = 1, cancelar_ordem_compra_gado = 1
 where username = 'COMPRADOR';

-- Approvers of company 1: the demo user and the buyer; company 2: the demo user.
insert into trelm_pec.permissao_aprovacao (codigo_empresa, usuario) values
  (1, 'DEMO'), (1, 'COMPRADOR'), (2, 'DEMO');

insert into trelm_ven.transportadora (sequencial_transportadora, razao_social, cgc, cidade, uf)
values (1, 'TRANSPORTES BOIADEIRO LTDA', '55666777000181', 'CAMPO GRANDE', 'MS');

insert into trelm_pec.destino_abate (id_destino_abate, sigla, descricao, ativo, rastreado, exige_conferencia_assinatura)
values (901, 'SISBOV', 'RASTREADO SISBOV', 1, 1, 0)
on conflict do nothing;

-- The origination price table in force around today, with its items by species.
insert into trelm_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao, situacao, encerrada,
                                        vigencia_inicial, vigencia_final, utiliza_preco_dias_prazo)
select 1, 1, 'TABELA BOI GORDO - QUINZENA', 'A', 0, trunc(sysdate()) - 30, trunc(sysdate()) + 30, 0
union all
select 2, 1, 'TABELA ANTERIOR (ENCERRADA)', 'A', 1, trunc(sysdate()) - 90, trunc(sysdate()) - 31, 0;

insert into trelm_pec.preco_originacao_item (id_preco_originacao_item, id_preco_originacao, id_especie_gado,
                                             unidade_compra, valor_base, valor_margem_negociacao)
values (1, 1, 1, 'A', 310.00, 5.00), (2, 1, 2, 'A', 285.00, 5.00), (3, 1, 3, 'A', 290.00, 5.00),
       (4, 2, 1, 'A', 295.00, 3.00);

-- A raw-material contract covering the Boa Vista property.
insert into trelm_pec.contrato_mp (id_contrato_mp, codigo_empresa, id_pecuarista, situacao_aprovacao,
                                   data_vigencia_inicial, data_vigencia_final, dias_media_indicadores,
                                   acrescimo_percentual_funrural, ajuste_preco_macho_aprazo,
                                   tp_ajuste_preco_macho_aprazo)
select 1, 1, 1, 'A', trunc(sysdate()) - 60, trunc(sysdate()) + 60, 5, 1.5, 2.0, 'P';
insert into trelm_pec.contrato_mp_propriedades (id_contrato_mp, id_propriedade_rural) values (1, 1);

-- The Pantanal property is blocked; the Santa Rita block was lifted.
insert into trelm_pec.historico_bloqueio_propriedade (id_historico_bloqueio, id_propriedade_rural, data, tipo,
                                                      situacao_aprovacao, motivo)
select 1, 5, trunc(sysdate()) - 20, 'B', 'P', 'Embargo ambiental em analise'
union all
select 2, 2, trunc(sysdate()) - 40, 'B', 'P', 'Documentacao vencida'
union all
select 3, 2, trunc(sysdate()) - 10, 'D', 'A', 'Documentacao regularizada';

-- The legal-entity rancher of Rio Verde keeps others' stock in a warehouse of the plant.
insert into trelm_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, terceiros, id_entidade_relacionada)
values (1, 1, 'ESTOQUE DE TERCEIRO - AGRO RIO VERDE', 2, 4);
insert into trelm_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao)
values (1, 1, 'CAMARA FRIA 3');

-- Orders of the calendar: from 14 days before to 14 days after today, two or three a day on the
-- first line, some on the second line and one of company 2.
insert into trelm_pec.ordem_compra_gado (
  id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao, id_entidade_proprietario, id_entidade_acessor,
  id_propriedade_rural, usuario, codigo_funcionario, data_compra, data_emissao, data_embarque, data_abate,
  data_fechamento, usuario_fechamento, codigo_indice, tipo_frete, quantidade_caminhao, km_frete, valor_total_frete,
  pesar_balanca, peso_morto, funrural_livre, aliquota_funrural, aliquota_icms, reducao_icms, valor_icms,
  porcentagem_comissao, cabeca, tipo_abate, compra_transferencia, participa_programa_bonus, dias_prazo_negociado,
  negociacao_mercado_futuro, situacao_negociacao_m_futuro, resposta_negociacao_m_futuro, sequencial_transportadora,
  id_preco_originacao, id_contrato_mp, observacao)
select 3000 + g.n, 1, case when g.n % 5 = 4 then 2 else 1 end,
       (array['PE', 'FE', 'AP', 'PE', 'RE', 'AC', 'CA', 'FE'])[1 + g.n % 8],
       p.pecuarista, p.assessor, p.propriedade, 'COMPRADOR', 3,
       d.hoje + g.dia - 7, d.hoje + g.dia - 7, d.hoje + g.dia - 1, d.hoje + g.dia,
       case when (array['PE', 'FE', 'AP', 'PE', 'RE', 'AC', 'CA', 'FE'])[1 + g.n % 8] <> 'PE' then d.hoje + g.dia - 6 end,
       case when (array['PE', 'FE', 'AP', 'PE', 'RE', 'AC', 'CA', 'FE'])[1 + g.n % 8] <> 'PE' then 'COMPRADOR' end,
       1, case when g.n % 2 = 0 then 'C' else 'P' end, 1 + g.n % 3, p.km, p.km * 4.5, 1, 1, 0, 1.5, 12, 0, 1,
       0.5 + (g.n % 3) * 0.25, 15 + g.n % 25, case when p.pecuarista = 4 and g.n % 4 = 0 then 'T' else 'P' end, 0, 0, 30,
       case when g.n % 6 = 1 then 1 else 0 end,
       case when g.n % 6 = 1 then (array['P', 'A', 'R'])[1 + (g.n / 6) % 3] end,
       case when g.n % 6 = 1 and (g.n / 6) % 3 > 0 then d.hoje + g.dia - 5 + interval '10 hours' end,
       case when g.n % 3 = 0 then 1 end, 1, case when p.propriedade = 1 then 1 end,
       case when g.n % 7 = 0 then 'Embarque pela manha' end
  from (select trunc(sysdate()) as hoje) d,
       (select n, (n / 2) - 14 as dia
          from generate_series(0, 57) n) g,
       (values (0, 1, 11, 1, 80), (1, 2, 12, 2, 310), (2, 3, 12, 3, 42), (3, 4, 11, 4, 55), (4, 13, 11, 6, 30))
         as p(k, pecuarista, assessor, propriedade, km)
 where p.k = g.n % 5;

-- A third order on today and on the day after tomorrow, and one of company 2.
insert into trelm_pec.ordem_compra_gado (
  id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao, id_entidade_proprietario, id_entidade_acessor,
  id_propriedade_rural, usuario, data_compra, data_emissao, data_embarque, data_abate, codigo_indice, tipo_frete,
  pesar_balanca, peso_morto, funrural_livre, aliquota_icms, cabeca, tipo_abate, negociacao_mercado_futuro)
select o.id, o.empresa, o.linha, 'PE', o.pecuarista, o.assessor, o.propriedade, 'COMPRADOR', d.hoje - 3, d.hoje - 3,
       d.hoje + o.dia - 1, d.hoje + o.dia, 1, 'C', 1, 1, 0, 12, o.cabecas, 'P', 0
  from (select trunc(sysdate()) as hoje) d,
       (values (3100, 1, 1, 1, 11, 1, 0, 22), (3101, 1, 1, 2, 12, 2, 2, 18), (3102, 2, 3, 3, 12, 3, 1, 25))
         as o(id, empresa, linha, pecuarista, assessor, propriedade, dia, cabecas);

insert into trelm_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade, peso_medio, valor_arroba, valor_pauta, situacao,
                                              data_criacao, usuario_criacao)
select 5000 + o.id_ordem_compra_gado, o.id_ordem_compra_gado, 1 + o.id_ordem_compra_gado % 2,
       o.cabeca, 17 + o.id_ordem_compra_gado % 4, 300 + o.id_ordem_compra_gado % 15, 270, 'L',
       o.data_compra, 'COMPRADOR'
  from trelm_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado between 3000 and 3199;

-- Monitoring requests: released, blocked and under analysis.
insert into trelm_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado,
                                                  id_propriedade_rural, data_solicitacao, situacao_solicitacao,
                                                  situacao_monitoramento, usuario_solicitacao)
select 3000 + o.id_ordem_compra_gado, o.id_ordem_compra_gado, o.id_propriedade_rural, o.data_compra,
       case o.id_ordem_compra_gado % 4 when 1 then 1 else 2 end,
       case o.id_ordem_compra_gado % 4 when 0 then 1 when 2 then 3 else 0 end, 'COMPRADOR'
  from trelm_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado between 3000 and 3099 and o.id_ordem_compra_gado % 4 <> 3;

-- The slaughter forecast of line 1 is closed for yesterday.
insert into trelm_pec.previsao_escala_empresa (id_linha_producao, data_abate, situacao)
select 1, trunc(sysdate()) - 1, 'F';

-- A modification request open on an approved order.
insert into trelm_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado, data, usuario, situacao)
select 1, 3002, trunc(sysdate()) - 1, 'DEMO', 'P';
insert into trelm_pec.modifica_oc_item (id_modifica_oc, id_item_ordem_compra_gado, id_ordem_compra_gado, quantidade,
                                        peso_medio, valor_arroba)
select 1, i.id_item_ordem_compra_gado, 3002, i.quantidade, i.peso_medio, i.valor_arroba
  from trelm_pec.item_ordem_compra_gado i where i.id_ordem_compra_gado = 3002;
insert into trelm_pec.modifica_oc_prazo (id_modifica_oc, id_ordem_compra_gado, dias_prazo_negociado)
values (1, 3002, 30);
update trelm_pec.ordem_compra_gado set id_modifica_oc = 1 where id_ordem_compra_gado = 3002;

select setval('trelm_pec.sq_ordem_compra_gado', 5000);
select setval('trelm_pec.sq_modifica_oc', 10);
