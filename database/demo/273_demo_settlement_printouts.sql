-- The settlement printouts: entity 11 (code 2001) becomes a promissory-note issuer. The
-- instalments of settlement 6 (order 1006) get their payables when the header checks its
-- documents, right before the printouts open.
insert into trelm_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (11, 70) on conflict do nothing;
