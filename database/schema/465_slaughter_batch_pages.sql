-- The order editor's batch pages: corral numbers of the allocations, the class discount, the
-- slaughter lines, the contract indicators and hedges applied to orders, the indicators frozen
-- by a settlement release and the orders' links to production sale contracts.

alter table trelm_pec.lote_abate_curral add column if not exists numero_curral numeric(15);
alter table trelm_pec.classificacao_pesagem add column if not exists desconto numeric;
alter table trelm_pec.idade add column if not exists descricao varchar(200);

-- The class discount as a value per price index (classes whose TIPO_DESCONTO is not 'P').
create table if not exists trelm_pec.classificacao_pesagem_indice (
  id_classificacao_pesagem         numeric(15) not null,
  codigo_indice                    numeric(15) not null,
  valor_desconto                   numeric,
  constraint pk_classificacao_pesagem_indice primary key (id_classificacao_pesagem, codigo_indice)
);

create table if not exists trelm_pec.linha_abate (
  id_linha_abate                   numeric(15) not null,
  descricao                        varchar(200),
  constraint pk_linha_abate primary key (id_linha_abate)
);

create table if not exists trelm_pec.regiao_compra_materia_prima (
  id_regiao_compra_materia_prima   numeric(15) not null,
  descricao                        varchar(200),
  constraint pk_regiao_compra_materia_prima primary key (id_regiao_compra_materia_prima)
);

create table if not exists trelm_pec.indice_preco_mp (
  id_indice_preco_mp               numeric(15) not null,
  descricao                        varchar(200),
  constraint pk_indice_preco_mp primary key (id_indice_preco_mp)
);

create table if not exists trelm_pec.indice_preco_mp_movimento (
  id_indice_preco_mp_movimento     numeric(15) not null,
  id_indice_preco_mp               numeric(15) not null,
  data_indicador                   date not null,
  uf                               varchar(2),
  id_regiao_compra_materia_prima   numeric(15),
  valor_macho                      numeric,
  valor_femea                      numeric,
  constraint pk_indice_preco_mp_movimento primary key (id_indice_preco_mp_movimento)
);
create index if not exists ix_indice_preco_mp_mov_data on trelm_pec.indice_preco_mp_movimento (id_indice_preco_mp, data_indicador);

create table if not exists trelm_pec.contrato_mp_indice_preco_mp (
  id_contrato_mp                   numeric(15) not null,
  id_indice_mp                     numeric(15) not null,
  id_regiao_compra_materia_prima   numeric(15)
);
create index if not exists ix_contrato_mp_indice on trelm_pec.contrato_mp_indice_preco_mp (id_contrato_mp);

create table if not exists trelm_pec.contrato_hedge (
  id_contrato_hedge                numeric(15) not null,
  codigo_hedge                     varchar(30),
  situacao_hedge                   varchar(1),
  codigo_fornecedor                numeric(15),
  constraint pk_contrato_hedge primary key (id_contrato_hedge)
);

create table if not exists trelm_pec.contrato_hedge_negociado (
  id_contrato_hedge_negociado      numeric(15) not null,
  id_contrato_hedge                numeric(15) not null,
  observacao                       varchar(4000),
  data_trava                       date,
  valor_arroba                     numeric,
  valor_arroba_liberado            numeric,
  peso_arroba_por_contrato         numeric,
  quantidade_contratos             numeric(15),
  constraint pk_contrato_hedge_negociado primary key (id_contrato_hedge_negociado)
);

create sequence if not exists trelm_pec.sq_contrato_hedge_negociado_oc;
create table if not exists trelm_pec.contrato_hedge_negociado_oc (
  id_contrato_hedge_negociado_oc   numeric(15) not null,
  id_contrato_hedge_negociado      numeric(15) not null,
  id_ordem_compra_gado             numeric(15) not null,
  peso_utilizado                   numeric,
  constraint pk_contrato_hedge_negociado_oc primary key (id_contrato_hedge_negociado_oc)
);
create index if not exists ix_contrato_hedge_neg_oc_ordem on trelm_pec.contrato_hedge_negociado_oc (id_ordem_compra_gado);

create sequence if not exists trelm_pec.sq_ordem_compra_gado_indicador;
create table if not exists trelm_pec.ordem_compra_gado_indicador (
  id_ordem_compra_gado_indicador   numeric(15) not null,
  id_indice_preco_mp_movimento     numeric(15),
  data_indicador                   date,
  id_regiao_compra_materia_prima   numeric(15),
  uf                               varchar(2),
  valor_macho                      numeric,
  valor_femea                      numeric,
  id_ordem_compra_gado             numeric(15) not null,
  constraint pk_ordem_compra_gado_indicador primary key (id_ordem_compra_gado_indicador)
);
create index if not exists ix_ordem_compra_gado_indicador on trelm_pec.ordem_compra_gado_indicador (id_ordem_compra_gado);

-- Production sale contracts (read only here).
create table if not exists trelm_pcp.contrato (
  id_contrato                      numeric(15) not null,
  descricao_contrato               varchar(200),
  data_contrato                    date,
  valor                            numeric,
  situacao                         numeric(1),
  tipo_contrato                    varchar(1),
  codigo_indice                    numeric(15),
  id_entidade_cliente              numeric(15),
  id_entidade_representante        numeric(15),
  constraint pk_contrato primary key (id_contrato)
);

create sequence if not exists trelm_pec.sq_ordem_compra_gado_contrato;
create table if not exists trelm_pec.ordem_compra_gado_contrato (
  id_ordem_compra_gado_contrato    numeric(15) not null,
  id_ordem_compra_gado             numeric(15) not null,
  id_contrato                      numeric(15) not null,
  constraint pk_ordem_compra_gado_contrato primary key (id_ordem_compra_gado_contrato)
);
alter table trelm_pec.propriedade_rural add column if not exists habilitado_ue numeric(1);
