-- The bank-slip service and the complementary slip: an Itaú account that sends its slips
-- through the service ("PM") with an open title on it (no service address is set in the demo:
-- the slip dialog says so), and the accounting account (the demo's reimbursement account) and title species a conversion needs.

insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, codigo_empresa, nome,
                                      numero_conta, digito, codigo_cedente, digito_cedente, nosso_numero_ini, nosso_numero_fim,
                                      ativa, tipo_remessa)
values (4106, 341, 4104, 1, 'ITAU COBRANCA REGISTRADA ONLINE', '45678', '9', '45678', '9', 1, 99999999, 'S', 'PM')
on conflict do nothing;

insert into trelm_fin.especie_titulo (sequencial_especie_titulo, descricao)
select 4101, 'DUPLICATA MERCANTIL' where not exists (select 1 from trelm_fin.especie_titulo where sequencial_especie_titulo = 4101);

insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                      codigo_representante, numero_titulo, parcela, data_emissao, data_vencimento,
                                      data_vencimento_original, valor, multa, mora_diaria, codigo_indice, codigo_banco,
                                      sequencial_conta_corrente, id_especie_cobranca, situacao_aprovacao, origem, situacao,
                                      usuario_criacao, data_criacao, codigo_empenho, sequencial_especie_titulo)
select 4107, 1, 1, 4101, 12, '8104-1', 1, trunc(sysdate()), trunc(sysdate()) + 30, trunc(sysdate()) + 30, 4870.00,
       97.40, 0.33, 1, 341, 4106, 4104, 'A', 'M', 'A', 'FINANCEIRO', trunc(sysdate()), 42010001, 4101
 where not exists (select 1 from trelm_fin.titulo_receber where sequencial_titulo_receber = 4107);

update trelm_fin.titulo_receber set codigo_empenho = 42010001, sequencial_especie_titulo = 4101
 where sequencial_titulo_receber between 4101 and 4106 and codigo_empenho is null;

-- The demo company writes installments after "-" (8101-1, 8101-2 ...).
update trelm_fin.parametros set separador_sufixo_parcela = '-' where codigo_empresa = 1 and separador_sufixo_parcela is null;
