-- TRELM_VEN.PKG_SUPPLIER_PAY
--   The customer's credit service (supplier pay), reached through the database. Here each routine
--   records its call in TRELM_VEN.SUPPLIER_PAY_CHAMADA and fails with the message of a matching
--   row of TRELM_VEN.SUPPLIER_PAY_FALHA (routine and note; a null matches any).
--   revalidarpreautorizacao(nota), enviarfaturamento(nota), solicitarboletos(nota),
--   cancelarfaturamento(nota): the last also stamps the note's SUPPLIER_PAY_DATA_CANCELADA.
--   The caller commits.
create schema if not exists trelm_ven__pkg_supplier_pay authorization trelm;
grant usage on schema trelm_ven__pkg_supplier_pay to trelm_user;

create or replace procedure trelm_ven__pkg_supplier_pay.registra(p_rotina varchar, p_id_nota_fiscal numeric)
language plpgsql as $$
declare
  falha varchar;
begin
  insert into trelm_ven.supplier_pay_chamada (id_chamada, rotina, id_nota_fiscal)
  values (nextval('trelm_ven.sq_supplier_pay_chamada'), p_rotina, p_id_nota_fiscal);
  select f.mensagem into falha
    from trelm_ven.supplier_pay_falha f
   where coalesce(f.rotina, p_rotina) = p_rotina
     and coalesce(f.id_nota_fiscal, p_id_nota_fiscal) = p_id_nota_fiscal
   limit 1;
  if found then
    raise exception 'ORA-20001: %', coalesce(falha, 'Falha no Supplier Pay.');
  end if;
end $$;

create or replace procedure trelm_ven__pkg_supplier_pay.revalidarpreautorizacao(p_id_nota_fiscal numeric)
language plpgsql as $$
begin
  call trelm_ven__pkg_supplier_pay.registra('revalidarpreautorizacao', p_id_nota_fiscal);
end $$;

create or replace procedure trelm_ven__pkg_supplier_pay.enviarfaturamento(p_id_nota_fiscal numeric)
language plpgsql as $$
begin
  call trelm_ven__pkg_supplier_pay.registra('enviarfaturamento', p_id_nota_fiscal);
end $$;

create or replace procedure trelm_ven__pkg_supplier_pay.solicitarboletos(p_id_nota_fiscal numeric)
language plpgsql as $$
begin
  call trelm_ven__pkg_supplier_pay.registra('solicitarboletos', p_id_nota_fiscal);
end $$;

create or replace procedure trelm_ven__pkg_supplier_pay.cancelarfaturamento(p_id_nota_fiscal numeric)
language plpgsql as $$
begin
  call trelm_ven__pkg_supplier_pay.registra('cancelarfaturamento', p_id_nota_fiscal);
  update trelm_nfe.nota_fiscal set supplier_pay_data_cancelada = localtimestamp(0)
   where id_nota_fiscal = p_id_nota_fiscal;
end $$;

grant execute on procedure trelm_ven__pkg_supplier_pay.registra(varchar, numeric) to trelm_user;
grant execute on procedure trelm_ven__pkg_supplier_pay.revalidarpreautorizacao(numeric) to trelm_user;
grant execute on procedure trelm_ven__pkg_supplier_pay.enviarfaturamento(numeric) to trelm_user;
grant execute on procedure trelm_ven__pkg_supplier_pay.solicitarboletos(numeric) to trelm_user;
grant execute on procedure trelm_ven__pkg_supplier_pay.cancelarfaturamento(numeric) to trelm_user;
