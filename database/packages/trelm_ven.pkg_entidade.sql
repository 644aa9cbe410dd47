-- TRELM_VEN.PKG_ENTIDADE: entity look-ups. TELEFONE_ENTIDADE gives the entity's telephone as
-- registered (null when it has none).
create schema if not exists trelm_ven__pkg_entidade authorization trelm;
grant usage on schema trelm_ven__pkg_entidade to trelm_user;

create or replace function trelm_ven__pkg_entidade.telefone_entidade(p_id_entidade numeric) returns varchar
language sql stable as $$
  select e.fone from trelm_ven.entidade e where e.id_entidade = p_id_entidade
$$;
grant execute on function trelm_ven__pkg_entidade.telefone_entidade(numeric) to trelm_user;
