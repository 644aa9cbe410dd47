-- The MDF-e (cargo manifest) as the e-document window reads it: the manifest with its issuer,
-- totals, predominant product and vehicles, the child rows its TX2 text is built from, the view
-- TRELM_FIS.V_MDFE, the freight-component types, and the sequences of batches and drivers. The
-- manifests are made elsewhere in the product; the window sends, follows and closes them.
-- Also the trip's freight vouchers (TRELM_FIS.CTE_CARTA_FRETE and its printings).

create table if not exists trelm_fis.mdfe (id_mdfe numeric(15));
alter table trelm_fis.mdfe
  add column if not exists arquivo_mdfe text,
  add column if not exists arquivo_tx2 text,
  add column if not exists chave_acesso varchar(4000),
  add column if not exists codigo_empresa numeric(15),
  add column if not exists contingencia_data date,
  add column if not exists contingencia_justificativa varchar(4000),
  add column if not exists data_autorizacao date,
  add column if not exists data_cancelamento date,
  add column if not exists data_encerramento date,
  add column if not exists emitente_cnpj varchar(4000),
  add column if not exists emitente_id_entidade numeric(15),
  add column if not exists emitente_municipio_codigo numeric(15),
  add column if not exists emitente_uf_codigo_ibge numeric(15),
  add column if not exists forma_emissao numeric(15),
  add column if not exists id_cte_viagem numeric(15),
  add column if not exists informacao_complementar text,
  add column if not exists justificativa_cancelamento varchar(4000),
  add column if not exists numero_mdfe numeric(15),
  add column if not exists numero_protocolo varchar(4000),
  add column if not exists numero_protocolo_cancelamento varchar(4000),
  add column if not exists numero_protocolo_encerramento varchar(4000),
  add column if not exists sequencial_romaneio numeric(15),
  add column if not exists serie varchar(4000),
  add column if not exists situacao_fechamento varchar(4000),
  add column if not exists situacao_mdfe varchar(4000),
  add column if not exists total_quantidade_doc numeric(15),
  add column if not exists total_valor_mercadoria_transp numeric,
  add column if not exists usuario_cancelamento varchar(4000),
  add column if not exists usuario_encerramento varchar(4000),
  add column if not exists usuario_transmissao varchar(4000),
  add column if not exists xml_cancelamento text,
  -- identification and issuer
  add column if not exists modelo varchar(2),
  add column if not exists tipo_ambiente numeric(1),
  add column if not exists tipo_emitente numeric(1),
  add column if not exists tipo_transportador varchar(3),
  add column if not exists chave_acesso_digito numeric(1),
  add column if not exists modalidade_transporte numeric(1),
  add column if not exists data_emissao timestamp(0),
  add column if not exists processo_emissao numeric(1),
  add column if not exists processo_emissao_versao varchar(20),
  add column if not exists uf_inicio varchar(2),
  add column if not exists uf_fim varchar(2),
  add column if not exists emitente_ie varchar(20),
  add column if not exists emitente_razao_social varchar(200),
  add column if not exists emitente_nome_fantasia varchar(200),
  add column if not exists emitente_logradouro varchar(200),
  add column if not exists emitente_numero varchar(20),
  add column if not exists emitente_complemento varchar(200),
  add column if not exists emitente_bairro varchar(200),
  add column if not exists emitente_municipio_nome varchar(200),
  add column if not exists emitente_cep varchar(10),
  add column if not exists emitente_uf varchar(2),
  add column if not exists emitente_fone varchar(30),
  add column if not exists emitente_email varchar(200),
  -- totals, observations, predominant product, postal codes, road carrier
  add column if not exists total_quantidade_cte numeric(15),
  add column if not exists total_quantidade_ct numeric(15),
  add column if not exists total_quantidade_nfe numeric(15),
  add column if not exists total_quantidade_nf numeric(15),
  add column if not exists total_unidade_medida_carga varchar(2),
  add column if not exists total_peso_bruto_carga numeric(15,4),
  add column if not exists informacao_fisco text,
  add column if not exists tipo_carga numeric(2),
  add column if not exists produto_descricao varchar(120),
  add column if not exists produto_ean varchar(14),
  add column if not exists id_classificacao_fiscal numeric(15),
  add column if not exists cep_carregamento varchar(10),
  add column if not exists cep_descarregamento varchar(10),
  add column if not exists rntrc varchar(8);

-- Vehicle 1 is the tractor, 2 to 4 the trailers; each with its owner when it is another's.
do $$
begin
  for i in 1..4 loop
    execute format('alter table trelm_fis.mdfe
      add column if not exists veiculo%1$s_codigo varchar(10),
      add column if not exists veiculo%1$s_placa varchar(7),
      add column if not exists veiculo%1$s_tara numeric(15),
      add column if not exists veiculo%1$s_capacidade_kg numeric(15),
      add column if not exists veiculo%1$s_capacidade_m3 numeric(15),
      add column if not exists veiculo%1$s_outro_proprietario numeric(1),
      add column if not exists veiculo%1$s_proprietario_tipo varchar(1),
      add column if not exists veiculo%1$s_proprietario_cpf_cnpj varchar(14),
      add column if not exists veiculo%1$s_proprietario_rntrc varchar(8),
      add column if not exists veiculo%1$s_proprietario_nome varchar(60),
      add column if not exists veiculo%1$s_proprietario_ie varchar(14),
      add column if not exists veiculo%1$s_proprietario_uf varchar(2),
      add column if not exists veiculo%1$s_tipo_rodado varchar(2),
      add column if not exists veiculo%1$s_tipo_carroceria varchar(2),
      add column if not exists veiculo%1$s_uf varchar(2)', i);
  end loop;
end $$;

create or replace view trelm_fis.v_mdfe as select m.* from trelm_fis.mdfe m;

create table if not exists trelm_fis.mdfe_documento (id_mdfe numeric(15));
alter table trelm_fis.mdfe_documento
  add column if not exists id_mdfe_documento numeric(15),
  add column if not exists chave_acesso varchar(4000),
  add column if not exists emitente_pin_suframa varchar(4000),
  add column if not exists id_cte numeric(15),
  add column if not exists id_nota_fiscal numeric(15),
  add column if not exists modelo_tipo numeric(15),
  add column if not exists municipio_descarregamento_id numeric(15),
  add column if not exists valor_total_carga numeric,
  add column if not exists numero numeric(15),
  add column if not exists serie varchar(3),
  add column if not exists data_emissao date,
  add column if not exists emitente_cnpj varchar(14),
  add column if not exists destinatario_id_entidade numeric(15);

create table if not exists trelm_fis.mdfe_local_carregamento (
  id_mdfe_local_carregamento numeric(15),
  id_mdfe numeric(15) not null,
  municipio_codigo numeric(7),
  municipio_nome varchar(200)
);
create table if not exists trelm_fis.mdfe_uf_percurso (
  id_mdfe_uf_percurso numeric(15) not null,
  id_mdfe numeric(15) not null,
  uf varchar(2)
);
create table if not exists trelm_fis.mdfe_lacre (
  id_mdfe_lacre numeric(15),
  id_mdfe numeric(15) not null,
  lacre varchar(60)
);
create table if not exists trelm_fis.mdfe_ciot (
  id_mdfe_ciot numeric(15),
  id_mdfe numeric(15) not null,
  registro_ciot varchar(12),
  cnpj_responsavel_ciot varchar(14)
);
create sequence if not exists trelm_fis.sq_mdfe_motorista;
create table if not exists trelm_fis.mdfe_motorista (
  id_mdfe_motorista numeric(15) not null primary key,
  id_mdfe numeric(15) not null,
  id_entidade numeric(15),
  nome varchar(60),
  cpf varchar(14)
);
create table if not exists trelm_fis.mdfe_vale_pedagio (
  id_mdfe_vale_pedagio numeric(15),
  id_mdfe numeric(15) not null,
  cnpj_fornecedor varchar(14),
  cnpj_pagador varchar(14),
  numero_compra varchar(20),
  valor numeric(15,2),
  tipo varchar(2),
  combinacao_veicular numeric(2)
);
create table if not exists trelm_fis.mdfe_contratante (
  id_mdfe_contratante numeric(15),
  id_mdfe numeric(15) not null,
  cpf varchar(11),
  cnpj varchar(14),
  nome varchar(60),
  id_estrangeiro varchar(20),
  numero_contrato varchar(20),
  valor_contrato_global numeric(15,2)
);
create table if not exists trelm_fis.mdfe_seguro (
  id_mdfe_seguro numeric(15) not null primary key,
  id_mdfe numeric(15) not null,
  responsavel_seguro numeric(1),
  cnpj_responsavel varchar(14),
  seguradora_nome varchar(30),
  seguradora_cnpj varchar(14),
  numero_apolice varchar(20)
);
create sequence if not exists trelm_fis.sq_mdfe_seguro_averbacao;
create table if not exists trelm_fis.mdfe_seguro_averbacao (
  id_mdfe_seguro_averbacao numeric(15) not null primary key,
  id_mdfe_seguro numeric(15) not null references trelm_fis.mdfe_seguro (id_mdfe_seguro) on delete cascade,
  numero_averbacao varchar(60)
);
create table if not exists trelm_fis.mdfe_pagamento_frete (
  id_mdfe_pagamento_frete numeric(15) not null,
  id_mdfe numeric(15) not null,
  id_entidade_pagador numeric(15),
  valor_contrato numeric(15,2),
  transporte_alto_desempenho numeric(1),
  tipo_pagamento numeric(1),
  chave_pix varchar(60),
  banco varchar(5),
  agencia varchar(10),
  agencia_digito varchar(2),
  cnpj_ipef varchar(14),
  valor_adiantamento numeric(15,2),
  permite_antecipar_adiantamento numeric(1),
  antecipacao_parcela numeric(1)
);
create table if not exists trelm_fis.mdfe_componentes_pag_frete (
  id_mdfe_componentes_pag_frete numeric(15),
  id_mdfe_pagamento_frete numeric(15) not null,
  tipo_componente numeric(2),
  valor numeric(15,2)
);
create table if not exists trelm_fis.mdfe_pagamento_prazo (
  id_mdfe_pagamento_prazo numeric(15),
  id_mdfe_pagamento_frete numeric(15) not null,
  data_vencimento date,
  valor numeric(15,2)
);

-- The types of freight component a payment lists.
create table if not exists trelm_fis.tipo_componente_frete (
  codigo numeric(2) primary key,
  descricao varchar(100)
);
insert into trelm_fis.tipo_componente_frete (codigo, descricao) values
  (1, 'Vale Pedágio'), (2, 'Impostos, taxas e contribuições'), (3, 'Despesas (bancárias, meios de pagamento, outras)'),
  (99, 'Outros')
on conflict (codigo) do nothing;
create or replace view trelm_fis.v_tipo_componente_frete as select codigo, descricao from trelm_fis.tipo_componente_frete;

create sequence if not exists trelm_fis.sq_mdfe_numero_lote;

-- The trips and their orders (columns completed by the trip monitoring), and the freight
-- vouchers of a trip's CT-e with their printings.
create table if not exists trelm_fis.cte_viagem (id_cte_viagem numeric(15) not null primary key);
create table if not exists trelm_fis.cte_viagem_pedido (id_cte_viagem_pedido numeric(15) not null primary key);
create table if not exists trelm_fis.cte_carta_frete (
  sequencial_carta_frete numeric(15) not null primary key,
  id_cte numeric(15) not null,
  valor_combinado numeric(15,2),
  outros_descontos numeric(15,2),
  percentual_tolerancia numeric(7,4),
  quantidade_entregue numeric(15,4),
  tipo_tolerancia varchar(1),
  total_subcontratacao numeric(15,2)
);
create table if not exists trelm_fis.cte_carta_frete_emissao (
  id_cte_carta_frete_emissao numeric(15) not null primary key,
  id_cte_carta_frete numeric(15) not null,
  data date,
  usuario varchar(30)
);

-- The calls of the CT-e package's undo and voucher-invoice routines, recorded by their stand-ins;
-- a CT-e named in TRELM_FIS.PKG_CTE_FALHA makes them fail with its message.
create table if not exists trelm_fis.pkg_cte_chamada (
  id_chamada bigserial primary key,
  rotina varchar(60) not null,
  id_viagem numeric(15),
  id_cte numeric(15)
);
create table if not exists trelm_fis.pkg_cte_falha (
  id_cte numeric(15) primary key,
  mensagem varchar(4000) not null
);

-- The contingency key of a note issued on security paper (FS-DA), carried by the manifests.
alter table trelm_nfe.nota_fiscal add column if not exists chave_acesso_contingencia varchar(44);
