-- Purchase-order package: the order's situations.
create schema if not exists trelm_pec__pkg_ordem_compra_gado authorization trelm;
grant usage on schema trelm_pec__pkg_ordem_compra_gado to trelm_user;

-- The name of an order situation; a blank situation is a pending order, an unknown code has no name.
create or replace function trelm_pec__pkg_ordem_compra_gado.descricao_situacao(situacao varchar)
returns varchar
language sql immutable parallel safe
as $$
  select case coalesce(nullif(trim(upper(situacao)), ''), 'PE')
           when 'PE' then 'Pendente'
           when 'FE' then 'Fechada'
           when 'AP' then 'Aprovada'
           when 'CA' then 'Cancelada'
           when 'RE' then 'Recebida'
           when 'AC' then 'Calculada'
         end::varchar
$$;

grant execute on all functions in schema trelm_pec__pkg_ordem_compra_gado to trelm_user;
