-- Electronic documents beyond the NF-e: the CT-e with its receivables and category, the MDF-e
-- and the documents it carries (an active MDF-e blocks the cancellation of what it carries), the
-- voided number ranges of NF-e/NFS-e and CT-e, and the sales side a cancellation with barcode
-- shipping looks at (loadings, receptions, order lot items, product groups, re-delivery control).

create table if not exists trelm_fis.cte (
  arquivo_cte                        text,
  arquivo_tx2                        text,
  chave_acesso                       varchar(4000),
  codigo_empresa                     numeric(15),
  contingencia_data                  date,
  contingencia_justificativa         varchar(4000),
  ctesub_valor_documento             numeric,
  data_autorizacao                   date,
  data_cancelamento                  date,
  data_emissao                       date,
  destinatario_id_entidade           numeric(15),
  destinatario_razao_social          varchar(4000),
  emissor_doc_anterior_papel         numeric(15),
  emitente_cidade                    varchar(4000),
  emitente_cnpj                      varchar(4000),
  emitente_id_entidade               numeric(15),
  emitente_razao_social              varchar(4000),
  especie                            varchar(4000),
  expedidor_id_entidade              numeric(15),
  expedidor_razao_social             varchar(4000),
  fechado                            numeric(1),
  forma_emissao                      numeric(15),
  forma_pagamento                    numeric(15),
  icms_aliquota                      numeric,
  icms_aliquota_reducao              numeric,
  icms_base_calculo                  numeric,
  icms_valor                         numeric,
  id_categoria_cte                   numeric(15),
  id_cte                             numeric(15),
  id_cte_substituido                 numeric(15),
  id_cte_viagem_pedido               numeric(15),
  justificativa_cancelamento         varchar(4000),
  modelo_documento_fiscal            varchar(4000),
  mrodo_lotacao                      numeric(1),
  numero_documento                   numeric(15),
  numero_protocolo                   varchar(4000),
  numero_protocolo_cancelamento      varchar(4000),
  observacoes_gerais                 text,
  produto_predominante               varchar(4000),
  recebedor_id_entidade              numeric(15),
  recebedor_razao_social             varchar(4000),
  remetente_id_entidade              numeric(15),
  remetente_razao_social             varchar(4000),
  sequencial_nota_saida              numeric(15),
  serie                              varchar(4000),
  situacao                           varchar(4000),
  subcontratado_adiantamento         numeric,
  subcontratado_id_entidade          numeric(15),
  tipo_cte                           numeric(15),
  tipo_servico                       numeric(15),
  tomador_id_entidade                numeric(15),
  tomador_papel                      numeric(15),
  tomador_razao_social               varchar(4000),
  usuario_cancelamento               varchar(4000),
  usuario_criacao                    varchar(4000),
  usuario_transmissao                varchar(4000),
  valor_prestacao_servico_total      numeric,
  valor_prestacao_serv_receber       numeric,
  valor_prest_servico_total          numeric,
  valor_total_carga                  numeric,
  versao_modal                       varchar(4000),
  xml_cancelamento                   text,
  cct                                varchar(8),
  cfop                               varchar(4),
  cfop_descricao                     varchar(60),
  tipo_impressao                     numeric(1),
  tipo_ambiente                      numeric(1),
  processo_emissao_cte               numeric(1),
  processo_emissao_cte_versao        varchar(20),
  emitente_uf_codigo_ibge            numeric(2),
  emitente_uf                        varchar(2),
  emitente_inscricao_estadual        varchar(20),
  inicio_uf                          varchar(2),
  fim_uf                             varchar(2),
  fuso_horario                       varchar(6),
  modal                              varchar(2),
  chave_acesso_complemento           varchar(44),
  icms_cst                           varchar(2),
  icms_simples_nacional              numeric(1),
  valor_desoneracao_icms             numeric(15,2),
  codigo_beneficio_icms              varchar(10),
  observacoes_fisco                  text,
  remetente_cnpj                     varchar(14),
  remetente_cpf                      varchar(11),
  expedidor_cnpj                     varchar(14),
  expedidor_cpf                      varchar(11),
  recebedor_cnpj                     varchar(14),
  recebedor_cpf                      varchar(11),
  destinatario_cnpj                  varchar(14),
  destinatario_cpf                   varchar(11)
);

-- The parties' addresses, the places, the substitute and annulment references, the road modal
-- and the interstate difference, as the CT-e's TX2 text reads them.
alter table trelm_fis.cte
  add column if not exists remetente_inscricao_estadual varchar(20),
  add column if not exists remetente_nome_fantasia varchar(60),
  add column if not exists remetente_fone varchar(14),
  add column if not exists remetente_endereco varchar(255),
  add column if not exists remetente_numero varchar(60),
  add column if not exists remetente_complemento varchar(60),
  add column if not exists remetente_bairro varchar(60),
  add column if not exists remetente_cidade_cod_ibge numeric(7),
  add column if not exists remetente_cidade varchar(60),
  add column if not exists remetente_cep varchar(8),
  add column if not exists remetente_uf varchar(2),
  add column if not exists remetente_pais_codigo numeric(4),
  add column if not exists remetente_pais varchar(60),
  add column if not exists remetente_email varchar(255),
  add column if not exists expedidor_inscricao_estadual varchar(20),
  add column if not exists expedidor_nome_fantasia varchar(60),
  add column if not exists expedidor_fone varchar(14),
  add column if not exists expedidor_endereco varchar(255),
  add column if not exists expedidor_numero varchar(60),
  add column if not exists expedidor_complemento varchar(60),
  add column if not exists expedidor_bairro varchar(60),
  add column if not exists expedidor_cidade_cod_ibge numeric(7),
  add column if not exists expedidor_cidade varchar(60),
  add column if not exists expedidor_cep varchar(8),
  add column if not exists expedidor_uf varchar(2),
  add column if not exists expedidor_pais_codigo numeric(4),
  add column if not exists expedidor_pais varchar(60),
  add column if not exists expedidor_email varchar(255),
  add column if not exists recebedor_inscricao_estadual varchar(20),
  add column if not exists recebedor_nome_fantasia varchar(60),
  add column if not exists recebedor_fone varchar(14),
  add column if not exists recebedor_endereco varchar(255),
  add column if not exists recebedor_numero varchar(60),
  add column if not exists recebedor_complemento varchar(60),
  add column if not exists recebedor_bairro varchar(60),
  add column if not exists recebedor_cidade_cod_ibge numeric(7),
  add column if not exists recebedor_cidade varchar(60),
  add column if not exists recebedor_cep varchar(8),
  add column if not exists recebedor_uf varchar(2),
  add column if not exists recebedor_pais_codigo numeric(4),
  add column if not exists recebedor_pais varchar(60),
  add column if not exists recebedor_email varchar(255),
  add column if not exists tomador_inscricao_estadual varchar(20),
  add column if not exists tomador_nome_fantasia varchar(60),
  add column if not exists tomador_fone varchar(14),
  add column if not exists tomador_endereco varchar(255),
  add column if not exists tomador_numero varchar(60),
  add column if not exists tomador_complemento varchar(60),
  add column if not exists tomador_bairro varchar(60),
  add column if not exists tomador_cidade_cod_ibge numeric(7),
  add column if not exists tomador_cidade varchar(60),
  add column if not exists tomador_cep varchar(8),
  add column if not exists tomador_uf varchar(2),
  add column if not exists tomador_pais_codigo numeric(4),
  add column if not exists tomador_pais varchar(60),
  add column if not exists tomador_email varchar(255),
  add column if not exists destinatario_inscri_estadual varchar(20),
  add column if not exists destinatario_nome_fantasia varchar(60),
  add column if not exists destinatario_fone varchar(14),
  add column if not exists destinatario_endereco varchar(255),
  add column if not exists destinatario_numero varchar(60),
  add column if not exists destinatario_complemento varchar(60),
  add column if not exists destinatario_bairro varchar(60),
  add column if not exists destinatario_cidade_cod_ibge numeric(7),
  add column if not exists destinatario_cidade varchar(60),
  add column if not exists destinatario_cep varchar(8),
  add column if not exists destinatario_uf varchar(2),
  add column if not exists destinatario_pais_codigo numeric(4),
  add column if not exists destinatario_pais varchar(60),
  add column if not exists destinatario_email varchar(255),
  add column if not exists destinatario_isuf varchar(9),
  add column if not exists emitente_nome_fantasia varchar(60),
  add column if not exists emitente_fone varchar(14),
  add column if not exists emitente_endereco varchar(255),
  add column if not exists emitente_numero varchar(60),
  add column if not exists emitente_complemento varchar(60),
  add column if not exists emitente_bairro varchar(60),
  add column if not exists emitente_cidade_cod_ibge numeric(7),
  add column if not exists emitente_cep varchar(8),
  add column if not exists tomador_cnpj varchar(14),
  add column if not exists tomador_cpf varchar(11),
  add column if not exists rem_naocontribuinte_icms numeric(1),
  add column if not exists exp_naocontribuinte_icms numeric(1),
  add column if not exists rec_naocontribuinte_icms numeric(1),
  add column if not exists dest_naocontribuinte_icms numeric(1),
  add column if not exists tom_naocontribuinte_icms numeric(1),
  add column if not exists inicio_cidade_cod_ibge numeric(7),
  add column if not exists inicio_cidade varchar(60),
  add column if not exists fim_cidade_cod_ibge numeric(7),
  add column if not exists fim_cidade varchar(60),
  add column if not exists retira numeric(1),
  add column if not exists chave_acesso_referenciado varchar(44),
  add column if not exists regime_tributario numeric(1),
  add column if not exists retirada_diferente numeric(1),
  add column if not exists retirada_cnpj varchar(14),
  add column if not exists retirada_razao_social varchar(60),
  add column if not exists retirada_endereco varchar(255),
  add column if not exists retirada_numero varchar(60),
  add column if not exists retirada_bairro varchar(60),
  add column if not exists retirada_cidade_cod_ibge numeric(7),
  add column if not exists retirada_cidade varchar(60),
  add column if not exists retirada_uf varchar(2),
  add column if not exists ctesub_ch_acesso_cte_original varchar(44),
  add column if not exists ctesub_tomador_icms numeric(1),
  add column if not exists ctesub_ch_acesso_nfe varchar(44),
  add column if not exists ctesub_chv_nfe_emitido_tomador numeric(1),
  add column if not exists ctesub_ch_acesso_cte varchar(44),
  add column if not exists ctesub_chv_cte_emitido_tomador numeric(1),
  add column if not exists ctesub_inf_nfe_cte_tomador numeric(1),
  add column if not exists ctesub_cnpj varchar(14),
  add column if not exists ctesub_modelo varchar(2),
  add column if not exists ctesub_serie varchar(3),
  add column if not exists ctesub_numero numeric(15),
  add column if not exists ctesub_data_emissao date,
  add column if not exists ctesub_ch_acesso_anulacao varchar(44),
  add column if not exists cteanu_ch_acesso_anulada varchar(44),
  add column if not exists cteanu_data_declara_nao_icms date,
  add column if not exists mrodo_rntrc varchar(8),
  add column if not exists mrodo_data_previsao_entrega date,
  add column if not exists registro_ciot varchar(12),
  add column if not exists mrodo_motorista_nome varchar(60),
  add column if not exists mrodo_cpf varchar(11),
  add column if not exists difa_base_calc_uf_destino numeric(15,2),
  add column if not exists difa_aliquota_uf_destino numeric(7,2),
  add column if not exists difa_aliquota_interestadual numeric(7,2),
  add column if not exists difa_percentual_partilha numeric(7,2),
  add column if not exists difa_valor_icms_uf_destino numeric(15,2),
  add column if not exists difa_valor_icms_uf_inicio numeric(15,2),
  add column if not exists difa_percentual_combate_pobre numeric(7,2),
  add column if not exists difa_valor_combate_pobreza numeric(15,2);

create table if not exists trelm_fis.cte_titulo_receber (
  id_cte                             numeric(15),
  sequencial_titulo_receber          numeric(15)
);

create table if not exists trelm_fis.categoria_cte (
  documento_emitido_fora_sistema     numeric(1),
  documento_manual                   numeric(1),
  id_categoria_cte                   numeric(15)
);

create table if not exists trelm_fis.mdfe (
  arquivo_mdfe                       text,
  arquivo_tx2                        text,
  chave_acesso                       varchar(4000),
  codigo_empresa                     numeric(15),
  contingencia_data                  date,
  contingencia_justificativa         varchar(4000),
  data_autorizacao                   date,
  data_cancelamento                  date,
  data_encerramento                  date,
  emitente_cnpj                      varchar(4000),
  emitente_id_entidade               numeric(15),
  emitente_municipio_codigo          numeric(15),
  emitente_uf_codigo_ibge            numeric(15),
  forma_emissao                      numeric(15),
  id_cte_viagem                      numeric(15),
  id_mdfe                            numeric(15),
  informacao_complementar            text,
  justificativa_cancelamento         varchar(4000),
  numero_mdfe                        numeric(15),
  numero_protocolo                   varchar(4000),
  numero_protocolo_cancelamento      varchar(4000),
  numero_protocolo_encerramento      varchar(4000),
  sequencial_romaneio                numeric(15),
  serie                              varchar(4000),
  situacao_fechamento                varchar(4000),
  situacao_mdfe                      varchar(4000),
  total_quantidade_doc               numeric(15),
  total_valor_mercadoria_transp      numeric,
  usuario_cancelamento               varchar(4000),
  usuario_encerramento               varchar(4000),
  usuario_transmissao                varchar(4000),
  xml_cancelamento                   text
);

create table if not exists trelm_fis.mdfe_documento (
  chave_acesso                       varchar(4000),
  emitente_pin_suframa               varchar(4000),
  id_cte                             numeric(15),
  id_mdfe                            numeric(15),
  id_nota_fiscal                     numeric(15),
  modelo_tipo                        numeric(15),
  municipio_descarregamento_id       numeric(15),
  valor_total_carga                  numeric
);

create table if not exists trelm_mat.inutilizacao_nfe (
  codigo_empresa                     numeric(15),
  data_criacao                       date,
  id_inutilizacao_nfe                numeric(15) not null primary key,
  indicador_operacao                 numeric(15),
  motivo                             varchar(4000),
  numero_final                       numeric(15),
  numero_inicial                     numeric(15),
  numero_protocolo                   varchar(4000),
  serie                              varchar(4000),
  usuario_criacao                    varchar(4000)
);

create table if not exists trelm_fis.cte_inutilizacao (
  codigo_empresa                     numeric(15),
  data_criacao                       date,
  id_cte_inutilizacao                numeric(15) not null primary key,
  id_entidade_emit                   numeric(15),
  motivo                             varchar(4000),
  numero_final                       numeric(15),
  numero_inicial                     numeric(15),
  numero_protocolo                   varchar(4000),
  serie                              varchar(4000),
  usuario_criacao                    varchar(4000)
);

create table if not exists trelm_ven.recepcao_produto (
  codigo_empresa                     numeric(15),
  data_encerramento                  date,
  id_recepcao_produto                numeric(15),
  sequencial_nota_saida              numeric(15),
  tipo_recepcao                      varchar(4000)
);

create table if not exists trelm_ven.item_recepcao_produto (
  data_abate                         date,
  sif                                varchar(4000)
);

create table if not exists trelm_ven.romaneio (
  codigo_empresa                     numeric(15),
  codigo_entregador                  numeric(15),
  codigo_entregador2                 numeric(15),
  codigo_modalidade_frete            varchar(4000),
  codigo_motorista                   numeric(15),
  codigo_veiculo                     numeric(15),
  data                               date,
  data_baixa                         date,
  data_cancelamento_moni             date,
  data_envio_monitoramento           date,
  data_saida                         date,
  despesa_adicional_frete            numeric,
  distribuir                         varchar(4000),
  em_expedicao                       numeric(1),
  expedicao_palm                     numeric(1),
  expedido                           numeric(1),
  exportacao                         numeric(1),
  frete                              varchar(4000),
  id_integracao_apisul               varchar(4000),
  id_integracao_ravex                varchar(4000),
  id_pesagem                         numeric(15),
  id_retorno_roteirizador            numeric(15),
  id_viagem_monitoramento            varchar(4000),
  id_viagem_trafegus                 numeric(15),
  impresso_estoque                   numeric(1),
  impresso_faturamento               numeric(1),
  km_final                           numeric,
  km_inicial                         numeric,
  km_total_viagem_roteirizacao       numeric,
  liberado                           numeric(1),
  local_expedicao                    varchar(4000),
  marca_veiculo                      varchar(4000),
  marchant                           numeric(15),
  nao_possui_bo                      numeric(1),
  nao_possui_cheque                  numeric(1),
  numero_lacre                       varchar(4000),
  observacoes                        varchar(4000),
  pagar_descarga                     numeric(1),
  pagar_entrega                      numeric(1),
  placa_veiculo                      varchar(4000),
  polyline_roteirizador              text,
  possui_romaneio_transbordo         numeric(1),
  protocolo_envio_moni               varchar(4000),
  sequencial_regiao_venda            numeric(15),
  sequencial_romaneio                numeric(15) not null primary key,
  sequencial_romaneio_mestre         numeric(15),
  sequencial_transportadora          numeric(15),
  situacao                           varchar(4000),
  sobra                              numeric,
  status_monitoramento               varchar(4000),
  tipo_transporte                    varchar(4000),
  transbordo_carga                   numeric(1),
  uf_placa                           varchar(4000),
  usuario_cancelamento_moni          varchar(4000),
  usuario_envio_monitoramento        varchar(4000),
  usuario_visto                      varchar(4000),
  vale                               numeric,
  valor_frete                        numeric,
  valor_pedagio                      numeric,
  xml_envio_monitoramento            text,
  xml_retorno_monitoramento          text
);

create table if not exists trelm_ven.item_pedido_lote (
  codigo_almoxarifado                numeric(15),
  conta_corrente_cancelada           varchar(4000),
  data_devolucao                     date,
  data_movimentacao                  date,
  data_producao                      date,
  distribuido                        numeric(1),
  id_item_pedido_lote                numeric(15) not null primary key,
  id_item_prateleira                 numeric(15),
  id_item_recepcao_produto           numeric(15),
  id_item_saida_produto              numeric(15),
  id_lote                            numeric(15),
  id_lote_validade                   numeric(15),
  liberado                           numeric(1),
  numero_caixa                       varchar(4000),
  peso                               numeric,
  peso_embalagem                     numeric,
  quantidade                         numeric,
  sequencial_conta_corrente          numeric(15),
  sequencial_item_pedido             numeric(15),
  sequencial_produto                 numeric(15),
  tara_total                         numeric,
  usuario_criacao                    varchar(4000)
);

create table if not exists trelm_ven.item_pedido (
  acrescimo_financeiro               numeric,
  codigo_motivo_devolucao            numeric(15),
  data_validade                      date,
  desconto                           numeric,
  embalagem                          varchar(4000),
  expedido                           numeric(1),
  id_cultura                         numeric(15),
  id_integracao_ravex                varchar(4000),
  modo_embarque                      varchar(4000),
  permite_carregar_producao_dia      varchar(4000),
  peso_medio_estoque                 numeric,
  peso_minimo_negociado              numeric,
  preco_custo                        numeric,
  quantidade                         numeric,
  quantidade_devolvida               numeric,
  quantidade_embalagem               numeric,
  quantidade_expedido                numeric,
  quantidade_faturamento             numeric,
  quantidade_faturar                 numeric,
  quantidade_peso                    numeric,
  quantidade_peso_bruto              numeric,
  rotulo                             varchar(4000),
  sequencial_item_pedido             numeric(15) not null primary key,
  sequencial_pedido                  numeric(15),
  sequencial_produto                 numeric(15),
  tipo_devolucao                     varchar(4000),
  tipo_unidade_medida                varchar(4000),
  unidade_medida_faturamento         varchar(4000),
  valor_unitario                     numeric,
  valor_unitario_faturamento         numeric,
  valor_unitario_minimo              numeric,
  valor_unitario_tabela              numeric,
  valor_unitario_us                  numeric
);

create table if not exists trelm_ven.grupo_produto (
  produto_substituido                numeric(15)
);

create table if not exists trelm_ven.controle_pedido_entregas (
  situacao                           varchar(4000)
);

create sequence if not exists trelm_mat.sq_inutilizacao_nfe;
create sequence if not exists trelm_fis.sq_cte_inutilizacao;


-- Keys the cancellation's checks join on that the column list above does not name.
alter table trelm_ven.item_recepcao_produto add column if not exists id_item_recepcao_produto numeric(15);
alter table trelm_ven.item_recepcao_produto add column if not exists id_recepcao_produto numeric(15);
alter table trelm_ven.grupo_produto add column if not exists id_grupo_produto numeric(15);
alter table trelm_ven.grupo_produto add column if not exists sequencial_produto numeric(15);

-- A category's document model names the model of its invoices that carry none of their own.
alter table trelm_mat.categoria_nota_entrada add column if not exists id_modelo_documento_efd numeric(15);
alter table trelm_ven.categoria_pedido add column if not exists id_modelo_documento_efd numeric(15);
alter table trelm_ven.controle_pedido_entregas add column if not exists id_controle_pedido_entregas numeric(15);
alter table trelm_ven.controle_pedido_entregas add column if not exists sequencial_pedido numeric(15);
alter table trelm_ven.controle_pedido_entregas add column if not exists sequencial_romaneio_reentrega numeric(15);

-- The source items an NF-e is regenerated from, by the note's origin: outgoing-invoice items,
-- incoming-invoice items, customer returns and their items, and the items of a settlement's
-- return invoice (by its outgoing invoice).
create table if not exists trelm_ven.item_saida_produto (
  id_item_saida_produto              numeric(15) not null primary key,
  sequencial_nota_saida              numeric(15),
  sequencial_produto                 numeric(15),
  sequencial_conta_corrente          numeric(15),
  codigo_natureza_operacao           numeric(15),
  codigo_unidade_medida              varchar(4000),
  tipo_unidade_medida                varchar(4000),
  quantidade                         numeric,
  peso                               numeric,
  valor_unitario                     numeric,
  valor_unitario_pauta               numeric,
  desconto                           numeric,
  aliquota_icms                      numeric,
  aliquota_reducao                   numeric
);

create table if not exists trelm_mat.item_entrada (
  id_item_entrada                    numeric(15),
  sequencial_nota_entrada            numeric(15),
  codigo_material                    numeric(15),
  quantidade                         numeric
);

create table if not exists trelm_ven.devolucao_cliente (
  id_devolucao_cliente               numeric(15),
  sequencial_nota_entrada            numeric(15),
  tipo_devolucao                     varchar(4000)
);

create table if not exists trelm_ven.devolucao_cliente_item (
  id_devolucao_cliente_item          numeric(15),
  id_devolucao_cliente               numeric(15)
);

create table if not exists trelm_pec.item_nota_devolucao (
  id_item_nota_devolucao             numeric(15),
  sequencial_nota_saida              numeric(15),
  descricao                          varchar(4000),
  unidade                            varchar(4000),
  quantidade                         numeric,
  valor_unitario                     numeric
);

-- The trailers of a loading list (the NF-e payload's trailer plate).
alter table trelm_ven.romaneio add column if not exists placa_reboque varchar(10);
alter table trelm_ven.romaneio add column if not exists placa_reboque2 varchar(10);

-- The CT-e as the manager reads it: every column of the CT-e and the formatted ones.
drop view if exists trelm_fis.v_cte;
create view trelm_fis.v_cte as
select c.*,
       to_char(c.data_emissao, 'YYYY-MM-DD"T"HH24:MI:SS') as data_emissao_formatada,
       substr(c.chave_acesso, 44, 1) as chave_acesso_dv,
       to_char(c.icms_base_calculo, 'FM9999999999990.00') as icms_base_calculo_formatado,
       to_char(c.icms_aliquota, 'FM990.00') as icms_aliquota_formatada,
       to_char(c.icms_valor, 'FM9999999999990.00') as icms_valor_formatado,
       to_char(c.icms_aliquota_reducao, 'FM990.00') as icms_aliquota_reducao_formatada,
       to_char(c.valor_desoneracao_icms, 'FM9999999999990.00') as valor_desoneracao_icms_formatado
  from trelm_fis.cte c;
