-- Invoices the ranchers issue for the cattle of an order (producer invoices).

create table trelm_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor          numeric(15) not null,
  aliquota_icms                    numeric,
  base_calculo_icms                numeric,
  chave_acesso                     varchar(44),
  complemento                      numeric(1),
  data_emissao                     date,
  data_entrada                     date,
  especie                          varchar(10),
  id_acerto                        numeric(15),
  id_entidade                      numeric(15),
  id_ordem_compra_gado             numeric(15),
  id_propriedade_rural             numeric(15),
  id_recebimento_gado              numeric(15),
  modelo_documento_fiscal          numeric(15),
  numero_nota_fiscal_produtor      numeric(15),
  serie                            varchar(10),
  valor_icms                       numeric,
  valor_icms_frete_rec_origem      numeric,
  valor_total                      numeric,
  constraint pk_nota_fiscal_produtor primary key (id_nota_fiscal_produtor)
);

create table trelm_pec.item_nota_fiscal_produtor (
  base_calculo_icms                numeric,
  id_especie_gado                  numeric(15),
  id_nota_fiscal_produtor          numeric(15),
  valor_icms                       numeric
);

