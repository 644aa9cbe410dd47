-- Receivables ("Financeiro/Títulos a Receber"): the titles of the demo notes and orders on the
-- revenue account, manual titles pending, awaiting approval, approved and refused, one in dollars,
-- open, overdue and settled titles, the supplier-advance reimbursement, a slip made and a slip
-- refused; the buyer sees only the titles he created (his employee row says so).

insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo)
select 5101, 'CARTEIRA', 'CA' where not exists (select 1 from trelm_fin.especie_cobranca where id_especie_cobranca = 5101);
insert into trelm_fin.representante (codigo_representante, razao_social, id_entidade)
values (12, 'JOAO VENDEDOR', null), (15, 'MARIA REPRESENTANTE', null);

-- The titles of the demo notes and orders go to the revenue account.
update trelm_fin.titulo_receber
   set codigo_empenho = coalesce(codigo_empenho, 42010001),
       sequencial_especie_titulo = coalesce(sequencial_especie_titulo, 1),
       codigo_especie = coalesce(codigo_especie, 'DUP');

insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_empenho,
                                      sequencial_especie_titulo, codigo_especie, numero_titulo, parcela, data_emissao,
                                      data_vencimento, data_vencimento_original, data_baixa, valor, valor_recebido, abatimento,
                                      codigo_indice, origem, manual, situacao, situacao_aprovacao, usuario_criacao, data_criacao,
                                      id_especie_cobranca, codigo_tipo_baixa, observacao)
values (5201, 1, 1, 4101, 42010001, 2, 'TIT', 'AV-5201', 1, trunc(sysdate()) - 1, trunc(sysdate()) + 14, trunc(sysdate()) + 14,
        null, 880.00, 0, 0, 1, 'D', 1, 'A', 'P', 'DEMO', trunc(sysdate()) - 1, 5101, null, 'DESOSSA TERCEIRIZADA - LOTE 12'),
       (5202, 1, 1, 4102, 42010001, 2, 'TIT', 'AV-5202', 1, trunc(sysdate()) - 2, trunc(sysdate()) + 20, trunc(sysdate()) + 20,
        null, 1450.00, 0, 0, 1, 'D', 1, 'A', 'N', 'FINANCEIRO', trunc(sysdate()) - 2, 5101, null, 'AGUARDANDO APROVACAO DA GERENCIA'),
       (5203, 1, 1, 4103, 42010001, 1, 'DUP', 'AV-5203', 1, trunc(sysdate()) - 40, trunc(sysdate()) - 10, trunc(sysdate()) - 10,
        null, 320.00, 0, 0, 1, 'D', 1, 'A', 'A', 'COMPRADOR', trunc(sysdate()) - 40, 5101, null, 'VENCIDO: COBRAR'),
       (5204, 1, 1, 4101, 42010001, 1, 'DUP', 'AV-5204', 1, trunc(sysdate()) - 5, trunc(sysdate()) + 25, trunc(sysdate()) + 25,
        null, 275.00, 0, 0, 1, 'D', 1, 'A', 'R', 'FINANCEIRO', trunc(sysdate()) - 5, 5101, null, 'REPROVADO: VALOR EM DISCUSSAO'),
       (5205, 1, 1, 4102, 42010001, 1, 'DUP', 'EXP-5205', 1, trunc(sysdate()) - 15, trunc(sysdate()) + 45, trunc(sysdate()) + 45,
        null, 12000.00, 0, 0, 2, 'D', 1, 'A', 'A', 'FINANCEIRO', trunc(sysdate()) - 15, null, null, 'EXPORTACAO - CONTRATO EM DOLAR'),
       (5206, 1, 1, 4103, 42010001, 1, 'DUP', 'AV-5206', 1, trunc(sysdate()) - 30, trunc(sysdate()) - 15, trunc(sysdate()) - 15,
        trunc(sysdate()) - 14, 560.00, 560.00, 0, 1, 'D', 1, 'L', 'A', 'FINANCEIRO', trunc(sysdate()) - 30, 5101, null, 'RECEBIDO EM DINHEIRO');

-- A slip made for one title and refused for another.
insert into trelm_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo, usuario_criacao,
                                             data_criacao, origem, valor_boleto)
values (5201, 5201, 'BOLETO_5201.PDF', 'DEMO', trunc(sysdate()) - 1, 'T', 880.00);
insert into trelm_fin.titulo_receb_inconsistencia (id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem)
values (5201, 5202, 'A conta corrente do título não possui carteira de cobrança registrada.');
