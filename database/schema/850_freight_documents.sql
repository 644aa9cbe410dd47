-- Road freight documents (CTRC / CT-e), the invoices they carry, cargo natures, freight prices,
-- the CFOP proposed per UF pair and the carriers' trips.

create sequence if not exists trelm_pec.sq_frete_ctrc start with 1000;
create sequence if not exists trelm_pec.sq_frete_ctrc_nota start with 1000;

create table if not exists trelm_pec.natureza_carga (
  id_natureza_carga       numeric(15) not null primary key,
  descricao               varchar(4000),
  situacao                varchar(1),
  inclui_titulo_pagar     numeric(1),
  codigo_empenho_pagar    numeric(15),
  codigo_empenho_receber  numeric(15),
  objeto_custo_pagar      numeric(15),
  objeto_custo_receber    numeric(15)
);

create table if not exists trelm_pec.preco_frete (
  id_preco_frete      numeric(15) not null primary key,
  codigo_empresa      numeric(15),
  complemento_cidade  varchar(4000),
  tipo_frete          numeric(1),
  valor_frete         numeric,
  valor_pedagio       numeric
);

create table if not exists trelm_ven.natureza_operacao_frete (
  uf_remetente              varchar(2),
  uf_destinatario           varchar(2),
  codigo_natureza_operacao  numeric
);

create table if not exists trelm_ven.viagem_transportadora (
  id_viagem_transportadora  numeric(15) not null primary key
);
alter table trelm_ven.viagem_transportadora
  add column if not exists codigo_empresa numeric(15),
  add column if not exists data_viagem date,
  add column if not exists placa varchar(4000),
  add column if not exists codigo_motorista numeric(15),
  add column if not exists data_fechamento_frete date;

create table if not exists trelm_pec.frete_ctrc (
  id_frete_ctrc                   numeric(15) not null primary key,
  codigo_empresa                  numeric(15),
  numero_ctrc                     numeric(15),
  serie                           varchar(10),
  data_emissao                    date,
  codigo_frete                    numeric(15) default 0,
  empresa_origem_frete            numeric(15),
  situacao                        varchar(1) not null default 'P' check (situacao in ('P', 'I', 'C')),
  liberado                        numeric(1) default 0,
  situacao_cte                    varchar(1),
  alterado                        numeric(1),
  usuario_alteracao               varchar(30),
  usuario_cancelamento            varchar(30),
  data_inclusao                   timestamp(0) default localtimestamp(0),
  usuario_inclusao                varchar(30) default upper(session_user),
  quempaga                        numeric(1),
  tipo_preco                      numeric(1),
  tipo_frete                      varchar(1),
  tipo_viagem                     varchar(1),
  tipo_servico                    numeric(1),
  tipo_conhecimento               varchar(1),
  id_entidade_remetente           numeric(15),
  id_entidade_destinatario        numeric(15),
  id_entidade_consignatario       numeric(15),
  propriedade_rural_remetente     numeric(1) default 0,
  propriedade_rural_destinatario  numeric(1) default 0,
  id_propriedade_remetente        numeric(15),
  id_propriedade_destinatario     numeric(15),
  endereco_destinatario           varchar(4000),
  cidade_destinatario             varchar(4000),
  uf_destinatario                 varchar(2),
  endereco_consignatario          varchar(4000),
  cidade_consignatario            varchar(4000),
  uf_consignatario                varchar(2),
  id_cidade_coleta                numeric(15),
  id_cidade_entrega               numeric(15),
  data_previsao_entrega           date,
  data_retorno                    date,
  codigo_veiculo                  numeric(15),
  marca_veiculo                   varchar(15),
  placa                           varchar(10),
  uf_placa                        varchar(2),
  placa_carreta                   varchar(10),
  id_cidade_placa                 numeric(15),
  transportadora                  numeric(15),
  codigo_motorista                numeric(15),
  id_viagem_transportadora        numeric(15),
  id_natureza_carga               numeric(15),
  qtde_volumes                    numeric,
  especie                         varchar(4000),
  peso_fatura                     numeric,
  m3_litros                       numeric,
  total_fatura                    numeric,
  unidade_medida                  numeric(1),
  nota_propria                    numeric(1),
  sequencial_nota_saida           numeric(15),
  nota_saida_transportada         numeric(15),
  serie_nf_transportada           varchar(10),
  emissao_nf_transportada         date,
  total_nf_transportada           numeric,
  modelo_nf_transportada          varchar(4),
  sequencial_nota_entrada         numeric(15),
  sequencial_nota_saida_frete     numeric(15),
  -- The titles the freight generated (undone by pkg_frete_ctrc.desfazer_nota).
  sequencial_titulo_pagar         numeric(15),
  sequencial_titulo_receber       numeric(15),
  id_preco_frete                  numeric(15),
  peso_frete                      numeric,
  valor_subtotal                  numeric,
  valor_sec_cat                   numeric,
  valor_despesas                  numeric,
  valor_pedagio                   numeric,
  valor_outros                    numeric,
  base_calculo                    numeric,
  aliquota                        numeric,
  aliquota_reducao                numeric,
  valor_icms                      numeric,
  valor_total                     numeric,
  situacao_tributacao_icms        varchar(4000),
  codigo_natureza_operacao        numeric,
  numero_rntrc                    varchar(4000),
  seguradora                      varchar(4000),
  numero_apolice                  varchar(4000),
  averbacao                       varchar(4000),
  responsavel_seguro              numeric(1),
  observacao                      varchar(200),
  notas_manifesto                 varchar(4000)
);
create index if not exists ix_frete_ctrc_empresa_emissao on trelm_pec.frete_ctrc (codigo_empresa, data_emissao);

-- A new document is pending with its inclusion data whatever the insert says.
create or replace function trelm_pec.frete_ctrc_bi() returns trigger language plpgsql as $$
begin
  new.situacao := 'P';
  new.data_inclusao := localtimestamp(0);
  new.usuario_inclusao := upper(session_user);
  new.data_emissao := date_trunc('day', new.data_emissao);
  new.codigo_frete := coalesce(new.codigo_frete, 0);
  new.propriedade_rural_remetente := coalesce(new.propriedade_rural_remetente, 0);
  new.propriedade_rural_destinatario := coalesce(new.propriedade_rural_destinatario, 0);
  new.codigo_natureza_operacao := trunc(new.codigo_natureza_operacao);
  return new;
end $$;
drop trigger if exists frete_ctrc_bi on trelm_pec.frete_ctrc;
create trigger frete_ctrc_bi before insert on trelm_pec.frete_ctrc
  for each row execute function trelm_pec.frete_ctrc_bi();

create table if not exists trelm_pec.frete_ctrc_nota (
  id_frete_ctrc_nota        numeric(15) not null primary key,
  id_frete_ctrc             numeric(15) not null references trelm_pec.frete_ctrc on delete cascade,
  modelo_nf                 varchar(2) not null check (modelo_nf in ('55', '1A')),
  nota_fiscal_propria       numeric(1),
  sequencial_nota_saida     numeric(15),
  numero_documento          numeric(15),
  serie                     varchar(10),
  data_emissao              date,
  codigo_natureza_operacao  numeric,
  base_calculo_icms         numeric,
  valor_icms                numeric,
  base_calculo_icms_st      numeric,
  valor_icms_st             numeric,
  valor_produtos            numeric,
  valor_total_nf            numeric,
  chave_acesso_nfe          varchar(44)
);
create index if not exists ix_frete_ctrc_nota_frete on trelm_pec.frete_ctrc_nota (id_frete_ctrc);

create table if not exists trelm_pec.manifesto_carga (
  id_manifesto_carga  numeric(15) not null primary key,
  id_frete_ctrc       numeric(15),
  situacao            varchar(1)
);

create table if not exists trelm_fro.equipamento (
  codigo_equipamento numeric(15) not null primary key
);

create table if not exists trelm_fro.marca (
  codigo_marca  numeric(15) not null primary key,
  descricao     varchar(4000)
);
alter table trelm_fro.equipamento add column if not exists codigo_marca numeric(15);

-- The CT-e counter per company: the row lock makes two sessions take distinct numbers.
create table if not exists trelm_mat.numeracao_cte (
  codigo_empresa  numeric(15) not null primary key,
  ultimo_numero   numeric(15) not null default 0
);

grant select, insert, update, delete on trelm_pec.frete_ctrc, trelm_pec.frete_ctrc_nota, trelm_pec.natureza_carga,
  trelm_pec.preco_frete, trelm_ven.natureza_operacao_frete, trelm_ven.viagem_transportadora, trelm_pec.manifesto_carga,
  trelm_fro.marca, trelm_mat.numeracao_cte to trelm_user;
grant usage, select on trelm_pec.sq_frete_ctrc, trelm_pec.sq_frete_ctrc_nota to trelm_user;

-- Conservation types of products, for the special transport conditions of a document.
create table if not exists trelm_ven.tipo_conservacao (
  id_tipo_conservacao  numeric(15) not null primary key,
  descricao            varchar(4000)
);
alter table trelm_ven.produto add column if not exists id_tipo_conservacao numeric(15);
grant select on trelm_ven.tipo_conservacao to trelm_user;

-- The state's name, for the plate UF pick list (searched by name).
alter table trelm_mat.estado add column if not exists nome varchar(4000);
