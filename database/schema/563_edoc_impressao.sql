-- What printing from the e-document window reads: the XML of received documents (DF-e) kept
-- by the recipient-manifest download, exported by the user from the DF-e list.
create table if not exists trelm_fis.mde_xmlnfe (
  chave                      varchar(44) not null primary key,
  arquivo_zip_nome           varchar(4000),
  arquivo_xml                bytea
);
