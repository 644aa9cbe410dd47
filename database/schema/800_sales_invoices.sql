-- What the manual outgoing notes read besides the note itself: divergences found on a note, the
-- stock transfer a note carries, the categories allowed per company, the client block history,
-- ports of shipment, service activity codes, the rural properties as the notes show them, and the
-- indexes the note browse needs over a busy month.

-- A category's own fiscal model (the note's e-document model when it has none).
alter table trelm_ven.categoria_pedido add column if not exists id_modelo_documento_efd numeric(15);

-- Differences found between a note and what it should carry; a note with one is "divergent".
create table if not exists trelm_mat.nota_saida_divergencia (
  id_nota_saida_divergencia        numeric(15) not null primary key,
  sequencial_nota_saida            numeric(15) not null,
  descricao                        text,
  valor_a                          varchar(4000),
  valor_b                          varchar(4000)
);
create index if not exists ix_nota_saida_divergencia_nota on trelm_mat.nota_saida_divergencia (sequencial_nota_saida);

-- A stock transfer between warehouses; its note is the outgoing note of the move.
create table if not exists trelm_mat.transferencia (
  id_transferencia                 numeric(15) not null,
  sequencial_nota_saida            numeric(15),
  codigo_almoxarifado_origem       numeric(15),
  codigo_almoxarifado_destino      numeric(15),
  data_transferencia               date,
  constraint pk_transferencia primary key (id_transferencia)
);
create index if not exists ix_transferencia_nota on trelm_mat.transferencia (sequencial_nota_saida);

-- The companies a category with PERMISSAO_EMPRESA = 1 may be used in.
create table if not exists trelm_ven.categoria_pedido_empresa (
  sequencial_categoria_pedido      numeric(15) not null,
  codigo_empresa                   numeric(15) not null,
  constraint pk_categoria_pedido_empresa primary key (sequencial_categoria_pedido, codigo_empresa)
);

-- Blocks and releases of a client: TIPO "B" blocked, "L" released; the latest one holds.
create table if not exists trelm_fin.historico_bloqueio_cliente (
  id_historico_bloqueio            numeric(15) not null,
  codigo_cliente                   numeric(15) not null,
  data                             date,
  tipo                             varchar(1),
  motivo                           varchar(4000),
  usuario                          varchar(64),
  constraint pk_historico_bloqueio_cliente primary key (id_historico_bloqueio)
);
create index if not exists ix_historico_bloqueio_cliente on trelm_fin.historico_bloqueio_cliente (codigo_cliente, data);
create sequence if not exists trelm_fin.sq_historico_bloqueio_cliente;

-- Ports of shipment of export notes.
create table if not exists trelm_ven.porto (
  sequencial_porto                 numeric(15) not null,
  descricao                        varchar(400),
  constraint pk_porto primary key (sequencial_porto)
);

-- Service activity codes of service notes.
create table if not exists trelm_mat.codigo_atividade (
  codigo_atividade                 varchar(40) not null,
  descricao                        varchar(4000),
  constraint pk_codigo_atividade primary key (codigo_atividade)
);

-- The rural properties as the sales side shows them.
create or replace view trelm_ven.v_propriedade_rural as
select p.id_propriedade_rural, p.descricao, p.id_entidade, p.cep, p.inscricao_produtor, p.cnpj_propriedade
  from trelm_pec.propriedade_rural p;
grant select on trelm_ven.v_propriedade_rural to trelm_user;

-- The note browse lists one company's manual notes of a period, newest first.
create index if not exists ix_nota_saida_empresa_emissao
  on trelm_mat.nota_saida (codigo_empresa, data_emissao desc, nota_saida desc) where origem = 'M';
create index if not exists ix_nota_saida_sequencial on trelm_mat.nota_saida (sequencial_nota_saida);
create index if not exists ix_nota_saida_nota_fiscal on trelm_mat.nota_saida (id_nota_fiscal);
create index if not exists ix_nota_saida_numero on trelm_mat.nota_saida (codigo_empresa, serie, nota_saida);
create index if not exists ix_relacionamento_titulo_receber_nota
  on trelm_fin.relacionamento_titulo_receber (sequencial_nota_saida);
create index if not exists ix_titulo_receber_nota on trelm_fin.titulo_receber (sequencial_nota_saida);
create index if not exists ix_item_nota_servico_nota on trelm_mat.item_nota_servico (sequencial_nota_saida);

-- The company's assets, with where they stand now (cost object, location, responsible person,
-- situation); a note that moves an asset keeps on its line what the asset had before.
create table if not exists trelm_fis.bem (
  id_bem                           numeric(15) not null,
  codigo_bem                       varchar(40),
  descricao                        varchar(4000),
  data_baixa                       date,
  codigo_objeto_custo              numeric(15),
  id_local_bem                     numeric(15),
  responsavel                      varchar(200),
  situacao                         varchar(40),
  observacao_local                 varchar(4000),
  constraint pk_bem primary key (id_bem)
);

-- What the notes and receivables read of a sales order besides what the slips gave it.
alter table trelm_ven.pedido add column if not exists cartao_situacao                  varchar(4000);
alter table trelm_ven.pedido add column if not exists codigo_natureza_operacao         varchar(4000);
alter table trelm_ven.pedido add column if not exists codigo_natureza_remessa          varchar(4000);
alter table trelm_ven.pedido add column if not exists comissao                         numeric;
alter table trelm_ven.pedido add column if not exists data_alteracao                   date;
alter table trelm_ven.pedido add column if not exists data_cancelamento                date;
alter table trelm_ven.pedido add column if not exists data_chegada                     date;
alter table trelm_ven.pedido add column if not exists data_entrega                     date;
alter table trelm_ven.pedido add column if not exists data_impressao_nota              date;
alter table trelm_ven.pedido add column if not exists data_inclusao_romaneio           date;
alter table trelm_ven.pedido add column if not exists desconto_concedido               numeric;
alter table trelm_ven.pedido add column if not exists desconto_duplicata               numeric;
alter table trelm_ven.pedido add column if not exists desconto_especial                numeric;
alter table trelm_ven.pedido add column if not exists desconto_promocional             numeric;
alter table trelm_ven.pedido add column if not exists forma_pedido                     varchar(4000);
alter table trelm_ven.pedido add column if not exists id_entrega_monitoramento         varchar(4000);
alter table trelm_ven.pedido add column if not exists id_equipe_venda                  numeric(15);
alter table trelm_ven.pedido add column if not exists id_integracao_ravex              varchar(4000);
alter table trelm_ven.pedido add column if not exists id_link                          varchar(4000);
alter table trelm_ven.pedido add column if not exists id_secao_comercial               numeric(15);
alter table trelm_ven.pedido add column if not exists mercado                          varchar(4000);
alter table trelm_ven.pedido add column if not exists observacao_nota                  varchar(4000);
alter table trelm_ven.pedido add column if not exists ordem_carregamento               numeric(15);
alter table trelm_ven.pedido add column if not exists order_number_link                varchar(4000);
alter table trelm_ven.pedido add column if not exists pedido_cliente                   varchar(4000);
alter table trelm_ven.pedido add column if not exists preferencia_faturamento          varchar(4000);
alter table trelm_ven.pedido add column if not exists reentrega                        numeric(1);
alter table trelm_ven.pedido add column if not exists reimprimir_nota                  numeric(1);
alter table trelm_ven.pedido add column if not exists rota_monitoramento_id            varchar(4000);
alter table trelm_ven.pedido add column if not exists rota_monitoramento_poi           varchar(4000);
alter table trelm_ven.pedido add column if not exists sequencial_categoria_pedido      numeric(15);
alter table trelm_ven.pedido add column if not exists sequencial_condicao_pagamento    numeric(15);
alter table trelm_ven.pedido add column if not exists sequencial_cota                  numeric(15);
alter table trelm_ven.pedido add column if not exists sequencial_local_entrega         numeric(15);
alter table trelm_ven.pedido add column if not exists sequencial_redespacho            numeric(15);
alter table trelm_ven.pedido add column if not exists sequencial_regiao_venda          numeric(15);
alter table trelm_ven.pedido add column if not exists sequencial_romaneio              numeric(15);
alter table trelm_ven.pedido add column if not exists sequencial_tabela_preco          numeric(15);
alter table trelm_ven.pedido add column if not exists supplier_codigo_transacao        varchar(4000);
alter table trelm_ven.pedido add column if not exists url_link                         varchar(4000);
alter table trelm_ven.pedido add column if not exists usuario_digitacao                varchar(4000);
alter table trelm_ven.pedido add column if not exists usuario_inclusao_romaneio        varchar(4000);
alter table trelm_ven.pedido add column if not exists valor_frete                      numeric;

-- The branch office's observation to the taxpayer, written in the NF-e of the order.
alter table trelm_ven.pedido add column if not exists obs_cont varchar(60);
