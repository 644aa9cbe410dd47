-- Bank slips of receivables: banks 001, 104, 237, 341 and 756 with their agencies and accounts
-- (Itaú's account numbers per account and is five numbers from the end of its range), a "CO"
-- species with its portfolio per bank, clients with billing addresses and e-mails, open titles
-- of demo notes and orders, instructions, observation texts with placeholders, parameters and
-- the approval rows of two pairs (both in homologation).

insert into trelm_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto, numero_documento_boleto,
                             local_pagamento, observacao_boleto, sequencial_conta_corrente, codigo_empresa_banco,
                             digito_empresa_banco)
select v.* from (values
  (1::numeric, 'BANCO DO BRASIL S.A.', 'B', 1200::numeric, 'N', 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO',
   null, 4101::numeric, '2345678', '9'),
  (104, 'CAIXA ECONOMICA FEDERAL', 'B', 800, 'T', null, null, 4102, '1234567', '0'),
  (237, 'BANCO BRADESCO S.A.', 'B', 5400, 'N', 'PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO',
   'Após o vencimento cobrar multa de <multa>% (R$ <valor multa>). Protestar após <dias protesto> dias.', 4103, '4567890', '1'),
  (341, 'ITAU UNIBANCO S.A.', 'C', null, 'P', null,
   'Nota <numero nota>, pedido <numero pedido>. Juros de <percentual mora diaria>% ao dia após o vencimento. '
   'Desconto de R$ <valor desconto> até <data desconto>. Protestar em <dias protesto> dias.', 4104, null, null),
  (756, 'BANCO COOPERATIVO SICOOB', 'B', 300, 'N', null, null, 4105, '7654321', '2'))
  as v(codigo_banco, nome, tipo_numeracao_boleto, numero_boleto, numero_documento_boleto, local_pagamento,
       observacao_boleto, sequencial_conta_corrente, codigo_empresa_banco, digito_empresa_banco)
 where not exists (select 1 from trelm_fin.banco b where b.codigo_banco = v.codigo_banco);
-- Banks another part of the demo registered get their slip settings (their default accounts stay).
update trelm_fin.banco b
   set tipo_numeracao_boleto = v.tipo, numero_boleto = v.numero, numero_documento_boleto = v.documento,
       local_pagamento = v.local, observacao_boleto = v.observacao, codigo_empresa_banco = v.codigo_empresa_banco,
       digito_empresa_banco = v.digito_empresa_banco
  from (values (1::numeric, 'B', 1200::numeric, 'N', 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO', null, '2345678', '9'),
               (104, 'B', 800, 'T', null, null, '1234567', '0'),
               (237, 'B', 5400, 'N', 'PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO',
                'Após o vencimento cobrar multa de <multa>% (R$ <valor multa>). Protestar após <dias protesto> dias.', '4567890', '1'),
               (341, 'C', null, 'P', null,
                'Nota <numero nota>, pedido <numero pedido>. Juros de <percentual mora diaria>% ao dia após o vencimento. '
                'Desconto de R$ <valor desconto> até <data desconto>. Protestar em <dias protesto> dias.', null, null))
       as v(codigo_banco, tipo, numero, documento, local, observacao, codigo_empresa_banco, digito_empresa_banco)
 where b.codigo_banco = v.codigo_banco and b.tipo_numeracao_boleto is null;

insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome)
values (4101, 1, '3344', '5', 'CAMPO GRANDE CENTRO'), (4102, 104, '0017', '0', 'AFONSO PENA'),
       (4103, 237, '1234', '5', 'CAMPO GRANDE'), (4104, 341, '0457', '1', 'AVENIDA MATO GROSSO'),
       (4105, 756, '3008', '0', 'SICOOB CREDIPEC')
on conflict do nothing;

insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, codigo_empresa, nome,
                                      numero_conta, digito, codigo_cedente, digito_cedente, codigo_empresa_banco,
                                      nosso_numero_ini, nosso_numero_fim, numero_boleto, quantidade_resta_msg,
                                      flag_mensagem, aceite_cobranca, imprime_digito_verificador, posto_agencia,
                                      utiliza_observacao_boleto, observacao_boleto, gerar_obs_padrao_variaveis,
                                      imprime_endereco_cedente, endereco, numero, bairro, cidade, uf, cep, ativa, tipo_remessa)
select v.* from (values
  (4101::numeric, 1::numeric, 4101::numeric, 1::numeric, 'FRIGORIFICO DEMONSTRACAO LTDA', '556677', '8', '2345678', '9', '2345678',
   1::numeric, 999999::numeric, null::numeric, 100::numeric, 1::numeric, 0::numeric, 1::numeric, null, 0::numeric, null,
   0::numeric, 0::numeric, null, null, null, null, null, null, 'S', 'SM'),
  (4102, 104, 4102, 1, 'FRIGORIFICO DEMONSTRACAO LTDA', '003001', '2', '1234567', '0', '1234567', 1, 99999999, null, 100, 1, 0, 1, null,
   0, null, 0, 0, null, null, null, null, null, null, 'S', 'SM'),
  (4103, 237, 4103, 1, 'FRIGORIFICO DEMONSTRACAO LTDA', '98765', '4', '4567890', '1', '4567890', 1, 99999999999, null, 500, 1, 0, 1,
   null, 0, null, 0, 1, 'RUA 14 DE JULHO', '1000', 'CENTRO', 'CAMPO GRANDE', 'MS', '79002-000', 'S', 'SM'),
  (4104, 341, 4104, 1, 'FRIGORIFICO DEMONSTRACAO LTDA', '12345', '6', '12345', '6', '12345', 9000, 10000, 9995, 10, 1, 0, 1, '07', 1,
   'Nota <numero nota>. Juros de <percentual mora diaria>% ao dia. <dias protesto>.<valor abatimento>', 1, 0, null, null, null, null, null, null, 'S', 'SM'),
  (4105, 756, 4105, 1, 'FRIGORIFICO DEMONSTRACAO LTDA', '44556', '7', '7654321', '2', '7654321', 1, 9999999, null, 100, 0, 0, 1, null,
   0, null, 0, 0, null, null, null, null, null, null, 'S', 'SM'))
  as v(sequencial_conta_corrente, codigo_banco, sequencial_agencia, codigo_empresa, nome, numero_conta, digito,
       codigo_cedente, digito_cedente, codigo_empresa_banco, nosso_numero_ini, nosso_numero_fim, numero_boleto,
       quantidade_resta_msg, flag_mensagem, aceite_cobranca, imprime_digito_verificador, posto_agencia,
       utiliza_observacao_boleto, observacao_boleto, gerar_obs_padrao_variaveis, imprime_endereco_cedente, endereco,
       numero, bairro, cidade, uf, cep, ativa, tipo_remessa)
 where not exists (select 1 from trelm_fin.conta_corrente c where c.sequencial_conta_corrente = v.sequencial_conta_corrente);

insert into trelm_fin.carteira (codigo_carteira, descricao, carteira_impressao, especie_boleto, dias_protesto, tipo_cobranca)
values (17, 'CARTEIRA 17 BB', '17', 'DM', 5, 0), (1, 'CAIXA REGISTRADA', 'RG', 'DM', 0, 0),
       (9, 'CARTEIRA 09 BRADESCO', '09', 'DM', 3, 0), (109, 'CARTEIRA 109 ITAU', '109', 'DMI', 5, 0),
       (756, 'SICOOB SIMPLES', '1', 'DM', 0, 0)
on conflict do nothing;

insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira, multa,
                                        percentual_mora_diaria, impressao_vencimento_fat, cobranca_registrada,
                                        tipo_identificador_boleto, valor_minimo, taxa_adicional, desconto)
values (4101, 'COBRANCA BANCO DO BRASIL', 'CO', 1, 17, 2, 0.33, 'A', 1, 4, 10, 0, 0),
       (4102, 'COBRANCA CAIXA', 'CO', 104, 1, 2, 0.33, 'A', 1, 4, 10, 0, 0),
       (4103, 'COBRANCA BRADESCO', 'CO', 237, 9, 2, 0.33, 'O', 1, 4, 10, 0, 0),
       (4104, 'COBRANCA ITAU', 'CO', 341, 109, 2, 0.33, 'A', 1, 4, 10, 0, 0),
       (4105, 'COBRANCA SICOOB', 'CO', 756, 756, 2, 0.33, 'A', 1, 4, 10, 0, 0),
       (4106, 'CARTEIRA', 'CA', null, null, 0, 0, null, 0, 4, 0, 0, 0)
on conflict do nothing;

insert into trelm_fin.parametros (codigo_empresa, imprime_comprovante_entrega, imprime_boleto_laser, enviar_email_boleto)
select v.* from (values (1::numeric, 1::numeric, 1::numeric, 1::numeric), (2, 0, 1, 0)) as v(a, b, c, d)
 where not exists (select 1 from trelm_fin.parametros p where p.codigo_empresa = v.a);
update trelm_ven.parametros set valor_minimo_boleto = 10, taxa_adicional = 0, desconto_abatimento_boleto = 1;

insert into trelm_fin.cidade (id_cidade, codigo, codigo_cidade, descricao, uf)
select 4101, 5002704, 5002704, 'CAMPO GRANDE', 'MS'
 where not exists (select 1 from trelm_fin.cidade c where c.codigo_cidade = 5002704);
-- A postal code names its town by the town's key.
insert into trelm_fin.cep (cep, bairro, codigo_cidade, logradouro)
select v.cep, v.bairro, (select min(c.id_cidade) from trelm_fin.cidade c where c.descricao = 'CAMPO GRANDE' and c.uf = 'MS'), v.logradouro
  from (values ('79002-000', 'CENTRO', 'RUA 14 DE JULHO'), ('79020-250', 'JARDIM DOS ESTADOS', 'RUA ANTONIO MARIA COELHO'),
               ('79040-010', 'VILA CARVALHO', 'AVENIDA BANDEIRANTES')) as v(cep, bairro, logradouro)
on conflict do nothing;

insert into trelm_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, tipo_pessoa, endereco, numero, bairro,
                               cep, cidade, uf, e_mail, email_financeiro, endereco_cobranca, numero_cobranca,
                               bairro_cobranca, cep_cobranca, utiliza_mora_diaria, percentual_mora_diaria)
select v.* from (values
  (4101::numeric, 'CASA DE CARNES BOI GORDO LTDA', 'BOI GORDO', '33.444.555/0001-66', 'J', 'RUA 14 DE JULHO', '2200',
   'CENTRO', '79002-000', 'CAMPO GRANDE', 'MS', 'compras@boigordo.com.br', 'financeiro@boigordo.com.br',
   'RUA ANTONIO MARIA COELHO', '455', 'JARDIM DOS ESTADOS', '79020-250', 0::numeric, null::numeric),
  (4102, 'SUPERMERCADO PANTANAL LTDA', 'PANTANAL', '44.555.666/0001-77', 'J', 'AVENIDA BANDEIRANTES', '90',
   'VILA CARVALHO', '79040-010', 'CAMPO GRANDE', 'MS', 'contato@pantanal.com.br', 'cobranca@pantanal.com.br',
   null, null, null, null, 1, 0.5),
  (4103, 'MARIA APARECIDA DOS SANTOS', 'ACOUGUE DA MARIA', '123.456.789-09', 'F', 'RUA 14 DE JULHO', '15', 'CENTRO',
   '79002-000', 'CAMPO GRANDE', 'MS', 'maria.acougue@email.com.br', 'maria.acougue@email.com.br', null, null, null,
   null, 0, null))
  as v(codigo_cliente, razao_social, nome_fantazia, cgc, tipo_pessoa, endereco, numero, bairro, cep, cidade, uf, e_mail,
       email_financeiro, endereco_cobranca, numero_cobranca, bairro_cobranca, cep_cobranca, utiliza_mora_diaria,
       percentual_mora_diaria)
 where not exists (select 1 from trelm_fin.cliente c where c.codigo_cliente = v.codigo_cliente);

insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante,
                              data_emissao, id_especie_cobranca, situacao, valor)
values (4101, 30101, 1, 4101, 12, trunc(sysdate()) - 6, 4104, 'F', 18450.00),
       (4102, 30102, 1, 4102, 12, trunc(sysdate()) - 5, 4103, 'F', 9320.50),
       (4103, 30103, 1, 4103, 15, trunc(sysdate()) - 4, 4101, 'F', 2180.00)
on conflict do nothing;

insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, origem, situacao,
                                  data_emissao, data_saida, codigo_cliente, codigo_indice, total_produtos, valor_total,
                                  uf, numero_pedido, id_especie_cobranca)
values (4101, 1, 8101, '1', 'NFE', 'V', 'I', trunc(sysdate()) - 3, trunc(sysdate()) - 3, 4101, 1, 18450.00, 18450.00, 'MS', 30101, 4104),
       (4102, 1, 8102, '1', 'NFE', 'V', 'I', trunc(sysdate()) - 2, trunc(sysdate()) - 2, 4102, 1, 9320.50, 9320.50, 'MS', 30102, 4103),
       (4103, 1, 8103, '1', 'NFE', 'V', 'I', trunc(sysdate()) - 1, trunc(sysdate()) - 1, 4103, 1, 2180.00, 2180.00, 'MS', 30103, 4101);

-- Open titles: two installments of note 8101 (Itaú, its range near the end), one of 8102
-- (Bradesco), one of 8103 (BB) and a Caixa and a Sicoob title without a note.
-- The demo computes fine and interest by "METODO_C": a title's MULTA is the amount of the species'
-- 2 % of its value, its MORA_DIARIA the species' daily percent.
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                      codigo_representante, numero_titulo, parcela, data_emissao, data_vencimento,
                                      data_vencimento_original, valor, multa, mora_diaria, desconto, data_desconto,
                                      codigo_indice, codigo_banco, sequencial_conta_corrente, id_especie_cobranca,
                                      sequencial_nota_saida, nota_saida, numero_titulo_banco, situacao_aprovacao,
                                      origem, situacao, usuario_criacao, data_criacao)
values (4101, 1, 1, 4101, 12, '8101/1', 1, trunc(sysdate()) - 3, trunc(sysdate()) + 27, trunc(sysdate()) + 27, 9225.00,
        184.50, 0.33, 1, trunc(sysdate()) + 20, 1, 341, 4104, 4104, 4101, 8101, '.', 'A', 'F', 'A', 'FATURAMENTO', trunc(sysdate()) - 3),
       (4102, 1, 1, 4101, 12, '8101/2', 2, trunc(sysdate()) - 3, trunc(sysdate()) + 57, trunc(sysdate()) + 57, 9225.00,
        184.50, 0.33, 1, trunc(sysdate()) + 50, 1, 341, 4104, 4104, 4101, 8101, '.', 'A', 'F', 'A', 'FATURAMENTO', trunc(sysdate()) - 3),
       (4103, 1, 1, 4102, 12, '8102/1', 1, trunc(sysdate()) - 2, trunc(sysdate()) + 28, trunc(sysdate()) + 30, 9320.50,
        186.41, 0.33, 0, null, 1, 237, 4103, 4103, 4102, 8102, null, 'A', 'F', 'A', 'FATURAMENTO', trunc(sysdate()) - 2),
       (4104, 1, 1, 4103, 15, '8103/1', 1, trunc(sysdate()) - 1, trunc(sysdate()) - 5, trunc(sysdate()) - 5, 2180.00,
        43.60, 0.33, 0, null, 1, 1, 4101, 4101, 4103, 8103, null, 'A', 'F', 'A', 'FATURAMENTO', trunc(sysdate()) - 1),
       (4105, 1, 1, 4102, 12, 'AV-4105', 1, trunc(sysdate()), trunc(sysdate()) + 15, trunc(sysdate()) + 15, 1500.00,
        30.00, 0.33, 0, null, 1, 104, 4102, 4102, null, null, null, 'A', 'M', 'A', 'FINANCEIRO', trunc(sysdate())),
       (4106, 1, 1, 4103, 15, 'AV-4106', 1, trunc(sysdate()), trunc(sysdate()) + 10, trunc(sysdate()) + 10, 640.00,
        12.80, 0.33, 0, null, 1, 756, 4105, 4105, null, null, null, 'A', 'M', 'A', 'FINANCEIRO', trunc(sysdate()));

insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
values (4101, 4101, 4101, 4101), (4102, 4102, 4101, 4101), (4103, 4103, 4102, 4102), (4104, 4104, 4103, 4103);

insert into trelm_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,
                                          tipo_modificacao, complemento, visivel_titulo_receber)
values (4101, 'CONCEDER ABATIMENTO', 'A', 'N', 'A', 1, 1), (4102, 'CANCELAR ABATIMENTO', 'A', 'N', 'S', 1, 1)
on conflict do nothing;
insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
                                        complemento, data, data_criacao, usuario_criacao, situacao_aprovacao)
values (4101, 4101, 4101, '150.00', trunc(sysdate()) - 2, trunc(sysdate()) - 2, 'FINANCEIRO', 'A'),
       (4102, 4101, 4102, '25.5', trunc(sysdate()) - 1, trunc(sysdate()) - 1, 'FINANCEIRO', 'A')
on conflict do nothing;
insert into trelm_fin.instrucao_cliente (codigo_cliente, complemento)
values (4101, 'ENTREGAR BOLETO AO SETOR FINANCEIRO') on conflict do nothing;

-- Approval: Itaú's and Bradesco's pairs in homologation: every slip stores the key of the
-- settings it was made with, and the bank approves them from there. (An approved pair needs the
-- key its slips stored; approved without one, every slip of it would be refused as changed.)
insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente,
                                          homologado, versao_chave_boleto)
select v.* from (values (4101::numeric, 4104::numeric, 4104::numeric, null::numeric, null::numeric),
                        (4102, 4103, 4103, null, null)) as v(a, b, c, d, e)
 where not exists (select 1 from trelm_fin.homologacao_boleto h where h.id_homologacao_boleto = v.a);
