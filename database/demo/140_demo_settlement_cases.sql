-- Demo cases of the settlement windows, in the Goias branch (company 2), slaughtered in the last
-- days so that the branch's list of today still shows order 2001 alone (search by slaughter date
-- from a week ago to see them):
--   2002  the automatic road: a natural-person rancher, one property with producer invoices, one
--         open batch released for invoicing, no settlement yet
--   2003  a rancher with two properties (producer invoices of both), a quality bonus
--   2004  a split batch: settlement 204 took 12 of its 20 heads, the rest is still open
--   2005  a legal-entity settlement (206) with invoices J (authorised), C (cancelled), C
--         (authorised) and P (being typed), their payment lines and occurrences
--   2006  returns (settlement 207) with the printed incoming return invoice and the authorised
--         outgoing return invoice
--   2007  advances: an order advance whose payable is paid, an unpaid ICMS advance due tomorrow,
--         and the rancher's financial advance with an open reimbursement; two open batches
--         (the second from 795_demo_second_open_batch.sql)
--   2008  a closed settlement (208) whose slaughter day is closed in the SIGSIF apuration
--   2009  a closed settlement (209) that may be released (open apuration, documents not sent)
-- and, in company 1, a real settlement (210) of order 1007 just opened, without batches, and the
-- electronic documents of the company's settlement invoices.

-- Keys made by the database while the cases are written start after the demo's own rows.
do $$
begin
  perform setval('trelm_mat.sq_nota_entrada', 10000);
  perform setval('trelm_mat.sq_senha_nota', 10000);
  perform setval('trelm_nfe.sq_nota_fiscal', 1000);
  perform setval('trelm_fin.sq_titulo_pagar', 1000);
  perform setval('trelm_mat.sq_tributacao_entrada', 1000);
end $$;

-- The electronic documents of company 1's settlement invoices: printed ones authorised, cancelled
-- ones cancelled, the others still being typed.
do $$
declare
  n record;
  nf numeric;
begin
  for n in select * from trelm_mat.nota_entrada where id_nota_fiscal is null order by sequencial_nota_entrada loop
    nf := nextval('trelm_nfe.sq_nota_fiscal');
    insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, emitente, especie, serie, numero,
                                       numero_documento, data_emissao, data_saida_entrada, data_autorizacao,
                                       data_cancelamento, valor_total, origem, forma_emissao, tipo_documento,
                                       forma_pgto_sefaz, numero_protocolo, chave_acesso)
    values (nf, n.codigo_empresa,
            case when n.situacao = 'C' then 'C' when n.uso_interno = 'I' then 'A' else 'D' end, 0, n.especie, n.serie,
            n.nota_entrada, n.nota_entrada::numeric, n.data_emissao, n.data_entrada,
            case when n.situacao = 'C' or n.uso_interno = 'I' then n.data_emissao end,
            case when n.situacao = 'C' then n.data_emissao end, n.valor_total, 'NE', 1, 0, n.forma_pgto_sefaz,
            case when n.situacao = 'C' or n.uso_interno = 'I' then '15026000000' || n.nota_entrada end,
            case when n.situacao = 'C' or n.uso_interno = 'I'
                 then '50' || to_char(n.data_emissao, 'YYMM') || '11222333000181' || '55' || '001'
                      || lpad(n.nota_entrada, 9, '0') || '1' || lpad(n.nota_entrada, 8, '0') || '5' end);
    update trelm_mat.nota_entrada set id_nota_fiscal = nf where sequencial_nota_entrada = n.sequencial_nota_entrada;
  end loop;
end $$;

insert into trelm_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, inscricao_produtor,
                                         cnpj_propriedade, distancia_terra, distancia_asfalto, numero_car, nirf)
values (7, 3, 'FAZENDA SAO JOSE II', '75901-000', '10.422.244-4', null, 30, 60, 'GO-5218805-6A7B8C9D0E1F', '7890123-4');

insert into trelm_pec.ordem_compra_gado (
  id_ordem_compra_gado, codigo_empresa, situacao, id_entidade_proprietario, id_entidade_acessor,
  id_propriedade_rural, usuario, data_compra, data_emissao, data_fechamento, usuario_fechamento,
  data_aprovacao, usuario_aprovacao, data_embarque, data_abate, data_liberacao_fat, codigo_indice,
  tipo_frete, quantidade_caminhao, km_frete, valor_total_frete, pesar_balanca, peso_morto, funrural_livre,
  aliquota_funrural, aliquota_icms, reducao_icms, porcentagem_comissao, cabeca, tipo_abate,
  compra_transferencia, participa_programa_bonus, dias_prazo_negociado, observacao)
select o.id, 2, 'RE', o.pecuarista, 12, o.propriedade, 'comprador', d.hoje - o.dias - 7, d.hoje - o.dias - 7,
       d.hoje - o.dias - 6, 'comprador', d.hoje - o.dias - 5, 'gerente', d.hoje - o.dias - 1, d.hoje - o.dias,
       d.hoje - o.dias, 1, 'C', 1, 60, 270, 1, 1, 0, 1.5, 12, 0, 0.5, o.cabecas, 'P', 0, o.bonus, 30, o.observacao
  from (select trunc(sysdate()) as hoje) d,
       (values (2002, 1, 1, 1, 20, 0, 'Caminho automatico: um lote aberto'),
               (2003, 3, 3, 2, 16, 1, 'Pecuarista com duas propriedades'),
               (2004, 2, 2, 3, 20, 0, 'Lote dividido em dois acertos'),
               (2005, 5, 5, 3, 30, 0, 'Pessoa juridica: notas J, C e P'),
               (2006, 13, 6, 4, 14, 0, 'Devolucao de animais'),
               (2007, 1, 1, 2, 18, 0, 'Adiantamentos a descontar'),
               (2008, 3, 7, 5, 12, 0, 'Acerto encerrado, apuracao SIGSIF fechada'),
               (2009, 2, 2, 5, 12, 0, 'Acerto encerrado que pode ser liberado'))
       as o(id, pecuarista, propriedade, dias, cabecas, bonus, observacao);

insert into trelm_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade, peso_medio, valor_arroba, valor_pauta, forma_pagamento,
                                              situacao, data_criacao, usuario_criacao)
select 100 + row_number() over (order by i.ordem, i.especie), i.ordem, i.especie, i.quantidade, i.peso_medio,
       i.valor_arroba, i.valor_arroba * 0.9, 'PR', 'L', trunc(sysdate()) - 9, 'comprador'
  from (values (2002, 1, 20, 19.0, 312.00), (2003, 1, 10, 18.5, 310.00), (2003, 2, 6, 14.0, 282.00),
               (2004, 2, 20, 14.5, 280.00), (2005, 1, 30, 19.5, 311.00), (2006, 2, 14, 13.5, 279.00),
               (2007, 1, 18, 18.0, 309.00), (2008, 3, 12, 13.0, 290.00), (2009, 2, 12, 14.0, 281.00))
       as i(ordem, especie, quantidade, peso_medio, valor_arroba);

update trelm_pec.ordem_compra_gado c
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        from trelm_pec.item_ordem_compra_gado i
                       where i.id_ordem_compra_gado = c.id_ordem_compra_gado)
 where c.id_ordem_compra_gado between 2002 and 2009;

insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
                                                    codigo_forma_pagamento, forma_pagamento, porcentagem, data,
                                                    sequencial_especie_titulo, caixa_disponivel)
select c.id_ordem_compra_gado * 10 + p.n, c.id_ordem_compra_gado, p.n, 'PR', 50, c.data_abate + 15 * p.n, 1, 0
  from trelm_pec.ordem_compra_gado c
  cross join (values (1), (2)) as p(n)
 where c.id_ordem_compra_gado between 2002 and 2009;

insert into trelm_pec.pesagem_gado (id_ordem_compra_gado)
select id_ordem_compra_gado from trelm_pec.ordem_compra_gado where id_ordem_compra_gado between 2002 and 2009;

-- One batch per order (id = order * 10 + 1), released for invoicing; early-slaughter steers with
-- an incentive in order 2002; the batch of 2004 is not taken whole.
insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, data_abate,
                                  data_inicio, data_fim, data_liberacao_fat, situacao, situacao_lote, integral,
                                  rastreado, qtde_mortos_viagem, qtde_mortos_sequestro, eh_novilho_precoce,
                                  valor_incentivo, incentivo_utilizado)
select c.id_ordem_compra_gado * 10 + 1, c.id_ordem_compra_gado, c.id_ordem_compra_gado - 2000, 1, c.data_abate,
       c.data_abate, c.data_abate + 7 / 24.0, c.data_abate + 8 / 24.0, c.data_abate, 'A', 'C',
       case when c.id_ordem_compra_gado = 2004 then 0 else 1 end, 0, 0, 0,
       case when c.id_ordem_compra_gado = 2002 then 1 else 0 end,
       case when c.id_ordem_compra_gado = 2002 then 400.00 else 0 end, 0
  from trelm_pec.ordem_compra_gado c
 where c.id_ordem_compra_gado between 2002 and 2009;

insert into trelm_pec.lote_abate_curral (id_lote_abate, quantidade, quantidade_morto, quantidade_emergencia)
select l.id_lote_abate, sum(i.quantidade), 0, 0
  from trelm_pec.lote_abate l
  join trelm_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = l.id_ordem_compra_gado
 where l.id_ordem_compra_gado between 2002 and 2009
 group by l.id_lote_abate;

insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado, id_especie_gado_nota,
                                        id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca,
                                        quantidade, quantidade_acerto, peso, peso_liquido, desconto, desconto_peso,
                                        valor_unitario, valor_unitario_original, tipo_peso, tipo_valor, rastreado,
                                        percentual_aproveitamento, valor_desconto_funrural)
select l.id_lote_abate * 10 + row_number() over (partition by l.id_lote_abate order by i.id_especie_gado),
       l.id_lote_abate, l.id_ordem_compra_gado, i.id_especie_gado,
       case i.id_especie_gado when 1 then 1 when 2 then 3 when 3 then 5 else 6 end, 54, 24,
       i.quantidade, case when l.id_ordem_compra_gado = 2004 then 12 else i.quantidade end,
       round(i.quantidade * i.peso_medio * 15 * 1.02, 1), round(i.quantidade * i.peso_medio * 15, 1), 0, 0,
       i.valor_arroba, i.valor_arroba, 'M', 'V', 0, 52.5, 0
  from trelm_pec.lote_abate l
  join trelm_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = l.id_ordem_compra_gado
 where l.id_ordem_compra_gado between 2002 and 2009;

insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2, peso1,
                                       peso2, id_tipificacao_gado, id_qualidade_carcaca, id_classificacao_pesagem,
                                       modificado, origem, liberado_entrada)
select p.id_lote_abate * 100 + row_number() over (partition by p.id_lote_abate order by p.id_lote_abate_preco, g.n),
       p.id_lote_abate, p.id_especie_gado_nota, 2 * g.n - 1, 2 * g.n,
       ceil((p.peso_liquido / p.quantidade / 2 + (g.n % 5) - 2) * 2) / 2,
       ceil((p.peso_liquido / p.quantidade / 2 - (g.n % 3) + 1) * 2) / 2,
       54, 24, p.id_classificacao_pesagem, 1, 'M', 1
  from trelm_pec.lote_abate_preco p
  cross join lateral generate_series(1, p.quantidade::int) as g(n)
 where p.id_ordem_compra_gado between 2002 and 2009;

-- Producer invoices: one per order (two for 2003, one per property), one item per species.
insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
                                            id_propriedade_rural, numero_nota_fiscal_produtor, serie, especie,
                                            modelo_documento_fiscal, data_emissao, data_entrada, aliquota_icms,
                                            complemento, valor_total, base_calculo_icms, valor_icms,
                                            valor_icms_frete_rec_origem, chave_acesso)
select c.id_ordem_compra_gado * 10 + 1, c.id_ordem_compra_gado, c.id_entidade_proprietario, c.id_propriedade_rural,
       40000 + c.id_ordem_compra_gado - 2000, '1', case when e.tipo_entidade = 'J' then 'NFe' else 'NFP' end,
       case when e.tipo_entidade = 'J' then 5 else 4 end, c.data_abate - 1, c.data_abate, 12, 0,
       c.valor_total, c.valor_total, round(c.valor_total * 0.12, 2), 0,
       case when e.tipo_entidade = 'J'
            then '52' || to_char(c.data_abate, 'YYMM') || e.cpf_cnpj || '55' || '001' ||
                 lpad((40000 + c.id_ordem_compra_gado - 2000)::text, 9, '0') || '1' || lpad(c.id_ordem_compra_gado::text, 8, '0') || '0'
       end
  from trelm_pec.ordem_compra_gado c
  join trelm_ven.entidade e on e.id_entidade = c.id_entidade_proprietario
 where c.id_ordem_compra_gado between 2002 and 2009;

insert into trelm_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, base_calculo_icms, valor_icms)
select n.id_nota_fiscal_produtor, i.id_especie_gado, round(i.peso_medio * i.valor_arroba * i.quantidade, 2),
       round(i.peso_medio * i.valor_arroba * i.quantidade * 0.12, 2)
  from trelm_pec.nota_fiscal_produtor n
  join trelm_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = n.id_ordem_compra_gado
 where n.id_ordem_compra_gado between 2002 and 2009;

-- Order 2003: the cows came from the rancher's second property, on an invoice of their own.
update trelm_pec.nota_fiscal_produtor n
   set valor_total = i.base_calculo_icms, base_calculo_icms = i.base_calculo_icms, valor_icms = i.valor_icms
  from trelm_pec.item_nota_fiscal_produtor i
 where n.id_nota_fiscal_produtor = 20031 and i.id_nota_fiscal_produtor = 20031 and i.id_especie_gado = 1;
insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
                                            id_propriedade_rural, numero_nota_fiscal_produtor, serie, especie,
                                            modelo_documento_fiscal, data_emissao, data_entrada, aliquota_icms,
                                            complemento, valor_total, base_calculo_icms, valor_icms,
                                            valor_icms_frete_rec_origem)
select 20032, n.id_ordem_compra_gado, n.id_entidade, 7, 41003, '1', 'NFP', 4, n.data_emissao, n.data_entrada, 12, 0,
       i.base_calculo_icms, i.base_calculo_icms, i.valor_icms, 0
  from trelm_pec.nota_fiscal_produtor n
  join trelm_pec.item_nota_fiscal_produtor i on i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor and i.id_especie_gado = 2
 where n.id_nota_fiscal_produtor = 20031;
update trelm_pec.item_nota_fiscal_produtor set id_nota_fiscal_produtor = 20032
 where id_nota_fiscal_produtor = 20031 and id_especie_gado = 2;

-- The tax authority's answers about the rancher's electronic invoices: authorised.
insert into trelm_fis.mde_consulta_chave (chave, situacao)
select chave_acesso, 'AUTORIZADA' from trelm_pec.nota_fiscal_produtor where chave_acesso is not null;

-- A quality bonus of the rancher on order 2003's batch.
insert into trelm_pec.bonus_pecuarista (id_bonus_pecuarista, id_ordem_compra_gado, bonus_fidelidade, justificativa)
values (1, 2003, 1.50, 'Fornecedor fiel ha cinco anos');
insert into trelm_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate,
                                             bonus_acabamento, bonus_idade, bonus_peso, bonus_ue, justificativa,
                                             usuario_alteracao, data_alteracao)
values (1, 1, 20031, 2.00, 1.00, 0.50, 0, 'Acabamento e idade acima da media', 'FINANCEIRO', trunc(sysdate()) - 1);

-- ---------------------------------------------------------------------------------------------
-- Settlements. Values from the batches' price rows (arroba of 15 kg): gross, Funrural 1.5 % of
-- natural persons, FUNDEPEC 0.2 %.
--   204  2004  open, 12 of the batch's 20 heads, own invoice
--   206  2005  legal entity, invoice rows J/C/C/P
--   207  2006  open, own invoice, returns with their invoices
--   208  2008  closed, own invoice authorised and printed
--   209  2009  closed, own invoice not yet sent
--   210  1007  real settlement just opened (company 1)
insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, id_propriedade_rural, data, usuario, situacao_acerto,
                              cancelado, encerrado, acerto_pessoa_juridica, aliquota_funrural, aliquota_fundepec,
                              aliquota_fundeinfra, subtotaliza, valor_incentivo, valor_adiantamento,
                              adiantamento_compra, valor_despesas, valor_ressarcimento, icms_origem, icms_origem_frete,
                              devolucao_financeira, sequencial_categoria_entrada, valor_bruto, valor_funrural,
                              valor_fundepec, valor_fundeinfra, valor_fundesa, valor_liquido, valor_bonus_qualidade,
                              valor_bonus_fidelidade)
select a.id, c.id_ordem_compra_gado, c.id_propriedade_rural, c.data_abate, 'financeiro', a.situacao, 0, a.encerrado,
       case when e.tipo_entidade = 'J' then 1 else 0 end,
       case when e.tipo_entidade = 'J' then 0 else 1.5 end, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'AB',
       case when e.tipo_entidade = 'J' then 2 else 1 end, 0, 0, 0, 0, 0, 0, 0, 0
  from (values (204, 2004, 'C', 0), (206, 2005, 'C', 0), (207, 2006, 'C', 0), (208, 2008, 'C', 1),
               (209, 2009, 'C', 1), (210, 1007, 'R', 0)) as a(id, ordem, situacao, encerrado)
  join trelm_pec.ordem_compra_gado c on c.id_ordem_compra_gado = a.ordem
  join trelm_ven.entidade e on e.id_entidade = c.id_entidade_proprietario;

insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)
select a.id_acerto, a.id_acerto, a.id_ordem_compra_gado * 10 + 1
  from trelm_pec.acerto a where a.id_acerto between 204 and 209;

update trelm_pec.acerto a
   set valor_bruto = v.bruto,
       valor_funrural = round(v.bruto * a.aliquota_funrural / 100, 2),
       valor_fundepec = round(v.bruto * a.aliquota_fundepec / 100, 2),
       valor_liquido = v.bruto - round(v.bruto * a.aliquota_funrural / 100, 2) - round(v.bruto * a.aliquota_fundepec / 100, 2)
  from (select al.id_acerto, round(sum(p.peso_liquido * coalesce(p.quantidade_acerto, p.quantidade) / p.quantidade
                                       / 15 * p.valor_unitario), 2) bruto
          from trelm_pec.acerto_lote al
          join trelm_pec.lote_abate_preco p on p.id_lote_abate = al.id_lote_abate
         group by al.id_acerto) v
 where v.id_acerto = a.id_acerto and a.id_acerto between 204 and 209;

update trelm_pec.nota_fiscal_produtor n set id_acerto = a.id_acerto
  from trelm_pec.acerto a
 where a.id_ordem_compra_gado = n.id_ordem_compra_gado and a.id_acerto between 204 and 209;
update trelm_pec.acerto a set id_nota_fiscal_produtor = n.id_nota_fiscal_produtor,
                              nota_fiscal_produtor = n.numero_nota_fiscal_produtor::varchar
  from trelm_pec.nota_fiscal_produtor n
 where n.id_acerto = a.id_acerto and a.id_acerto between 204 and 209;

-- Own incoming invoices of the natural-person settlements (numbers follow the company's series
-- 1); pointing the settlement to its invoice gives it its row of kind "F" and its NF-e.
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie, origem,
                                    situacao, uso_interno, data_emissao, data_entrada, data_livro, codigo_fornecedor,
                                    id_ordem_compra_gado, id_propriedade_rural, codigo_indice, total_produtos,
                                    valor_total, base_icms, aliquota_icms, valor_icms, tipo_frete, usuario, uf, senha,
                                    sequencial_categoria_entrada, forma_pgto_sefaz, desc_meio_pagamento_sefaz,
                                    acerto_pessoa_juridica, nota_saida, conferida, descontos, despesas_acessorias)
select 6000 + a.id_acerto, 2, (1010 + a.id_acerto - 204)::varchar, '1', 'NFE', 'F', 'F',
       case when a.id_acerto = 208 then 'I' end, a.data, a.data, a.data, e.codigo_entidade,
       a.id_ordem_compra_gado, a.id_propriedade_rural, 1, a.valor_liquido, a.valor_bruto, 0, 0, 0, 'C', a.usuario, 'GO',
       a.id_acerto, a.sequencial_categoria_entrada, '15', 'BOLETO BANCARIO', 0, 0, 'N', 0, 0
  from trelm_pec.acerto a
  join trelm_pec.ordem_compra_gado c on c.id_ordem_compra_gado = a.id_ordem_compra_gado
  join trelm_ven.entidade e on e.id_entidade = c.id_entidade_proprietario
 where a.id_acerto in (204, 207, 208, 209);
insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade,
                                         valor_unitario, valor_total, codigo_unidade_medida, codigo_natureza_operacao)
select 600 + row_number() over (order by n.sequencial_nota_entrada, p.id_especie_gado_nota), n.sequencial_nota_entrada,
       p.id_especie_gado_nota, coalesce(p.quantidade_acerto, p.quantidade),
       round(n.valor_total / coalesce(p.quantidade_acerto, p.quantidade), 2), n.valor_total, 'CB', 1101
  from trelm_mat.nota_entrada n
  join trelm_pec.acerto a on 6000 + a.id_acerto = n.sequencial_nota_entrada
  join trelm_pec.lote_abate_preco p on p.id_lote_abate = a.id_ordem_compra_gado * 10 + 1
 where n.sequencial_nota_entrada between 6204 and 6209;
update trelm_pec.acerto a set sequencial_nota_entrada = 6000 + a.id_acerto where a.id_acerto in (204, 207, 208, 209);
do $$
declare
  n numeric;
begin
  for n in select sequencial_nota_entrada from trelm_mat.nota_entrada where sequencial_nota_entrada between 6204 and 6209 loop
    call trelm_mat__pkg_tributacao_entrada.gera_tributacao_faturamento(n, 2);
  end loop;
end $$;
-- Settlement 208's NF-e was authorised and printed; 209's is still being typed.
update trelm_nfe.nota_fiscal f set situacao = 'A', data_autorizacao = n.data_emissao, numero_protocolo = '152260000012345',
                                   chave_acesso = '52' || to_char(n.data_emissao, 'YYMM') || '22333444000181550010000010141000010148'
  from trelm_mat.nota_entrada n
 where n.id_nota_fiscal = f.id_nota_fiscal and n.sequencial_nota_entrada = 6208;

-- Settlement 206 (legal entity): the rancher's invoice, two complements (one cancelled) and an
-- own invoice, generated by the settlement package as the detail window does.
insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, id_nota_fiscal_produtor, numero_nota,
                                          serie, especie, valor, base_icms, aliquota_icms, data_emissao, data_entrada,
                                          chave_acesso, modelo_documento_fiscal, categoria_nota_propria,
                                          categoria_complemento, observacao_nfe)
select r.id, 206, r.tipo, case when r.tipo = 'J' then n.id_nota_fiscal_produtor end,
       case when r.tipo = 'J' then n.numero_nota_fiscal_produtor else r.numero end, '1',
       case when r.tipo = 'P' then 'NFE' else 'NFe' end, round(a.valor_bruto * r.parte, 2), round(a.valor_bruto * r.parte, 2),
       case when r.tipo = 'P' then 0 else 12 end, a.data - r.dias, a.data,
       case when r.tipo = 'J' then n.chave_acesso
            when r.tipo = 'C' then '52' || to_char(a.data, 'YYMM') || '44555666000181' || '55' || '001' || lpad(r.numero::text, 9, '0')
                                   || '1' || lpad(r.numero::text, 8, '0') || '0' end,
       case when r.tipo = 'P' then 5 else 5 end, 2, case when r.tipo = 'C' then 3 end,
       case when r.tipo = 'P' then 'Nota propria de complemento de peso' end
  from trelm_pec.acerto a
  join trelm_pec.nota_fiscal_produtor n on n.id_acerto = a.id_acerto
  cross join (values (2061, 'J', 0.80, 41004, 1), (2062, 'C', 0.05, 41010, 0), (2063, 'C', 0.10, 41011, 0),
                     (2064, 'P', 0.05, null, 0)) as r(id, tipo, parte, numero, dias)
 where a.id_acerto = 206;
update trelm_pec.acerto_nota_fiscal set numero_nota = 1016 where id_acerto_nota_fiscal = 2064;
insert into trelm_fis.mde_consulta_chave (chave, situacao)
select chave_acesso, case when id_acerto_nota_fiscal = 2062 then 'CANCELADA' else 'AUTORIZADA' end
  from trelm_pec.acerto_nota_fiscal where id_acerto = 206 and tipo_nota = 'C';
do $$
declare
  r numeric;
begin
  for r in select id_acerto_nota_fiscal from trelm_pec.acerto_nota_fiscal where id_acerto = 206 order by 1 loop
    call trelm_pec__pkg_acerto.gera_acerto_nota_fiscal(206, r);
  end loop;
  call trelm_pec__pkg_acerto.rateio_funrural_tributacao(206);
end $$;
update trelm_nfe.nota_fiscal f set situacao = 'C', data_cancelamento = trunc(sysdate()) - 1,
                                   justificativa_cancelamento = 'Valor do complemento informado em duplicidade'
  from trelm_mat.nota_entrada n, trelm_pec.acerto_nota_fiscal a
 where n.id_nota_fiscal = f.id_nota_fiscal and n.sequencial_nota_entrada = a.sequencial_nota_entrada
   and a.id_acerto_nota_fiscal = 2062;

-- Payment lines: half at 15 days, half at 30 days of each live invoice; each gets its payable.
insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, sequencial_nota_entrada,
                                              codigo_forma_pagamento, sequencial_especie_titulo, codigo_empenho, data,
                                              percentagem, valor, valor_adiantamento, valor_ocorrencia,
                                              situacao_pagamento)
select 2000 + row_number() over (order by x.id_acerto, x.sequencial_nota_entrada, p.n), x.id_acerto,
       x.sequencial_nota_entrada, p.n, 1, 41020002, x.data + 15 * p.n, 50,
       case when p.n = 1 then round(x.valor / 2, 2) else x.valor - round(x.valor / 2, 2) end, 0, 0, 'C'
  from (select a.id_acerto, a.sequencial_nota_entrada, a.data, a.valor_liquido valor
          from trelm_pec.acerto a where a.id_acerto in (204, 207, 208, 209)
        union all
        select a.id_acerto, n.sequencial_nota_entrada, a.data, n.valor
          from trelm_pec.acerto a
          join trelm_pec.acerto_nota_fiscal n on n.id_acerto = a.id_acerto and n.id_acerto_nota_fiscal <> 2062
         where a.id_acerto = 206) x
  cross join (values (1), (2)) as p(n);

-- Occurrences of the legal-entity settlement: a freight discount and a quality bonus.
insert into trelm_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, id_acerto_nota_fiscal, codigo_ocorrencia,
                                         data, valor, observacao, origem, tipo, devolucao)
values (201, 206, 2061, 1, trunc(sysdate()) - 3, 420.00, 'Frete pago pelo frigorifico', 'M', 'D', 0),
       (202, 206, 2061, 2, trunc(sysdate()) - 3, 250.00, 'Bonificacao por acabamento', 'M', 'C', 0),
       (203, 207, null, 3, trunc(sysdate()) - 4, 1850.00, 'Animal morto no transporte', 'M', 'D', 0);

-- Settlement 207: two cows returned to the rancher, with the incoming return invoice (printed)
-- and the outgoing return invoice (authorised).
insert into trelm_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, id_especie_gado, quantidade, tipo, valor_unitario,
                                        valor_total)
values (1, 207, 2, 2, 'C', 2450.00, 4900.00);
insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, especie, origem, tipo,
                                    situacao, uso_interno, data_emissao, data_entrada, data_livro, codigo_fornecedor,
                                    id_ordem_compra_gado, id_propriedade_rural, codigo_indice, total_produtos, valor_total,
                                    base_icms, aliquota_icms, valor_icms, senha, sequencial_categoria_entrada, nota_saida,
                                    conferida, usuario, uf)
select 6307, 2, '1020', '1', 'NFE', 'D', 'D', 'F', 'I', a.data, a.data, a.data, 2003, a.id_ordem_compra_gado,
       a.id_propriedade_rural, 1, 4900, 4900, 0, 0, 0, 307, 1, 0, 'N', 'financeiro', 'GO'
  from trelm_pec.acerto a where a.id_acerto = 207;
insert into trelm_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, id_especie_gado, descricao,
                                           quantidade, valor_unitario, valor_total_item, codigo_unidade_medida,
                                           codigo_natureza_operacao)
values (1, 6307, 2, 'VACA', 2, 2450.00, 4900.00, 'CB', 1201);
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, origem, situacao,
                                  data_emissao, data_saida, codigo_fornecedor, id_propriedade_rural, codigo_indice,
                                  total_produtos, valor_total, uf, tipo_frete, operacao)
select 7207, 2, 501, 2, 'NFE', 'M', 'I', a.data, a.data, 2003, a.id_propriedade_rural, 1, 4900, 4900, 'GO', 'C', 'D'
  from trelm_pec.acerto a where a.id_acerto = 207;
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, id_especie_gado, descricao,
                                         quantidade, valor_unitario, valor_total, codigo_unidade_medida,
                                         codigo_natureza_operacao, aliquota_icms_nfe)
values (1, 7207, 2, 'VACA', 2, 2450.00, 4900.00, 'CB', 5201, 0);
call trelm_fis__pkg_tributacao_saida.gera_tributacao_devolucao_gado(7207);
call trelm_mat__pkg_tributacao_entrada.gera_trib_gado_avulsa(6307, 2);
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, emitente, especie, serie, numero,
                                   numero_documento, data_emissao, data_autorizacao, valor_total, origem, forma_emissao,
                                   tipo_documento, sequencial_nota_saida, numero_protocolo, chave_acesso)
select nextval('trelm_nfe.sq_nota_fiscal'), 2, 'A', 0, 'NFE', x.serie, x.numero, x.numero::numeric, x.data, x.data,
       4900, x.origem, 1, x.tipo, x.saida, x.protocolo,
       '52' || to_char(x.data, 'YYMM') || '22333444000181' || '55' || lpad(x.serie, 3, '0') || lpad(x.numero, 9, '0') || '1' ||
       lpad(x.numero, 8, '0') || x.digito
  from (select a.data, '1' serie, '1020' numero, 'NE' origem, 0 tipo, null::numeric saida, '152260000012400' protocolo, '3' digito
          from trelm_pec.acerto a where a.id_acerto = 207
        union all
        select a.data, '2', '501', 'NS', 1, 7207, '152260000012401', '7'
          from trelm_pec.acerto a where a.id_acerto = 207) x;
update trelm_mat.nota_entrada set id_nota_fiscal = (select id_nota_fiscal from trelm_nfe.nota_fiscal where origem = 'NE' and numero = '1020')
 where sequencial_nota_entrada = 6307;
update trelm_mat.nota_saida set id_nota_fiscal = (select id_nota_fiscal from trelm_nfe.nota_fiscal where sequencial_nota_saida = 7207)
 where sequencial_nota_saida = 7207;
update trelm_pec.acerto set seq_nota_entrada_devolucao = 6307, seq_nota_saida_devolucao = 7207 where id_acerto = 207;

-- ---------------------------------------------------------------------------------------------
-- Advances of order 2007 (rancher JOAO BATISTA DE OLIVEIRA, supplier 1001).
-- An order advance whose payable was paid five days ago; an ICMS advance whose payable is due
-- tomorrow and still open.
insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, numero_titulo_banco, sequencial_especie_titulo, codigo_empenho,
                                    codigo_indice, data_emissao, data_vencimento, data_vencimento_original, valor,
                                    valor_liquido, valor_documento, valor_pago, data_baixa, usuario_baixa, origem,
                                    situacao_aprovacao, compra_gado_aprovada, usuario_criacao, data_criacao)
values (9001, 2, 2, 1001, '2007', '.', 2, 41020004, 1, trunc(sysdate()) - 8, trunc(sysdate()) - 5, trunc(sysdate()) - 5,
        15000.00, 15000.00, 15000.00, 15000.00, trunc(sysdate()) - 5, 'FINANCEIRO', 'A', 'A', 1, 'FINANCEIRO', trunc(sysdate()) - 8),
       (9002, 2, 2, 1001, '2007-ICMS', '.', 2, 41020005, 1, trunc(sysdate()) - 2, trunc(sysdate()) + 1, trunc(sysdate()) + 1,
        4820.00, 4820.00, 4820.00, null, null, null, 'A', 'A', 1, 'FINANCEIRO', trunc(sysdate()) - 2),
       -- the rancher's financial advance of the branch, paid, partly to be reimbursed
       (9003, 2, 2, 1001, 'ADF-18', '.', 2, 41020004, 1, trunc(sysdate()) - 20, trunc(sysdate()) - 18, trunc(sysdate()) - 18,
        8000.00, 8000.00, 8000.00, 8000.00, trunc(sysdate()) - 18, 'FINANCEIRO', 'A', 'A', 1, 'FINANCEIRO', trunc(sysdate()) - 20);
insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor,
                                                data_pagamento, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido,
                                                codigo_banco, agencia, digito_agencia, conta_corrente,
                                                digito_conta_corrente, tipo_conta, deduz_acerto_final,
                                                sequencial_especie_titulo, codigo_empresa_local, codigo_empenho,
                                                sequencial_titulo_pagar)
values (2071, 2007, 'COMPRA', 15000.00, trunc(sysdate()) - 5, 'JOAO BATISTA DE OLIVEIRA', '123.456.781-43', 'F', 1, '2345',
        '6', '112233', '4', 1, 1, 2, 2, 41020004, 9001),
       (2072, 2007, 'ICMS COMPRA', 4820.00, trunc(sysdate()) + 1, 'SECRETARIA DA FAZENDA DE GOIAS', '01.409.655/0001-80',
        'J', 1, '0001', '0', '900001', '1', 1, 1, 2, 2, 41020005, 9002);
insert into trelm_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, codigo_empresa, codigo_fornecedor, data_criacao,
                                               sequencial_titulo_pagar, valor)
values (1, 2, 1001, trunc(sysdate()) - 20, 9003, 8000.00);
insert into trelm_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, valor, origem)
values (1, 9001, 41020004, 15000.00, 'A'), (2, 9002, 41020005, 4820.00, 'A'), (3, 9003, 41020004, 8000.00, 'A');
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                      numero_titulo, data_emissao, data_vencimento, valor, valor_recebido, abatimento,
                                      codigo_indice, origem, situacao, usuario_criacao, data_criacao)
values (9101, 2, 2, 1001, 'RES-18', trunc(sysdate()) - 10, trunc(sysdate()) + 20, 2500.00, 500.00, 0, 1, 'R', 'A',
        'FINANCEIRO', trunc(sysdate()) - 10);
insert into trelm_fin.adiantamento_resarcimento (id_adiantamento_resarcimento, id_adiantamento_fornecedor,
                                                 sequencial_titulo_receber)
values (1, 1, 9101);

-- The SIGSIF apurations of the slaughter days of orders 2008 (closed) and 2009 (open).
insert into trelm_pcp.sigsif_apuracao_abate (id_sigsif_apuracao_abate, codigo_empresa, data_abate, fechamento_data,
                                             data_fechamento, situacao)
select c.id_ordem_compra_gado - 2000, 2, l.data,
       case when c.id_ordem_compra_gado = 2008 then l.data + 1 end,
       case when c.id_ordem_compra_gado = 2008 then l.data + 1 end,
       case when c.id_ordem_compra_gado = 2008 then 'F' else 'A' end
  from trelm_pec.ordem_compra_gado c
  join trelm_pec.lote_abate l on l.id_ordem_compra_gado = c.id_ordem_compra_gado
 where c.id_ordem_compra_gado in (2008, 2009);
insert into trelm_pcp.sigsif_apuracao_abate_lote (id_sigsif_apuracao_abate_lote, id_sigsif_apuracao_abate, id_lote_abate)
values (8, 8, 20081), (9, 9, 20091);

do $$
begin
  perform setval('trelm_fin.sq_titulo_pagar', greatest(10000, (select max(sequencial_titulo_pagar) from trelm_fin.titulo_pagar))::bigint);
  perform setval('trelm_mat.sq_nota_saida', 10000);
  perform setval('trelm_mat.sq_item_nota_servico', 1000);
  perform setval('trelm_mat.sq_tributacao_entrada', greatest(1000, (select max(sequencial_tributacao_entrada) from trelm_mat.tributacao_entrada))::bigint);
  perform setval('trelm_fin.sq_adiantamento_fornecedor', 1000);
  perform setval('trelm_fin.sq_adiantamento_resarcimento', 1000);
  perform setval('trelm_fin.sq_custo_titulo_pagar', 1000);
  perform setval('trelm_pcp.sq_sigsif_apuracao_abate', 1000);
  perform setval('trelm_pcp.sq_sigsif_apuracao_abate_lote', 1000);
  perform setval('trelm_pec.sq_item_especie_nota', 10000);
  perform setval('trelm_pec.sq_item_descricao_nota', 10000);
  perform setval('trelm_pec.sq_acerto_devolucao', 1000);
  perform setval('trelm_pec.sq_bonus_pecuarista', 1000);
  perform setval('trelm_pec.sq_bonus_pecuarista_lote', 1000);
  perform setval('trelm_pec.sq_alcada_compra_diaria', 10000);
  perform setval('trelm_pec.sq_acrescimo_pauta', 1000);
  perform setval('trelm_nfe.sq_nota_fiscal', greatest(1000, (select max(id_nota_fiscal) from trelm_nfe.nota_fiscal))::bigint);
end $$;
