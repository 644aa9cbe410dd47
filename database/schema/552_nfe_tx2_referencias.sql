-- What the NF-e payload reads beyond the note itself: the incoming invoices behind an indirect
-- export, the point-of-sale receipts an outgoing note refers to, and the container's cover value (the
-- order's observation to the taxpayer is added with the orders).

-- Exported quantities of an indirect export: the incoming invoice the goods came with and the
-- remittance invoice that sent them on.
create table if not exists trelm_mat.item_nota_exportacao (
  id_item_nota_exportacao          numeric(15) not null,
  sequencial_nota_saida            numeric(15),
  sequencial_nota_entrada          numeric(15),
  sequencial_item_nota_servico     numeric(15),
  codigo_material                  numeric(15),
  numero_re                        varchar(20),
  quantidade_exportada             numeric,
  constraint pk_item_nota_exportacao primary key (id_item_nota_exportacao)
);
create index if not exists ix_item_nota_exportacao_saida on trelm_mat.item_nota_exportacao (sequencial_nota_saida);
create sequence if not exists trelm_mat.sq_item_nota_exportacao;

alter table trelm_mat.nota_entrada add column if not exists chave_acesso_nfe varchar(44);

-- Point-of-sale receipts (NFC-e) an outgoing note may refer to.
create table if not exists trelm_pdv.cupom (
  id_cupom                         numeric(15) not null,
  codigo_empresa                   numeric(15),
  numero_cupom                     numeric(15),
  chave_acesso                     varchar(44),
  data_emissao                     date,
  constraint pk_cupom primary key (id_cupom)
);

-- The container's cover value of an export invoice and whether the company sends it.
alter table trelm_mat.nota_saida add column if not exists valor_cobertura_container numeric;
create table if not exists trelm_ven.parametros_exportacao (
  codigo_empresa                   numeric(15) not null,
  inclui_valor_container_xml       numeric(1),
  constraint pk_parametros_exportacao primary key (codigo_empresa)
);

-- Where a fuel product comes from: imported or not, the producing state and its share.
create table if not exists trelm_ven.produto_origem_combustivel (
  id_produto_origem_combustivel    numeric(15) not null,
  codigo_produto                   varchar(60) not null,
  indicador_importacao             numeric(1),
  uf                               varchar(2),
  percentual                       numeric,
  constraint pk_produto_origem_combustivel primary key (id_produto_origem_combustivel)
);
create index if not exists ix_produto_origem_combustivel on trelm_ven.produto_origem_combustivel (codigo_produto);

-- The drawback and export registration of an order item's container product.
create table if not exists trelm_ven.container_produto (
  id_container_produto             numeric(15) not null,
  sequencial_item_pedido           numeric(15) not null,
  numero_drawback                  varchar(20),
  numero_re                        varchar(20),
  constraint pk_container_produto primary key (id_container_produto)
);
create index if not exists ix_container_produto_item on trelm_ven.container_produto (sequencial_item_pedido);
