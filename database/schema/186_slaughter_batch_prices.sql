-- Price rows of a slaughter batch: the bonus columns the settlement's price computations read.
alter table trelm_pec.lote_abate_preco add column if not exists habilitacao varchar(4000);
alter table trelm_pec.lote_abate_preco add column if not exists linha_abate varchar(4000);
alter table trelm_pec.lote_abate_preco add column if not exists unidade_bonus varchar(10);
alter table trelm_pec.lote_abate_preco add column if not exists valor_base numeric;
