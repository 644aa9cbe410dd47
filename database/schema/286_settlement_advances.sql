-- Lookups of the settlement detail and of the advance-deduction dialog: an advance's links on
-- incoming invoices by payable and by purchase advance, a purchase advance by its payable, the
-- refunds of a supplier advance, a settlement invoice by its incoming invoice.
create index if not exists ix_adiantamento_nota_entrada_titulo on trelm_pec.adiantamento_nota_entrada (sequencial_titulo_pagar);
create index if not exists ix_adiantamento_nota_entrada_adiant on trelm_pec.adiantamento_nota_entrada (id_adiantamento_compra_gado);
create index if not exists ix_adiantamento_nota_entrada_nota on trelm_pec.adiantamento_nota_entrada (sequencial_nota_entrada);
create index if not exists ix_adiantamento_compra_gado_titulo on trelm_pec.adiantamento_compra_gado (sequencial_titulo_pagar);
create index if not exists ix_adiantamento_resarcimento_adiant on trelm_fin.adiantamento_resarcimento (id_adiantamento_fornecedor);
create index if not exists ix_acerto_nota_fiscal_nota on trelm_pec.acerto_nota_fiscal (sequencial_nota_entrada);
