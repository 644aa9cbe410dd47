-- The order typed for returned goods: its link to the return, the payable raised for a return,
-- the prices of the price tables, and what the return detail reads of a receivable (bank
-- instructions with their remittance and bank return, post-dated cheques, the agent's commission
-- account). Tables other files may also create are created only when missing.

create table if not exists trelm_ven.devolucao_pedido_refaturado (
  id_devolucao_pedido_refaturado  numeric(15) not null,
  id_devolucao_pedido             numeric(15),
  sequencial_pedido               numeric(15),
  constraint pk_devolucao_pedido_refaturado primary key (id_devolucao_pedido_refaturado)
);
create sequence if not exists trelm_ven.sq_devolucao_pedido_refaturado;

create table if not exists trelm_ven.devolucao_pedido_pagar (
  id_devolucao_pedido_pagar       numeric(15) not null,
  id_devolucao_pedido             numeric(15),
  sequencial_titulo_pagar         numeric(15),
  constraint pk_devolucao_pedido_pagar primary key (id_devolucao_pedido_pagar)
);
create sequence if not exists trelm_ven.sq_devolucao_pedido_pagar;

-- Price tables: their kind ("CA", "CO" ...), the base table they follow, cancelled ones.
alter table trelm_ven.tabela_preco
  add column if not exists tipo_preco               varchar(2),
  add column if not exists sequencial_tabela_base   numeric(15),
  add column if not exists cancelado                numeric(1) default 0;

-- A product's prices in one price table.
create table if not exists trelm_ven.item_preco (
  sequencial_tabela_preco         numeric(15) not null,
  sequencial_produto              numeric(15) not null,
  preco                           numeric,
  preco_minimo                    numeric,
  preco_liberado                  numeric,
  preco_promocao                  numeric,
  peso_minimo_negociado           numeric,
  constraint pk_item_preco primary key (sequencial_tabela_preco, sequencial_produto)
);
alter table trelm_ven.item_preco
  add column if not exists sequencial_tabela_preco numeric(15),
  add column if not exists sequencial_produto numeric(15),
  add column if not exists preco numeric,
  add column if not exists preco_minimo numeric,
  add column if not exists preco_liberado numeric,
  add column if not exists preco_promocao numeric,
  add column if not exists peso_minimo_negociado numeric;

-- Bank remittances and bank returns the instructions went in and came back with.
create table if not exists trelm_fin.remessa (
  sequencial_remessa              numeric(15) not null,
  numero_remessa                  numeric(15),
  data                            date,
  constraint pk_remessa primary key (sequencial_remessa)
);
alter table trelm_fin.remessa
  add column if not exists sequencial_remessa numeric(15),
  add column if not exists numero_remessa numeric(15),
  add column if not exists data date;
create sequence if not exists trelm_fin.sq_remessa;
create table if not exists trelm_fin.retorno (
  sequencial_retorno              numeric(15) not null,
  data                            date,
  constraint pk_retorno primary key (sequencial_retorno)
);
alter table trelm_fin.retorno
  add column if not exists sequencial_retorno numeric(15),
  add column if not exists data date;
create sequence if not exists trelm_fin.sq_retorno;

create table if not exists trelm_fin.cheque_pre (
  sequencial_cheque_pre           numeric(15) not null,
  codigo_empresa                  numeric(15),
  codigo_empresa_local            numeric(15),
  codigo_cliente                  numeric(15),
  codigo_representante            numeric(15),
  codigo_banco                    numeric(15),
  codigo_agencia                  varchar(10),
  sequencial_agencia              numeric(15),
  numero_conta                    varchar(20),
  numero_cheque                   varchar(20),
  codigo_barra                    varchar(60),
  cpf                             varchar(20),
  tipo_pessoa                     varchar(1),
  data                            date,
  vencimento                      date,
  vencimento_original             date,
  data_devolucao                  date,
  valor                           numeric,
  acrescimo                       numeric,
  desconto                        numeric,
  codigo_tipo_baixa               numeric(15),
  codigo_empenho                  varchar(40),
  portador                        varchar(100),
  numero_cobranca                 numeric(15),
  sequencial_cobranca             numeric(15),
  sequencial_conta_corrente       numeric(15),
  sequencial_especie_titulo       numeric(15),
  constraint pk_cheque_pre primary key (sequencial_cheque_pre)
);
-- The receivables may have created the table first: every column this file needs.
alter table trelm_fin.cheque_pre
  add column if not exists sequencial_cheque_pre numeric(15),
  add column if not exists codigo_empresa numeric(15),
  add column if not exists codigo_empresa_local numeric(15),
  add column if not exists codigo_cliente numeric(15),
  add column if not exists codigo_representante numeric(15),
  add column if not exists codigo_banco numeric(15),
  add column if not exists codigo_agencia varchar(10),
  add column if not exists sequencial_agencia numeric(15),
  add column if not exists numero_conta varchar(20),
  add column if not exists numero_cheque varchar(20),
  add column if not exists codigo_barra varchar(60),
  add column if not exists cpf varchar(20),
  add column if not exists tipo_pessoa varchar(1),
  add column if not exists data date,
  add column if not exists vencimento date,
  add column if not exists vencimento_original date,
  add column if not exists data_devolucao date,
  add column if not exists valor numeric,
  add column if not exists acrescimo numeric,
  add column if not exists desconto numeric,
  add column if not exists codigo_tipo_baixa numeric(15),
  add column if not exists codigo_empenho varchar(40),
  add column if not exists portador varchar(100),
  add column if not exists numero_cobranca numeric(15),
  add column if not exists sequencial_cobranca numeric(15),
  add column if not exists sequencial_conta_corrente numeric(15),
  add column if not exists sequencial_especie_titulo numeric(15);
create sequence if not exists trelm_fin.sq_cheque_pre;

-- The agent's commission account: kinds of entry and the entries of each order.
create table if not exists trelm_fin.especie_comissao (
  id_especie_comissao             numeric(15) not null,
  descricao                       varchar(200),
  operacao                        varchar(1),
  constraint pk_especie_comissao primary key (id_especie_comissao)
);
create table if not exists trelm_fin.tipo_comissao (
  id_tipo_comissao                numeric(15) not null,
  descricao                       varchar(200),
  composicao                      varchar(1),
  constraint pk_tipo_comissao primary key (id_tipo_comissao)
);
create table if not exists trelm_fin.conta_corrente_agente (
  id_conta_corrente_agente        numeric(15) not null,
  codigo_representante            numeric(15),
  sequencial_pedido               numeric(15),
  id_especie_comissao             numeric(15) references trelm_fin.especie_comissao,
  tipo_liberacao                  varchar(1),
  data                            date,
  data_criacao                    date,
  usuario                         varchar(64),
  documento                       varchar(60),
  valor                           numeric,
  valor_base                      numeric,
  aliquota_comissao               numeric,
  constraint pk_conta_corrente_agente primary key (id_conta_corrente_agente)
);
create sequence if not exists trelm_fin.sq_conta_corrente_agente;
create index if not exists conta_corrente_agente_i1 on trelm_fin.conta_corrente_agente (sequencial_pedido);

-- A customer's default billing species, and the price table of each commercial section.
alter table trelm_fin.especie_cobranca_cliente
  add column if not exists padrao                   numeric(1) default 0;
alter table trelm_ven.secao_comercial_cliente
  add column if not exists sequencial_tabela_preco  numeric(15);
