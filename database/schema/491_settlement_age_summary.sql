-- The settlement receipt's summary by the animal's age: an age band starts at a number of months
-- (the summary lists the bands from the youngest), and the registrations are read per carcass.

alter table trelm_pec.idade add column if not exists mes_inicial numeric(5);
create index if not exists ix_registro_abate_carcaca on trelm_pec.registro_abate (id_carcaca_pesagem);
