-- Returns of goods: the reasons of a return, the returned order's items, the returned order's
-- registers (sales teams, regions, categories, price tables, payment conditions, billing species,
-- commercial sections) that the checks of a new order read, and the distributions of grouped
-- invoicing. Tables other files may also create are created only when missing; their columns
-- are added when missing.

create table if not exists trelm_ven.setor_ocorrencia_devolucao (
  id_setor_ocorrencia_devolucao   numeric(15) not null,
  descricao                       varchar(200),
  constraint pk_setor_ocorrencia_devolucao primary key (id_setor_ocorrencia_devolucao)
);

create table if not exists trelm_ven.motivo_devolucao_venda (
  codigo_motivo_devolucao_venda   numeric(15) not null,
  descricao                       varchar(200),
  quebra_peso                     numeric(1) default 0,
  confirmar_motivo                numeric(1) default 1,
  id_setor_ocorrencia_devolucao   numeric(15) references trelm_ven.setor_ocorrencia_devolucao,
  ativo                           numeric(1) default 1,
  gera_entrada_estoque            numeric(1) default 1,
  efetua_abatimento_titulo        numeric(1) default 0,
  codigo_baixa_devolucao          numeric(15),
  deduzir_cota_venda              numeric(1) default 0,
  gera_debito_comissao_agente     numeric(1) default 0,
  instrucao_cobranca_com_envio    numeric(15),
  instrucao_cobranca_sem_envio    numeric(15),
  constraint pk_motivo_devolucao_venda primary key (codigo_motivo_devolucao_venda)
);
create sequence if not exists trelm_ven.sq_motivo_devolucao_venda;

-- The sales order: the columns the return's order reads and writes.
alter table trelm_ven.pedido
  add column if not exists sequencial_categoria_pedido    numeric(15),
  add column if not exists sequencial_tabela_preco        numeric(15),
  add column if not exists sequencial_condicao_pagamento  numeric(15),
  add column if not exists comissao                       numeric,
  add column if not exists data_chegada                   date,
  add column if not exists sequencial_cota                numeric(15),
  add column if not exists sequencial_redespacho          numeric(15),
  add column if not exists desconto_promocional           numeric,
  add column if not exists desconto_concedido             numeric,
  add column if not exists desconto_duplicata             numeric,
  add column if not exists desconto_especial              numeric,
  add column if not exists pedido_cliente                 varchar(60),
  add column if not exists preferencia_faturamento        varchar(60),
  add column if not exists mercado                        varchar(1),
  add column if not exists observacao_nota                varchar(4000),
  add column if not exists valor_frete                    numeric,
  add column if not exists codigo_natureza_operacao       varchar(20),
  add column if not exists codigo_natureza_remessa        varchar(20),
  add column if not exists usuario_digitacao              varchar(64),
  add column if not exists forma_pedido                   varchar(10),
  add column if not exists ordem_carregamento             numeric(15),
  add column if not exists sequencial_regiao_venda        numeric(15),
  add column if not exists sequencial_romaneio            numeric(15),
  add column if not exists data_cancelamento              date,
  add column if not exists data_entrega                   date,
  add column if not exists id_secao_comercial             numeric(15),
  add column if not exists id_equipe_venda                numeric(15);
create sequence if not exists trelm_ven.sq_pedido;

alter table trelm_ven.item_pedido
  add column if not exists desconto                  numeric,
  add column if not exists quantidade_devolvida      numeric,
  add column if not exists codigo_motivo_devolucao   numeric(15),
  add column if not exists tipo_devolucao            varchar(1),
  add column if not exists expedido                  numeric(1),
  add column if not exists quantidade_expedido       numeric,
  add column if not exists quantidade_faturar        numeric,
  add column if not exists quantidade_peso           numeric,
  add column if not exists modo_embarque             varchar(1);
create sequence if not exists trelm_ven.sq_item_pedido;
create index if not exists item_pedido_i1 on trelm_ven.item_pedido (sequencial_pedido);

create table if not exists trelm_ven.ocorrencia_pedido (
  id_ocorrencia_pedido            numeric(15) not null,
  sequencial_pedido               numeric(15),
  codigo_empresa                  numeric(15),
  data_ult_alteracao              date,
  status_pedido                   numeric(15),
  usuario_ult_alt_pedido          varchar(64),
  status_faturamento              numeric(15),
  data_pedido                     date,
  constraint pk_ocorrencia_pedido primary key (id_ocorrencia_pedido)
);
create sequence if not exists trelm_ven.sq_ocorrencia_pedido;

-- Grouped invoicing: a distribution and its orders.
create table if not exists trelm_ven.distribuicao_pedido (
  id_distribuicao_pedido          numeric(15) not null,
  codigo_empresa                  numeric(15),
  data                            date,
  constraint pk_distribuicao_pedido primary key (id_distribuicao_pedido)
);
create table if not exists trelm_ven.item_distribuicao_pedido (
  id_item_distribuicao_pedido     numeric(15) not null,
  id_distribuicao_pedido          numeric(15) not null references trelm_ven.distribuicao_pedido,
  sequencial_pedido               numeric(15) not null,
  constraint pk_item_distribuicao_pedido primary key (id_item_distribuicao_pedido)
);

-- Order categories: which an agent and a customer may use (per company: 800_sales_invoices.sql).
create table if not exists trelm_ven.categoria_pedido_representante (
  sequencial_categoria_pedido     numeric(15) not null,
  codigo_representante            numeric(15) not null,
  constraint pk_categoria_pedido_representante primary key (sequencial_categoria_pedido, codigo_representante)
);
create table if not exists trelm_ven.categoria_pedido_cliente (
  sequencial_categoria_pedido     numeric(15) not null,
  codigo_cliente                  numeric(15) not null,
  constraint pk_categoria_pedido_cliente primary key (sequencial_categoria_pedido, codigo_cliente)
);

-- Sales teams, their users (who may type orders for the team) and their members.
create table if not exists trelm_ven.equipe_venda (
  id_equipe_venda                 numeric(15) not null,
  codigo_equipe_venda             numeric(15),
  descricao                       varchar(200),
  constraint pk_equipe_venda primary key (id_equipe_venda)
);
create table if not exists trelm_ven.equipe_venda_usuario (
  id_equipe_venda                 numeric(15) not null references trelm_ven.equipe_venda,
  username                        varchar(64) not null,
  constraint pk_equipe_venda_usuario primary key (id_equipe_venda, username)
);
create table if not exists trelm_ven.equipe_venda_membro (
  id_equipe_venda                 numeric(15) not null references trelm_ven.equipe_venda,
  codigo_representante            numeric(15) not null,
  constraint pk_equipe_venda_membro primary key (id_equipe_venda, codigo_representante)
);

create table if not exists trelm_ven.tabela_preco (
  sequencial_tabela_preco         numeric(15) not null,
  numero_tabela                   numeric(15),
  descricao                       varchar(200),
  codigo_empresa                  numeric(15),
  constraint pk_tabela_preco primary key (sequencial_tabela_preco)
);
-- The currency index of a price table (slips of orders kept in another index ask for a base date).
alter table trelm_ven.tabela_preco add column if not exists codigo_indice numeric(15);
create table if not exists trelm_ven.tabela_preco_representante (
  sequencial_tabela_preco         numeric(15) not null,
  codigo_representante            numeric(15) not null,
  constraint pk_tabela_preco_representante primary key (sequencial_tabela_preco, codigo_representante)
);

create table if not exists trelm_ven.secao_comercial (
  id_secao_comercial              numeric(15) not null,
  descricao                       varchar(200),
  constraint pk_secao_comercial primary key (id_secao_comercial)
);
create table if not exists trelm_ven.secao_comercial_cliente (
  id_secao_comercial              numeric(15) not null references trelm_ven.secao_comercial,
  codigo_cliente                  numeric(15) not null,
  constraint pk_secao_comercial_cliente primary key (id_secao_comercial, codigo_cliente)
);

-- The customers each agent serves (agents: 810_receivables.sql), and sales regions.
create table if not exists trelm_fin.cliente_representante (
  codigo_cliente                  numeric(15) not null,
  codigo_representante            numeric(15) not null,
  constraint pk_cliente_representante primary key (codigo_cliente, codigo_representante)
);
create table if not exists trelm_fin.regiao_venda (
  sequencial_regiao_venda         numeric(15) not null,
  descricao                       varchar(200),
  constraint pk_regiao_venda primary key (sequencial_regiao_venda)
);
create table if not exists trelm_fin.regiao_representante (
  sequencial_regiao_venda         numeric(15) not null,
  codigo_representante            numeric(15) not null,
  constraint pk_regiao_representante primary key (sequencial_regiao_venda, codigo_representante)
);
create table if not exists trelm_fin.regiao_usuario (
  sequencial_regiao_venda         numeric(15) not null,
  usuario                         varchar(64) not null,
  constraint pk_regiao_usuario primary key (sequencial_regiao_venda, usuario)
);


create table if not exists trelm_fin.situacao_cliente (
  sequencial_situacao_cliente     numeric(15) not null,
  descricao                       varchar(200),
  constraint pk_situacao_cliente primary key (sequencial_situacao_cliente)
);
-- The payment conditions a customer situation allows.
create table if not exists trelm_fin.condicao_situacao (
  sequencial_situacao_cliente     numeric(15) not null,
  sequencial_condicao_pagamento   numeric(15) not null,
  constraint pk_condicao_situacao primary key (sequencial_situacao_cliente, sequencial_condicao_pagamento)
);

-- Billing species allowed per customer and per agent (with the agent's minimum order).
create table if not exists trelm_fin.especie_cobranca_cliente (
  id_especie_cobranca             numeric(15) not null,
  codigo_cliente                  numeric(15) not null,
  constraint pk_especie_cobranca_cliente primary key (id_especie_cobranca, codigo_cliente)
);
create table if not exists trelm_fin.especie_cobranca_repres (
  id_especie_cobranca             numeric(15) not null,
  codigo_representante            numeric(15) not null,
  pedido_minimo                   numeric,
  constraint pk_especie_cobranca_repres primary key (id_especie_cobranca, codigo_representante)
);

-- The company's receivable instruction codes a return uses.
alter table trelm_fin.parametros
  add column if not exists codigo_instrucao_parcial        numeric(15),
  add column if not exists codigo_instrucao_integral       numeric(15),
  add column if not exists codigo_bonificacao              numeric(15),
  add column if not exists classificacao_sem_envio         numeric(15),
  add column if not exists devolucao_outra_venda_s_envio   numeric(15);
