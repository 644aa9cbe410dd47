-- Entities (natural and legal persons) and the roles they play: ranchers, advisers;
-- the rancher register and the ranchers' rural properties.

create table trelm_ven.tipo_entidade (
  id_tipo_entidade                 numeric(15) not null,
  codigo_tipo_entidade             numeric(15),
  constraint pk_tipo_entidade primary key (id_tipo_entidade)
);

create table trelm_ven.entidade (
  id_entidade                      numeric(15) not null,
  ativa                            numeric(15),
  cidade                           varchar(200),
  codigo_entidade                  numeric(15),
  cpf_cnpj                         varchar(20),
  email                            varchar(200),
  endereco                         varchar(200),
  e_mail                           varchar(200),
  fantasia                         varchar(200),
  fone                             varchar(200),
  gravar_senha_autenticacao_mail   numeric(1),
  nao_contribuinte_icms            numeric(1),
  nome                             varchar(200),
  numero                           varchar(200),
  regime_especial                  numeric(1),
  rg_inscricao                     varchar(200),
  senha_autenticacao_mail          varchar(4000),
  simples_nacional                 numeric(1),
  tipo_entidade                    varchar(10),
  tipo_mail                        varchar(4000),
  uf                               varchar(2),
  constraint pk_entidade primary key (id_entidade)
);

create table trelm_ven.relacionamento_entidade (
  id_entidade                      numeric(15) not null,
  id_tipo_entidade                 numeric(15) not null,
  constraint pk_relacionamento_entidade primary key (id_entidade, id_tipo_entidade)
);

create table trelm_pec.pecuarista (
  id_pecuarista                    numeric(15) not null,
  aliquota_funrural                numeric,
  cnpj                             varchar(20),
  cpf_cnpj                         varchar(20),
  destaca_funrural                 numeric(15),
  id_entidade                      numeric(15),
  id_integracao                    varchar(4000),
  incidencia_funrural              varchar(10),
  previdencia_contribuicao         varchar(10),
  tipo_pessoa                      varchar(10),
  utiliza_cnpj_sefaz               numeric(1),
  constraint pk_pecuarista primary key (id_pecuarista)
);

create table trelm_pec.propriedade_rural (
  id_propriedade_rural             numeric(15) not null,
  aliquota_funrural                numeric,
  cep                              varchar(9),
  cnpj_propriedade                 varchar(20),
  codigo_fazenda_integracao        varchar(4000),
  descricao                        varchar(200),
  distancia_asfalto                numeric,
  distancia_terra                  numeric,
  id_entidade                      numeric(15),
  id_integracao_vinculo            varchar(4000),
  inscricao_produtor               varchar(200),
  latitude                         varchar(4000),
  longitude                        varchar(4000),
  nirf                             varchar(4000),
  numero_car                       varchar(200),
  roteiro                          text,
  constraint pk_propriedade_rural primary key (id_propriedade_rural)
);

