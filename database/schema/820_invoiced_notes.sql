-- The invoiced notes of a loading: the loading's note lines, the pre-printed form sequence, the
-- commission type that marks a dealer's own orders.
create table if not exists trelm_ven.item_romaneio (
  sequencial_item_romaneio         numeric(15) not null,
  sequencial_romaneio              numeric(15),
  sequencial_pedido                numeric(15),
  sequencial_nota_saida            numeric(15),
  constraint pk_item_romaneio primary key (sequencial_item_romaneio)
);
create index if not exists ix_item_romaneio_nota on trelm_ven.item_romaneio (sequencial_nota_saida);

create table if not exists trelm_mat.nota_saida_sequencia (
  codigo_empresa                   numeric(15),
  sequencia_nota                   numeric(15)
);

alter table trelm_fin.representante add column if not exists id_tipo_comissao numeric(15);
alter table trelm_pec.tipo_comissao add column if not exists composicao varchar(1);

create index if not exists ix_nota_saida_romaneio on trelm_mat.nota_saida (sequencial_romaneio);
create index if not exists ix_item_saida_produto_nota on trelm_ven.item_saida_produto (sequencial_nota_saida);

grant select, insert, update, delete on trelm_ven.item_romaneio, trelm_mat.nota_saida_sequencia to trelm_user;

-- The company's site, printed on the document without fiscal validity.
alter table trelm_fis.empresa add column if not exists home_page varchar(200);

-- What a delivery order prints: the packaging of a product and the driver typed on a loading.
create table if not exists trelm_ven.embalagem (
  id_embalagem                     numeric(15) not null,
  descricao                        varchar(200),
  constraint pk_embalagem primary key (id_embalagem)
);
grant select on trelm_ven.embalagem to trelm_user;
alter table trelm_ven.romaneio add column if not exists nome_motorista varchar(200);
