-- The settlement detail counts a batch's heads through the receptions of the order: a reception
-- item belongs to its reception, and a pen of the batch holds a reception item.
alter table trelm_pec.item_recebimento_gado add column if not exists id_recebimento_gado numeric(15);
alter table trelm_pec.item_recebimento_gado add column if not exists id_especie_gado numeric(15);
