-- TRELM_PDV.DATAVIGENCIANOTATECNICA(nota, versao, empresa, modelo, ambiente): the date from which
-- a technical note's version is in force for a company, document model ("55", "65", "57"...) and
-- environment ("P" production, "H" homologation); Null when it has no date (not in force).
create schema if not exists trelm_pdv authorization trelm;
grant usage on schema trelm_pdv to trelm_user;

create or replace function trelm_pdv.datavigencianotatecnica(p_nota varchar, p_versao numeric, p_empresa numeric,
                                                             p_modelo varchar, p_ambiente varchar)
returns date language sql stable as $$
  select v.data_vigencia
    from trelm_pdv.nota_tecnica_vigencia v
   where v.nota_tecnica = p_nota and v.versao = p_versao and v.codigo_empresa = p_empresa
     and v.modelo = coalesce(p_modelo, '55') and v.ambiente = upper(coalesce(p_ambiente, 'P'))
$$;
grant execute on function trelm_pdv.datavigencianotatecnica(varchar, numeric, numeric, varchar, varchar) to trelm_user;
