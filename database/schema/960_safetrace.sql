-- The traceability remittance of a loading (romaneio): the XML stored per loading and per order,
-- and what the remittance reads of the boning (production tables, their families, boning
-- weighings, quarters), the slaughter (records, GTA) and the plants a batch was received from.

create sequence if not exists trelm_ven.sq_safetrace;
create table if not exists trelm_ven.safetrace (
  id_safetrace          numeric(15) primary key,
  sequencial_romaneio   numeric(15),
  xml_remessa           text,
  data_geracao          date,
  usuario_geracao       varchar(128),
  situacao              varchar(1),
  enviado_manual        numeric(1),
  data_envio            date,
  usuario_envio         varchar(128)
);
create index if not exists safetrace_romaneio on trelm_ven.safetrace (sequencial_romaneio);

create sequence if not exists trelm_ven.sq_safetrace_pedido;
create table if not exists trelm_ven.safetrace_pedido (
  id_safetrace_pedido   numeric(15) primary key,
  sequencial_pedido     numeric(15),
  xml_remessa           text,
  data_geracao          date,
  usuario_geracao       varchar(128),
  situacao              varchar(1),
  enviado_manual        numeric(1)
);
create index if not exists safetrace_pedido_pedido on trelm_ven.safetrace_pedido (sequencial_pedido);

-- The plants of the group and the database link each one's database is reached through.
create table if not exists trelm.unidade (
  codigo_empresa        numeric(15),
  dblink                varchar(128)
);
alter table trelm.unidade add column if not exists codigo_empresa numeric(15),
  add column if not exists dblink varchar(128);

create table if not exists trelm_pcp.familia (
  id_familia            numeric(15) primary key,
  descricao             varchar(4000)
);
alter table trelm_pcp.tabela_pcp add column if not exists id_familia numeric(15);
alter table trelm_pcp.ordem_producao add column if not exists data_abate date,
  add column if not exists sif varchar(20);
alter table trelm_pcp.lote_entrada add column if not exists data_abate date,
  add column if not exists id_item_pedido_lote numeric(15),
  add column if not exists id_pallet_expedicao numeric(15),
  add column if not exists id_item_recepcao_produto numeric(15),
  add column if not exists id_tabela_pcp numeric(15),
  add column if not exists codigo_sif varchar(20),
  add column if not exists numero_caixa varchar(4000),
  add column if not exists data_producao date;
create index if not exists lote_entrada_item_pedido_lote on trelm_pcp.lote_entrada (id_item_pedido_lote);
create index if not exists lote_entrada_tabela on trelm_pcp.lote_entrada (id_tabela_pcp);

-- A boning weighing: a batch of quarters (or an intermediate batch) weighed into a production order.
create table if not exists trelm_pec.pesagem_desossa (
  id_pesagem_desossa    numeric(15) primary key,
  id_ordem_producao     numeric(15),
  id_lote_entrada       numeric(15),
  id_registro_abate     numeric(15),
  data_movimento        date
);
create index if not exists pesagem_desossa_ordem on trelm_pec.pesagem_desossa (id_ordem_producao);
create index if not exists pesagem_desossa_lote on trelm_pec.pesagem_desossa (id_lote_entrada);

-- A quarter of a slaughtered animal in a batch, with its side.
create table if not exists trelm_pcp.quarteio (
  id_quarteio           numeric(15) primary key,
  id_lote_entrada       numeric(15),
  id_registro_abate     numeric(15),
  banda                 numeric(1)
);
create index if not exists quarteio_lote on trelm_pcp.quarteio (id_lote_entrada);

create table if not exists trelm_pec.gta (
  id_gta                numeric(15) primary key,
  id_recebimento_gado   numeric(15),
  numero_gta            varchar(30)
);
create index if not exists gta_recebimento on trelm_pec.gta (id_recebimento_gado);

create table if not exists trelm_ven.produto_ean (
  sequencial_produto    numeric(15),
  codigo_empresa        numeric(15),
  codigo_ean            varchar(20),
  padrao                varchar(2)
);
alter table trelm_ven.produto add column if not exists codigo_barra varchar(4000);
alter table trelm_ven.item_recepcao_produto add column if not exists data_abate date,
  add column if not exists sif varchar(20);
alter table trelm_ven.consistencia_item_recepcao add column if not exists codigo_empresa_origem numeric(15);
alter table trelm_fis.empresa add column if not exists sif varchar(20),
  add column if not exists integra_safe_trace numeric(1);
alter table trelm_fin.cliente add column if not exists ativo_safe_trace numeric(1),
  add column if not exists cgc_matriz varchar(4000);
alter table trelm_fin.cidade add column if not exists latitude varchar(30),
  add column if not exists longitude varchar(30);
alter table trelm_pec.propriedade_rural add column if not exists nirf varchar(30),
  add column if not exists numero_car varchar(100),
  add column if not exists cep varchar(10);
