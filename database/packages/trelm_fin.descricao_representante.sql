-- TRELM_FIN.DESCRICAO_REPRESENTANTE(representante): the agent's name; null for 0 or an unknown agent.
create or replace function trelm_fin.descricao_representante(p_representante numeric) returns varchar
  language sql stable as $$
  select r.razao_social from trelm_fin.representante r where r.codigo_representante = p_representante
$$;
grant execute on function trelm_fin.descricao_representante(numeric) to trelm_user;
