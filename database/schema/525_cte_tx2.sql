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
  data_previsao_entrega     date,
  -- where a paper note's goods are picked up, when not at the sender's
  retirada_diferente        numeric(1),
  retirada_cnpj             varchar(14),
  retirada_razao_social     varchar(60),
  retirada_endereco         varchar(255),
  retirada_numero           varchar(60),
  retirada_bairro           varchar(60),
  retirada_cidade_cod_ibge  numeric(7),
  retirada_cidade           varchar(60),
  retirada_uf               varchar(2)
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

-- The value components of the service: each points to a transport component, named by its
-- material.
create table if not exists trelm_fis.cte_componente_transporte (
  id_cte_componente_transporte    numeric(15) primary key,
  codigo_material                 numeric(15)
);

create table if not exists trelm_fis.cte_servico_componente (
  id_cte_servico_componente       numeric(15) primary key,
  id_cte                          numeric(15) not null,
  id_cte_componente_transporte    numeric(15),
  valor                           numeric(15,2)
);
create index if not exists ix_cte_servico_componente_cte on trelm_fis.cte_servico_componente (id_cte);

-- The cargo quantities by unit; the measure type a unit code stands for.
create table if not exists trelm_fis.cte_carga (
  id_cte_carga                    numeric(15) primary key,
  id_cte                          numeric(15) not null,
  codigo_unidade_medida           varchar(2),
  tipo_medida                     varchar(20),
  quantidade                      numeric(15,4)
);
create index if not exists ix_cte_carga_cte on trelm_fis.cte_carga (id_cte);

create or replace view trelm_fis.v_cte_tipo_medida as
select u.codigo_unidade_medida, u.tipo_medida
  from (values ('00', 'VOLUME'), ('01', 'PESO BRUTO'), ('02', 'PESO BRUTO'), ('03', 'UNIDADE'),
               ('04', 'LITRAGEM'), ('05', 'MMBTU')) u(codigo_unidade_medida, tipo_medida);

-- The keys of the documents a CT-e follows up (its own, or its trip order's).
create table if not exists trelm_fis.cte_docanterior (
  id_cte_docanterior              numeric(15) primary key,
  id_cte                          numeric(15) not null,
  chave_acesso                    varchar(44)
);
create index if not exists ix_cte_docanterior_cte on trelm_fis.cte_docanterior (id_cte);

create table if not exists trelm_fis.viagem_pedido_docanterior (
  id_viagem_pedido_docanterior    numeric(15) primary key,
  id_cte_viagem_pedido            numeric(15) not null,
  chave_acesso                    varchar(44)
);
create index if not exists ix_viagem_pedido_docanterior on trelm_fis.viagem_pedido_docanterior (id_cte_viagem_pedido);

-- The toll vouchers bought for the trip.
create table if not exists trelm_fis.cte_vale_pedagio (
  id_cte_vale_pedagio             numeric(15) primary key,
  id_cte                          numeric(15) not null,
  cnpj_fornecedor                 varchar(18),
  cnpj_pagador                    varchar(18),
  numero_comprovante              varchar(20)
);
create index if not exists ix_cte_vale_pedagio_cte on trelm_fis.cte_vale_pedagio (id_cte);
