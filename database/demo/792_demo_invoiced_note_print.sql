-- A generated note of the company without NF-e on its first loading (3871), with its electronic
-- record typed and a receivable, so that "Notas Faturadas" prints its duplicate and its
-- pre-printed form (the category's layout "NF FORMULARIO DEMO") with the module's own routines.
create temp table demo_nota as select * from trelm_mat.nota_saida where sequencial_nota_saida = 50608;
update demo_nota set sequencial_nota_saida = 96900, nota_saida = 46, situacao = 'G', sequencial_romaneio = 3871,
                     sequencial_categoria_pedido = 3871, id_nota_fiscal = 96900;
insert into trelm_mat.nota_saida select * from demo_nota;
drop table demo_nota;

create temp table demo_nf as select * from trelm_nfe.nota_fiscal where id_nota_fiscal = 3871;
update demo_nf set id_nota_fiscal = 96900, numero_documento = 46, situacao = 'D';
insert into trelm_nfe.nota_fiscal select * from demo_nf;
drop table demo_nf;

create temp table demo_item as select * from trelm_nfe.item_nota where id_nota_fiscal = 3871;
update demo_item set id_item_nota = id_item_nota + 930000, id_nota_fiscal = 96900;
insert into trelm_nfe.item_nota select * from demo_item;
drop table demo_item;

create temp table demo_titulo as select * from trelm_fin.titulo_receber where sequencial_titulo_receber = 5103;
update demo_titulo set sequencial_titulo_receber = 932200, numero_titulo = '46-1', valor = 2890,
                       data_vencimento = trunc(sysdate()) + 30;
insert into trelm_fin.titulo_receber select * from demo_titulo;
drop table demo_titulo;

insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_nota_saida, sequencial_pedido, sequencial_titulo_receber)
values (7403, 96900, 50651, 932200);
