-- The ICMS benefits a company holds, by ICMS situation: a line of a manual note computes its ICMS
-- relief only when the company holds a benefit for the line's situation.
create table if not exists trelm_fis.empresa_beneficio_icms (
  codigo_empresa                   numeric(15) not null,
  codigo_situacao_tributaria       varchar(4) not null,
  codigo_beneficio                 varchar(40) not null,
  constraint pk_empresa_beneficio_icms primary key (codigo_empresa, codigo_situacao_tributaria, codigo_beneficio)
);
