-- The deal that carries a receivable (a borderô discounted at a bank or sold to a factoring
-- company), the portfolio a receivable is in, and the commissions and cancelled settlements its
-- editor lists.

create table if not exists trelm_fin.factoring (
  codigo_factoring                 numeric(15) not null,
  razao_social                     varchar(400),
  constraint pk_factoring primary key (codigo_factoring)
);

create table if not exists trelm_fin.produto_financeiro (
  id_produto_financeiro            numeric(15) not null,
  descricao                        varchar(200),
  constraint pk_produto_financeiro primary key (id_produto_financeiro)
);

alter table trelm_fin.bordero
  add column if not exists codigo_carteira numeric(15),
  add column if not exists taxa numeric,
  add column if not exists custo_registro numeric,
  add column if not exists codigo_factoring numeric(15),
  add column if not exists sequencial_conta_corrente numeric(15),
  add column if not exists id_produto_financeiro numeric(15),
  add column if not exists valor_juros numeric,
  add column if not exists valor_tarifa numeric,
  add column if not exists valor_recompra numeric,
  add column if not exists valor_outras_taxas numeric;

-- Commissions of the agents of a receivable, one row per agent account entry.
create table if not exists trelm_fin.titulo_conta_corrente_agente (
  id_conta_corrente_agente         numeric(15) not null,
  sequencial_titulo_receber        numeric(15),
  codigo_empresa                   numeric(15),
  data_criacao                     date,
  data_liberacao                   date,
  status                           varchar(40),
  codigo_representante             numeric(15),
  codigo_especie_comissao          numeric(15),
  descricao_especie_comissao       varchar(200),
  documento                        varchar(60),
  valor_base                       numeric,
  aliquota                         numeric,
  valor_comissao                   numeric,
  tipo_comissao                    varchar(10),
  descricao_tipo_comissao          varchar(200),
  operacao                         varchar(40),
  sequencial_pedido                numeric(15),
  codigo_instrucao_cobranca        numeric(15),
  descricao_instrucao              varchar(200),
  sequencial_titulo_pagar          numeric(15),
  data_emissao_titulo_pagar        date,
  data_vencimento_titulo_pagar     date,
  constraint pk_titulo_conta_corrente_agente primary key (id_conta_corrente_agente)
);
create index if not exists ix_titulo_cc_agente_titulo on trelm_fin.titulo_conta_corrente_agente (sequencial_titulo_receber);
create or replace view trelm_fin.v_titulo_conta_corrente_agente as
  select * from trelm_fin.titulo_conta_corrente_agente;

-- Settlements of a receivable that were cancelled.
create table if not exists trelm_fin.cancelamento_baixa_receber (
  id_cancelamento_baixa_receber    numeric(15) not null,
  sequencial_titulo_receber        numeric(15) not null,
  data_cancelamento                date,
  usuario                          varchar(64),
  data_baixa                       date,
  valor                            numeric,
  constraint pk_cancelamento_baixa_receber primary key (id_cancelamento_baixa_receber)
);
create or replace view trelm_fin.v_cancelamento_tit_receber as
  select sequencial_titulo_receber, data_cancelamento, usuario, data_baixa, valor
    from trelm_fin.cancelamento_baixa_receber;

-- The settlement kind of a conversion (a kind with GERAR_ESTORNO_COMISSAO = 2 moves the
-- commission of the origins to the destinations).
alter table trelm_fin.conversao_receber add column if not exists codigo_tipo_baixa numeric(15);
alter table trelm_fin.tipo_baixa add column if not exists gerar_estorno_comissao numeric(1);
