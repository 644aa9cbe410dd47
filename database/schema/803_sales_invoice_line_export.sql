-- Export links of a manual note's line: the incoming invoices bought for export (booked under the
-- natures 1501/2501 on their lines) and the remittances that formed the exporter's batch.
alter table trelm_mat.item_entrada add column if not exists codigo_natureza_operacao numeric;

create index if not exists ix_item_nota_exportacao_item on trelm_mat.item_nota_exportacao (sequencial_item_nota_servico);
create index if not exists ix_item_nota_exportacao_entrada on trelm_mat.item_nota_exportacao (sequencial_nota_entrada);
