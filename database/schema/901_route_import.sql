-- Route plans imported from the route-planning platform: one answer row per route, the orders
-- it linked to the route's new romaneio, and the routes refused for an unknown vehicle.

create table if not exists trelm_ven.retorno_roteirizador (
  id_retorno_roteirizador numeric(15) not null primary key,
  codigo_empresa          numeric(15),
  data_importacao         timestamp,
  nome_arquivo            varchar(4000),
  situacao                varchar(1)
);

create table if not exists trelm_ven.retorno_roteirizador_pedido (
  id_retorno_roteirizador_pedido numeric(15) not null primary key,
  id_retorno_roteirizador        numeric(15) not null references trelm_ven.retorno_roteirizador,
  codigo_empresa                 numeric(15),
  placa                          varchar(4000),
  ordem_carregamento             numeric(15),
  sequencial_pedido              numeric(15)
);

create table if not exists trelm_ven.retorno_roteirizador_inconsis (
  id_inconsistencia        numeric(15) not null primary key,
  sequencial_romaneio      numeric(15),
  descricao_inconsistencia varchar(4000),
  codigo_empresa           numeric(15),
  data_importacao          timestamp,
  sequencial_pedido        numeric(15),
  placa                    varchar(4000)
);

create sequence if not exists trelm_ven.sq_retorno_roteirizador;
create sequence if not exists trelm_ven.sq_retorno_roteirizador_pedido;
create sequence if not exists trelm_ven.sq_retorno_roteirizador_incon;
create sequence if not exists trelm_ven.sq_romaneio start with 100000;
