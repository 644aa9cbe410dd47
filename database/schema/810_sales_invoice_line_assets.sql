-- What the line editor's asset tab filters by: the write-off kinds that serve a transfer
-- ('T'), and the cost object a location belongs to (none: every cost object).
alter table trelm_fis.tipo_baixa_bem add column if not exists classificacao varchar(1);
alter table trelm_fis.local add column if not exists codigo_objeto_custo numeric(15);
