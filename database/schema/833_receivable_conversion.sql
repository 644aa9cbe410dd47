-- Settling receivables by conversion into new ones: a conversion (TRELM_FIN.CONVERSAO_RECEBER,
-- origin process "V") names its client; each origin title gets a receipt of the conversion's
-- settlement type tied to the conversion, so the balance rule settles it and undoing the
-- conversion takes those receipts away with it.
alter table trelm_fin.conversao_receber add column if not exists codigo_cliente numeric(15);
alter table trelm_fin.recebimento_fatura add column if not exists id_conversao_receber numeric(15);
create index if not exists ix_recebimento_fatura_conversao on trelm_fin.recebimento_fatura (id_conversao_receber);
create index if not exists ix_item_conversao_receber_conversao on trelm_fin.item_conversao_receber (id_conversao_receber);
