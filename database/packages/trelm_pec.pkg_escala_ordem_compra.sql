-- TRELM_PEC.PKG_ESCALA_ORDEM_COMPRA: the slaughter forecast of a production line and date.
create schema if not exists trelm_pec__pkg_escala_ordem_compra authorization trelm;
grant usage on schema trelm_pec__pkg_escala_ordem_compra to trelm_user;

-- 'P' while the forecast of that line and slaughter date is open, 'F' once it is closed.
create or replace function trelm_pec__pkg_escala_ordem_compra.situacao_previsao_empresa(id_linha_producao numeric,
                                                                                       data_abate date)
returns varchar
language sql stable parallel safe
as $$
  select coalesce((select case when p.situacao = 'F' then 'F' else 'P' end
                     from trelm_pec.previsao_escala_empresa p
                    where p.id_linha_producao = situacao_previsao_empresa.id_linha_producao
                      and p.data_abate = trunc(situacao_previsao_empresa.data_abate)), 'P')::varchar
$$;

grant execute on all functions in schema trelm_pec__pkg_escala_ordem_compra to trelm_user;
