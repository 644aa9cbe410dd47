-- Integration console: the company's integration APIs, their resources (documents sent to them)
-- and the log of every call made to them.

create table if not exists trelm_mat.integracao_api (
  id_integracao_api            numeric(10) not null primary key,
  nome                         varchar(100),
  url                          varchar(1000),
  usuario                      varchar(200),
  senha                        varchar(200),
  dominio                      varchar(200),
  id_integracao_api_principal  numeric(10) references trelm_mat.integracao_api (id_integracao_api),
  token                        varchar(4000),
  validade_token               date
);

create table if not exists trelm_mat.integracao_recurso (
  id_integracao_recurso  numeric(10) not null primary key,
  id_integracao_api      numeric(10) not null references trelm_mat.integracao_api (id_integracao_api),
  nome_recurso           varchar(100),
  stored_procedure       varchar(500),
  frequencia             numeric,
  id_job                 numeric,
  ponteiro_integracao    date,
  ultima_mensagem        varchar(200),
  resolve_automatico     numeric(1)
);

create sequence if not exists trelm_mat.sq_integracao_log;

create table if not exists trelm_mat.integracao_log (
  id_integracao_log      numeric(12) not null primary key,
  id_integracao_recurso  numeric(10) references trelm_mat.integracao_recurso (id_integracao_recurso),
  timestamp_log          date,
  identificador          varchar(100),
  chave                  varchar(100),
  situacao               varchar(100),
  json_envio             text,
  json_retorno           text,
  mensagem_retorno       text,
  resolve_integracao     numeric(1),
  id_resolve_integracao  numeric(12) references trelm_mat.integracao_log (id_integracao_log)
);

create index if not exists integracao_log_pendente
  on trelm_mat.integracao_log (id_integracao_recurso, identificador, chave)
  where resolve_integracao = 1;
