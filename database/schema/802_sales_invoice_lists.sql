-- The child lists of a manual outgoing note: its service orders and containers, the container
-- kinds, the fiscal-coupon equipment of the finance schema, the stock places of a material, the
-- fuel data of a material, the coupon columns the reference search reads, and the database
-- routines the receivables list of a note shows.

create sequence if not exists trelm_mat.sq_nota_saida_ordem_servico;
create table if not exists trelm_mat.nota_saida_ordem_servico (
  id_nota_saida_ordem_servico      numeric(15) not null,
  sequencial_nota_saida            numeric(15) not null,
  numero_os                        varchar(30),
  numero_container                 varchar(30),
  tipo_container                   varchar(10),
  constraint pk_nota_saida_ordem_servico primary key (id_nota_saida_ordem_servico)
);

-- ISO container kinds.
create table if not exists trelm_fis.tipo_container (
  codigo                           varchar(10) not null,
  descricao                        varchar(100),
  constraint pk_tipo_container primary key (codigo)
);
insert into trelm_fis.tipo_container (codigo, descricao) values
  ('20DC', '20'' DRY CONTAINER'), ('40DC', '40'' DRY CONTAINER'), ('40HC', '40'' HIGH CUBE'),
  ('20RF', '20'' REEFER'), ('40RF', '40'' REEFER'), ('40RH', '40'' REEFER HIGH CUBE')
on conflict do nothing;
create or replace view trelm_fis.v_tipo_container as
  select codigo, descricao from trelm_fis.tipo_container;

-- Fiscal-coupon printers (ECF) of a company.
create table if not exists trelm_fin.pdv (
  sequencial_pdv                   numeric(15) not null,
  codigo_pdv                       numeric(15),
  codigo_empresa                   numeric(15),
  nome                             varchar(100),
  modelo                           varchar(60),
  numero_serie                     varchar(60),
  constraint pk_fin_pdv primary key (sequencial_pdv)
);

-- The point of sale's coupon data read by the reference search.
alter table trelm_pdv.cupom add column if not exists modelo varchar(2);
alter table trelm_pdv.cupom add column if not exists especie varchar(10);
alter table trelm_pdv.cupom add column if not exists serie varchar(3);
alter table trelm_pdv.cupom add column if not exists valor_liquido numeric(15,2);
create table if not exists trelm_pdv.parametro_empresa (
  codigo_empresa                   numeric(15) not null,
  constraint pk_pdv_parametro_empresa primary key (codigo_empresa)
);
alter table trelm_mat.nota_saida add column if not exists sequencial_ponto_venda numeric(15);

-- Stock places where a material is kept.
create table if not exists trelm_mat.estoque (
  codigo_almoxarifado              numeric(15) not null,
  codigo_material                  numeric(15) not null,
  quantidade                       numeric,
  constraint pk_estoque primary key (codigo_almoxarifado, codigo_material)
);

-- The fuel agency's product of a material.
alter table trelm_mat.material add column if not exists codigo_produto_anp numeric(15);
alter table trelm_mat.material add column if not exists descricao_produto_anp varchar(200);
alter table trelm_fis.tipo_baixa_bem add column if not exists classificacao varchar(1);

-- A receivable's date of full settlement: its write-off date once nothing is left to receive.
create or replace function trelm_fin.data_liquidacao(p_chave numeric) returns date
language sql stable as $$
  select case when coalesce(t.valor, 0) - coalesce(t.valor_recebido, 0) <= 0 then t.data_baixa end
    from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_chave
$$;
-- The receivable's and the agent's descriptions are the package stand-ins
-- trelm_fin.descricao_titulo_receber and trelm_fin.descricao_representante.
grant execute on function trelm_fin.data_liquidacao(numeric) to trelm_user;
grant select, insert, update, delete on trelm_mat.nota_saida_ordem_servico, trelm_fis.tipo_container, trelm_fin.pdv,
  trelm_pdv.parametro_empresa, trelm_mat.estoque to trelm_user;
grant select on trelm_fis.v_tipo_container to trelm_user;
grant usage on sequence trelm_mat.sq_nota_saida_ordem_servico to trelm_user;

-- Each line's share of the note's header discounts.
alter table trelm_mat.item_nota_servico add column if not exists valor_desconto_rateio numeric;

-- The assets a note line moves.
create sequence if not exists trelm_mat.sq_item_nota_servico_bem;
create table if not exists trelm_mat.item_nota_servico_bem (
  id_item_nota_servico_bem         numeric(15) not null,
  sequencial_item_nota_servico     numeric(15) not null,
  id_bem                           numeric(15) not null,
  constraint pk_item_nota_servico_bem primary key (id_item_nota_servico_bem)
);
grant select, insert, update, delete on trelm_mat.item_nota_servico_bem to trelm_user;
grant usage on sequence trelm_mat.sq_item_nota_servico_bem to trelm_user;
