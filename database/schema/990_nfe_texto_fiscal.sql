-- What the NF-e text file reads for the fiscal data of its kinds beyond the first ones: the truck
-- weighings of a purchase order (plate and weights), the remarks of an ICMS group row, the
-- SUFRAMA check of an order category, the country of a foreign customer, the state of a port of
-- shipment, the rural properties of the farm-input side, the material items of an outgoing return
-- to a supplier, and the cooperative members' properties and milk receptions.

alter table trelm_pec.pesagem_gado
  add column if not exists id_pesagem_gado numeric(15),
  add column if not exists data_pesagem date,
  add column if not exists placa varchar(20),
  add column if not exists peso_bruto numeric,
  add column if not exists peso_liquido numeric;

-- Printed in the remarks of the notes whose products fall in the row's group, category and region.
alter table trelm_ven.item_grupo_icms add column if not exists observacao varchar(4000);

-- 1: the notes of the category print the customer's SUFRAMA registration while it is valid.
alter table trelm_ven.categoria_pedido add column if not exists valida_suframa numeric(1);

-- The country of a foreign customer, and a country's code in the central bank's table (NF-e).
alter table trelm_fin.cliente add column if not exists id_pais numeric(15);
alter table trelm_fis.pais add column if not exists codigo_bacen varchar(4);

-- The state a port of shipment lies in (where export goods leave the country).
alter table trelm_ven.porto add column if not exists uf varchar(2);

alter table trelm_agr.propriedade_rural
  add column if not exists inscricao_estadual varchar(40),
  add column if not exists bairro varchar(200),
  add column if not exists cep varchar(20),
  add column if not exists uf varchar(2);

-- The materials given back by an outgoing return to a supplier (the cattle it gives back are
-- TRELM_PEC.ITEM_NOTA_DEVOLUCAO).
create table if not exists trelm_mat.item_nota_devolucao (
  id_item_nota_devolucao           numeric(15) not null,
  sequencial_nota_saida            numeric(15),
  codigo_material                  numeric(15),
  unidade                          varchar(10),
  quantidade                       numeric,
  valor_unitario                   numeric,
  constraint pk_mat_item_nota_devolucao primary key (id_item_nota_devolucao)
);
create index if not exists ix_mat_item_nota_devolucao on trelm_mat.item_nota_devolucao (sequencial_nota_saida);

-- Cooperative members: their properties, and the milk received from them that an incoming invoice
-- pays (each received item and the composition items priced on it, by milk type).
create schema if not exists trelm_coop authorization trelm;
grant usage on schema trelm_coop to trelm_user;

create table if not exists trelm_coop.propriedade_rural (
  id_propriedade_rural             numeric(15) not null,
  id_entidade                      numeric(15),
  descricao                        varchar(200),
  cnpj                             varchar(20),
  inscricao_estadual               varchar(40),
  endereco                         varchar(200),
  bairro                           varchar(200),
  cep                              varchar(20),
  cidade                           varchar(200),
  uf                               varchar(2),
  constraint pk_coop_propriedade_rural primary key (id_propriedade_rural)
);

create table if not exists trelm_coop.tipo_leite (
  codigo_tipo_leite                numeric(15) not null,
  descricao                        varchar(200),
  imprime_nota                     numeric(1),
  fator_conversao                  numeric,
  id_classificacao_fiscal          numeric(15),
  constraint pk_tipo_leite primary key (codigo_tipo_leite)
);

create table if not exists trelm_coop.item_recebimento (
  id_item_recebimento              numeric(15) not null,
  sequencial_nota_entrada          numeric(15),
  codigo_tipo_leite                numeric(15),
  quantidade                       numeric,
  valor_unitario                   numeric,
  constraint pk_item_recebimento primary key (id_item_recebimento)
);
create index if not exists ix_item_recebimento_nota on trelm_coop.item_recebimento (sequencial_nota_entrada);

create table if not exists trelm_coop.item_recebimento_composicao (
  id_item_recebimento_composicao   numeric(15) not null,
  id_item_recebimento              numeric(15),
  codigo_tipo_leite                numeric(15),
  quantidade                       numeric,
  valor_unitario                   numeric,
  constraint pk_item_recebimento_composicao primary key (id_item_recebimento_composicao)
);
create index if not exists ix_item_recebimento_comp on trelm_coop.item_recebimento_composicao (id_item_recebimento);

grant select, insert, update, delete on all tables in schema trelm_coop to trelm_user;
grant select, insert, update, delete on trelm_mat.item_nota_devolucao to trelm_user;
