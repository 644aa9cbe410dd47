-- Indexes of the cattle purchase and settlement tables: every order, batch and settlement link
-- that the invoicing list and the settlement windows join on, and the list's company/date filters.
-- The columns the list adds up per order ride along in its indexes (INCLUDE), so that a search of
-- a few days reads the index alone.

create index ix_ordem_compra_gado_abate on trelm_pec.ordem_compra_gado (codigo_empresa, data_abate);
create index ix_ordem_compra_gado_compra on trelm_pec.ordem_compra_gado (codigo_empresa, data_compra);
create index ix_ordem_compra_gado_fecham on trelm_pec.ordem_compra_gado (codigo_empresa, data_fechamento);
create index ix_ordem_compra_gado_emissao on trelm_pec.ordem_compra_gado (codigo_empresa, data_emissao);
create index ix_item_ordem_compra_gado_oc on trelm_pec.item_ordem_compra_gado (id_ordem_compra_gado)
  include (id_especie_gado, peso_medio, valor_arroba, quantidade);
create index ix_pesagem_gado_oc on trelm_pec.pesagem_gado (id_ordem_compra_gado);
create index ix_pecuarista_entidade on trelm_pec.pecuarista (id_entidade);

create index ix_lote_abate_oc on trelm_pec.lote_abate (id_ordem_compra_gado) include (id_lote_abate, data_liberacao_fat);
create index ix_lote_abate_curral_lote on trelm_pec.lote_abate_curral (id_lote_abate);
create index ix_lote_abate_preco_lote on trelm_pec.lote_abate_preco (id_lote_abate);
create index ix_carcaca_pesagem_lote on trelm_pec.carcaca_pesagem (id_lote_abate) include (modificado);

create index ix_nota_fiscal_produtor_oc on trelm_pec.nota_fiscal_produtor (id_ordem_compra_gado);
create index ix_nota_fiscal_produtor_acerto on trelm_pec.nota_fiscal_produtor (id_acerto);
create index ix_item_nota_fiscal_produtor on trelm_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor);

create index ix_acerto_oc on trelm_pec.acerto (id_ordem_compra_gado);
create index ix_acerto_lote_acerto on trelm_pec.acerto_lote (id_acerto);
create index ix_acerto_lote_lote on trelm_pec.acerto_lote (id_lote_abate) include (id_acerto);
create index ix_acerto_nota_fiscal_acerto on trelm_pec.acerto_nota_fiscal (id_acerto);
create index ix_acerto_forma_pagamento_acerto on trelm_pec.acerto_forma_pagamento (id_acerto);
create index ix_acerto_devolucao_acerto on trelm_pec.acerto_devolucao (id_acerto);
create index ix_ocorrencia_acerto_acerto on trelm_pec.ocorrencia_acerto (id_acerto);

create index ix_forma_pagamento_oc on trelm_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado);
create index ix_recebimento_gado_oc on trelm_pec.recebimento_gado (id_ordem_compra_gado);
create index ix_adiantamento_compra_gado_oc on trelm_pec.adiantamento_compra_gado (id_ordem_compra_gado);
create index ix_adiantamento_nota_entrada_acerto on trelm_pec.adiantamento_nota_entrada (id_acerto);
create index ix_item_especie_nota_entrada on trelm_pec.item_especie_nota (sequencial_nota_entrada);
create index ix_item_descricao_nota_entrada on trelm_pec.item_descricao_nota (sequencial_nota_entrada);
create index ix_bonus_pecuarista_oc on trelm_pec.bonus_pecuarista (id_ordem_compra_gado);
create index ix_bonus_pecuarista_lote_lote on trelm_pec.bonus_pecuarista_lote (id_lote_abate);
