-- The remark an ICMS group prints on the notes of its products for a region, which the print
-- data of invoiced notes lists with the notes' own remarks.
alter table trelm_ven.item_grupo_icms add column if not exists observacao varchar(4000);
