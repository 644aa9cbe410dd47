-- The emission modes of the e-document window and the undo of a loading's invoicing: the
-- retained ICMS-ST units an outgoing note used of an incoming note's items, the billing dates a
-- caller may invoice on, and the record the undo stand-in keeps of its calls.

create table if not exists trelm_ven.controle_icmsst_retido (
  id_controle_icmsst_retido          numeric(15) primary key,
  sequencial_nota_saida              numeric(15),
  sequencial_nota_entrada            numeric(15),
  codigo_material                    numeric(15),
  unidades_utilizadas                numeric,
  unidades_disponiveis               numeric
);
create index if not exists ix_controle_icmsst_retido_saida on trelm_ven.controle_icmsst_retido (sequencial_nota_saida);
create sequence if not exists trelm_ven.sq_controle_icmsst_retido;

-- 'P' (or no row) not opened yet, 'F' closed, anything else open.
create table if not exists trelm_fis.controle_data_faturamento (
  codigo_empresa                     numeric(15) not null,
  data_faturamento                   date not null,
  situacao                           varchar(1),
  constraint pk_controle_data_faturamento primary key (codigo_empresa, data_faturamento)
);

-- Calls of TRELM_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO, and the orders it refuses.
create table if not exists trelm_ven.desfazer_faturamento_chamada (
  id_chamada                         numeric(15) primary key,
  sequencial_romaneio                numeric(15),
  sequencial_pedido                  numeric(15),
  usuario                            varchar(64),
  data                               date
);
create sequence if not exists trelm_ven.sq_desfazer_faturamento_chamada;
create table if not exists trelm_ven.desfazer_faturamento_falha (
  sequencial_pedido                  numeric(15),
  mensagem                           varchar(4000)
);

alter table trelm_nfe.parametros add column if not exists ativa_controle_epec numeric(1);
alter table trelm_nfe.parametros add column if not exists controle_epec_intervalo numeric(10);
alter table trelm_ven.parametros add column if not exists permite_contigencia_fsda numeric(1);
alter table trelm_nfe.nota_fiscal add column if not exists forma_emissao numeric(15);
alter table trelm_nfe.nota_fiscal add column if not exists justificativa_contingencia varchar(256);
alter table trelm_mat.nota_saida add column if not exists sequencial_pedido_faturado numeric(15);

-- The items of a devolution occurrence: a note whose order has one is not cancelled.
create table if not exists trelm_ven.boletim_ocorrencia_dev_item (
  id_boletim_ocorrencia_dev_item     numeric(15),
  id_boletim_ocorrencia_dev          numeric(15),
  sequencial_pedido                  numeric(15)
);
alter table trelm_ven.boletim_ocorrencia_dev_item add column if not exists sequencial_pedido numeric(15);
