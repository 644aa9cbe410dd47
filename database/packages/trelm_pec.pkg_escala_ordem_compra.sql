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

-- Closes the forecast of the line and date (a row 'F'); reopening removes the mark. Closing twice
-- or reopening an open forecast is refused.
create or replace procedure trelm_pec__pkg_escala_ordem_compra.fechar_previsao_escala(id_linha_producao numeric,
                                                                                     data_abate date)
language plpgsql as $$
begin
  if trelm_pec__pkg_escala_ordem_compra.situacao_previsao_empresa(fechar_previsao_escala.id_linha_producao,
                                                                  fechar_previsao_escala.data_abate) = 'F' then
    raise exception 'ORA-20001: A previsão de abate desta linha e data já está fechada.';
  end if;
  insert into trelm_pec.previsao_escala_empresa (id_linha_producao, data_abate, situacao)
  values (fechar_previsao_escala.id_linha_producao, trunc(fechar_previsao_escala.data_abate), 'F')
  on conflict on constraint pk_previsao_escala_empresa do update set situacao = 'F';
end $$;

create or replace procedure trelm_pec__pkg_escala_ordem_compra.reabrir_previsao_escala(id_linha_producao numeric,
                                                                                      data_abate date)
language plpgsql as $$
begin
  delete from trelm_pec.previsao_escala_empresa p
   where p.id_linha_producao = reabrir_previsao_escala.id_linha_producao
     and p.data_abate = trunc(reabrir_previsao_escala.data_abate);
  if not found then
    raise exception 'ORA-20001: A previsão de abate desta linha e data não está fechada.';
  end if;
end $$;

grant execute on all functions in schema trelm_pec__pkg_escala_ordem_compra to trelm_user;
grant execute on all procedures in schema trelm_pec__pkg_escala_ordem_compra to trelm_user;
