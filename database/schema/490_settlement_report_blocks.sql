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
