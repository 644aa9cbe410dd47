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
