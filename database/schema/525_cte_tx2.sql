-- What the CT-e's TX2 text is built from beside the CT-e itself (its columns and the view
-- TRELM_FIS.V_CTE are with the CT-e table): its documents, vehicles and drivers, and the
-- sequence of the CT-e batch numbers.


-- The CT-e's documents: NF-e (model 55) by key and PIN; paper notes (models 1 and 4) by their
-- values; other documents (0, 10, 99).
create table if not exists trelm_fis.cte_documento (
  id_cte_documento          numeric(15) primary key,
  id_cte                    numeric(15) not null,
  modelo                    numeric(2) not null,
  nfe_chave_acesso          varchar(44),
  nfe_pin                   varchar(9),
  serie                     varchar(3),
  numero                    varchar(20),
  data_emissao              date,
  valor_base_icms           numeric(15,2),
  valor_icms                numeric(15,2),
  valor_base_icms_st        numeric(15,2),
  valor_icms_st             numeric(15,2),
  valor_produtos            numeric(15,2),
  valor_total               numeric(15,2),
  codigo_natureza_operacao  varchar(4),
  data_previsao_entrega     date
);

create table if not exists trelm_fis.cte_veiculo (
  id_cte_veiculo            numeric(15) primary key,
  id_cte                    numeric(15) not null,
  codigo_equipamento        varchar(10),
  renavam                   varchar(11),
  placa                     varchar(8),
  tara                      numeric(10),
  capacidade_kg             numeric(10),
  capacidade_m3             numeric(10),
  tipo_propriedade_veiculo  varchar(1),
  tipo_rodado               varchar(2),
  tipo_carroceria           varchar(2),
  uf                        varchar(2),
  proprietario_tipo         varchar(1),
  proprietario_cpf_cnpj     varchar(18),
  proprietario_rntrc        varchar(8),
  proprietario_nome         varchar(60),
  proprietario_ie           varchar(20),
  proprietario_uf           varchar(2)
);

create table if not exists trelm_fis.cte_motorista (
  id_cte_motorista          numeric(15) primary key,
  id_cte                    numeric(15) not null,
  nome                      varchar(60),
  cpf                       varchar(14)
);

create sequence if not exists trelm_fis.sq_cte_numero_lote;

-- The complements of a complement CT-e: the key each complements and its value components.
create table if not exists trelm_fis.cte_complemento (
  id_cte_complemento              numeric(15) primary key,
  id_cte                          numeric(15) not null,
  chave_acesso_complemento        varchar(44)
);

create table if not exists trelm_fis.cte_complemento_componente (
  id_cte_complemento_componente   numeric(15) primary key,
  id_cte_complemento              numeric(15) not null,
  codigo_material                 numeric(15),
  valor                           numeric(15,2)
);
