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
