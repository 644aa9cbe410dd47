-- What the NF-e TX2 payload reads: the note's fiscal snapshot (recipient, totals, carrier,
-- technical responsible), the items' fiscal fields, the returned documents, the authorised XML
-- readers, the technical notes' effective dates, the lot sequence, and the views that give the
-- payload's texts already formatted (amounts with a point and two decimals, dates YYYY-MM-DD).

create sequence if not exists trelm_nfe.sq_numero_lote;

alter table trelm_fis.empresa add column if not exists codigo_municipio_ibge varchar(7);
alter table trelm_fis.empresa add column if not exists regime_tributario numeric(1);
alter table trelm_fis.empresa add column if not exists inscricao_estadual_st varchar(20);

alter table trelm_ven.parametros add column if not exists nao_enviar_transp_op_intermun numeric(1);

alter table trelm_mat.categoria_nota_entrada add column if not exists atualiza_estoque_entrada varchar(1);
alter table trelm_mat.categoria_nota_entrada add column if not exists tipo_movimentacao_cancelamento numeric(15);

-- The note as it is sent: what the payload needs beyond the columns kept for the lists.
alter table trelm_nfe.nota_fiscal add column if not exists senha_chave_acesso varchar(8);
alter table trelm_nfe.nota_fiscal add column if not exists forma_pagamento numeric(1);
alter table trelm_nfe.nota_fiscal add column if not exists descricao_pagamento varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists utiliza_intermediador numeric(1);
alter table trelm_nfe.nota_fiscal add column if not exists cnpj_intermediador varchar(14);
alter table trelm_nfe.nota_fiscal add column if not exists data_contingencia date;
alter table trelm_nfe.nota_fiscal add column if not exists justificativa_contingencia varchar(256);
alter table trelm_nfe.nota_fiscal add column if not exists consumidor_final numeric(1);
alter table trelm_nfe.nota_fiscal add column if not exists indicador_ie_dest numeric(1);
alter table trelm_nfe.nota_fiscal add column if not exists ie_dest varchar(20);
alter table trelm_nfe.nota_fiscal add column if not exists endereco_dest varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists numero_dest varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists complemento_dest varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists bairro_dest varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists codigo_municipio_dest varchar(7);
alter table trelm_nfe.nota_fiscal add column if not exists municipio_dest varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists uf_dest varchar(2);
alter table trelm_nfe.nota_fiscal add column if not exists cep_dest varchar(8);
alter table trelm_nfe.nota_fiscal add column if not exists codigo_pais_dest varchar(4);
alter table trelm_nfe.nota_fiscal add column if not exists pais_dest varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists fone_dest varchar(14);
alter table trelm_nfe.nota_fiscal add column if not exists suframa_dest varchar(9);
alter table trelm_nfe.nota_fiscal add column if not exists email_dest varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists base_icms numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_icms numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_icms_desonerado numeric;
alter table trelm_nfe.nota_fiscal add column if not exists base_icms_st numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_icms_st numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_fcp numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_fcpst numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_fcpst_retido numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_produtos numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_frete numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_seguro numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_desconto numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_ii numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_ipi numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_ipi_devolvido numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_pis numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_cofins numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_outros numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_tributos numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_icms_uf_dest numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_fcp_uf_dest numeric;
alter table trelm_nfe.nota_fiscal add column if not exists valor_icms_uf_remet numeric;
alter table trelm_nfe.nota_fiscal add column if not exists modalidade_frete numeric(1);
alter table trelm_nfe.nota_fiscal add column if not exists cnpj_cpf_transp varchar(20);
alter table trelm_nfe.nota_fiscal add column if not exists nome_transp varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists ie_transp varchar(20);
alter table trelm_nfe.nota_fiscal add column if not exists endereco_transp varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists municipio_transp varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists uf_transp varchar(2);
alter table trelm_nfe.nota_fiscal add column if not exists placa_veiculo varchar(10);
alter table trelm_nfe.nota_fiscal add column if not exists uf_placa varchar(2);
alter table trelm_nfe.nota_fiscal add column if not exists rntc varchar(20);
alter table trelm_nfe.nota_fiscal add column if not exists placa_reboque varchar(10);
alter table trelm_nfe.nota_fiscal add column if not exists quantidade_volumes numeric;
alter table trelm_nfe.nota_fiscal add column if not exists especie_volumes varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists marca_volumes varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists peso_liquido numeric;
alter table trelm_nfe.nota_fiscal add column if not exists lacre varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists informacoes_fisco varchar(2000);
alter table trelm_nfe.nota_fiscal add column if not exists observacoes varchar(4000);
alter table trelm_nfe.nota_fiscal add column if not exists cnpj_resp_tecnico varchar(14);
alter table trelm_nfe.nota_fiscal add column if not exists contato_resp_tecnico varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists email_resp_tecnico varchar(60);
alter table trelm_nfe.nota_fiscal add column if not exists fone_resp_tecnico varchar(14);

alter table trelm_nfe.item_nota add column if not exists numero_item numeric(5);
alter table trelm_nfe.item_nota add column if not exists ean varchar(14);
alter table trelm_nfe.item_nota add column if not exists dun14 varchar(14);
alter table trelm_nfe.item_nota add column if not exists ncm varchar(8);
alter table trelm_nfe.item_nota add column if not exists cest varchar(7);
alter table trelm_nfe.item_nota add column if not exists codigo_item_pedido_cliente varchar(60);
alter table trelm_nfe.item_nota add column if not exists origem_mercadoria numeric(1);
alter table trelm_nfe.item_nota add column if not exists base_icms numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms_operacao numeric;
alter table trelm_nfe.item_nota add column if not exists percentual_diferimento numeric;
alter table trelm_nfe.item_nota add column if not exists codigo_ajuste_reducao varchar(10);
alter table trelm_nfe.item_nota add column if not exists valor_fcp numeric;
alter table trelm_nfe.item_nota add column if not exists valor_frete numeric;
alter table trelm_nfe.item_nota add column if not exists valor_desconto numeric;
alter table trelm_nfe.item_nota add column if not exists base_ipi numeric;
alter table trelm_nfe.item_nota add column if not exists valor_ipi numeric;
alter table trelm_nfe.item_nota add column if not exists enquadramento_ipi varchar(3);
alter table trelm_nfe.item_nota add column if not exists base_pis numeric;
alter table trelm_nfe.item_nota add column if not exists valor_pis numeric;
alter table trelm_nfe.item_nota add column if not exists base_cofins numeric;
alter table trelm_nfe.item_nota add column if not exists valor_cofins numeric;
alter table trelm_nfe.item_nota add column if not exists valor_tributos numeric;
alter table trelm_nfe.item_nota add column if not exists informacoes_adicionais varchar(500);
alter table trelm_nfe.item_nota add column if not exists codigo_credito_presumido varchar(10);
alter table trelm_nfe.item_nota add column if not exists percentual_credito_presumido numeric;
alter table trelm_nfe.item_nota add column if not exists valor_credito_presumido numeric;
-- Bar codes other than the GTIN, and the customer's order item.
alter table trelm_nfe.item_nota add column if not exists codigo_barras varchar(30);
alter table trelm_nfe.item_nota add column if not exists codigo_barras_tributavel varchar(30);
alter table trelm_nfe.item_nota add column if not exists numero_item_pedido_cliente numeric(6);
alter table trelm_nfe.item_nota add column if not exists sequencial_item_pedido numeric(15);
-- Simplified regime: the item's CSOSN and the credit it allows.
alter table trelm_nfe.item_nota add column if not exists csosn varchar(3);
alter table trelm_nfe.item_nota add column if not exists aliquota_credito_sn numeric;
alter table trelm_nfe.item_nota add column if not exists valor_credito_sn numeric;
-- ICMS by tax substitution and its poverty fund share.
alter table trelm_nfe.item_nota add column if not exists base_icms_st numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms_st numeric;
alter table trelm_nfe.item_nota add column if not exists percentual_fcp_st numeric;
alter table trelm_nfe.item_nota add column if not exists valor_fcp_st numeric;
-- Destination-state ICMS of a sale to a final consumer in another state.
alter table trelm_nfe.item_nota add column if not exists base_icms_uf_dest numeric;
alter table trelm_nfe.item_nota add column if not exists valor_fcp_uf_dest numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms_uf_dest numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms_uf_remet numeric;
-- Single-phase ICMS (fuels): taxed quantity and amount, own, withheld and previously withheld.
alter table trelm_nfe.item_nota add column if not exists quantidade_base_mono numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms_mono numeric;
alter table trelm_nfe.item_nota add column if not exists quantidade_base_mono_reten numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms_mono_reten numeric;
alter table trelm_nfe.item_nota add column if not exists quantidade_base_mono_ret numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms_mono_ret numeric;
-- The ad-rem amounts per unit of the three, and the operation's and deferred amounts of a deferred
-- single-phase item.
alter table trelm_nfe.item_nota add column if not exists aliquota_adrem_icms numeric;
alter table trelm_nfe.item_nota add column if not exists aliquota_adrem_icms_reten numeric;
alter table trelm_nfe.item_nota add column if not exists aliquota_adrem_icms_ret numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms_mono_op numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms_mono_dif numeric;
-- The item's share of the note's other expenses; the ICMS relieved and its reason.
alter table trelm_nfe.item_nota add column if not exists valor_outros numeric;
alter table trelm_nfe.item_nota add column if not exists valor_icms_desonerado numeric;
alter table trelm_nfe.item_nota add column if not exists motivo_desoneracao_icms numeric(2);
-- Import declaration of an item of an incoming note (the DI group and its additions).
alter table trelm_nfe.item_nota add column if not exists numero_di varchar(15);
alter table trelm_nfe.item_nota add column if not exists data_di date;
alter table trelm_nfe.item_nota add column if not exists local_desembaraco varchar(60);
alter table trelm_nfe.item_nota add column if not exists uf_desembaraco varchar(2);
alter table trelm_nfe.item_nota add column if not exists data_desembaraco date;
alter table trelm_nfe.item_nota add column if not exists via_transporte numeric(2);
alter table trelm_nfe.item_nota add column if not exists valor_afrmm numeric;
alter table trelm_nfe.item_nota add column if not exists tipo_intermedio numeric(1);
alter table trelm_nfe.item_nota add column if not exists codigo_exportador varchar(60);

create table if not exists trelm_nfe.item_nota_adicao (
  id_item_nota_adicao              numeric(15) not null,
  id_item_nota                     numeric(15) not null,
  numero_adicao                    numeric(3),
  codigo_fabricante                varchar(60),
  valor_desconto                   numeric,
  numero_drawback                  varchar(20),
  constraint pk_item_nota_adicao primary key (id_item_nota_adicao)
);

create table if not exists trelm_nfe.nota_fiscal_devolucao (
  id_nota_fiscal_devolucao         numeric(15) not null,
  id_nota_fiscal                   numeric(15) not null,
  chave_acesso                     varchar(44),
  uf                               varchar(2),
  data_emissao                     date,
  cnpj                             varchar(14),
  modelo                           varchar(2),
  serie                            varchar(3),
  numero                           numeric(9),
  constraint pk_nota_fiscal_devolucao primary key (id_nota_fiscal_devolucao)
);

create table if not exists trelm_nfe.nota_fiscal_autoriza_xml (
  id_nota_fiscal_autoriza_xml      numeric(15) not null,
  id_nota_fiscal                   numeric(15) not null,
  id_entidade                      numeric(15) not null,
  constraint pk_nota_fiscal_autoriza_xml primary key (id_nota_fiscal_autoriza_xml)
);

-- The date from which a technical note's version is in force, per company, document model and
-- environment ("P" production, "H" homologation).
create table if not exists trelm_pdv.nota_tecnica_vigencia (
  nota_tecnica                     varchar(10) not null,
  versao                           numeric(5,2) not null,
  codigo_empresa                   numeric(15) not null,
  modelo                           varchar(2) not null,
  ambiente                         varchar(1) not null,
  data_vigencia                    date not null,
  constraint pk_nota_tecnica_vigencia primary key (nota_tecnica, versao, codigo_empresa, modelo, ambiente)
);
alter table trelm_pec.acerto add column if not exists numero_mapa_precoce varchar(30);

-- Where the goods of an export note leave the country.
alter table trelm_nfe.nota_fiscal add column if not exists uf_saida_pais varchar(2);
alter table trelm_nfe.nota_fiscal add column if not exists local_exportacao varchar(60);

-- The billing species of the outgoing invoices (trelm_fin.especie_cobranca, its TIPO telling how
-- the buyer pays): database/schema/700_boleto_titulo_receber.sql.

-- Card acquirers and the card transactions of a sales order.
create table if not exists trelm_fin.credenciadora_cartao (
  id_credenciadora_cartao          numeric(15) not null,
  nome                             varchar(100),
  cnpj                             varchar(20),
  constraint pk_credenciadora_cartao primary key (id_credenciadora_cartao)
);
create table if not exists trelm_ven.historico_transacao_cartao (
  id_historico_transacao_cartao    numeric(15) not null,
  sequencial_pedido                numeric(15) not null,
  id_credenciadora_cartao          numeric(15),
  data_transacao                   date,
  bandeira                         varchar(60),
  codigo_autorizacao               varchar(40),
  constraint pk_historico_transacao_cartao primary key (id_historico_transacao_cartao)
);
create index if not exists ix_historico_transacao_cartao_pedido on trelm_ven.historico_transacao_cartao (sequencial_pedido);

-- The documents an incoming or an outgoing invoice refers to, by access key.
create table if not exists trelm_mat.nota_entrada_documentos (
  id_nota_entrada_documentos       numeric(15) not null,
  sequencial_nota_entrada          numeric(15) not null,
  chave_acesso                     varchar(44),
  constraint pk_nota_entrada_documentos primary key (id_nota_entrada_documentos)
);
create sequence if not exists trelm_mat.sq_nota_saida_documento;
create table if not exists trelm_mat.nota_saida_documentos (
  id_nota_saida_documentos         numeric(15) not null,
  sequencial_nota_saida            numeric(15) not null,
  chave_acesso                     varchar(44),
  id_nota_fiscal_referenciada      numeric(15),
  constraint pk_nota_saida_documentos primary key (id_nota_saida_documentos)
);
