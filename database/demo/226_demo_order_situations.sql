-- Order situations: pending order 3000 with its payment forms at 100 % (it can be closed),
-- closed order 3001 whose transport planning is finished (it cannot be reopened), and the
-- reasons of a batch price reclassification.

insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
                                                    codigo_forma_pagamento, porcentagem, sequencial_especie_titulo,
                                                    forma_pagamento, data, valor_parcela, caixa_disponivel)
select 7100, 3000, 2, 100, 1, 'PR', trunc(o.data_abate) + 30, 0, 0
  from trelm_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado = 3000
   and not exists (select 1 from trelm_pec.forma_pagamento_ordem_compra f where f.id_ordem_compra_gado = 3000);

insert into trelm_pec.transporte_animal (id_transporte_animal, id_ordem_compra_gado, data_planejamento, data_encerramento)
select 1, 3001, trunc(sysdate()) - 2, trunc(sysdate()) - 1;

insert into trelm_pec.motivo_reclassificacao (id_motivo_reclassificacao, descricao)
values (1, 'ERRO DE TIPIFICAÇÃO'), (2, 'CONTUSÃO NÃO APONTADA'), (3, 'ACORDO COM O PECUARISTA');

-- The buyer's mailbox of company 1 points at a local port where no server listens: "&Enviar"
-- shows the send failure. The ranchers of the demo orders have e-mail addresses.
update trelm_fis.empresa
   set smtp = '127.0.0.1', porta = 2525, pop3 = 110, possui_conexao_segura_ssl = 0,
       utiliza_autenticacao_servidor = 0, gravar_senha_autenticacao = 0, e_mail_comprador = 'compras@frigorifico.example'
 where codigo_empresa = 1;
update trelm_ven.entidade e
   set e_mail = lower(replace(e.nome, ' ', '.')) || '@fazenda.example'
 where e.e_mail is null
   and e.id_entidade in (select o.id_entidade_proprietario from trelm_pec.ordem_compra_gado o);
