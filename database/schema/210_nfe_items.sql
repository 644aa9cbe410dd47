-- Electronic fiscal documents around the invoices: the NF-e's items, the corrections (CC-e) that
-- refer to a document, the fiscal document models, the NF-e number counters and the tax
-- authority's answers about access keys.

create table trelm_nfe.item_nota (
  aliq_icms_interna_uf_destino     numeric,
  aliq_int_reducao_dest_difal      numeric,
  aliquota_cofins                  numeric,
  aliquota_icms                    numeric,
  aliquota_icms_inter              numeric,
  aliquota_icms_st                 numeric,
  aliquota_ipi                     numeric,
  aliquota_issqn_nfe               numeric,
  aliquota_pis                     numeric,
  aliquota_reducao                 numeric,
  aliquota_reducao_st              numeric,
  cfop                             varchar(4000),
  codigo_material                  numeric(15),
  codigo_produto                   varchar(4000),
  cst_cofins                       varchar(4000),
  cst_icms                         numeric(15),
  cst_ipi                          numeric(15),
  cst_pis                          varchar(4000),
  descricao                        varchar(4000),
  icms_diferido                    numeric,
  id_integracao_monitoramento      varchar(4000),
  id_item_nota                     numeric(15),
  id_nota_fiscal                   numeric(15),
  iva_inciso                       varchar(4000),
  modalidade_icms                  numeric(15),
  modalidade_icms_st               numeric(15),
  percentual_combate_pobreza       numeric,
  percentual_icms_inter_part       numeric,
  quantidade                       numeric,
  quantidade_volumes               numeric,
  total_item                       numeric,
  unidade_medida                   varchar(4000),
  unidade_tributavel               varchar(4000),
  valor_unitario                   numeric,
  constraint pk_item_nota primary key (id_item_nota)
);

create table trelm_nfe.nota_fiscal_cce (
  id_nota_fiscal_cce               numeric(15) not null,
  id_nota_fiscal                   numeric(15),
  constraint pk_nota_fiscal_cce primary key (id_nota_fiscal_cce, id_nota_fiscal)
);

create table trelm_fis.modelo_documento_efd (
  id_modelo_documento_efd          numeric(15) not null,
  codigo                           varchar(4000),
  descricao                        varchar(4000),
  modelo_documento                 varchar(4000),
  valida_cfop                      numeric(1),
  constraint pk_modelo_documento_efd primary key (id_modelo_documento_efd)
);

-- The last NF-e number given per company and series (kinds of document that share a series share
-- its numbers); a series' row is created on its first number.
create table trelm_mat.numeracao_nfe (
  codigo_empresa                   numeric(15) not null,
  serie                            varchar(10) not null,
  ultimo_numero                    numeric(15) not null default 0,
  constraint pk_numeracao_nfe primary key (codigo_empresa, serie)
);

create sequence if not exists trelm_nfe.sq_nota_fiscal;
create sequence if not exists trelm_nfe.sq_item_nota;

create index ix_item_nota_nota_fiscal on trelm_nfe.item_nota (id_nota_fiscal);
create index ix_nota_fiscal_cce_nota on trelm_nfe.nota_fiscal_cce (id_nota_fiscal);

-- What the tax authority answers about an access key, as the manifest of received documents
-- last read it: SITUACAO "AUTORIZADA", "CANCELADA", "CONSULTADA" (asked too often) or
-- "NAO_ENCONTRADA"; RETORNO, when filled, is the answer's own text.
create table trelm_fis.mde_consulta_chave (
  chave                            varchar(44) not null,
  situacao                         varchar(20),
  retorno                          varchar(4000),
  constraint pk_mde_consulta_chave primary key (chave)
);
