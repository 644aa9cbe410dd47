-- What the manual note editor reads besides the note: the NF-e freight modes, the weighing
-- tickets of the scale, and the freight share of each note line.

-- The NF-e freight modes (modFrete); the note stores "C" for 0, "F" for 1, the digits otherwise.
create table if not exists trelm_fis.modalidade_frete_nfe (
  codigo                           numeric(2) not null,
  descricao                        varchar(400),
  constraint pk_modalidade_frete_nfe primary key (codigo)
);
insert into trelm_fis.modalidade_frete_nfe (codigo, descricao) values
  (0, 'Contratação do Frete por conta do Remetente (CIF)'),
  (1, 'Contratação do Frete por conta do Destinatário (FOB)'),
  (2, 'Contratação do Frete por conta de Terceiros'),
  (3, 'Transporte Próprio por conta do Remetente'),
  (4, 'Transporte Próprio por conta do Destinatário'),
  (9, 'Sem Ocorrência de Transporte')
on conflict do nothing;

-- The tickets of the truck scale: gross and net weight of a vehicle, cancelled when void.
create table if not exists trelm_pec.pesagem (
  id_pesagem                       numeric(15) not null,
  codigo_empresa                   numeric(15),
  placa                            varchar(10),
  uf_placa                         varchar(2),
  peso_bruto                       numeric,
  peso_liquido                     numeric,
  cancelado                        numeric(1) default 0,
  observacao                       varchar(4000),
  data_criacao                     date,
  constraint pk_pesagem primary key (id_pesagem)
);
create index if not exists ix_pesagem_empresa on trelm_pec.pesagem (codigo_empresa, data_criacao desc);

-- The note's freight spread over its lines when the note is closed.
alter table trelm_mat.item_nota_servico add column if not exists valor_frete numeric;

create sequence if not exists trelm_mat.sq_nota_saida_divergencia;

-- Kinds of asset write-off and asset locations, as a note line that moves an asset names them.
create table if not exists trelm_fis.tipo_baixa_bem (
  id_tipo_baixa_bem                numeric(15) not null,
  descricao                        varchar(400),
  constraint pk_tipo_baixa_bem primary key (id_tipo_baixa_bem)
);
create table if not exists trelm_fis.local (
  id_local                         numeric(15) not null,
  descricao                        varchar(400),
  constraint pk_local primary key (id_local)
);

-- The PIS/COFINS rules of a fiscal classification under method B, besides its own default
-- columns: per client, and per CFOP for final consumers or natural persons and for the others.
create table if not exists trelm_fis.classificacao_fiscal_cliente (
  id_classificacao_fiscal          numeric(15) not null,
  codigo_cliente                   numeric(15) not null,
  codigo_situacao_pis_cofins       varchar(10),
  aliquota_pis                     numeric,
  aliquota_cofins                  numeric,
  id_natureza_receita_pis_cofins   numeric(15),
  id_observacao_pis_cofins         numeric(15),
  constraint pk_classificacao_fiscal_cliente primary key (id_classificacao_fiscal, codigo_cliente)
);
create table if not exists trelm_fis.classificacao_fiscal_pc_fisica (
  id_classificacao_fiscal          numeric(15) not null,
  codigo_natureza_operacao         numeric(15) not null,
  codigo_situacao_pis_cofins       varchar(10),
  aliquota_pis                     numeric,
  aliquota_cofins                  numeric,
  id_natureza_receita_pis_cofins   numeric(15),
  id_observacao_pis_cofins         numeric(15),
  constraint pk_classificacao_fiscal_pc_fisica primary key (id_classificacao_fiscal, codigo_natureza_operacao)
);
create table if not exists trelm_fis.classificacao_fiscal_pc (
  id_classificacao_fiscal          numeric(15) not null,
  codigo_natureza_operacao         numeric(15) not null,
  codigo_situacao_pis_cofins       varchar(10),
  aliquota_pis                     numeric,
  aliquota_cofins                  numeric,
  id_natureza_receita_pis_cofins   numeric(15),
  id_observacao_pis_cofins         numeric(15),
  constraint pk_classificacao_fiscal_pc primary key (id_classificacao_fiscal, codigo_natureza_operacao)
);

-- What a product line reads of its registers: the service materials, the ICMS groups with their
-- fiscal benefits per row, the poverty-fund rates per state and classification, and the prices of
-- the tax price list.
alter table trelm_mat.material add column if not exists tipo_material varchar(1);
alter table trelm_mat.material add column if not exists codigo_unidade_medida varchar(10);
alter table trelm_mat.material add column if not exists id_classificacao_fiscal numeric(15);
create table if not exists trelm_ven.grupo_icms (
  sequencial_grupo_icms            numeric(15) not null,
  codigo_grupo_icms                varchar(40),
  descricao                        varchar(400),
  constraint pk_grupo_icms primary key (sequencial_grupo_icms)
);
create table if not exists trelm_ven.grupo_icms_beneficio_fiscal (
  id_grupo_icms_beneficio_fiscal   numeric(15) not null,
  sequencial_item_grupo_icms       numeric(15) not null,
  beneficio_fiscal                 varchar(2),  -- 'CP' presumed credit, 'ID' ICMS relief
  codigo_empresa                   numeric(15),
  sequencial_categoria_pedido      numeric(15),
  uf                               varchar(2),
  aliquota_credito_presumido       numeric,
  aliquota_retencao                numeric,
  aliquota_custo_icms              numeric,
  gerar_titulo_pagar_retencao      numeric(1),
  decreto                          varchar(400),
  codigo_ajuste                    varchar(40),
  codigo_ajuste_apuracao           varchar(40),
  id_historico_icms                numeric(15),
  observacao                       varchar(4000),
  possui_resolucao_sefaz_33        numeric(1),
  aliquota_beneficio_fiscal        numeric,
  reducao_beneficio_fiscal         numeric,
  codigo_ajuste_icms_desonerado    varchar(40),
  constraint pk_grupo_icms_beneficio_fiscal primary key (id_grupo_icms_beneficio_fiscal)
);
create table if not exists trelm_ven.aliquota_fundo_pobreza (
  uf                               varchar(2) not null,
  id_classificacao_fiscal          numeric(15) not null,
  percentual_fundo_pobreza         numeric,
  constraint pk_aliquota_fundo_pobreza primary key (uf, id_classificacao_fiscal)
);
create table if not exists trelm_ven.item_preco (
  sequencial_tabela_preco          numeric(15) not null,
  sequencial_produto               numeric(15) not null,
  preco                            numeric,
  constraint pk_item_preco primary key (sequencial_tabela_preco, sequencial_produto)
);
