-- The receivable editor: company 1 requires approval of typed titles (the pending, awaiting,
-- approved and refused titles of the list show the request button and its colours), a title
-- paid through a correspondent bank's account, two accounts of one bank sharing a number, and
-- titles with instructions that lock the discount ("T") and the local company ("L").

insert into trelm_fin.parametros (codigo_empresa)
select 1 where not exists (select 1 from trelm_fin.parametros where codigo_empresa = 1);
update trelm_fin.parametros set obrig_aprov_receber_manuais = 1, separador_sufixo_parcela = '-' where codigo_empresa = 1;

insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome)
values (5111, 104, '0012', 'CAIXA CENTRO') on conflict do nothing;
insert into trelm_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco, codigo_empresa,
                                      numero_conta, digito, nome, ativa) values
  (5111, 5111, 104, 1, '77777', '1', 'CAIXA COBRANCA CENTRO', 'S'),
  (5112, 5111, 104, 1, '77777', '2', 'CAIXA COBRANCA FILIAL', 'S')
on conflict do nothing;

-- Paid through the correspondent's account (the correspondent bank is that account's bank).
update trelm_fin.titulo_receber
   set codigo_banco = 237, sequencial_conta_corrente = 94001, banco_correspondente = 104, seq_conta_correspondente = 5111
 where sequencial_titulo_receber = 5201;

insert into trelm_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,
                                          tipo_modificacao, complemento, visivel_titulo_receber)
values (5111, 'CONCEDER DESCONTO', 'T', 'N', 'A', 1, 1), (5112, 'ALTERAR EMPRESA LOCAL', 'L', 'N', 'A', 1, 1)
on conflict do nothing;
insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
                                        complemento, data, data_criacao, usuario_criacao, situacao_aprovacao)
values (5111, 5203, 5111, '10.00', trunc(sysdate()) - 3, trunc(sysdate()) - 3, 'FINANCEIRO', 'A'),
       (5112, 5205, 5112, '2', trunc(sysdate()) - 1, trunc(sysdate()) - 1, 'FINANCEIRO', 'A')
on conflict do nothing;

-- AV-5203, received in part, can take a complementary slip: it carries its stored slip and the
-- instruction that withdraws it from the bank (the company's cancellation instruction).
insert into trelm_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, tipo_complemento, complemento,
                                          visivel_titulo_receber)
values (5113, 'PEDIDO DE BAIXA', 'N', 0, 1)
on conflict do nothing;
update trelm_ven.parametros set codigo_instrucao_cancelamento = 5113 where codigo_empresa = 1;
insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
                                        data, data_criacao, usuario_criacao, situacao_aprovacao)
values (5113, 5203, 5113, trunc(sysdate()) - 2, trunc(sysdate()) - 2, 'FINANCEIRO', 'A')
on conflict do nothing;
insert into trelm_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo, usuario_criacao,
                                             data_criacao, origem, valor_boleto)
values (5203, 5203, 'BOLETO_5203.PDF', 'DEMO', trunc(sysdate()) - 39, 'M', 320.00)
on conflict do nothing;
