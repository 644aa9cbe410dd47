-- Agronomic prescriptions of farm-input sales: agronomists and their technical responsibility
-- records (ART), crops, pests, application forms, area units, the prescriptions of a product for
-- a crop, the rural properties of the farm-input side, and the prescriptions emitted per item of
-- an outgoing note (the property is the one the note names).
create schema if not exists trelm_agr authorization trelm;
grant usage on schema trelm_agr to trelm_user;

create table if not exists trelm_agr.agronomo (
  id_agronomo                      numeric(15) not null,
  nome                             varchar(200),
  cpf                              varchar(20),
  crea                             varchar(40),
  visto                            varchar(40),
  endereco                         varchar(200),
  bairro                           varchar(100),
  cidade                           varchar(100),
  uf                               varchar(2),
  constraint pk_agronomo primary key (id_agronomo)
);

create table if not exists trelm_agr.agronomo_art (
  id_agronomo_art                  numeric(15) not null,
  id_agronomo                      numeric(15),
  numero_art                       numeric(15),
  encerrado                        numeric(1) default 0,
  constraint pk_agronomo_art primary key (id_agronomo_art)
);

create table if not exists trelm_agr.cultura (
  id_cultura                       numeric(15) not null,
  descricao                        varchar(200),
  constraint pk_cultura primary key (id_cultura)
);

create table if not exists trelm_agr.praga (
  id_praga                         numeric(15) not null,
  nome_vulgar                      varchar(200),
  constraint pk_praga primary key (id_praga)
);

create table if not exists trelm_agr.forma_aplicacao (
  id_forma_aplicacao               numeric(15) not null,
  descricao                        varchar(200),
  constraint pk_forma_aplicacao primary key (id_forma_aplicacao)
);

create table if not exists trelm_agr.unidade_area (
  codigo                           varchar(10) not null,
  descricao                        varchar(100),
  constraint pk_unidade_area primary key (codigo)
);

-- A product's prescription for a crop: the dose per area unit and the texts of the form.
create table if not exists trelm_agr.receituario (
  id_receituario                   numeric(15) not null,
  sequencial_produto               numeric(15),
  id_cultura                       numeric(15),
  id_praga                         numeric(15),
  id_forma_aplicacao               numeric(15),
  nome_comercial                   varchar(200),
  unidade_area                     varchar(10),
  dose                             numeric,
  unidade_dose                     varchar(10),
  numero_aplicacao                 numeric(5),
  formulacao                       varchar(200),
  concentracao                     varchar(200),
  epoca_aplicacao                  varchar(200),
  intervalo_seguranca              varchar(200),
  manejo                           text,
  recomendacao                     text,
  constraint pk_receituario primary key (id_receituario)
);

create table if not exists trelm_agr.propriedade_rural (
  id_propriedade_rural             numeric(15) not null,
  nome                             varchar(200),
  endereco                         varchar(200),
  cidade                           varchar(100),
  constraint pk_agr_propriedade_rural primary key (id_propriedade_rural)
);

create table if not exists trelm_agr.emissao_receituario (
  id_emissao_receituario           numeric(15) not null,
  id_item_saida_produto            numeric(15),
  id_receituario                   numeric(15),
  id_agronomo_art                  numeric(15),
  numero_receita                   numeric(15),
  constraint pk_emissao_receituario primary key (id_emissao_receituario)
);
create index if not exists ix_emissao_receituario_item on trelm_agr.emissao_receituario (id_item_saida_produto);
create sequence if not exists trelm_agr.sq_emissao_receituario;

-- How a product's box converts the quantity bought ("E": divided by the box, else multiplied).
alter table trelm_ven.produto add column if not exists metodo_conversao varchar(1);
alter table trelm_ven.item_saida_produto add column if not exists sequencial_item_pedido numeric(15);

grant select, insert, update, delete on all tables in schema trelm_agr to trelm_user;
grant usage on all sequences in schema trelm_agr to trelm_user;
