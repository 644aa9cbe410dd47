-- What the receivables browser and a receivable's record rules read besides the title: the
-- approval report stored with a manual title, agents, bordereaux, the export side of an order
-- (invoice, container, sales order), the return chain of an outgoing note, and the indexes of a
-- busy receivables list.

create sequence if not exists trelm_fin.sq_titulo_receber start with 100000;
create sequence if not exists trelm_fin.sq_relacionamento_titulo_receb start with 100000;
create sequence if not exists trelm_fin.sq_titulo_receber_anexo;

-- The single-title report of an approval request, as a PDF, one per title.
create table if not exists trelm_fin.titulo_receber_anexo (
  id_titulo_receber_anexo          numeric(15) not null,
  sequencial_titulo_receber        numeric(15) not null,
  nome_relatorio                   varchar(200),
  relatorio_aprovacao              bytea,
  constraint pk_titulo_receber_anexo primary key (id_titulo_receber_anexo)
);
create index if not exists ix_titulo_receber_anexo_titulo on trelm_fin.titulo_receber_anexo (sequencial_titulo_receber);

-- Sales agents of a receivable.
create table if not exists trelm_fin.representante (
  codigo_representante             numeric(15) not null,
  razao_social                     varchar(400),
  id_entidade                      numeric(15),
  e_mail                           varchar(400),
  fone                             varchar(100),
  tipo_agente                      varchar(10),
  id_tipo_comissao                 numeric(15),
  percentual_limite_pedido         numeric,
  desconto_concedido               numeric(1),
  desconto_especial                numeric(1),
  desconto_promocional             numeric(1),
  venda_padrao                     varchar(40),
  constraint pk_representante primary key (codigo_representante)
);

-- Bordereaux of titles discounted or handed to factoring.
create table if not exists trelm_fin.bordero (
  sequencial_bordero               numeric(15) not null,
  numero_bordero                   numeric(15),
  data_bordero                     date,
  codigo_empresa_coligada          numeric(15),
  codigo_banco                     numeric(15),
  valor_bruto                      numeric,
  valor_liquido                    numeric,
  constraint pk_bordero primary key (sequencial_bordero)
);

-- The export side of a sales order: its invoice and its containers.
create table if not exists trelm_ven.invoice (
  id_invoice                       numeric(15) not null,
  numero_invoice                   varchar(60),
  constraint pk_invoice primary key (id_invoice)
);
create table if not exists trelm_ven.container (
  id_container                     numeric(15) not null,
  sequencial_pedido                numeric(15),
  id_invoice                       numeric(15),
  id_ordem_venda                   numeric(15),
  numero_container                 varchar(40),
  constraint pk_container primary key (id_container)
);
create index if not exists ix_container_pedido on trelm_ven.container (sequencial_pedido);

-- Returns of an outgoing note and the incoming notes that received them.
create table if not exists trelm_mat.nota_devolucao (
  id_nota_devolucao                numeric(15) not null,
  sequencial_nota_saida            numeric(15),
  numero_nota_saida                numeric(15),
  constraint pk_nota_devolucao primary key (id_nota_devolucao)
);
create table if not exists trelm_mat.entrada_nota_devolucao (
  id_entrada_nota_devolucao        numeric(15) not null,
  id_nota_devolucao                numeric(15),
  sequencial_nota_entrada          numeric(15),
  constraint pk_entrada_nota_devolucao primary key (id_entrada_nota_devolucao)
);

-- The receivables as other windows list them.
create or replace view trelm_fin.v_titulo_receber as
select t.sequencial_titulo_receber, t.codigo_empresa, t.codigo_cliente, t.numero_titulo, t.parcela, t.data_emissao,
       t.data_vencimento, t.data_baixa, t.valor, t.codigo_banco, t.origem, t.codigo_indice
  from trelm_fin.titulo_receber t;
grant select on trelm_fin.v_titulo_receber to trelm_user;

-- The documents a receivable comes from, by the receivable's key.
create or replace view trelm_fin.v_relacionamento_titulo_receb as
select r.sequencial_titulo_receber, r.sequencial_nota_saida, r.sequencial_pedido,
       ns.especie, ns.serie, ns.nota_saida numero_documento
  from trelm_fin.relacionamento_titulo_receber r
  left join trelm_mat.nota_saida ns on ns.sequencial_nota_saida = r.sequencial_nota_saida;
grant select on trelm_fin.v_relacionamento_titulo_receb to trelm_user;

create index if not exists ix_titulo_receber_empresa_baixa on trelm_fin.titulo_receber (codigo_empresa, data_baixa, data_vencimento);
create index if not exists ix_titulo_receber_cliente on trelm_fin.titulo_receber (codigo_cliente);
create index if not exists ix_titulo_receber_chave on trelm_fin.titulo_receber (sequencial_titulo_receber);
create index if not exists ix_relacionamento_titulo_receber_titulo on trelm_fin.relacionamento_titulo_receber (sequencial_titulo_receber);
create index if not exists ix_titulo_receber_boleto_titulo on trelm_fin.titulo_receber_boleto (sequencial_titulo_receber);
