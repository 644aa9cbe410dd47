-- What the stock reclassification document reads: production tables and their orders, items and
-- entry lots; material compositions and the product receptions of an incoming invoice; the
-- deboning weighings and their stock movements; the products' tax-file item type.
-- Tables other subsystems may also define are completed column by column.

alter table trelm_ven.produto add column if not exists tipo_item_efd varchar(2);
alter table trelm_ven.produto add column if not exists codigo_almoxarifado numeric(15);

create table if not exists trelm_mat.material (
  codigo_material                 numeric(15) primary key
);
alter table trelm_mat.material add column if not exists nome varchar(200);
alter table trelm_mat.material add column if not exists codigo_almoxarifado numeric(15);

-- The materials a composed material breaks into, with how many of each.
create table if not exists trelm_mat.composicao_material (
  codigo_material                 numeric(15) not null,
  codigo_material_composicao      numeric(15) not null,
  quantidade                      numeric,
  primary key (codigo_material, codigo_material_composicao)
);

create table if not exists trelm_pcp.tabela_pcp (
  id_tabela_pcp                   numeric(15) primary key,
  codigo_empresa                  numeric(15),
  operacao                        varchar(1),
  data_criacao                    date
);

create table if not exists trelm_pcp.ordem_producao (
  id_ordem_producao               numeric(15) primary key,
  id_tabela_pcp                   numeric(15) not null references trelm_pcp.tabela_pcp (id_tabela_pcp),
  sequencial_produto              numeric(15)
);

create table if not exists trelm_pcp.item_tabela_pcp (
  id_item_tabela_pcp              numeric(15) primary key,
  id_tabela_pcp                   numeric(15) not null references trelm_pcp.tabela_pcp (id_tabela_pcp),
  sequencial_produto              numeric(15)
);

create table if not exists trelm_pcp.lote_entrada (
  id_lote_entrada                 numeric(15) primary key
);
alter table trelm_pcp.lote_entrada add column if not exists id_tabela_pcp numeric(15);
alter table trelm_pcp.lote_entrada add column if not exists sequencial_produto numeric(15);
alter table trelm_pcp.lote_entrada add column if not exists codigo_almoxarifado numeric(15);
alter table trelm_pcp.lote_entrada add column if not exists peso numeric;
alter table trelm_pcp.lote_entrada add column if not exists codigo_sif varchar(20);

-- A deboning weighing of a production order (the product produced) and the stock movements it made.
create table if not exists trelm_pcp.pesagem_desossa (
  id_pesagem_desossa              numeric(15) primary key,
  id_ordem_producao               numeric(15) not null references trelm_pcp.ordem_producao (id_ordem_producao),
  sequencial_produto              numeric(15),
  peso                            numeric
);

create table if not exists trelm_pcp.movimento_estoque (
  id_movimento_estoque            numeric(15) primary key,
  id_pesagem_desossa              numeric(15) references trelm_pcp.pesagem_desossa (id_pesagem_desossa),
  codigo_material                 numeric(15),
  classificacao                   varchar(1),
  operacao                        varchar(1),
  quantidade                      numeric,
  peso                            numeric
);

-- Product receptions, with the invoice (supplier, number, series) they received and the
-- material, warehouse and weight of each item. Created here with every column the e-document
-- tables give them too, as this file runs first.
create table if not exists trelm_ven.recepcao_produto (
  codigo_empresa                  numeric(15),
  data_encerramento               date,
  id_recepcao_produto             numeric(15),
  sequencial_nota_saida           numeric(15),
  tipo_recepcao                   varchar(4000)
);
alter table trelm_ven.recepcao_produto add column if not exists codigo_fornecedor numeric(15);
alter table trelm_ven.recepcao_produto add column if not exists numero_nota varchar(20);
alter table trelm_ven.recepcao_produto add column if not exists serie_nota varchar(10);

create table if not exists trelm_ven.item_recepcao_produto (
  data_abate                      date,
  sif                             varchar(4000)
);
alter table trelm_ven.item_recepcao_produto add column if not exists id_recepcao_produto numeric(15);
alter table trelm_ven.item_recepcao_produto add column if not exists codigo_material numeric(15);
alter table trelm_ven.item_recepcao_produto add column if not exists codigo_almoxarifado numeric(15);
alter table trelm_ven.item_recepcao_produto add column if not exists peso numeric;
