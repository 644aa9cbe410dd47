-- The return invoices of a settlement: the species group of a cattle species (its fiscal
-- classification and the volumes' description of the outgoing return invoice).
alter table trelm_pec.grupo_especie add column if not exists id_grupo_especie numeric(15);
alter table trelm_pec.especie_gado add column if not exists id_grupo_especie numeric(15);
create unique index if not exists ux_grupo_especie_id on trelm_pec.grupo_especie (id_grupo_especie);
