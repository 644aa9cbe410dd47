-- The NF-e text file for an outside emitter: one row per invoice holding the last one-invoice
-- text written for it (outgoing and incoming invoices apart).
create table if not exists trelm_mat.arquivo_texto_nfe (
  sequencial_nota_saida              numeric(15) not null,
  nfe                                text,
  data_criacao                       date,
  usuario_criacao                    varchar(4000),
  constraint pk_arquivo_texto_nfe primary key (sequencial_nota_saida)
);

create table if not exists trelm_mat.arquivo_texto_nfe_entrada (
  sequencial_nota_entrada            numeric(15) not null,
  nfe                                text,
  data_criacao                       date,
  usuario_criacao                    varchar(4000),
  constraint pk_arquivo_texto_nfe_entrada primary key (sequencial_nota_entrada)
);

-- What the text file reads of supply invoice items and customer return items besides their keys.
alter table trelm_mat.item_entrada
  add column if not exists detalhes varchar(4000),
  add column if not exists codigo_unidade_medida varchar(4000),
  add column if not exists valor_unitario numeric,
  add column if not exists valor_total numeric,
  add column if not exists codigo_ncm varchar(4000),
  add column if not exists situacao_tributaria_icms varchar(10),
  add column if not exists base_calculo_icms numeric,
  add column if not exists aliquota_icms numeric,
  add column if not exists situacao_tributaria_ipi varchar(10),
  add column if not exists situacao_tributaria_pis varchar(10),
  add column if not exists base_calculo_pis numeric,
  add column if not exists aliquota_pis numeric,
  add column if not exists valor_pis numeric,
  add column if not exists situacao_tributaria_cofins varchar(10),
  add column if not exists base_calculo_cofins numeric,
  add column if not exists aliquota_cofins numeric,
  add column if not exists valor_cofins numeric;
alter table trelm_ven.devolucao_cliente add column if not exists codigo_cliente numeric(15);
alter table trelm_ven.devolucao_cliente_item
  add column if not exists sequencial_produto numeric(15),
  add column if not exists sequencial_nota_saida numeric(15),
  add column if not exists peso numeric,
  add column if not exists valor_unitario numeric,
  add column if not exists situacao_tributaria_icms varchar(10),
  add column if not exists situacao_tributaria_pis varchar(10),
  add column if not exists situacao_tributaria_cofins varchar(10);

-- A customer's delivery places (the order names one).
create table if not exists trelm_fin.local_entrega (
  sequencial_local_entrega           numeric(15) not null,
  codigo_local                       numeric(15),
  endereco                           varchar(4000),
  numero                             varchar(4000),
  bairro                             varchar(4000),
  cep                                varchar(20),
  cidade                             varchar(4000),
  codigo_cidade                      numeric(15),
  uf                                 varchar(2),
  id_cidade_ravex                    numeric(15),
  id_uf_ravex                        numeric(15),
  latitude                           varchar(4000),
  longitude                          varchar(4000),
  constraint pk_local_entrega primary key (sequencial_local_entrega)
);
