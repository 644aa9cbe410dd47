-- The payables list: who sees which species (the buyer only "TIT" and only the payables he
-- created), a company that keeps approved payables closed (1) and one that lets them change (2),
-- and payables open, due, overdue, settled, visaed, approved, awaiting the bank's electronic
-- payment return and in a foreign currency, with payments for the receipts.

insert into trelm_fin.especie_titulo_usuario (id_especie_titulo, usuario)
select e.sequencial_especie_titulo, u.usuario
  from trelm_fin.especie_titulo e
 cross join (values ('DEMO'), ('FINANCEIRO')) u(usuario)
on conflict do nothing;
insert into trelm_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (2, 'COMPRADOR') on conflict do nothing;

-- Payables written before species were kept are titles.
update trelm_fin.titulo_pagar set sequencial_especie_titulo = 2 where sequencial_especie_titulo is null;

insert into trelm_fin.parametros (codigo_empresa)
select c.codigo_empresa from trelm_fis.empresa c
 where not exists (select 1 from trelm_fin.parametros p where p.codigo_empresa = c.codigo_empresa);
update trelm_fin.parametros set altera_titulo_pagar = case when codigo_empresa = 2 then 1 else 0 end,
                                dias_vencimento_futuro_pagar = 180;
update trelm.config_trelm set recibo_titulo_pagar = 1, aprovacao_pagamento = 1;

insert into trelm_fin.indice (codigo_indice, descricao, cifra, mascara, mascara_moeda)
select 2, 'DOLAR', 'US$', ',0.00', ',0.00' where not exists (select 1 from trelm_fin.indice where codigo_indice = 2);
insert into trelm_fin.valor_indice (codigo_indice, data, valor)
select 2, trunc(ora_sysdate()) - d, 5.40 + d / 100.0 from generate_series(0, 30) d
 where not exists (select 1 from trelm_fin.valor_indice v where v.codigo_indice = 2 and v.data = trunc(ora_sysdate()) - d);

insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, numero_titulo_banco, sequencial_especie_titulo, codigo_especie,
                                    codigo_indice, data_emissao, data_vencimento, data_vencimento_original, valor,
                                    valor_documento, multa, mora_diaria, desconto, abatimento, despesas, origem,
                                    situacao_aprovacao, data_baixa, valor_pago, usuario_criacao, data_criacao)
values
  -- open, not yet due
  (47001, 1, 1, 1001, 'FR-1001', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 10, trunc(ora_sysdate()) + 15,
   trunc(ora_sysdate()) + 15, 3200.00, 3200.00, 0, 0, 0, 0, 0, 'D', 'N', null, null, 'FINANCEIRO', ora_sysdate()),
  -- overdue, with fine and daily interest
  (47002, 1, 1, 1002, 'FR-1002', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 40, trunc(ora_sysdate()) - 6,
   trunc(ora_sysdate()) - 6, 1850.00, 1850.00, 2, 0.5, 0, 0, 0, 'D', 'N', null, null, 'FINANCEIRO', ora_sysdate()),
  -- settled in full by one bank payment
  (47003, 1, 1, 1003, 'FR-1003', '.', 2, 'TIT', 1, trunc(ora_sysdate()) - 30, trunc(ora_sysdate()) - 3,
   trunc(ora_sysdate()) - 3, 5400.00, 5400.00, 0, 0, 0, 0, 0, 'D', 'A', trunc(ora_sysdate()) - 3, 5400.00, 'FINANCEIRO', ora_sysdate()),
  -- settled by two payments (the second settles it)
  (47004, 1, 1, 1003, 'FR-1004', '.', 2, 'TIT', 1, trunc(ora_sysdate()) - 30, trunc(ora_sysdate()) - 1,
   trunc(ora_sysdate()) - 1, 2000.00, 2000.00, 0, 0, 0, 0, 0, 'D', 'N', trunc(ora_sysdate()) - 1, 2000.00, 'FINANCEIRO', ora_sysdate()),
  -- partly paid, still open
  (47005, 1, 1, 1003, 'FR-1005', '.', 2, 'TIT', 1, trunc(ora_sysdate()) - 20, trunc(ora_sysdate()) + 5,
   trunc(ora_sysdate()) + 5, 3000.00, 3000.00, 0, 0, 0, 0, 0, 'D', 'N', null, 1000.00, 'FINANCEIRO', ora_sysdate()),
  -- visaed in company 1 (approved payables stay closed there): opens as a view
  (47006, 1, 1, 1004, 'FR-1006', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 5, trunc(ora_sysdate()) + 25,
   trunc(ora_sysdate()) + 25, 7600.00, 7600.00, 0, 0, 0, 0, 0, 'D', 'V', null, null, 'FINANCEIRO', ora_sysdate()),
  -- approved in company 2 (changes allowed)
  (47007, 2, 2, 1004, 'FR-1007', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 5, trunc(ora_sysdate()) + 30,
   trunc(ora_sysdate()) + 30, 12800.00, 12800.00, 0, 0, 0, 0, 0, 'D', 'A', null, null, 'FINANCEIRO', ora_sysdate()),
  -- sent to the bank electronically, awaiting its return
  (47008, 1, 1, 1002, 'FR-1008', '.', 1, 'DUP', 1, trunc(ora_sysdate()) - 3, trunc(ora_sysdate()) + 2,
   trunc(ora_sysdate()) + 2, 950.00, 950.00, 0, 0, 0, 0, 0, 'D', 'A', null, null, 'FINANCEIRO', ora_sysdate()),
  -- in US dollars
  (47009, 1, 1, 1004, 'IMP-77', '.', 1, 'DUP', 2, trunc(ora_sysdate()) - 15, trunc(ora_sysdate()) + 45,
   trunc(ora_sysdate()) + 45, 1500.00, 1500.00, 0, 0, 0, 0, 0, 'D', 'N', null, null, 'FINANCEIRO', ora_sysdate()),
  -- typed by the buyer, who sees only his own
  (47010, 1, 1, 1001, 'COMP-1', '.', 2, 'TIT', 1, trunc(ora_sysdate()) - 2, trunc(ora_sysdate()) + 8,
   trunc(ora_sysdate()) + 8, 420.00, 420.00, 0, 0, 0, 0, 0, 'D', 'N', null, null, 'COMPRADOR', ora_sysdate());

insert into trelm_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario, data) values
  (47001, 47003, 'V', 'FINANCEIRO', ora_sysdate() - 29), (47002, 47003, 'A', 'DEMO', ora_sysdate() - 28),
  (47003, 47006, 'V', 'FINANCEIRO', ora_sysdate() - 4),
  (47004, 47007, 'V', 'FINANCEIRO', ora_sysdate() - 4), (47005, 47007, 'A', 'DEMO', ora_sysdate() - 3),
  (47006, 47008, 'A', 'DEMO', ora_sysdate() - 2);
insert into trelm_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, sequencial_titulo_pagar, valor, retorno)
values (47001, 47008, 950.00, null);

insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
                                          codigo_especie_movimento, data, documento, valor, origem)
values (47001, 94001, 1, 'TED', trunc(ora_sysdate()) - 3, '000123', 5400.00, 'P'),
       (47002, 94001, 1, 'TED', trunc(ora_sysdate()) - 10, '000124', 1000.00, 'P'),
       (47003, 94003, 1, 'CHQ', trunc(ora_sysdate()) - 1, '850012', 1000.00, 'P'),
       (47004, 94001, 1, 'TED', trunc(ora_sysdate()) - 4, '000125', 1000.00, 'P');
insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, valor_liquido,
                                        codigo_indice, id_movimento_bancario, usuario, data_criacao)
values (47001, 47003, trunc(ora_sysdate()) - 3, 5400.00, 5400.00, 1, 47001, 'FINANCEIRO', ora_sysdate()),
       (47002, 47004, trunc(ora_sysdate()) - 10, 1000.00, 1000.00, 1, 47002, 'FINANCEIRO', ora_sysdate()),
       (47003, 47004, trunc(ora_sysdate()) - 1, 1000.00, 1000.00, 1, 47003, 'FINANCEIRO', ora_sysdate()),
       (47004, 47005, trunc(ora_sysdate()) - 4, 1000.00, 1000.00, 1, 47004, 'FINANCEIRO', ora_sysdate());
