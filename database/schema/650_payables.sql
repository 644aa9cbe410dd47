-- What the incoming invoice list and the payables' value functions read besides the invoice,
-- payables and taxation tables: carriers, payment conditions, cost objects and their accounts,
-- countries, the payments of a payable, and the taxation view with its texts.

-- The carrier's address and state registration, which the printed invoice shows.
alter table trelm_ven.transportadora add column if not exists endereco varchar(200);
alter table trelm_ven.transportadora add column if not exists inscricao_estadual varchar(200);

create table if not exists trelm_ven.condicao_pagamento (
  sequencial_condicao_pagamento    numeric(15) not null,
  codigo_condicao_pagamento        numeric(15),
  descricao                        varchar(200),
  tipo_condicao                    numeric(15),
  constraint pk_condicao_pagamento primary key (sequencial_condicao_pagamento)
);

create table if not exists trelm_ger.objeto_custo (
  codigo_objeto_custo              numeric(15) not null,
  ativo                            numeric(1) default 1,
  descricao                        varchar(4000),
  constraint pk_objeto_custo primary key (codigo_objeto_custo)
);

create table if not exists trelm_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil            numeric(15),
  codigo_objeto_custo              numeric(15),
  conta                            numeric(15)
);
create index if not exists ix_conta_contabil_objeto_custo on trelm_fis.conta_contabil_objeto_custo (conta);

create table if not exists trelm_fis.pais (
  id_pais                          numeric(15) not null,
  codigo_pais                      numeric(15),
  descricao                        varchar(200),
  constraint pk_pais primary key (id_pais)
);

-- The payments of a payable. VALOR_BRUTO is the part of the payable's value it settles (in the
-- payable's currency), VALOR_LIQUIDO the money paid with the charges and discounts of the day.
create table if not exists trelm_fin.pagamento_titulo (
  id_pagamento_titulo              numeric(15) not null,
  sequencial_titulo_pagar          numeric(15),
  data                             date,
  valor_bruto                      numeric,
  valor_liquido                    numeric,
  valor_cotacao                    numeric,
  codigo_indice                    numeric(15),
  acrescimo                        numeric,
  desconto                         numeric,
  codigo_tipo_baixa                numeric(15),
  id_movimento_bancario            numeric(15),
  id_titulo_pagar_modalidade       numeric(15),
  observacao                       varchar(4000),
  usuario                          varchar(64),
  data_criacao                     date,
  constraint pk_pagamento_titulo primary key (id_pagamento_titulo)
);
create sequence if not exists trelm_fin.sq_pagamento_titulo;
create index if not exists ix_pagamento_titulo_titulo on trelm_fin.pagamento_titulo (sequencial_titulo_pagar);

-- The observation printed on a payment receipt.
alter table trelm_fin.titulo_pagar add column if not exists observacao_recibo varchar(4000);

-- The invoice list's search runs over every invoice of a company.
create index if not exists ix_nota_entrada_empresa on trelm_mat.nota_entrada (codigo_empresa, origem);
create index if not exists ix_titulo_pagar_baixa on trelm_fin.titulo_pagar (codigo_fornecedor, data_baixa);

-- The taxation rows of an incoming invoice with their texts: the tax's name and the operation
-- nature as the printed invoice shows it (four digits, or with its decimal when it has one).
create or replace view trelm_mat.v_tributacao_entrada as
  select t.*,
         case t.codigo_tipo_imposto when 1 then 'ICMS' when 2 then 'IPI' else 'OUTROS' end::varchar as tipo_imposto,
         case t.codigo_tipo_tributacao when 1 then 'Tributado' when 2 then 'Isentas' when 3 then 'Outras'
              when 4 then 'Diferença' when 5 then 'Substituição Tributária' end::varchar as tributacao,
         case when t.codigo_natureza_operacao is null then null
              when t.codigo_natureza_operacao = pg_catalog.trunc(t.codigo_natureza_operacao)
                then lpad(pg_catalog.trunc(t.codigo_natureza_operacao)::text, 4, '0')
              else pg_catalog.to_char(t.codigo_natureza_operacao, 'FM9990.0') end::varchar as natureza_operacao,
         (select min(n.nome) from trelm_mat.natureza_operacao n
           where n.codigo_natureza_operacao = t.codigo_natureza_operacao)::varchar as descricao_natureza_operacao
    from trelm_mat.tributacao_entrada t;
