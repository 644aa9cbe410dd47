-- Settings and small registers the settlement reads: the sales parameters per company (invoice
-- numbering, NF-e use and environment), the incoming-invoice parameters, whether an entry category
-- of a company generates payables, the ledger accounts with the companies' branches, and the two
-- fixed code lists (SEFAZ payment means, financial return kinds).

create table trelm_ven.parametros (
  aliquota_frete                   numeric,
  bo_permite_outros_excluir        numeric(1),
  bo_permite_usuario_excluir       numeric(1),
  calcula_frete_automatico         numeric(15),
  canhoto_pendente_dias            numeric(15),
  casa_decimal_peso_nfe            numeric(15),
  categoria_frete_saida            numeric(15),
  cfop_frete_de                    varchar(4000),
  cfop_frete_fe                    varchar(4000),
  codigo_baixa_cancelamento_nota   numeric(15),
  codigo_cancelamento              varchar(4000),
  codigo_empresa                   numeric(15),
  codigo_instrucao_cancelamento    numeric(15),
  codigo_pgr_padrao                numeric(15),
  controla_ctrc_empresa            numeric(1),
  controla_numeracao_nota          numeric(1),
  desconto_abatimento_boleto       numeric(1),
  desconto_frete_item              varchar(4000),
  destinatario_safe_trace          varchar(4000),
  empenho_frete                    varchar(4000),
  empenho_receber_de_frete         varchar(4000),
  empenho_receber_fe_frete         varchar(4000),
  especie                          varchar(4000),
  especie_cobranca_frete           numeric(15),
  especie_dev_materia_prima        varchar(4000),
  especie_materia_prima            varchar(4000),
  especie_nfe_sai_produtor_rural   varchar(4000),
  especie_nfse                     varchar(4000),
  especie_nota_frete               varchar(4000),
  exibe_peso_nfe_entrada           numeric(1),
  exibe_peso_nfe_saida             numeric(1),
  exibe_prod_pai_composicao        numeric(1),
  exibe_valor_frete_nfe            numeric(1),
  exibir_pedido_nota_avulsa        numeric(1),
  exige_recepcao_cancelamento      numeric(1),
  filtro_categoria_pedido          numeric(15),
  filtro_digitacao_pedido          varchar(4000),
  formato_impressao_danfe          numeric(15),
  fornecedor_frete                 numeric(15),
  fornecedor_titulo_frete          numeric(15),
  frete_padrao                     varchar(4000),
  gerar_receber_frete_terceiro     numeric(1),
  graus_certificado                varchar(4000),
  habilita_criterio_faturamento    numeric(1),
  icms_pago_tomador                numeric(1),
  id_api_apisul                    numeric(15),
  id_api_carga_pathfind            numeric(15),
  id_api_carga_trafegus            numeric(15),
  id_api_ravex                     numeric(15),
  id_auto_texto_exped_fat_email    numeric(15),
  id_auto_texto_safe_trace         numeric(15),
  id_documento_termo_compromisso   numeric(15),
  id_empresa_ravex                 numeric(15),
  id_modelo_documento_contrato     numeric(15),
  id_rariridoza_ravex              numeric(15),
  identificacao_ambiente_cte       numeric(15),
  identificacao_ambiente_nfe       numeric(15),
  imp_rastreab_comprov_entrega     numeric(1),
  imprime_canhoto_pendente_fat     numeric(1),
  imprime_dados_certificado        numeric(1),
  imprime_danfe_conferencia        numeric(1),
  imprime_documento_pdf            numeric(1),
  imprime_frete_nota               numeric(1),
  imprime_icms_frete_nota          numeric(1),
  imprime_ipi_nota                 varchar(4000),
  imprime_recibo_pgto_entrega      numeric(1),
  imprime_tipo_nota                varchar(4000),
  informar_numero_sif              numeric(1),
  integra_safe_trace               numeric(1),
  ip_nfe                           varchar(4000),
  layout_integracao                varchar(4000),
  nao_enviar_transp_op_intermun    numeric(1),
  nfe_tarja_cancelada              numeric(1),
  objeto_custo_receber_frete       varchar(4000),
  observacao_ctrc                  varchar(4000),
  pasta_destino_nfe                varchar(4000),
  percentual_base                  numeric,
  permite_contigencia_fsda         numeric(1),
  porta_nfe                        varchar(4000),
  realiza_recepcao_auto            numeric(1),
  retirar_cabecalho_carta_frete    numeric(1),
  senha_safe_trace                 varchar(4000),
  sequencial_transportadora        numeric(15),
  serie                            varchar(4000),
  serie_certificado                varchar(4000),
  serie_cte                        varchar(4000),
  serie_dev_materia_prima          varchar(4000),
  serie_devolucao_entrada          varchar(4000),
  serie_materia_prima              varchar(4000),
  serie_nfe_sai_produtor_rural     varchar(4000),
  serie_nfse                       varchar(4000),
  serie_nota_frete                 varchar(4000),
  sq_pedido                        varchar(4000),
  tabela_preco_descentralizada     numeric(1),
  taxa_adicional                   numeric,
  temperatura_maxima               numeric(15),
  temperatura_minima               numeric(15),
  tipo_emissor                     numeric(15),
  tipo_monitoramento               varchar(4000),
  tipo_pessoa                      varchar(4000),
  travar_fat_valor_divergente      numeric(1),
  url_safe_trace                   varchar(4000),
  usuario_safe_trace               varchar(4000),
  utiliza_cte                      numeric(1),
  utiliza_monitoramento_viagem     numeric(1),
  utiliza_nfe                      numeric(1),
  utiliza_selo_fiscal              numeric(1),
  valor_minimo_boleto              numeric,
  versao_processo_emissao_nfe      varchar(4000),
  versao_xml_nfe                   varchar(4000),
  vias_certificado                 numeric(15),
  web_service_senha                varchar(4000),
  web_service_url                  varchar(4000),
  web_service_usuario              varchar(4000),
  constraint pk_parametros primary key (codigo_empresa)
);

create table trelm_mat.nota_entrada_parametros (
  codigo_empresa                   numeric(15) not null,
  mascara_numero_documento         varchar(4000),
  constraint pk_nota_entrada_parametros primary key (codigo_empresa)
);

-- Without a row for a company and entry category, the category generates payables.
create table trelm_pec.parametros_natureza_operacao (
  codigo_empresa                   numeric(15) not null,
  sequencial_categoria_entrada     numeric(15) not null,
  gera_financeiro                  numeric(1) default 1,
  constraint pk_parametros_natureza_operacao primary key (codigo_empresa, sequencial_categoria_entrada)
);

create table trelm_fis.conta_contabil (
  codigo_conta_contabil            numeric(15) not null,
  ativo                            numeric(1) default 1,
  codigo_empresa                   numeric(15),
  conta                            numeric(15),
  conta_pai                        numeric(15),
  descricao                        varchar(4000),
  financeiro                       numeric(1) default 0,
  possui_centro_custo              numeric(1) default 0,
  constraint pk_conta_contabil primary key (codigo_conta_contabil)
);
create index ix_conta_contabil_empresa_conta on trelm_fis.conta_contabil (codigo_empresa, conta);

-- A company's branches: the head company and each company that belongs to it (a company is its
-- own branch).
create table trelm_fis.filial (
  codigo_empresa                   numeric(15) not null,
  codigo_empresa_filial            numeric(15) not null,
  constraint pk_filial primary key (codigo_empresa, codigo_empresa_filial)
);

-- Payment means of the NF-e ("99": others, whose description is typed).
create or replace view trelm_fin.v_meio_pagamento_nfe as
  select v.codigo::varchar as codigo, v.descricao::varchar as descricao
    from (values ('01', 'Dinheiro'), ('02', 'Cheque'), ('03', 'Cartão de Crédito'),
                 ('04', 'Cartão de Débito'), ('05', 'Crédito Loja'), ('10', 'Vale Alimentação'),
                 ('11', 'Vale Refeição'), ('12', 'Vale Presente'), ('13', 'Vale Combustível'),
                 ('15', 'Boleto Bancário'), ('16', 'Depósito Bancário'),
                 ('17', 'Pagamento Instantâneo (PIX)'), ('18', 'Transferência bancária, Carteira Digital'),
                 ('19', 'Programa de fidelidade, Cashback, Crédito Virtual'),
                 ('90', 'Sem pagamento'), ('99', 'Outros')) v(codigo, descricao);

-- How the value of a return goes back to the rancher.
create or replace view trelm_mat.v_devolucao_financeira_default as
  select v.codigo::varchar as codigo, v.descricao::varchar as descricao
    from (values ('AB', 'Abatimento'), ('AD', 'Adiantamento'), ('TR', 'Título a Receber'),
                 ('OC', 'Ocorrência'), ('SD', 'Sem Devolução')) v(codigo, descricao);
grant select on trelm_fin.v_meio_pagamento_nfe, trelm_mat.v_devolucao_financeira_default to trelm_user;

-- The outside ERP's hook for tests and the demo (TRELM_MAT.PKG_ERP_EXTERNO): every call it
-- receives, with the invoice ids the caller listed under key 2 of TRELM.CLAUSULA_IN, and the
-- failures it is told to give (a row whose CHAVE and OPERACAO match, an empty one matching any).
create table trelm_mat.erp_externo_chamada (
  id_chamada                       numeric(15) not null,
  chave                            varchar(100),
  operacao                         varchar(10),
  notas                            varchar(4000),
  usuario                          varchar(64),
  data                             date,
  constraint pk_erp_externo_chamada primary key (id_chamada)
);
create sequence if not exists trelm_mat.sq_erp_externo_chamada;

create table trelm_mat.erp_externo_falha (
  chave                            varchar(100),
  operacao                         varchar(10),
  mensagem                         varchar(4000)
);

-- Values of an index by date (the TFSA is charged per head in the value of the index that the
-- settlement parameters name, TFSA_CODIGO_INDICE, on the invoice's issue date).
create table trelm_fin.valor_indice (
  codigo_indice                    numeric(15) not null,
  data                             date not null,
  valor                            numeric,
  constraint pk_valor_indice primary key (codigo_indice, data)
);
