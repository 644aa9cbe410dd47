-- The e-mail queue: one row per e-mail with its attached files, written by the module's windows
-- and read by a sender outside the module; the notification processes with their default
-- senders and stored texts; the entities' addresses by kind.

create sequence if not exists trelm.sq_notificacao;
create sequence if not exists trelm.sq_notificacao_anexo;
create sequence if not exists trelm_ven.sq_entidade_email;

create table if not exists trelm.processo_notificacao (
  id_processo_notificacao  numeric(15) not null,
  remetente_default        varchar(4000),
  constraint pk_processo_notificacao primary key (id_processo_notificacao)
);

create table if not exists trelm.auto_texto (
  id_auto_texto            numeric(15) not null,
  id_processo_notificacao  numeric(15),
  assunto                  varchar(4000),
  mensagem                 text,
  constraint pk_auto_texto primary key (id_auto_texto),
  constraint fk_auto_texto_processo foreign key (id_processo_notificacao)
    references trelm.processo_notificacao (id_processo_notificacao)
);

create table if not exists trelm.notificacao (
  id_notificacao           numeric(15) not null,
  id_processo_notificacao  numeric(15),
  data_criacao             date,
  usuario_criacao          varchar(128),
  tipo                     varchar(1),
  remetente                varchar(4000),
  destinatario             varchar(4000),
  assunto                  varchar(4000),
  mensagem                 text,
  enviado                  numeric(1) default 0,
  tabela                   varchar(100),
  chave                    varchar(100),
  codigo_empresa           numeric(15),
  constraint pk_notificacao primary key (id_notificacao)
);
create index if not exists ix_notificacao_enviado on trelm.notificacao (enviado);

create table if not exists trelm.notificacao_anexo (
  id_notificacao_anexo     numeric(15) not null,
  id_notificacao           numeric(15) not null,
  anexo                    bytea,
  nome_arquivo             varchar(4000),
  constraint pk_notificacao_anexo primary key (id_notificacao_anexo),
  constraint fk_notificacao_anexo foreign key (id_notificacao)
    references trelm.notificacao (id_notificacao) on delete cascade
);
create index if not exists ix_notificacao_anexo_notif on trelm.notificacao_anexo (id_notificacao);

create table if not exists trelm_ven.entidade_email (
  id_entidade_email        numeric(15) not null,
  id_entidade              numeric(15) not null,
  tipo_mail                varchar(2),
  email                    varchar(4000),
  constraint pk_entidade_email primary key (id_entidade_email)
);
create index if not exists ix_entidade_email_entidade on trelm_ven.entidade_email (id_entidade);
