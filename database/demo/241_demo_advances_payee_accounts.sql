-- Advances and payee accounts of the first company's orders: order 3040 has an ICMS advance whose
-- payable was written off, one with an open payable and a GTA advance without payable (ICMS
-- advances stay out of the rancher's other orders' settlements); the rancher of
-- 3040 (JOAO BATISTA) has an active account at Caixa and an inactive one at Bradesco; 3040
-- pays into the Caixa account. The company records payee accounts on its orders.
update trelm_pec.parametro_ordem_compra_gado set conta_bancaria_favorecido = 1 where codigo_empresa = 1;

insert into trelm_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,
                                               digito_agencia, conta, digito_conta, ativa, nome, tipo, tipo_conta,
                                               tipo_pessoa_favorecido, cnpj_cpf_favorecido) values
  (94011, 1, 237, '0123', '4', '445566', '7', 0, 'JOAO BATISTA DE OLIVEIRA - INATIVA', null, 1, 'F', '12345678143'),
  (94012, 1, 1, '3300', '1', '90901', '0', 1, 'TRANSPORTES RIO VERDE', 'FRETE', 1, 'J', '11222333000181');

insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, numero_titulo_banco, sequencial_especie_titulo, codigo_especie,
                                    codigo_indice, data_emissao, data_vencimento, data_vencimento_original, valor,
                                    valor_documento, origem, data_baixa, valor_pago, usuario_criacao, data_criacao)
values
  (47901, 1, 1, null, '3040', '.', 2, 'TIT', 1, trunc(ora_sysdate()) - 5, trunc(ora_sysdate()) - 3,
   trunc(ora_sysdate()) - 3, 5000.00, 5000.00, 'A', trunc(ora_sysdate()) - 3, 5000.00, 'COMPRADOR', ora_sysdate()),
  (47902, 1, 1, null, '3040', '.', 2, 'TIT', 1, trunc(ora_sysdate()) - 1, trunc(ora_sysdate()) + 2,
   trunc(ora_sysdate()) + 2, 1200.00, 1200.00, 'A', null, null, 'COMPRADOR', ora_sysdate());

insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento, valor,
                                                tipo, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido,
                                                codigo_banco, agencia, digito_agencia, conta_corrente,
                                                digito_conta_corrente, tipo_conta, deduz_acerto_final,
                                                sequencial_especie_titulo, codigo_empresa_local, sequencial_titulo_pagar)
values
  (24101, 3040, trunc(ora_sysdate()) - 3, 5000.00, 'ICMS COMPRA', 'JOAO BATISTA DE OLIVEIRA', '12345678143', 'F', 104,
   '1010', '0', '778899', '5', 1, 1, 2, 1, 47901),
  (24102, 3040, trunc(ora_sysdate()) + 2, 1200.00, 'ICMS COMPRA', 'JOAO BATISTA DE OLIVEIRA', '12345678143', 'F', 104,
   '1010', '0', '778899', '5', 1, 0, 2, 1, 47902),
  (24103, 3040, trunc(ora_sysdate()) + 4, 350.00, 'GTA', 'JOAO BATISTA DE OLIVEIRA', '12345678143', 'F', 104,
   '1010', '0', '778899', '5', 1, 1, 2, 1, null);
select setval('trelm_pec.sq_adiantamento_compra_gado', greatest(24200, (select last_value from trelm_pec.sq_adiantamento_compra_gado)));

insert into trelm_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado, id_conta_corrente_entidade)
values (24101, 3040, 94003);
select setval('trelm_pec.sq_acerto_conta_bancaria', greatest(24200, (select last_value from trelm_pec.sq_acerto_conta_bancaria)));

-- The settlement e-mail: process 8 and its template; JOAO BATISTA has two personal ("PE")
-- addresses besides his own.
insert into trelm.processo_notificacao (id_processo_notificacao, remetente_default)
values (8, null) on conflict do nothing;
insert into trelm.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
values (24101, 8, 'Acerto do abate de <DATA_ABATE> - <NOME_FANTASIA_EMPRESA> (<CIDADE_EMPRESA>/<UF_EMPRESA>)',
        'Prezado(a) <NOME_PECUARISTA>,' || chr(10) || chr(10) ||
        'segue o acerto dos animais abatidos em <DATA_ABATE>.' || chr(10) ||
        '<NOME_FANTASIA_EMPRESA> - <CIDADE_EMPRESA>/<UF_EMPRESA>')
on conflict do nothing;
insert into trelm_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values
  (24101, 1, 'PE', 'joao.batista@fazendasaojoao.example.com'),
  (24102, 1, 'PE', 'escritorio@fazendasaojoao.example.com');
