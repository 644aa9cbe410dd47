-- The rural property's address and telephone, shown by the invoice editor's property pick list.
alter table trelm_pec.propriedade_rural add column if not exists endereco varchar(200);
alter table trelm_pec.propriedade_rural add column if not exists telefone varchar(40);
