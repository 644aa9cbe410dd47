-- What the purchase-order editor reads beyond the order record: the assessors' commission types
-- and their rates per species, the ranchers' signature cards, the slaughter occurrences that
-- discount kilograms, the order's ICMS payment guides, and the entity view of the search lists.

create table if not exists trelm_pec.tipo_comissao (
  id_tipo_comissao                 numeric(15) not null,
  descricao                        varchar(200),
  metodo_calculo                   varchar(1),   -- 'P' percentage, 'F' fixed value typed on the order
  tipo_valor_percentual            varchar(1),   -- 'E' per cattle species
  alterar_aliquota_negociacao      numeric(1),
  constraint pk_tipo_comissao primary key (id_tipo_comissao)
);

create table if not exists trelm_pec.tipo_comissao_especie (
  id_tipo_comissao                 numeric(15) not null,
  id_especie_gado                  numeric(15) not null,
  aliquota_comissao                numeric,
  constraint pk_tipo_comissao_especie primary key (id_tipo_comissao, id_especie_gado)
);

create table if not exists trelm_pec.assessor_pecuario (
  id_assessor_pecuario             numeric(15) not null,
  id_entidade                      numeric(15) not null,
  id_tipo_comissao                 numeric(15),
  constraint pk_assessor_pecuario primary key (id_assessor_pecuario)
);
create index if not exists ix_assessor_pecuario_entidade on trelm_pec.assessor_pecuario (id_entidade);

create table if not exists trelm_pec.pecuarista_assinatura (
  id_pecuarista_assinatura         numeric(15) not null,
  id_pecuarista                    numeric(15) not null,
  data_inclusao                    date,
  data_vigencia                    date,
  cartao_assinatura_nome           varchar(400),
  cartao_assinatura_arquivo        bytea,
  constraint pk_pecuarista_assinatura primary key (id_pecuarista_assinatura)
);
create index if not exists ix_pecuarista_assinatura_pec on trelm_pec.pecuarista_assinatura (id_pecuarista);

create table if not exists trelm_pec.registro_abate_ocorrencia (
  id_registro_abate_ocorrencia     numeric(15) not null,
  id_registro_abate                numeric(15) not null,
  id_ocorrencia                    numeric(15),
  descricao                        varchar(200),
  desconto_quilos                  numeric,
  constraint pk_registro_abate_ocorrencia primary key (id_registro_abate_ocorrencia)
);
create index if not exists ix_registro_abate_ocorr_reg on trelm_pec.registro_abate_ocorrencia (id_registro_abate);

create table if not exists trelm_pec.ordem_compra_guia_rec_icms (
  id_ordem_compra_guia_rec_icms    numeric(15) not null,
  id_ordem_compra_gado             numeric(15) not null,
  sequencial_nota_entrada          numeric(15),
  numero_guia                      varchar(60),
  valor_icms                       numeric,
  valor_pagamento                  numeric,
  frete                            numeric,
  icms_pauta                       numeric,
  taxa                             numeric,
  aproveitamento                   numeric,
  constraint pk_ordem_compra_guia_rec_icms primary key (id_ordem_compra_guia_rec_icms)
);

create or replace view trelm_ven.v_entidade as
select e.id_entidade, e.codigo_entidade, e.nome, e.cpf_cnpj, e.ativa
  from trelm_ven.entidade e;

-- The receipts tab: who checked the cattle, the truck and the received cattle by species.
alter table trelm_pec.recebimento_gado add column if not exists conferente varchar(100);
alter table trelm_pec.recebimento_gado add column if not exists placa varchar(10);
alter table trelm_pec.recebimento_gado add column if not exists observacao varchar(4000);
alter table trelm_pec.recebimento_gado add column if not exists sequencial_transportadora numeric(15);
alter table trelm_pec.item_recebimento_gado add column if not exists id_recebimento_gado numeric(15);
alter table trelm_pec.item_recebimento_gado add column if not exists id_especie_gado numeric(15);

-- The number of a rural property's address (the property search and the order printout show
-- the address with it) and the rancher's fax on the order printout.
alter table trelm_pec.propriedade_rural add column if not exists numero varchar(20);
alter table trelm_ven.entidade add column if not exists fax varchar(200);
