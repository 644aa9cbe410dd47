-- The point of sale's side of the e-document manager: the manager settings and layout versions of
-- the company's terminals, each terminal's emission type and contingency, the log of emission-type
-- changes, and the receipt's log columns.

alter table trelm_pdv.parametros add column if not exists edoc_usuario varchar(100);
alter table trelm_pdv.parametros add column if not exists edoc_host varchar(200);
alter table trelm_pdv.parametros add column if not exists edoc_porta varchar(10);
alter table trelm_pdv.parametros add column if not exists edoc_grupo varchar(100);
alter table trelm_pdv.parametros add column if not exists edoc_senha varchar(200);
alter table trelm_pdv.parametros add column if not exists edoc_delimitador varchar(5);
alter table trelm_pdv.parametros add column if not exists edoc_serie_scan varchar(10);
alter table trelm_pdv.parametros add column if not exists edoc_motivos_contingencia varchar(2000);
alter table trelm_pdv.parametros add column if not exists impressoras_edoc varchar(2000);
alter table trelm_pdv.parametros add column if not exists versao_xml_nfce varchar(10);
alter table trelm_pdv.parametros add column if not exists versao_xml varchar(10);
alter table trelm_pdv.parametros add column if not exists cnpj_resp_tecnico varchar(20);
alter table trelm_pdv.parametros add column if not exists nome_resp_tecnico varchar(100);
alter table trelm_pdv.parametros add column if not exists email_resp_tecnico varchar(200);
alter table trelm_pdv.parametros add column if not exists fone_resp_tecnico varchar(20);

create table if not exists trelm_pdv.parametros_venda (
  codigo_empresa                  numeric(15) primary key,
  serie_nfe                       varchar(10)
);

alter table trelm_pdv.pdv add column if not exists modo_integracao varchar(20);
alter table trelm_pdv.pdv add column if not exists tipo_emissao numeric(2);
alter table trelm_pdv.pdv add column if not exists contingencia_data oracle.date;
alter table trelm_pdv.pdv add column if not exists contingencia_motivo varchar(256);
alter table trelm_pdv.pdv add column if not exists contingencia_forma varchar(20);
alter table trelm_pdv.pdv add column if not exists tipo_emissao_contingencia numeric(2);
alter table trelm_pdv.pdv add column if not exists serie_nota varchar(10);

create table if not exists trelm_pdv.pdv_log_tipo_emissao (
  id_pdv_log_tipo_emissao         numeric(15) primary key,
  sequencial_pdv                  numeric(15),
  data                            oracle.date,
  motivo                          varchar(256),
  tipo_emissao                    numeric(2),
  usuario                         varchar(100),
  id_usuario                      numeric(15),
  contingencia_forma              varchar(20)
);

alter table trelm_pdv.cupom add column if not exists log_operacao_venda text;
alter table trelm_pdv.cupom add column if not exists log_operacao_envio varchar(4000);

-- The id of a log row is asked of the database by a plain name: a function that hands out the
-- next value of its own sequence, so ids never repeat.
create sequence if not exists trelm_pdv.sq_pdv_log_tipo_emissao_seq;
create or replace function trelm_pdv.sq_pdv_log_tipo_emissao() returns numeric
language sql volatile as $$ select nextval('trelm_pdv.sq_pdv_log_tipo_emissao_seq')::numeric $$;

-- A date and time written "dd/mm/yyyy hh24:mi:ss" as the terminal's contingency date.
create or replace function trelm_pdv.format_date_pdv(texto varchar) returns oracle.date
language sql immutable as $$
  select case when nullif(trim(texto), '') is null then null
              else to_timestamp(trim(texto), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0)::oracle.date end
$$;

-- The receipt as the manager's flows keep it: emission type, authorisation, the XML and the raw
-- answer, cancellation, the offline-contingency marks.
alter table trelm_pdv.cupom add column if not exists tipo_emissao_nfce numeric(2);
alter table trelm_pdv.cupom add column if not exists id_transmitido numeric(15);
alter table trelm_pdv.cupom add column if not exists numero_protocolo varchar(50);
alter table trelm_pdv.cupom add column if not exists xml_sefaz text;
alter table trelm_pdv.cupom add column if not exists retorno_sefaz text;
alter table trelm_pdv.cupom add column if not exists email varchar(500);
alter table trelm_pdv.cupom add column if not exists criacao_user varchar(100);
alter table trelm_pdv.cupom add column if not exists criacao_data oracle.date;
alter table trelm_pdv.cupom add column if not exists sequencial_categoria_pedido numeric(15);
alter table trelm_pdv.cupom add column if not exists id_modelo_documento_efd numeric(15);
alter table trelm_pdv.cupom add column if not exists cancelamento_data oracle.date;
alter table trelm_pdv.cupom add column if not exists cancelamento_motivo varchar(500);
alter table trelm_pdv.cupom add column if not exists cancelamento_user varchar(100);
alter table trelm_pdv.cupom add column if not exists cancelamento_protocolo varchar(50);
alter table trelm_pdv.cupom add column if not exists situacao_ws_offline varchar(1);
alter table trelm_pdv.cupom add column if not exists resolver_contingencia_offline numeric(1);
alter table trelm_pdv.cupom add column if not exists situacao_cupom_ignorado varchar(1);
alter table trelm_pdv.cupom_recebimento add column if not exists recebimento_enviado numeric(1);

-- Till closings of the terminals.
create table if not exists trelm_pdv.fechamento (
  id_fechamento                   numeric(15) primary key,
  sequencial_pdv                  numeric(15),
  data_fechamento                 oracle.date
);

create table if not exists trelm_pdv.modelo_documento_efd (
  id_modelo_documento_efd         numeric(15) primary key,
  codigo                          varchar(5)
);

create table if not exists trelm_pdv.categoria_pedido (
  sequencial_categoria_pedido     numeric(15) primary key,
  cnpj_intermediador              varchar(14),
  identificacao_perfil            varchar(60),
  utiliza_intermediador           numeric(1)
);

-- The intermediary of an outgoing note's order category.
alter table trelm_ven.categoria_pedido add column if not exists cnpj_intermediador varchar(14);
alter table trelm_nfe.nota_fiscal add column if not exists categoria numeric(15);

-- Batch numbers of the receipts sent as NFC-e, and of those sent as NF-e (asked by plain name).
create sequence if not exists trelm_pdv.sq_numero_lote_nfce;
create sequence if not exists trelm_pdv.sq_numero_lote_nfe_seq;
create or replace function trelm_pdv.sq_numero_lote_nfe() returns numeric
language sql volatile as $$ select nextval('trelm_pdv.sq_numero_lote_nfe_seq')::numeric $$;

-- The description of a receipt's situation letter.
create or replace function trelm_pdv.descricao_situacao(situacao varchar) returns varchar
language sql immutable as $$
  select case upper(situacao)
           when 'D' then 'Em Digitação'
           when 'P' then 'Em Processamento'
           when 'A' then 'Autorizada'
           when 'G' then 'Denegada'
           when 'C' then 'Cancelada'
           when 'B' then 'Não Transmitida'
           when 'I' then 'Inutilizada'
           when 'R' then 'Registrada em Contingência'
           else situacao end
$$;
