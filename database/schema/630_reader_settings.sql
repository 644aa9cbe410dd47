-- Peripheral settings of a workstation per company: the serial barcode reader of the payment
-- window (other columns of the row serve the workstation's other devices).
create table if not exists trelm_pcp.parametro_balanca (
  codigo_empresa         numeric(15) not null,
  estacao                varchar(100) not null,
  porta_leitor           varchar(100),
  bits_segundos_leitor   numeric(10),
  bits_dados_leitor      numeric(5),
  bits_parada_leitor     numeric(5,2),
  paridade_leitor        varchar(30),
  controle_fluxo_leitor  varchar(30),
  tipo_leitor            varchar(30),
  constraint pk_parametro_balanca primary key (codigo_empresa, estacao)
);
alter table trelm_pcp.parametro_balanca add column if not exists tipo_leitor varchar(30);
