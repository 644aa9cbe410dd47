-- The weighing reports of a slaughter batch: the batch's slaughter destination, the sanitary
-- slaughters (each one animal of its average weight), what a slaughter registration records of
-- its animal (age, destination, chamber), the chambers, the transit guides of a receiving and the
-- plant's scale weighings of a batch with their view.

alter table trelm_pec.lote_abate add column if not exists id_destino_abate numeric(15);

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

alter table trelm_pec.idade add column if not exists codigo varchar(20);
alter table trelm_pec.registro_abate add column if not exists id_idade numeric(15);
alter table trelm_pec.registro_abate add column if not exists id_destino_abate numeric(15);
alter table trelm_pec.registro_abate add column if not exists id_camara numeric(15);

create table if not exists trelm_pec.camara (
  id_camara                        numeric(15) not null,
  codigo                           varchar(20),
  descricao                        varchar(200),
  constraint pk_camara primary key (id_camara)
);

create table if not exists trelm_pec.gta (
  id_gta                           numeric(15) not null,
  id_recebimento_gado              numeric(15),
  numero_gta                       varchar(30),
  constraint pk_gta primary key (id_gta)
);
create index if not exists ix_gta_recebimento on trelm_pec.gta (id_recebimento_gado);

-- A weighing of the batch's trucks on the plant's scale: gross weight and tare.
create table if not exists trelm_pec.pesagem_balancao (
  id_pesagem_balancao              numeric(15) not null,
  id_lote_abate                    numeric(15) not null,
  peso_bruto                       numeric,
  tara                             numeric,
  constraint pk_pesagem_balancao primary key (id_pesagem_balancao)
);
create index if not exists ix_pesagem_balancao_lote on trelm_pec.pesagem_balancao (id_lote_abate);

-- The plant's gross and net scale weights of each batch (0 for a batch never weighed).
create or replace view trelm_pec.v_carcaca_pesagem_balancao as
select l.id_lote_abate,
       coalesce(sum(b.peso_bruto), 0) as peso_bruto_balancao,
       coalesce(sum(b.peso_bruto - coalesce(b.tara, 0)), 0) as peso_liquido_balancao
  from trelm_pec.lote_abate l
  left join trelm_pec.pesagem_balancao b on b.id_lote_abate = l.id_lote_abate
 group by l.id_lote_abate;
grant select on trelm_pec.v_carcaca_pesagem_balancao to trelm_user;
