-- The bank-instruction batch over the receivables of fixture.sql: instructions without
-- complement, with a date, with a number that changes the abatement, and one that changes the
-- collection species; species with and without a bank; accounts of company 1 and of a company
-- whose branch list names company 1; the interest and fine methods; the instruction codes of a
-- return; titles 1 and 2 related to order 77.
insert into trelm_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, atualiza_titulo, campo_modificacao,
                                          complemento, tipo_complemento, gera_remessa) values
  (1, 'PROTESTAR', 0, null, 0, null, 1),
  (2, 'PRORROGAR VENCIMENTO', 0, null, 1, 'D', 1),
  (3, 'TROCAR ESPECIE DE COBRANCA', 0, 'I', 0, null, 1),
  (4, 'CONCEDER ABATIMENTO', 1, 'A', 1, 'N', 1);
insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria, multa,
                                        cobranca_eletronica) values
  (2, 'COBRANCA BANCO UM', 'CO', 1, 0.33, 2, 1), (3, 'COBRANCA SEM BANCO', 'CO', null, 0.5, 1, 0);
insert into trelm_fin.banco (codigo_banco, nome) values (1, 'BANCO UM');
insert into trelm_fin.agencia (sequencial_agencia, codigo_agencia, nome) values (1, '0001', 'CENTRO');
insert into trelm_fis.empresa (codigo_empresa, razao_social, uf, codigo_indice) values (3, 'MATRIZ TRES', 'GO', 1);
insert into trelm_fis.filial (codigo_empresa, codigo_empresa_filial) values (3, 1);
insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, numero_conta, nome, ativa, codigo_empresa)
values (701, 1, 1, '111-1', 'CONTA DA EMPRESA', 'S', 1), (702, 1, 1, '333-3', 'CONTA DA MATRIZ', 'S', 3),
       (703, 1, 1, '999-9', 'CONTA DA OUTRA', 'S', 2);
update trelm.config_trelm set calculo_mora = 'METODO_C', calculo_multa = 'METODO_C';
insert into trelm_fin.parametros (codigo_empresa, codigo_instrucao_integral, codigo_instrucao_parcial, instrucao_integral_deposito,
                                  instrucao_parcial_deposito, classificacao_com_envio, classificacao_sem_envio)
values (1, 4, 4, 4, 4, 1, 1);
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_pedido, sequencial_titulo_receber) values (1, 77, 1), (2, 77, 2);
