-- What the slip printing window reads besides the slip tables: the company's telephone on the
-- sales duplicate.

alter table trelm_fis.empresa
  add column if not exists telefone varchar(200);
