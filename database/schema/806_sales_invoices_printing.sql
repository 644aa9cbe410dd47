-- What the printouts of manual outgoing notes read of an addressee: the entity's district and
-- postal code, the rural property's district, city and state.
alter table trelm_ven.entidade
  add column if not exists bairro varchar(200),
  add column if not exists cep varchar(9);
alter table trelm_pec.propriedade_rural
  add column if not exists bairro varchar(200),
  add column if not exists cidade varchar(200),
  add column if not exists uf varchar(2);
