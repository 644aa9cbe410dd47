-- What the service invoices' RPS text reads beyond the NF-e: the recipient's address on the note,
-- the municipal registrations of the company and of the recipient entity, and the company's
-- postal code (its city's IBGE code comes through the postal-code table).
alter table trelm_nfe.nota_fiscal
  add column if not exists endereco_dest varchar(255),
  add column if not exists numero_dest varchar(60),
  add column if not exists bairro_dest varchar(60),
  add column if not exists municipio_dest varchar(60),
  add column if not exists codigo_municipio_dest varchar(7),
  add column if not exists uf_dest varchar(2),
  add column if not exists pais_dest varchar(60),
  add column if not exists fone_dest varchar(20),
  add column if not exists cep_dest varchar(9),
  add column if not exists ie_dest varchar(20);

alter table trelm_fis.empresa
  add column if not exists inscricao_municipal varchar(20);

alter table trelm_ven.entidade
  add column if not exists inscricao_municipal varchar(20);
