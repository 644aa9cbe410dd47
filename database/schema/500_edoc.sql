-- The e-document manager: the connection settings of each company, the users' printing
-- preference of the e-document window.

create table if not exists trelm_nfe.parametros (
  codigo_empresa                  numeric(15) not null,
  edoc_host                       varchar(200),
  edoc_porta                      varchar(10),
  edoc_grupo                      varchar(100),
  edoc_usuario                    varchar(100),
  edoc_senha                      varchar(100),
  edoc_delimitador                varchar(10),
  edoc_serie_scan                 varchar(10),
  edoc_motivos_contingencia       varchar(4000),
  impressoras_edoc                varchar(4000),
  versao_cte_modal                varchar(10),
  versao_xml                      varchar(10),
  versao_procedimento             varchar(20),
  qtd_dias_notificacao            numeric(5),
  identificacao_ambiente_nfe      numeric(1),
  casa_decimal_quantidade_nfe     numeric(2),
  ativa_controle_epec             numeric(1),
  controle_epec_intervalo         numeric(10),
  id_csrt_resp_tecnico            varchar(100),
  envia_hash_resp_tecnico         numeric(1),
  cnpj_resp_tecnico               varchar(20),
  nome_resp_tecnico               varchar(200),
  email_resp_tecnico              varchar(200),
  fone_resp_tecnico               varchar(30),
  constraint pk_nfe_parametros primary key (codigo_empresa)
);

-- The finance settings of a company; other folders add their columns.
create table if not exists trelm_fin.parametros (
  codigo_empresa                  numeric(15) not null
);
alter table trelm_fin.parametros add column if not exists enviar_email_boleto numeric(1);

create sequence if not exists trelm.sq_usuario_preferencias;
create table if not exists trelm.usuario_preferencias (
  id_usuario_preferencias         numeric(15) not null,
  id_entidade                     numeric(15),
  utiliza_impressao_edoc          numeric(1),
  impressora                      varchar(400),
  constraint pk_usuario_preferencias primary key (id_usuario_preferencias)
);
create index if not exists ix_usuario_preferencias_entidade on trelm.usuario_preferencias (id_entidade);

-- The NF-e view the window joins its notes with (trelm_nfe.vw_nfe2): database/schema/551_nfe_tx2_views.sql.
