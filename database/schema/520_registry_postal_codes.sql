-- The taxpayer registry answers of the e-document manager, kept one day per document and state;
-- the towns the postal-code lookup adds.

create table if not exists trelm.cache_cadastro (
  cnpj                            varchar(20),
  uf                              varchar(2),
  xml                             varchar(4000),
  data                            oracle.date default ora_sysdate()
);

create index if not exists ix_cache_cadastro on trelm.cache_cadastro (cnpj, uf);

-- New towns met by the postal-code lookup; after the ids the demo and the registers use.
create sequence if not exists trelm_fin.sq_cidade start with 100000;
