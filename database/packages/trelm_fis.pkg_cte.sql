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

-- The descriptions the CT-e lists show for a situation letter and an emission-mode code.
create or replace function trelm_fis__pkg_cte.descricao_situacao(p_situacao varchar) returns varchar
language sql immutable as $$
  select case p_situacao when 'D' then 'Digitação' when 'P' then 'Processamento' when 'A' then 'Autorizada'
                         when 'C' then 'Cancelada' when 'G' then 'Denegada' else p_situacao end
$$;

create or replace function trelm_fis__pkg_cte.descricao_forma_emissao(p_forma numeric) returns varchar
language sql immutable as $$
  select case p_forma when 1 then 'Normal' when 3 then 'SCAN' when 5 then 'FS-DA' when 7 then 'SVC-RS'
                      when 8 then 'SVC-SP' end
$$;
grant execute on function trelm_fis__pkg_cte.descricao_situacao(varchar) to trelm_user;
grant execute on function trelm_fis__pkg_cte.descricao_forma_emissao(numeric) to trelm_user;

-- The undo of a CT-e's invoicing in a trip (desfaturar_cte) or in a loading
-- (desfaturar_cte_romaneio, trip 0), and the incoming invoices of a CT-e's freight vouchers
-- (gerar_nota_entrada_carta_frete): each records its call in TRELM_FIS.PKG_CTE_CHAMADA and fails
-- with the message of a TRELM_FIS.PKG_CTE_FALHA row naming the CT-e.
create or replace procedure trelm_fis__pkg_cte.registra_chamada(p_rotina varchar, p_viagem numeric, p_id_cte numeric)
language plpgsql as $$
declare
  v_mensagem varchar;
begin
  select mensagem into v_mensagem from trelm_fis.pkg_cte_falha where id_cte = p_id_cte;
  if v_mensagem is not null then
    raise exception 'ORA-20001: %', v_mensagem;
  end if;
  insert into trelm_fis.pkg_cte_chamada (rotina, id_viagem, id_cte) values (p_rotina, p_viagem, p_id_cte);
end $$;

create or replace procedure trelm_fis__pkg_cte.desfaturar_cte(p_id_viagem numeric, p_id_cte numeric)
language plpgsql as $$
begin
  call trelm_fis__pkg_cte.registra_chamada('DESFATURAR_CTE', p_id_viagem, p_id_cte);
end $$;

create or replace procedure trelm_fis__pkg_cte.desfaturar_cte_romaneio(p_id_viagem numeric, p_id_cte numeric)
language plpgsql as $$
begin
  call trelm_fis__pkg_cte.registra_chamada('DESFATURAR_CTE_ROMANEIO', p_id_viagem, p_id_cte);
end $$;

create or replace procedure trelm_fis__pkg_cte.gerar_nota_entrada_carta_frete(p_id_cte numeric)
language plpgsql as $$
begin
  call trelm_fis__pkg_cte.registra_chamada('GERAR_NOTA_ENTRADA_CARTA_FRETE', null, p_id_cte);
end $$;
grant execute on procedure trelm_fis__pkg_cte.registra_chamada(varchar, numeric, numeric) to trelm_user;
grant execute on procedure trelm_fis__pkg_cte.desfaturar_cte(numeric, numeric) to trelm_user;
grant execute on procedure trelm_fis__pkg_cte.desfaturar_cte_romaneio(numeric, numeric) to trelm_user;
grant execute on procedure trelm_fis__pkg_cte.gerar_nota_entrada_carta_frete(numeric) to trelm_user;
