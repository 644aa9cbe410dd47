-- The weighing reports of a slaughter batch: the batch's slaughter destination and weight
-- discount, and the sanitary slaughters (each one animal of its average weight).

alter table trelm_pec.lote_abate add column if not exists id_destino_abate numeric(15);
alter table trelm_pec.lote_abate add column if not exists desconto_peso numeric;

create table if not exists trelm_pec.abate_sanitario (
  id_abate_sanitario               numeric(15) not null,
  id_lote_abate                    numeric(15),
  id_especie_gado                  numeric(15),
  id_tipificacao_gado              numeric(15),
  id_qualidade_carcaca             numeric(15),
  peso_medio                       numeric,
  constraint pk_abate_sanitario primary key (id_abate_sanitario)
);
create index if not exists ix_abate_sanitario_lote on trelm_pec.abate_sanitario (id_lote_abate);
