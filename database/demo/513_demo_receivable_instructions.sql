-- The receivable editor's "Instruções" tab: title AV-5204 has an abatement the database applied
-- (it comes off last), a protest sent in a remittance and answered by a return, a protest
-- approved under approval, and a withdrawal made by a financial return of goods. The demo user
-- may delete instructions; "BAIXAR NO BANCO" is reserved to the finance manager.

insert into trelm_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, atualiza_titulo, campo_modificacao,
                                          complemento, tipo_complemento, visivel_titulo_receber, necessita_aprovacao) values
  (5131, 'CONCEDER ABATIMENTO', 1, 'A', 1, 'N', 1, 0),
  (5132, 'ALTERAR VALOR DO TITULO', 1, 'V', 1, 'N', 1, 0),
  (5133, 'PROTESTAR', 0, null, 0, null, 1, 1),
  (5134, 'PRORROGAR VENCIMENTO', 0, null, 1, 'D', 1, 0),
  (5135, 'TROCAR ESPECIE DE COBRANCA', 0, 'I', 0, null, 1, 0),
  (5136, 'BAIXAR NO BANCO', 0, null, 0, null, 1, 0),
  (5137, 'OBSERVACAO AO BANCO', 0, null, 1, 'C', 1, 0)
on conflict do nothing;
insert into trelm_fin.instrucao_cobranca_usuario (codigo_instrucao_cobranca, usuario) values (5136, 'GERENTE')
on conflict do nothing;
update trelm_rh.funcionario set permite_excluir_instrucoes = 1 where username = 'DEMO';

insert into trelm_fin.remessa (sequencial_remessa, numero_remessa, data, codigo_banco)
values (5131, 131, trunc(sysdate()) - 4, 237) on conflict do nothing;
insert into trelm_fin.retorno (sequencial_retorno, data, codigo_banco)
values (5131, trunc(sysdate()) - 3, 237) on conflict do nothing;

insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
                                        complemento, data, data_criacao, usuario_criacao, situacao_aprovacao,
                                        sequencial_remessa, sequencial_retorno, id_boletim_ocorrencia_dev, observacao)
values (5131, 5204, 5133, '.', trunc(sysdate()) - 5, trunc(sysdate()) - 5, 'FINANCEIRO', 'A', 5131, 5131, null,
        'Protesto enviado na remessa 131 e confirmado pelo banco.'),
       (5132, 5204, 5133, '.', trunc(sysdate()) - 2, trunc(sysdate()) - 2, 'FINANCEIRO', 'A', null, null, null,
        'Protesto aprovado pela gerência financeira.'),
       (5133, 5204, 5136, '.', trunc(sysdate()) - 1, trunc(sysdate()) - 1, 'FINANCEIRO', null, null, null, 5131,
        'Baixa pedida pela devolução financeira das mercadorias.'),
       (5134, 5204, 5131, '50,00', trunc(sysdate()), trunc(sysdate()), 'FINANCEIRO', null, null, null, null,
        'Abatimento combinado com o cliente por avaria na entrega.')
on conflict do nothing;
insert into trelm_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_instrucao_receber, tipo, usuario, data)
values (5131, 5132, 'V', 'FINANCEIRO', trunc(sysdate()) - 2), (5132, 5132, 'A', 'GERENTE', trunc(sysdate()) - 2)
on conflict do nothing;
