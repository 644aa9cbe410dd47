-- Notes and collection comments of a receivable: the structured notes of cooperative
-- installations, the dated comments with their next follow-up, and the users of the collection
-- department (who may delete other users' comments when the sales parameters allow it).

create sequence if not exists trelm_fin.sq_titulo_receber_observacao start with 100000;
create table if not exists trelm_fin.titulo_receber_observacao (
  id_titulo_receber_observacao     numeric(15) not null,
  sequencial_titulo_receber        numeric(15) not null,
  observacao1                      varchar(400),
  observacao2                      varchar(400),
  observacao3                      varchar(400),
  observacao4                      varchar(400),
  constraint pk_titulo_receber_observacao primary key (id_titulo_receber_observacao)
);
create index if not exists ix_titulo_receber_observacao_titulo on trelm_fin.titulo_receber_observacao (sequencial_titulo_receber);

create sequence if not exists trelm_fin.sq_comentario_titulo_receber start with 100000;
create table if not exists trelm_fin.comentario_titulo_receber (
  id_comentario_titulo_receber     numeric(15) not null,
  sequencial_titulo_receber        numeric(15) not null,
  comentario                       text,
  id_ocorrencia_titulo_receber     numeric(15),
  data_ocorrencia                  date,
  usuario                          varchar(64),
  sequencial_cheque_pre            numeric(15),
  data_prox_ocorrencia             date,
  constraint pk_comentario_titulo_receber primary key (id_comentario_titulo_receber)
);
create index if not exists ix_comentario_titulo_receber_titulo on trelm_fin.comentario_titulo_receber (sequencial_titulo_receber);

create table if not exists trelm_ven.parametros_usuario_cobranca (
  codigo_empresa                   numeric(15) not null,
  usuario                          varchar(64) not null,
  constraint pk_parametros_usuario_cobranca primary key (codigo_empresa, usuario)
);
