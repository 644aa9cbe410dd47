-- TRELM_NFE.DESCRICAO_FORMA_EMISSAO(forma): the name of an NF-e emission form (tpEmis); null for an
-- unknown or missing form.
create or replace function trelm_nfe.descricao_forma_emissao(p_forma_emissao numeric) returns varchar
language sql immutable parallel safe as $$
  select case p_forma_emissao::integer
           when 1 then 'Normal'
           when 2 then 'Contingência FS-IA'
           when 3 then 'Contingência SCAN'
           when 4 then 'Contingência EPEC'
           when 5 then 'Contingência FS-DA'
           when 6 then 'Contingência SVC-AN'
           when 7 then 'Contingência SVC-RS'
           when 9 then 'Contingência off-line NFC-e'
         end::varchar
$$;

grant execute on function trelm_nfe.descricao_forma_emissao(numeric) to trelm_user;
