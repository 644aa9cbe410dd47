-- The point-of-sale schema as the CF-e SAT client reads it: terminals, their parameters, the
-- receipts with their clients and rural properties (each with postal code and town).

create table if not exists trelm_pdv.parametros (
  codigo_empresa                  numeric(15) primary key,
  sat_delimitador                 varchar(5),
  cnpj_software_house             varchar(20),
  identificacao_ambiente_nfce     numeric(1)
);

create table if not exists trelm_pdv.pdv (
  sequencial_pdv                  numeric(15) primary key,
  codigo_empresa                  numeric(15),
  ativo                           numeric(1) default 1,
  sat_ip                          varchar(100),
  sat_porta                       varchar(10),
  sat_serie                       varchar(20),
  sat_versao                      varchar(10),
  sat_id_modelo_documento         numeric(15),
  sat_sign_ac                     varchar(400),
  nfce_impressora                 varchar(200),
  forma_impressao                 varchar(1)
);

create table if not exists trelm_pdv.cidade (
  id_cidade                       numeric(15) primary key,
  descricao                       varchar(100),
  uf                              varchar(2)
);

create table if not exists trelm_pdv.cep (
  cep                             varchar(10) primary key,
  id_cidade                       numeric(15) references trelm_pdv.cidade (id_cidade)
);

create table if not exists trelm_pdv.cliente (
  id_cliente                      numeric(15) primary key,
  razao_social                    varchar(200),
  endereco                        varchar(200),
  numero                          varchar(20),
  bairro                          varchar(100),
  cep                             varchar(10)
);

create table if not exists trelm_pdv.propriedade_rural (
  id_propriedade_rural            numeric(15) primary key,
  cnpj_propriedade                varchar(20),
  endereco                        varchar(200),
  numero                          varchar(20),
  bairro                          varchar(100),
  cep                             varchar(10)
);

create table if not exists trelm_pdv.cupom (
  id_cupom                        numeric(15) primary key,
  codigo_empresa                  numeric(15),
  sequencial_pdv                  numeric(15) references trelm_pdv.pdv (sequencial_pdv),
  numero_cupom                    numeric(15),
  id_cliente                      numeric(15),
  id_propriedade_rural            numeric(15),
  cpf                             varchar(20),
  situacao                        varchar(1),
  chave_acesso                    varchar(44),
  numero_documento                numeric(15),
  serie_nfe                       varchar(20),
  data_emissao                    oracle.date,
  data_autorizacao                oracle.date,
  valor_troco                     numeric(15,2),
  valor_aproximado_tributos       numeric(15,2),
  valor_total_tributos            numeric(15,2),
  txt2                            text
);

-- What the CF-e's tags read besides: the company, the receipt's items with their products and
-- tax classification, its payments with their forms and card operations.
create table if not exists trelm_pdv.empresa (
  codigo_empresa                  numeric(15) primary key,
  cgc                             varchar(20),
  inscricao_estadual              varchar(20)
);


create table if not exists trelm_pdv.classificacao_fiscal (
  id_classificacao_fiscal         numeric(15) primary key,
  codigo_ncm                      varchar(20),
  codigo_cest                     varchar(20)
);

create table if not exists trelm_pdv.produto (
  sequencial_produto              numeric(15) primary key,
  codigo_produto                  numeric(15),
  descricao                       varchar(200),
  codigo_unidade_medida           varchar(10),
  id_classificacao_fiscal         numeric(15)
);

create table if not exists trelm_pdv.cupom_item (
  id_cupom                        numeric(15) not null,
  sequencial_ins                  numeric(15) not null,
  sequencial_produto              numeric(15),
  codigo_natureza_operacao        varchar(10),
  quantidade                      numeric,
  valor_unitario                  numeric,
  valor_desconto                  numeric,
  valor_desconto_venda            numeric,
  valor_acrescimo                 numeric,
  valor_acrescimo_venda           numeric,
  valor_aproximado_tributos       numeric,
  valor_total_tributos            numeric,
  icms_cst                        varchar(3),
  origem                          numeric(1),
  icms_aliquota                   numeric,
  pis_cst                         varchar(2),
  pis_base_calculo                numeric,
  pis_aliquota                    numeric,
  pis_valor                       numeric,
  cofins_cst                      varchar(2),
  cofins_base_calculo             numeric,
  cofins_aliquota                 numeric,
  cofins_valor                    numeric,
  primary key (id_cupom, sequencial_ins)
);

create table if not exists trelm_pdv.forma_pagamento (
  id_forma_pagamento              numeric(15) primary key,
  descricao                       varchar(100),
  codigo_forma_pgto_sefaz         varchar(2),
  ativo                           numeric(1) default 1
);

create table if not exists trelm_pdv.cupom_recebimento (
  id_cupom_recebimento            numeric(15) primary key,
  id_cupom                        numeric(15) not null,
  id_forma_pagamento              numeric(15),
  origem                          varchar(1),
  valor                           numeric(15,2)
);

create table if not exists trelm_pdv.tef_operacao (
  id_tef_operacao                 numeric(15) primary key,
  id_cupom_recebimento            numeric(15),
  tef_tipo                        varchar(3)
);

-- A value written with that many decimals and a point, no grouping.
create or replace function trelm_pdv.format_valor_nfce(valor numeric, casas numeric) returns varchar
language sql immutable as $$
  select case when valor is null then null
              when casas <= 0 then to_char(round(valor, 0), 'FM999999999999990')
              else to_char(round(valor, casas::int), 'FM999999999999990.' || repeat('0', casas::int)) end
$$;

-- The digits of a text.
create or replace function trelm_pdv.so_numero(texto varchar) returns varchar
language sql immutable as $$
  select nullif(regexp_replace(texto, '[^0-9]', '', 'g'), '')
$$;
