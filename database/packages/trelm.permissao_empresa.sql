-- Whether the session may work in a company: 1 for every company of the installation, 0 otherwise.
create or replace function trelm.permissao_empresa(codigo_empresa numeric)
returns numeric
language sql stable parallel safe
as $$
  select case when exists (select 1 from trelm_fis.empresa e
                            where e.codigo_empresa = permissao_empresa.codigo_empresa)
              then 1 else 0 end::numeric
$$;

grant execute on function trelm.permissao_empresa(numeric) to trelm_user;
