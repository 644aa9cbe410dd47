-- Slips of the invoiced notes of loading 5061 ("Notas Faturadas" → "&Boleto"): notes 3101 and
-- 3104 get a Bradesco receivable each, related to their order only (as invoicing relates them),
-- the second kept in dollars so that the window asks for the base date.
create temp table demo_titulo as select * from trelm_fin.titulo_receber where sequencial_titulo_receber = 5101;
update demo_titulo set sequencial_titulo_receber = 95061, codigo_cliente = 4101, numero_titulo = '3101/1', valor = 12450,
                       codigo_indice = 1, numero_titulo_banco = null, sequencial_nota_saida = null, nota_saida = null,
                       data_baixa = null;
insert into trelm_fin.titulo_receber select * from demo_titulo;
update demo_titulo set sequencial_titulo_receber = 95062, numero_titulo = '3104/1', valor = 1800, codigo_indice = 2;
insert into trelm_fin.titulo_receber select * from demo_titulo;
drop table demo_titulo;
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_nota_saida, sequencial_pedido, sequencial_titulo_receber)
values (95061, null, 50611, 95061), (95062, null, 50613, 95062);
-- The second note's order is priced in dollars.
insert into trelm_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, codigo_indice)
values (95061, 95061, 'TABELA EM DOLAR (DEMO)', 1, 2);
update trelm_ven.pedido set sequencial_tabela_preco = 95061 where sequencial_pedido = 50613;
