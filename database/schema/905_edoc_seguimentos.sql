-- What the follow-ups of an authorised, cancelled or undone NF-e read: the customers' credit
-- analysis (supplier pay) and card sales, the carriers' e-mail wish, the customers' expedition
-- file layouts and the data they may name, and the endorsement rows of trip orders and MDF-e.

-- Credit analysis types of customers; the supplier-pay credit service is analysis form 2.
create table if not exists trelm_fin.tipo_analise_credito (
  id_tipo_analise_credito    numeric(15) not null primary key,
  descricao                  varchar(200),
  supplier_envio_nfe_fsda    numeric(1) default 0
);
alter table trelm_fin.cliente add column if not exists id_tipo_analise_credito numeric(15);
alter table trelm_fin.cliente add column if not exists forma_analise_credito numeric(2);
alter table trelm_nfe.nota_fiscal add column if not exists supplier_pay_data_cancelada date;
alter table trelm_ven.pedido add column if not exists supplier_codigo_transacao varchar(4000);
alter table trelm_fin.especie_cobranca add column if not exists tipo_integracao_api numeric(2);

-- Carriers that want an e-mail per loading, and their template.
alter table trelm_ven.transportadora add column if not exists enviar_email_transportadora numeric(1);
alter table trelm_ven.transportadora add column if not exists id_auto_texto numeric(15);
alter table trelm_ven.transportadora add column if not exists utiliza_sistema_monitoramento numeric(1);
alter table trelm_ven.transportadora add column if not exists id_entidade numeric(15);

-- Expedition file layouts: the file type letter, and the fields in order (a column of the data
-- view, and its mask or fixed text).
create sequence if not exists trelm_ven.sq_layout_arquivo_exp_rec;
create table if not exists trelm_ven.layout_arquivo_exp_rec (
  id_layout_arquivo_exp_rec  numeric(15) not null primary key,
  descricao                  varchar(200),
  ativo                      numeric(1) default 1,
  expedicao                  numeric(1) default 1,
  formato                    varchar(1)
);
create sequence if not exists trelm_ven.sq_layout_exp_rec_campos;
create table if not exists trelm_ven.layout_exp_rec_campos (
  id_layout_exp_rec_campos   numeric(15) not null primary key,
  id_layout_arquivo_exp_rec  numeric(15) not null
    references trelm_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec) on delete cascade,
  ordem                      numeric(5) not null,
  campo                      varchar(60) not null,
  formato                    varchar(200)
);
create index if not exists ix_layout_exp_rec_campos on trelm_ven.layout_exp_rec_campos (id_layout_arquivo_exp_rec, ordem);
alter table trelm_fin.cliente add column if not exists enviar_arquivo_expedicao_email numeric(1);
alter table trelm_fin.cliente add column if not exists id_layout_arquivo_exp_rec numeric(15);
alter table trelm_ven.parametros add column if not exists id_auto_texto_exped_fat_email numeric(15);

-- The boxes read at the expedition of an outgoing note (one row per reading).
create sequence if not exists trelm_ven.sq_expedicao_leitura;
create table if not exists trelm_ven.expedicao_leitura (
  id_expedicao_leitura       numeric(15) not null primary key,
  id_nota_fiscal             numeric(15) not null,
  codigo_produto             numeric(15),
  descricao_produto          varchar(200),
  quantidade                 numeric(15,3),
  peso_liquido               numeric(15,3),
  peso_bruto                 numeric(15,3),
  lote                       varchar(60),
  data_producao              date,
  data_hora_leitura          timestamp(0)
);
create index if not exists ix_expedicao_leitura_nota on trelm_ven.expedicao_leitura (id_nota_fiscal);

-- The data a layout may name: one row per reading of the note. TEXTO_FIXO and ZEROS are the
-- columns of fixed-text and zero fields, whose content is the field's mask.
create or replace view trelm_ven.v_dados_layout_arquivo_exp_rec as
select l.id_nota_fiscal,
       n.numero_documento                      as numero_nota,
       n.serie,
       n.chave_acesso,
       n.cnpj_cpf_dest                         as cnpj_destinatario,
       n.nome_dest                             as nome_destinatario,
       l.codigo_produto,
       l.descricao_produto,
       l.quantidade,
       l.peso_liquido,
       l.peso_bruto,
       l.lote,
       to_char(l.data_producao, 'DD/MM/YYYY')  as data_producao,
       to_char(l.data_hora_leitura, 'DD/MM/YYYY HH24:MI:SS') as data_hora_leitura,
       cast(null as varchar(200))              as texto_fixo,
       cast(null as varchar(200))              as zeros
  from trelm_ven.expedicao_leitura l
  join trelm_nfe.nota_fiscal n on n.id_nota_fiscal = l.id_nota_fiscal;

-- The titles of the columns a layout may name.
create table if not exists trelm_ven.exp_expedicao_campo (
  campo                      varchar(60) not null primary key,
  descricao                  varchar(200) not null
);
insert into trelm_ven.exp_expedicao_campo (campo, descricao) values
  ('NUMERO_NOTA', 'Nota Fiscal'), ('SERIE', 'Série'), ('CHAVE_ACESSO', 'Chave de Acesso'),
  ('CNPJ_DESTINATARIO', 'CNPJ Destinatário'), ('NOME_DESTINATARIO', 'Destinatário'),
  ('CODIGO_PRODUTO', 'Código Produto'), ('DESCRICAO_PRODUTO', 'Produto'), ('QUANTIDADE', 'Quantidade'),
  ('PESO_LIQUIDO', 'Peso Líquido'), ('PESO_BRUTO', 'Peso Bruto'), ('LOTE', 'Lote'),
  ('DATA_PRODUCAO', 'Data Produção'), ('DATA_HORA_LEITURA', 'Data/Hora'), ('TEXTO_FIXO', 'Texto Fixo'),
  ('ZEROS', 'Zeros')
on conflict (campo) do nothing;
create or replace view trelm_ven.v_exp_expedicao_campos_disp as
select campo, descricao from trelm_ven.exp_expedicao_campo;
create or replace view trelm_ven.v_arquivo_expedicao as
select c.id_layout_arquivo_exp_rec, c.ordem, c.campo, d.descricao, c.formato
  from trelm_ven.layout_exp_rec_campos c
  left join trelm_ven.v_exp_expedicao_campos_disp d on d.campo = upper(c.campo);

-- Endorsement numbers of trip orders (those of MDF-e insurance rows are with the MDF-e).
create table if not exists trelm_fis.cte_viagem_pedido_seguro (
  id_cte_viagem_pedido_seguro numeric(15) not null primary key,
  id_cte_viagem_pedido        numeric(15) not null,
  id_seguradora               numeric(15),
  numero_averbacao            varchar(60)
);
create sequence if not exists trelm_fis.sq_cte_seguro;

-- Calls of the supplier-pay package, and the failures a test asks of it (rotina null: any).
create sequence if not exists trelm_ven.sq_supplier_pay_chamada;
create table if not exists trelm_ven.supplier_pay_chamada (
  id_chamada                  numeric(15) not null primary key,
  rotina                      varchar(60) not null,
  id_nota_fiscal              numeric(15)
);
create table if not exists trelm_ven.supplier_pay_falha (
  rotina                      varchar(60),
  id_nota_fiscal              numeric(15),
  mensagem                    varchar(4000)
);
