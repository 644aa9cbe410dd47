-- Bank slips of receivable titles: stored slips, cobrança species and portfolios, agencies, the
-- financial and billing parameters, billing instructions, the approval history and divergences,
-- the credit-bureau items, sales parameters and orders, and the slip columns of the existing
-- bank, account, title, client and approval tables.

create table if not exists trelm_fin.titulo_receber_boleto (
  id_titulo_receber_boleto   numeric(15) not null,
  sequencial_titulo_receber  numeric(15),
  nome_arquivo               varchar(4000),
  boleto_impresso            bytea,
  usuario_criacao            varchar(4000),
  data_criacao               date,
  origem                     varchar(1),
  valor_boleto               numeric,
  linha_instrucao_1          varchar(70),
  linha_instrucao_2          varchar(70),
  linha_instrucao_3          varchar(70),
  linha_instrucao_4          varchar(70),
  linha_instrucao_5          varchar(70),
  linha_instrucao_6          varchar(70),
  linha_instrucao_7          varchar(70),
  linha_instrucao_8          varchar(70),
  mensagem_completa          text,
  justificativa              varchar(4000),
  constraint pk_titulo_receber_boleto primary key (id_titulo_receber_boleto)
);
create index if not exists titulo_receber_boleto_i1
  on trelm_fin.titulo_receber_boleto (sequencial_titulo_receber, data_criacao);
create sequence if not exists trelm_fin.sq_titulo_receber_boleto;

create table if not exists trelm_fin.carteira (
  codigo_carteira     numeric(15) not null,
  descricao           varchar(200),
  carteira_impressao  varchar(20),
  especie_boleto      varchar(10),
  dias_protesto       numeric(5),
  tipo_cobranca       numeric(5),
  constraint pk_carteira primary key (codigo_carteira)
);

create table if not exists trelm_fin.especie_cobranca (
  id_especie_cobranca           numeric(15) not null,
  descricao                     varchar(200),
  tipo                          varchar(2),
  codigo_banco                  numeric(15),
  codigo_carteira               numeric(15),
  codigo_empenho                numeric(15),
  cobranca_eletronica           numeric(1),
  cobranca_registrada           numeric(1),
  desconto                      numeric,
  id_integracao_api             numeric(15),
  impressao_vencimento_fat      varchar(1),
  multa                         numeric,
  nao_emite_boleto_faturamento  numeric(1),
  percentual_mora_diaria        numeric,
  sequencial_especie_titulo     numeric(15),
  taxa_adicional                numeric,
  tipo_identificador_boleto     numeric(5),
  tipo_integracao_api           numeric(5),
  valor_minimo                  numeric,
  observacao                    varchar(4000),
  constraint pk_especie_cobranca primary key (id_especie_cobranca)
);

-- trelm_fin.agencia: database/schema/600_payment_methods.sql.

-- trelm_fin.parametros is created in database/schema/500_edoc.sql; its columns the slips read:
alter table trelm_fin.parametros
  add column if not exists altera_titulo_pagar numeric(1),
  add column if not exists caminho_imagens_cobrebemx varchar(4000),
  add column if not exists classificacao_com_envio numeric(15),
  add column if not exists classificacao_sem_envio numeric(15),
  add column if not exists codigo_bonificacao numeric(15),
  add column if not exists codigo_empresa_local_tit_pagar numeric(15),
  add column if not exists codigo_especie_cobranca numeric(15),
  add column if not exists codigo_instrucao_cobranca numeric(15),
  add column if not exists codigo_instrucao_integral numeric(15),
  add column if not exists codigo_instrucao_parcial numeric(15),
  add column if not exists devolucao_outra_venda_c_envio numeric(15),
  add column if not exists devolucao_outra_venda_s_envio numeric(15),
  add column if not exists dias_minimo_vencimento numeric(5),
  add column if not exists dias_vencimento_futuro_pagar numeric(5),
  add column if not exists enviar_email_boleto numeric(1),
  add column if not exists id_auto_texto numeric(15),
  add column if not exists id_parametro numeric(15),
  add column if not exists imprime_boleto_laser numeric(1),
  add column if not exists imprime_comprovante_entrega numeric(1),
  add column if not exists instrucao_integral_deposito numeric(15),
  add column if not exists instrucao_parcial_deposito numeric(15),
  add column if not exists juros_mora numeric,
  add column if not exists obrigatorio_objeto_custo numeric(1),
  add column if not exists obrig_aprov_receber_manuais numeric(1),
  add column if not exists ocorrencia_adiantamento numeric(15),
  add column if not exists qtde_aprovacao_financeira numeric(5),
  add column if not exists rec_acrescimo1 numeric(15),
  add column if not exists rec_acrescimo1_mora numeric(1),
  add column if not exists rec_acrescimo1_multa numeric(1),
  add column if not exists rec_acrescimo1_permite_conta numeric(1),
  add column if not exists rec_acrescimo1_permite_valor numeric(1),
  add column if not exists rec_acrescimo2 numeric(15),
  add column if not exists rec_acrescimo2_mora numeric(1),
  add column if not exists rec_acrescimo2_multa numeric(1),
  add column if not exists rec_acrescimo2_permite_conta numeric(1),
  add column if not exists rec_acrescimo2_permite_valor numeric(1),
  add column if not exists rec_desconto1 numeric(15),
  add column if not exists rec_desconto1_abatimento numeric(1),
  add column if not exists rec_desconto1_desconto_ate numeric(1),
  add column if not exists rec_desconto1_permite_conta numeric(1),
  add column if not exists rec_desconto1_permite_valor numeric(1),
  add column if not exists rec_desconto2 numeric(15),
  add column if not exists rec_desconto2_abatimento numeric(1),
  add column if not exists rec_desconto2_desconto_ate numeric(1),
  add column if not exists rec_desconto2_permite_conta numeric(1),
  add column if not exists rec_desconto2_permite_valor numeric(1),
  add column if not exists separador_sufixo_parcela varchar(5),
  add column if not exists sequencial_especie_cheque numeric(15);

create table if not exists trelm_fin.parametros_cobranca (
  sequencial_conta_corrente  numeric(15) not null,
  codigo_cedente             varchar(40),
  codigo_operacao            varchar(40),
  digito_cedente             varchar(5),
  constraint pk_parametros_cobranca primary key (sequencial_conta_corrente)
);

create table if not exists trelm_fin.instrucao_cobranca (
  codigo_instrucao_cobranca  numeric(15) not null,
  descricao                  varchar(200),
  atualiza_titulo            numeric(1),
  campo_modificacao          varchar(1),
  complemento                numeric(1),
  gera_remessa               numeric(1),
  necessita_aprovacao        numeric(1),
  tipo_complemento           varchar(1),
  tipo_modificacao           varchar(1),
  visivel_titulo_receber     numeric(1),
  constraint pk_instrucao_cobranca primary key (codigo_instrucao_cobranca)
);

create table if not exists trelm_fin.instrucao_titulo (
  sequencial_instrucao_receber  numeric(15) not null,
  sequencial_titulo_receber     numeric(15),
  codigo_instrucao_cobranca     numeric(15),
  complemento                   varchar(4000),
  data                          date,
  data_criacao                  date,
  id_boletim_ocorrencia_dev     numeric(15),
  id_especie_cobranca           numeric(15),
  observacao                    text,
  origem                        varchar(10),
  sequencial_conta_corrente     numeric(15),
  sequencial_remessa            numeric(15),
  sequencial_retorno            numeric(15),
  situacao_aprovacao            varchar(1),
  usuario                       numeric(15),
  usuario_criacao               varchar(4000),
  constraint pk_instrucao_titulo primary key (sequencial_instrucao_receber)
);
create index if not exists instrucao_titulo_i1 on trelm_fin.instrucao_titulo (sequencial_titulo_receber);

-- Instructions a bank does not take (NAO_ENVIAR = 1).
create table if not exists trelm_fin.instrucao_banco (
  codigo_banco               numeric(15) not null,
  codigo_instrucao_cobranca  numeric(15) not null,
  nao_enviar                 numeric(1),
  constraint pk_instrucao_banco primary key (codigo_banco, codigo_instrucao_cobranca)
);

create table if not exists trelm_fin.instrucao_cliente (
  codigo_cliente  numeric(15) not null,
  complemento     varchar(4000),
  constraint pk_instrucao_cliente primary key (codigo_cliente)
);

create table if not exists trelm_fin.historico_homologacao (
  id_historico_homologacao   numeric(15) not null,
  sequencial_conta_corrente  numeric(15),
  id_especie_cobranca        numeric(15),
  tipo                       varchar(1),
  sequencial_titulo_receber  numeric(15),
  usuario                    varchar(4000),
  data                       date,
  constraint pk_historico_homologacao primary key (id_historico_homologacao)
);
create sequence if not exists trelm_fin.sq_historico_homologacao;

-- Divergences of the latest approval check. Each session sees, empties and counts only its own
-- rows: the base table is keyed by the session (as the key lists are) and
-- trelm_fin.divergencia_homologacao_boleto is the view of the current session's rows.
create table if not exists trelm_fin.divergencia_homologacao_boleto_sessao (
  id_sessao                  bigint not null default trelm.clausula_in_sessao(),
  ordem                      bigserial,
  sequencial_conta_corrente  numeric(15),
  id_especie_cobranca        numeric(15),
  sequencial_titulo_receber  numeric(15),
  campo_alterado             varchar(200),
  valor_antigo               varchar(4000),
  valor_novo                 varchar(4000)
);
create index if not exists divergencia_homologacao_boleto_sessao_i1
  on trelm_fin.divergencia_homologacao_boleto_sessao (id_sessao);
create or replace view trelm_fin.divergencia_homologacao_boleto as
  select sequencial_conta_corrente, id_especie_cobranca, sequencial_titulo_receber,
         campo_alterado, valor_antigo, valor_novo
    from trelm_fin.divergencia_homologacao_boleto_sessao
   where id_sessao = (select trelm.clausula_in_sessao());
grant select, insert, update, delete on trelm_fin.divergencia_homologacao_boleto to trelm_user;
revoke all on trelm_fin.divergencia_homologacao_boleto_sessao from trelm_user;

create table if not exists trelm_fin.serasa_pefin_item (
  id_serasa_pefin_item       numeric(15) not null,
  id_serasa_pefin            numeric(15),
  boleto_impresso            bytea,
  codigo_empresa             numeric(15),
  data_base                  date,
  data_emissao               date,
  data_vencimento            date,
  id_especie_cobranca        numeric(15),
  indicador_tipo_comunicado  varchar(10),
  linha_digitavel            varchar(100),
  linha_instrucao_1          varchar(70),
  linha_instrucao_2          varchar(70),
  linha_instrucao_3          varchar(70),
  linha_instrucao_4          varchar(70),
  linha_instrucao_5          varchar(70),
  linha_instrucao_6          varchar(70),
  linha_instrucao_7          varchar(70),
  linha_instrucao_8          varchar(70),
  local_pagamento            varchar(70),
  nome_arquivo               varchar(4000),
  numero_titulo              varchar(60),
  numero_titulo_banco        varchar(60),
  sequencial_titulo_gerado   numeric(15),
  valor_boleto               numeric,
  constraint pk_serasa_pefin_item primary key (id_serasa_pefin_item)
);

create table if not exists trelm_ven.pedido (
  sequencial_pedido              numeric(15) not null,
  sequencial_romaneio            numeric(15),
  reentrega                      numeric(1),
  sequencial_local_entrega       numeric(15),
  ordem_carregamento             numeric(15),
  sequencial_categoria_pedido    numeric(15),
  sequencial_condicao_pagamento  numeric(15),
  numero_pedido                  numeric(15),
  codigo_empresa                 numeric(15),
  codigo_cliente                 numeric(15),
  codigo_cliente_remessa         numeric(15),
  codigo_representante           numeric(15),
  data_emissao                   date,
  id_especie_cobranca            numeric(15),
  situacao                       varchar(10),
  valor                          numeric,
  observacao                     varchar(4000),
  constraint pk_pedido primary key (sequencial_pedido)
);

-- Columns the slip reads from tables other files created.
alter table trelm_ven.parametros
  add column if not exists valor_minimo_boleto numeric,
  add column if not exists taxa_adicional numeric,
  add column if not exists desconto_abatimento_boleto numeric(1);

alter table trelm_fin.banco
  add column if not exists tipo_numeracao_boleto varchar(4000),
  add column if not exists numero_boleto numeric(15),
  add column if not exists numero_documento_boleto varchar(4000),
  add column if not exists observacao_boleto varchar(4000),
  add column if not exists local_pagamento varchar(4000);

alter table trelm_fin.conta_corrente
  add column if not exists numero_boleto numeric(15),
  add column if not exists nosso_numero_ini numeric,
  add column if not exists nosso_numero_fim numeric(15),
  add column if not exists quantidade_resta_msg numeric(15),
  add column if not exists flag_mensagem numeric(1),
  add column if not exists cidade varchar(4000),
  add column if not exists uf varchar(2),
  add column if not exists cep varchar(20),
  add column if not exists bairro varchar(4000),
  add column if not exists numero varchar(40),
  add column if not exists endereco varchar(4000),
  add column if not exists digito_agencia varchar(2),
  add column if not exists linha_digitavel_recib_pagador varchar(4000);

alter table trelm_fin.titulo_receber
  add column if not exists parcela numeric(5),
  add column if not exists numero_titulo_banco varchar(4000);

alter table trelm_fin.cliente
  add column if not exists bairro_cobranca varchar(4000),
  add column if not exists numero_cobranca varchar(40),
  add column if not exists email_financeiro varchar(4000);

alter table trelm_fin.homologacao_boleto
  add column if not exists versao_chave_boleto numeric(15);

create index if not exists titulo_receber_boleto_tr_i1 on trelm_fin.titulo_receber (sequencial_titulo_receber);
create index if not exists relacionamento_titulo_receber_i1 on trelm_fin.relacionamento_titulo_receber (sequencial_titulo_receber);
create index if not exists relacionamento_titulo_receber_i2 on trelm_fin.relacionamento_titulo_receber (sequencial_nota_saida);
create index if not exists nota_saida_boleto_i1 on trelm_mat.nota_saida (sequencial_nota_saida);
create index if not exists cliente_boleto_i1 on trelm_fin.cliente (codigo_cliente);
