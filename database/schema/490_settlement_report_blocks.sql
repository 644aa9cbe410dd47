-- The settlement report's deductions and summary blocks: the settlement's FUNDESA value per
-- head, the price-list value of an invoice species item and the fetus weighings of a batch.

alter table trelm_pec.acerto add column if not exists valor_cabeca_fundesa numeric;
alter table trelm_pec.item_especie_nota add column if not exists valor_pauta numeric;

create table if not exists trelm_pec.pesagem_feto (
  id_pesagem_feto                  numeric(15) not null,
  id_lote_abate                    numeric(15),
  sequencia_carcaca                numeric(15),
  peso                             numeric,
  tara                             numeric,
  data_pesagem                     date,
  data_estorno                     date,
  constraint pk_pesagem_feto primary key (id_pesagem_feto)
);
create index if not exists ix_pesagem_feto_lote on trelm_pec.pesagem_feto (id_lote_abate);
create sequence if not exists trelm_pec.sq_pesagem_feto;

-- The value of a transit guide, and the current-account entries of entities (commission of the
-- cattle assessors, freight of the carriers) that the settlement report adds to the rancher's total.
alter table trelm_pec.gta add column if not exists valor_gta numeric;

create table if not exists trelm_ven.conta_corrente_entidade (
  id_conta_corrente_entidade       numeric(15) not null,
  id_entidade                      numeric(15),
  tipo_entidade                    numeric(15),      -- 10 assessor, 7 carrier
  tipo_lancamento                  varchar(10),      -- "CG" commission, "FG" freight
  data_lancamento                  date,
  valor_credito                    numeric,
  valor_debito                     numeric,
  id_acerto                        numeric(15),
  id_recebimento_gado              numeric(15),
  sequencial_nota_entrada          numeric(15),
  sequencial_nota_saida            numeric(15),      -- tied to an outgoing invoice
  historico                        varchar(4000),
  constraint pk_conta_corrente_entidade_ven primary key (id_conta_corrente_entidade)
);
create index if not exists ix_cc_entidade_ven_acerto on trelm_ven.conta_corrente_entidade (id_acerto);
create sequence if not exists trelm_ven.sq_conta_corrente_entidade;
