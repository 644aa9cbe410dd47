-- TRELM_FIS.PKG_CTE
--   cancelar_cte(cte, data, tipo): records the cancellation ("C") or denial ("G") of a CT-e in the
--   caller's transaction: its situation and, for a cancellation, the date. A CT-e that does not
--   exist raises.
create schema if not exists trelm_fis__pkg_cte authorization trelm;
grant usage on schema trelm_fis__pkg_cte to trelm_user;

create or replace procedure trelm_fis__pkg_cte.cancelar_cte(p_id_cte numeric, p_data date, p_tipo varchar)
language plpgsql as $$
begin
  update trelm_fis.cte
     set situacao = coalesce(p_tipo, 'C'),
         data_cancelamento = case when coalesce(p_tipo, 'C') = 'C' then coalesce(p_data, localtimestamp(0))
                                  else data_cancelamento end
   where id_cte = p_id_cte;
  if not found then
    raise exception 'ORA-20001: CTe % não encontrado.', p_id_cte;
  end if;
end $$;
grant execute on procedure trelm_fis__pkg_cte.cancelar_cte(numeric, date, varchar) to trelm_user;
