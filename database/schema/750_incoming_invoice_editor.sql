-- Fiscal registers the incoming invoice editor reads: the tax types and the ones each country
-- levies on entries, the PIS/COFINS situations, credit bases and credit types, and the ICMS group
-- items that give an item line its default ICMS situation. Extends the taxation of 200.

create table if not exists trelm_fis.tipo_imposto (
  codigo_tipo_imposto              numeric(15),
  descricao                        varchar(4000),
  saida                            numeric(1)
);

create table if not exists trelm_fis.pais_tipo_imposto (
  id_pais                          numeric(15),
  codigo_tipo_imposto              numeric(15),
  entrada                          numeric(1)
);

create table if not exists trelm_fis.situacao_tributaria_pis_cofins (
  codigo_situacao_pis_cofins       varchar(10),
  codigo_tipo_tributacao           numeric(15),
  descricao                        varchar(4000),
  operacao                         varchar(4000),
  tributado_aliquota_zero          numeric(1)
);

create table if not exists trelm_fis.base_credito_pis_cofins (
  codigo_credito                   numeric(15),
  descricao                        varchar(4000)
);

create table if not exists trelm_fis.tipo_credito_pis_cofins (
  codigo_credito                   numeric(15),
  descricao                        varchar(4000)
);

create table if not exists trelm_ven.item_grupo_icms (
  adremicmsret                     numeric,
  adremicmsreten                   numeric,
  agregar_ipi_icms                 numeric(1),
  aliquota                         numeric,
  aliquota_consumidor_final        numeric,
  aliquota_destino                 numeric,
  aliquota_fundo_pobreza_difal     numeric,
  aliquota_icms                    numeric,
  aliquota_interna_dest_difal      numeric,
  aliquota_reducao                 numeric,
  aliquota_simples_nacional        numeric,
  aliq_int_reducao_dest_difal      numeric,
  codigo_natureza_operacao         numeric,
  codigo_situacao_tributaria       varchar(4000),
  cst_consumidor_final             varchar(4000),
  cst_simples_nacional             varchar(4000),
  deduz_fecp_base_cofins           numeric(1),
  deduz_fecp_base_pis              numeric(1),
  deduz_icms_base_cofins           numeric(1),
  deduz_icms_base_pis              numeric(1),
  destino                          varchar(4000),
  forma_difal_consumidor_final     varchar(4000),
  icms_diferido                    numeric,
  icms_diferido_consumidor_final   numeric,
  icms_diferido_simples_nacional   numeric,
  icms_interno                     numeric,
  iva_inciso                       varchar(4000),
  motredadrem                      numeric(15),
  possui_excecao_base_pis_cofins   numeric(1),
  possui_excec_simples_nacional    numeric(1),
  reducao                          numeric,
  reducao_consumidor_final         numeric,
  reducao_simples_nacional         numeric,
  reducao_substituicao             numeric,
  sequencial_categoria_pedido      numeric(15),
  sequencial_grupo_icms            numeric(15),
  sequencial_item_grupo_icms       numeric(15),
  tipo_fundo_pobreza_difal         varchar(4000)
);

create index if not exists ix_item_grupo_icms_natureza on trelm_ven.item_grupo_icms (codigo_natureza_operacao, destino);
create index if not exists ix_pais_tipo_imposto on trelm_fis.pais_tipo_imposto (id_pais, codigo_tipo_imposto);

-- The rate the stand-in of the country's tax generation applies to an entry tax (the real rule
-- belongs to the database of the installation).
alter table trelm_fis.pais_tipo_imposto add column if not exists aliquota_entrada numeric;

-- An item line's product description takes up to 480 characters.
alter table trelm_pec.item_descricao_nota alter column descricao type varchar(480);
