-- The two SOAP trip services: the risk-management monitoring request and the trip send and
-- cancel. The romaneio's monitoring columns, the company's web-service settings, and what the
-- trip message reads of deliveries, invoices, items, batches and packaging. Tables that other
-- files created get only their missing columns.

alter table trelm_ven.parametros
  add column if not exists utiliza_monitoramento_viagem numeric(1),
  add column if not exists layout_integracao varchar(1),
  add column if not exists web_service_url varchar(4000),
  add column if not exists web_service_usuario varchar(4000),
  add column if not exists web_service_senha varchar(4000),
  add column if not exists codigo_cancelamento varchar(4000),
  add column if not exists temperatura_minima numeric(15),
  add column if not exists temperatura_maxima numeric(15),
  add column if not exists tipo_monitoramento varchar(4000);

alter table trelm_ven.romaneio
  add column if not exists codigo_motorista numeric(15),
  add column if not exists codigo_veiculo numeric(15),
  add column if not exists data_saida date,
  add column if not exists id_pesagem numeric(15),
  add column if not exists observacoes varchar(4000),
  add column if not exists placa_veiculo varchar(10),
  add column if not exists sequencial_regiao_venda numeric(15),
  add column if not exists sequencial_transportadora numeric(15),
  add column if not exists sequencial_romaneio_mestre numeric(15),
  add column if not exists possui_romaneio_transbordo numeric(1),
  add column if not exists transbordo_carga numeric(1),
  add column if not exists status_monitoramento varchar(20),
  add column if not exists id_integracao_apisul varchar(4000),
  add column if not exists xml_envio_monitoramento text,
  add column if not exists xml_retorno_monitoramento text,
  add column if not exists data_envio_monitoramento timestamp(0),
  add column if not exists usuario_envio_monitoramento varchar(64),
  add column if not exists protocolo_envio_moni numeric(15),
  add column if not exists data_cancelamento_moni timestamp(0),
  add column if not exists usuario_cancelamento_moni varchar(64);

create table if not exists trelm_fin.regiao_venda (
  sequencial_regiao_venda numeric(15) primary key
);
alter table trelm_fin.regiao_venda
  add column if not exists nome varchar(4000),
  add column if not exists descricao varchar(200);

create table if not exists trelm_fin.tipo_cadastro (
  id_tipo_cadastro numeric(15) primary key
);
alter table trelm_fin.tipo_cadastro
  add column if not exists codigo varchar(4000),
  add column if not exists descricao varchar(4000);

create table if not exists trelm_fin.representante (
  codigo_representante numeric(15) primary key
);
alter table trelm_fin.representante
  add column if not exists razao_social varchar(4000),
  add column if not exists fone varchar(4000),
  add column if not exists e_mail varchar(4000);

alter table trelm_fin.cliente
  add column if not exists razao_social varchar(4000),
  add column if not exists nome_fantazia varchar(4000),
  add column if not exists cgc varchar(20),
  add column if not exists endereco varchar(4000),
  add column if not exists numero varchar(60),
  add column if not exists bairro varchar(4000),
  add column if not exists cidade varchar(4000),
  add column if not exists uf varchar(2),
  add column if not exists cep varchar(20),
  add column if not exists codigo_cidade numeric(15),
  add column if not exists latitude varchar(60),
  add column if not exists longitude varchar(60),
  add column if not exists id_tipo_cadastro numeric(15);

alter table trelm_fin.local_entrega
  add column if not exists codigo_local varchar(60),
  add column if not exists endereco varchar(4000),
  add column if not exists numero varchar(60),
  add column if not exists bairro varchar(4000),
  add column if not exists cidade varchar(4000),
  add column if not exists uf varchar(2),
  add column if not exists cep varchar(20),
  add column if not exists codigo_cidade numeric(15),
  add column if not exists latitude varchar(60),
  add column if not exists longitude varchar(60);

alter table trelm_fin.cidade add column if not exists codigo_municipio_ibge numeric(15);
alter table trelm_fis.empresa
  add column if not exists cep varchar(20),
  add column if not exists cgc varchar(20);

create table if not exists trelm_pec.pesagem (
  id_pesagem numeric(15) primary key
);
alter table trelm_pec.pesagem add column if not exists peso_bruto numeric;

alter table trelm_ven.pedido
  add column if not exists codigo_cliente_remessa numeric(15),
  add column if not exists codigo_representante numeric(15),
  add column if not exists data_entrega date,
  add column if not exists ordem_carregamento numeric(15),
  add column if not exists sequencial_local_entrega numeric(15);

alter table trelm_mat.nota_saida
  add column if not exists data_saida date,
  add column if not exists observacoes_corpo text,
  add column if not exists observacoes_adicionais text,
  add column if not exists peso_bruto numeric,
  add column if not exists peso_liquido numeric,
  add column if not exists sequencial_pedido numeric(15),
  add column if not exists sequencial_romaneio numeric(15),
  add column if not exists valor_total numeric;

alter table trelm_ven.item_saida_produto
  add column if not exists codigo_unidade_medida varchar(4000);

create table if not exists trelm_ven.embalagem (
  id_embalagem numeric(15) primary key
);
alter table trelm_ven.embalagem
  add column if not exists descricao varchar(4000),
  add column if not exists peso numeric;

alter table trelm_ven.produto
  add column if not exists codigo_unidade_medida varchar(4000),
  add column if not exists id_embalagem numeric(15),
  add column if not exists embalagem_individual numeric,
  add column if not exists embalagem_coletiva numeric,
  add column if not exists tara_producao numeric,
  add column if not exists tipo_classificacao varchar(10);

alter table trelm_ven.item_pedido
  add column if not exists modo_embarque varchar(1),
  add column if not exists quantidade_embalagem numeric,
  add column if not exists quantidade_faturar numeric,
  add column if not exists quantidade_peso numeric,
  add column if not exists quantidade_peso_bruto numeric;

alter table trelm_ven.item_pedido_lote
  add column if not exists sequencial_item_pedido numeric(15),
  add column if not exists peso numeric,
  add column if not exists quantidade numeric,
  add column if not exists tara_total numeric;

alter table trelm_pcp.lote_entrada
  add column if not exists id_item_pedido_lote numeric(15),
  add column if not exists data_producao date,
  add column if not exists data_validade date;

alter table trelm_fro.equipamento
  add column if not exists codigo_tipo numeric(15),
  add column if not exists uf_placa varchar(2);

-- The invoicing summary of the romaneios: the accounting total of each authorised invoice.
create or replace view trelm_ven.v_relacao_faturamento as
  select ns.sequencial_nota_saida, ns.sequencial_romaneio, ns.valor_total as valor_total_contabil
    from trelm_mat.nota_saida ns
   where ns.situacao = 'I';
grant select on trelm_ven.v_relacao_faturamento to trelm_user;

alter table trelm_ven.entidade add column if not exists tipo_entidade varchar(1);
alter table trelm_ven.entidade add column if not exists fone varchar(4000);

alter table trelm_ven.item_pedido
  add column if not exists sequencial_item_pedido numeric(15),
  add column if not exists sequencial_pedido numeric(15),
  add column if not exists sequencial_produto numeric(15);
alter table trelm_ven.produto add column if not exists sequencial_produto numeric(15);
alter table trelm_mat.nota_saida
  add column if not exists nota_saida numeric(15),
  add column if not exists serie varchar(10),
  add column if not exists situacao varchar(1);

-- The trip reads each invoice's lines and each order's items and batches.
create index if not exists item_saida_produto_nota_i on trelm_ven.item_saida_produto (sequencial_nota_saida);
create index if not exists lote_entrada_item_pedido_lote_i on trelm_pcp.lote_entrada (id_item_pedido_lote);
create index if not exists nota_saida_romaneio_i on trelm_mat.nota_saida (sequencial_romaneio);
