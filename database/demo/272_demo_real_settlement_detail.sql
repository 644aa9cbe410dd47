-- Order 1007 (no producer invoices) is settled on the weighed value: its batch is a batch of the
-- real settlements, which its open real settlement 210 can take.
update trelm_pec.lote_abate set situacao_lote = 'R' where id_ordem_compra_gado = 1007;
