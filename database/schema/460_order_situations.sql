-- Transport planning of the cattle of an order (a finished planning blocks reopening the order)
-- and the reasons of a batch price reclassification.

create table if not exists trelm_pec.transporte_animal (
  id_transporte_animal             numeric(15) not null,
  id_ordem_compra_gado             numeric(15) not null,
  data_planejamento                date,
  data_encerramento                date,
  constraint pk_transporte_animal primary key (id_transporte_animal)
);
create index if not exists ix_transporte_animal_oc on trelm_pec.transporte_animal (id_ordem_compra_gado);

create table if not exists trelm_pec.motivo_reclassificacao (
  id_motivo_reclassificacao        numeric(15) not null,
  descricao                        varchar(200) not null,
  constraint pk_motivo_reclassificacao primary key (id_motivo_reclassificacao)
);

-- The attachments of the company's approval workflow (an order's attachment has table 8 and the
-- order number as key).
create table if not exists trelm_ger.workflow_anexo (
  id_workflow_anexo                numeric(15) not null,
  id_tabela_base                   numeric(15) not null,
  chave                            varchar(200) not null,
  data_criacao                     timestamp,
  usuario_criacao                  varchar(64),
  nome_anexo                       varchar(400),
  anexo                            bytea,
  constraint pk_workflow_anexo primary key (id_workflow_anexo)
);
create index if not exists ix_workflow_anexo_chave on trelm_ger.workflow_anexo (id_tabela_base, chave);
create sequence if not exists trelm_ger.sq_workflow_anexo;
