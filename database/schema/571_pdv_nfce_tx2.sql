-- What a receipt's NFC-e (or NF-e) TX2 reads of the point-of-sale schema: the issuing company's
-- address and tax regime, the city codes, the customer's registrations and entity, the receipt's
-- series, model and observations, the items' taxes and totals, the operation natures, the card
-- payments with their operators; and the database's formatting functions.

alter table trelm_pdv.cidade add column if not exists codigo_municipio_ibge numeric(7);

alter table trelm_pdv.empresa add column if not exists razao_social varchar(200);
alter table trelm_pdv.empresa add column if not exists nome_fantasia varchar(200);
alter table trelm_pdv.empresa add column if not exists endereco varchar(200);
alter table trelm_pdv.empresa add column if not exists numero varchar(20);
alter table trelm_pdv.empresa add column if not exists bairro varchar(100);
alter table trelm_pdv.empresa add column if not exists cidade varchar(100);
alter table trelm_pdv.empresa add column if not exists uf varchar(2);
alter table trelm_pdv.empresa add column if not exists cep varchar(10);
alter table trelm_pdv.empresa add column if not exists fone varchar(30);
alter table trelm_pdv.empresa add column if not exists regime_tributario numeric(1);

create table if not exists trelm_pdv.entidade (
  id_entidade                     numeric(15) primary key,
  cpf_cnpj                        varchar(20),
  uf                              varchar(2),
  nao_contribuinte_icms           numeric(1)
);

alter table trelm_pdv.cliente add column if not exists id_entidade numeric(15);
alter table trelm_pdv.cliente add column if not exists tipo_pessoa varchar(1);
alter table trelm_pdv.cliente add column if not exists inscricao_estadual varchar(20);
alter table trelm_pdv.cliente add column if not exists suframa varchar(20);
alter table trelm_pdv.cliente add column if not exists uf varchar(2);
alter table trelm_pdv.cliente add column if not exists fone varchar(30);
alter table trelm_pdv.propriedade_rural add column if not exists fone varchar(30);

alter table trelm_pdv.cupom add column if not exists serie varchar(10);
alter table trelm_pdv.cupom add column if not exists senha_chave_acesso varchar(20);
alter table trelm_pdv.cupom add column if not exists codigo_modelo_documento varchar(5);
alter table trelm_pdv.cupom add column if not exists tipo_nota varchar(4);
alter table trelm_pdv.cupom add column if not exists observacoes varchar(4000);
alter table trelm_pdv.cupom add column if not exists desc_meio_pagamento_sefaz varchar(100);
alter table trelm_pdv.cupom add column if not exists inscricao_estadual varchar(20);
alter table trelm_pdv.cupom add column if not exists valor_liquido numeric(15,2);

create table if not exists trelm_pdv.natureza_operacao (
  codigo_natureza_operacao        varchar(10) primary key,
  descricao                       varchar(200)
);

alter table trelm_pdv.cupom_item add column if not exists codigo_barra varchar(30);
alter table trelm_pdv.cupom_item add column if not exists codigo_beneficio_icms varchar(10);
alter table trelm_pdv.cupom_item add column if not exists valor_bruto numeric;
alter table trelm_pdv.cupom_item add column if not exists valor_total numeric;
alter table trelm_pdv.cupom_item add column if not exists valor_desoneracao_beneficio numeric;
alter table trelm_pdv.cupom_item add column if not exists icms_base_calculo numeric;
alter table trelm_pdv.cupom_item add column if not exists icms_valor numeric;
alter table trelm_pdv.cupom_item add column if not exists icms_aliquota_reducao numeric;
alter table trelm_pdv.cupom_item add column if not exists icms_modalidade numeric(2);
alter table trelm_pdv.cupom_item add column if not exists icms_st_base_calculo numeric;
alter table trelm_pdv.cupom_item add column if not exists icms_st_margem_lucro numeric;
alter table trelm_pdv.cupom_item add column if not exists icms_st_valor numeric;
alter table trelm_pdv.cupom_item add column if not exists ipi_cst varchar(2);
alter table trelm_pdv.cupom_item add column if not exists ipi_base_calculo numeric;
alter table trelm_pdv.cupom_item add column if not exists ipi_aliquota numeric;
alter table trelm_pdv.cupom_item add column if not exists ipi_valor numeric;

-- Card operators, the network each belongs to and the entity behind it.
create table if not exists trelm_pdv.cartao_operadora (
  id_cartao_operadora             numeric(15) primary key,
  descricao                       varchar(100),
  rede_cartao                     varchar(60),
  id_entidade                     numeric(15)
);

alter table trelm_pdv.cupom_recebimento add column if not exists id_cartao_operadora numeric(15);
alter table trelm_pdv.cupom_recebimento add column if not exists nome_adm_cartao varchar(100);
alter table trelm_pdv.cupom_recebimento add column if not exists rede_cartao varchar(60);
alter table trelm_pdv.cupom_recebimento add column if not exists protocolo_autorizacao varchar(60);

-- A receipt's date and time as the layout writes it: "YYYY-MM-DDTHH:MI:SS" and the offset of
-- the country's official time.
create or replace function trelm_pdv.format_date_nfce(data oracle.date) returns varchar
language sql immutable as $$
  select case when data is null then null
              else to_char(data::timestamp, 'YYYY-MM-DD"T"HH24:MI:SS') || '-03:00' end
$$;

-- The payment indicator of the older layout: 1 (in instalments) when a payment is store credit
-- (05) or a bank slip (15), otherwise 0 (in cash).
create or replace function trelm_pdv.retorna_forma_pgto_nfce(p_id_cupom numeric) returns varchar
language sql stable as $$
  select case when exists (select 1
                             from trelm_pdv.cupom_recebimento r
                             join trelm_pdv.forma_pagamento f on f.id_forma_pagamento = r.id_forma_pagamento
                            where r.id_cupom = p_id_cupom and f.codigo_forma_pgto_sefaz in ('05', '15'))
              then '1' else '0' end
$$;
