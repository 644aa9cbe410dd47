-- TRELM_PEC.PKG_PROPRIEDADE_RURAL_DISTANC: how far a rural property is from a company's plant.
create schema if not exists trelm_pec__pkg_propriedade_rural_distanc authorization trelm;
grant usage on schema trelm_pec__pkg_propriedade_rural_distanc to trelm_user;

-- Kilometres of dirt road ('T') or of paved road ('A') from the property; the property register
-- keeps one distance of each kind, the same for every company. Null for another kind.
create or replace function trelm_pec__pkg_propriedade_rural_distanc.distancia_propriedade_rural(
  id_propriedade_rural numeric, codigo_empresa numeric, tipo varchar)
returns numeric
language sql stable parallel safe
as $$
  select case upper(distancia_propriedade_rural.tipo) when 'T' then p.distancia_terra
                                                       when 'A' then p.distancia_asfalto end
    from trelm_pec.propriedade_rural p
   where p.id_propriedade_rural = distancia_propriedade_rural.id_propriedade_rural
$$;

grant execute on all functions in schema trelm_pec__pkg_propriedade_rural_distanc to trelm_user;
