-- The registers around a cattle purchase order: production lines, carriers, warehouses of
-- others' stock, rural property blocks, origination price tables, raw-material contracts,
-- modification requests of approved orders, monitoring requests and slaughter forecasts.

create table if not exists trelm_pcp.linha_producao (
  id_linha_producao                numeric(15) not null,
  ativa                            numeric(1),
  codigo_empresa                   numeric(15),
  descricao                        varchar(200),
  pesagem_item_recebimento         numeric(1),
  tipo_processo                    varchar(10),
  utiliza_integ_api_tolvemar       numeric(1),
  constraint pk_linha_producao primary key (id_linha_producao)
);

create table if not exists trelm_ven.transportadora (
  sequencial_transportadora        numeric(15) not null,
  aceita_obs_subcontrato           numeric(1),
  cgc                              varchar(20),
  cidade                           varchar(200),
  enviar_email_transportadora      numeric(1),
  gerar_conhecimento_transporte    numeric(1),
  id_auto_texto                    numeric(15),
  id_entidade                      numeric(15),
  placa_veiculo                    varchar(20),
  razao_social                     varchar(200),
  uf                               varchar(2),
  utiliza_sistema_monitoramento    numeric(1),
  constraint pk_transportadora primary key (sequencial_transportadora)
);

-- Warehouses; the view is what the windows read.
create table if not exists trelm_mat.almoxarifado (
  codigo_almoxarifado              numeric(15) not null,
  codigo_empresa                   numeric(15),
  id_entidade_relacionada          numeric(15),
  nome                             varchar(200),
  terceiros                        numeric(1),
  constraint pk_almoxarifado primary key (codigo_almoxarifado)
);

create or replace view trelm_mat.v_almoxarifado as
  select codigo_almoxarifado, codigo_empresa, id_entidade_relacionada, nome, terceiros
    from trelm_mat.almoxarifado;

create table if not exists trelm_mat.endereco_almoxarifado (
  id_endereco_almoxarifado         numeric(15) not null,
  codigo_almoxarifado              numeric(15),
  descricao                        varchar(200),
  constraint pk_endereco_almoxarifado primary key (id_endereco_almoxarifado)
);

create table if not exists trelm_pec.historico_bloqueio_propriedade (
  id_historico_bloqueio            numeric(15) not null,
  data                             date,
  id_propriedade_rural             numeric(15),
  motivo                           varchar(4000),
  situacao_aprovacao               varchar(10),
  tipo                             varchar(10),
  constraint pk_historico_bloqueio_propriedade primary key (id_historico_bloqueio)
);

create table if not exists trelm_pec.preco_originacao (
  id_preco_originacao              numeric(15) not null,
  codigo_empresa                   numeric(15),
  descricao                        varchar(200),
  encerrada                        numeric(1),
  situacao                         varchar(10),
  utiliza_preco_dias_prazo         numeric(1),
  vigencia_final                   date,
  vigencia_inicial                 date,
  constraint pk_preco_originacao primary key (id_preco_originacao)
);

create table if not exists trelm_pec.preco_originacao_item (
  id_preco_originacao_item         numeric(15) not null,
  id_especie_gado                  numeric(15),
  id_preco_originacao              numeric(15),
  unidade_compra                   varchar(10),
  valor_base                       numeric,
  valor_margem_negociacao          numeric,
  constraint pk_preco_originacao_item primary key (id_preco_originacao_item)
);

create table if not exists trelm_pec.preco_originacao_item_oc (
  id_preco_originacao_item_oc      numeric(15) not null,
  id_ordem_compra_gado             numeric(15),
  id_preco_originacao_item         numeric(15),
  valor_negociado                  numeric,
  valor_tabela                     numeric,
  constraint pk_preco_originacao_item_oc primary key (id_preco_originacao_item_oc)
);

create table if not exists trelm_pec.contrato_mp (
  id_contrato_mp                   numeric(15) not null,
  acrescimo_percentual_funrural    numeric,
  ajuste_preco_macho_aprazo        numeric,
  codigo_empresa                   numeric(15),
  data_vigencia_final              date,
  data_vigencia_inicial            date,
  dias_media_indicadores           numeric(15),
  id_pecuarista                    numeric(15),
  situacao_aprovacao               varchar(10),
  tp_ajuste_preco_macho_aprazo     varchar(10),
  constraint pk_contrato_mp primary key (id_contrato_mp)
);

create table if not exists trelm_pec.contrato_mp_propriedades (
  id_contrato_mp                   numeric(15) not null,
  id_propriedade_rural             numeric(15) not null,
  constraint pk_contrato_mp_propriedades primary key (id_contrato_mp, id_propriedade_rural)
);

-- A modification request of an approved order, with the items and the term as they were.
create table if not exists trelm_pec.modifica_oc (
  id_modifica_oc                   numeric(15) not null,
  data                             date,
  data_solicitacao_aprovacao       date,
  id_ordem_compra_gado             numeric(15),
  situacao                         varchar(10),
  usuario                          varchar(64),
  constraint pk_modifica_oc primary key (id_modifica_oc)
);

create table if not exists trelm_pec.modifica_oc_item (
  id_modifica_oc                   numeric(15) not null,
  id_item_ordem_compra_gado        numeric(15) not null,
  id_ordem_compra_gado             numeric(15),
  peso_medio                       numeric,
  quantidade                       numeric,
  valor_arroba                     numeric,
  constraint pk_modifica_oc_item primary key (id_modifica_oc, id_item_ordem_compra_gado)
);

create table if not exists trelm_pec.modifica_oc_prazo (
  id_modifica_oc                   numeric(15) not null,
  id_ordem_compra_gado             numeric(15),
  dias_prazo_negociado             numeric(15),
  constraint pk_modifica_oc_prazo primary key (id_modifica_oc)
);

create table if not exists trelm_pec.ordem_compra_monitoramento (
  id_ordem_compra_monitoramento    numeric(15) not null,
  analise_cartografica_compl       varchar(4000),
  analise_cartografica_parecer     varchar(4000),
  anotacoes                        varchar(4000),
  bioma                            varchar(200),
  blockchainhash                   varchar(4000),
  comercializacao                  varchar(200),
  coordenadas_alteradas            varchar(200),
  data_cadastro_partida            date,
  data_conclusao                   date,
  data_monitoramento               date,
  data_solicitacao                 date,
  id_monitoramento                 varchar(200),
  id_ordem_compra_gado             numeric(15),
  id_propriedade_rural             numeric(15),
  id_smba                          varchar(200),
  id_solicitacao                   varchar(200),
  latitude                         varchar(200),
  latitude_decimal                 varchar(200),
  link_pdf_resultado               varchar(4000),
  longitude                        varchar(200),
  longitude_decimal                varchar(200),
  mensagem                         varchar(4000),
  parecer                          varchar(4000),
  situacao_monitoramento           numeric(1),
  situacao_solicitacao             numeric(1),
  status                           varchar(200),
  tipo_monitoramento               varchar(200),
  usuario_alteracao_pertida        varchar(64),
  usuario_solicitacao              varchar(64),
  constraint pk_ordem_compra_monitoramento primary key (id_ordem_compra_monitoramento)
);

-- Slaughter forecasts closed per production line and slaughter date ('F'); no row: open.
create table if not exists trelm_pec.previsao_escala_empresa (
  id_linha_producao                numeric(15) not null,
  data_abate                       date not null,
  situacao                         varchar(10),
  constraint pk_previsao_escala_empresa primary key (id_linha_producao, data_abate)
);

create sequence if not exists trelm_pec.sq_modifica_oc;
create sequence if not exists trelm_pec.sq_ordem_compra_monitoramento;
create sequence if not exists trelm_pec.sq_lote_abate_preco;

create index if not exists ix_historico_bloqueio_prop on trelm_pec.historico_bloqueio_propriedade (id_propriedade_rural, data);
create index if not exists ix_modifica_oc_oc on trelm_pec.modifica_oc (id_ordem_compra_gado);
create index if not exists ix_modifica_oc_item_oc on trelm_pec.modifica_oc_item (id_ordem_compra_gado);
create index if not exists ix_modifica_oc_prazo_oc on trelm_pec.modifica_oc_prazo (id_ordem_compra_gado);
create index if not exists ix_ordem_compra_monit_oc on trelm_pec.ordem_compra_monitoramento (id_ordem_compra_gado);
create index if not exists ix_contrato_mp_prop on trelm_pec.contrato_mp_propriedades (id_propriedade_rural);
-- A new or moved order's calendar row counts the orders of its slaughter day, of every company.
create index if not exists ix_ordem_compra_gado_data_abate on trelm_pec.ordem_compra_gado (data_abate);
