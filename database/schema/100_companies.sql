-- Companies of the installation, their places and currencies.

create table trelm_fin.indice (
  codigo_indice                    numeric(15) not null,
  cifra                            varchar(4000),
  descricao                        varchar(200),
  mascara                          varchar(4000),
  mascara_moeda                    varchar(4000),
  constraint pk_indice primary key (codigo_indice)
);

create table trelm_fin.cidade (
  id_cidade                        numeric(15) not null,
  codigo                           numeric(15),
  codigo_cidade                    numeric(15),
  codigo_municipio_ibge            varchar(4000),
  descricao                        varchar(200),
  latitude                         varchar(4000),
  longitude                        varchar(4000),
  uf                               varchar(2),
  constraint pk_cidade primary key (id_cidade)
);

create table trelm_fin.cep (
  cep                              varchar(9) not null,
  bairro                           varchar(200),
  codigo_cidade                    numeric(15),
  logradouro                       varchar(200),
  constraint pk_cep primary key (cep)
);

create table trelm_fis.empresa (
  codigo_empresa                   numeric(15) not null,
  bairro                           varchar(200),
  cep                              varchar(9),
  cgc                              varchar(20),
  cidade                           varchar(200),
  cnpj                             varchar(20),
  codigo_historico_recebimento     numeric(15),
  codigo_indice                    numeric(15),
  dblink                           varchar(4000),
  deduz_fecp_base_cofins           numeric(1),
  deduz_fecp_base_pis              numeric(1),
  deduz_icms_cofins                numeric(1),
  deduz_icms_pis                   numeric(1),
  email_financeiro                 varchar(200),
  endereco                         varchar(200),
  exige_beneficio_fiscal_icms      numeric(1),
  e_mail_comprador                 varchar(200),
  fax                              varchar(200),
  gravar_senha_autenticacao        numeric(1),
  id_pais                          numeric(15),
  incide_iss                       numeric(1),
  inscricao_estadual               varchar(200),
  integra_safe_trace               numeric(1),
  logotipo                         bytea,
  mail_faturamento_saida           varchar(4000),
  nome_fantasia                    varchar(200),
  numero                           varchar(200),
  pop3                             numeric(15),
  porta                            numeric(15),
  porta_internet                   varchar(4000),
  possui_conexao_segura_ssl        numeric(1),
  ramo_atividade                   varchar(10),
  razao_social                     varchar(200),
  senha_autenticacao               varchar(4000),
  sif                              varchar(4000),
  smtp                             varchar(4000),
  tipo_pessoa                      varchar(10),
  uf                               varchar(2),
  utiliza_autenticacao_servidor    numeric(1),
  constraint pk_empresa primary key (codigo_empresa)
);

