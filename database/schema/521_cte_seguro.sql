-- Cargo insurance of a CT-e: its insurers (with their account at the endorsement service) and
-- the CT-e's insurance rows with the endorsement's outcome.

create table if not exists trelm_fis.seguradora (
  id_seguradora                   numeric(15) primary key,
  utiliza_web_service             numeric(1) default 0,
  codigo_atm                      varchar(30),
  usuario_web_service             varchar(100),
  senha_web_service               varchar(100),
  bo_enviar_averbacao_pendente    numeric(1) default 0,
  numero_dia_envio                numeric(5)
);

create table if not exists trelm_fis.cte_seguro (
  id_cte_seguro                   numeric(15) primary key,
  id_cte                          numeric(15) not null,
  id_seguradora                   numeric(15) references trelm_fis.seguradora (id_seguradora),
  nome_seguradora                 varchar(100),
  numero_apolice                  varchar(30),
  valor_carga                     numeric(15,2),
  responsavel_seguro              numeric(1),
  situacao_averbacao              varchar(1),
  origem_averbacao                varchar(1),
  numero_averbacao                varchar(60),
  xml_retorno_averbacao           text,
  xml_retorno_cancelamento        text,
  usuario_averbacao               varchar(30),
  data_averbacao                  oracle.date,
  usuario_cancelamento            varchar(30),
  data_cancelamento               oracle.date
);

create index if not exists ix_cte_seguro_cte on trelm_fis.cte_seguro (id_cte);
