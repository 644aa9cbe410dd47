-- TRELM_MAT.PKG_ERP_EXTERNO.ACERTO_PECUARISTA(chave, operacao): the stand-in of the outside ERP's
-- procedure that an integration resource (ACERTOPECUARISTA) names. It records each call in
-- TRELM_MAT.ERP_EXTERNO_CHAMADA with the invoice ids listed under key 2 of TRELM.CLAUSULA_IN, and
-- fails with the message of the first row of TRELM_MAT.ERP_EXTERNO_FALHA that matches the call
-- (the record of a failed call goes with the failure).
create schema if not exists trelm_mat__pkg_erp_externo authorization trelm;
grant usage on schema trelm_mat__pkg_erp_externo to trelm_user;

create or replace procedure trelm_mat__pkg_erp_externo.acerto_pecuarista(p_chave varchar, p_operacao varchar)
language plpgsql as $$
declare
  falha text;
begin
  insert into trelm_mat.erp_externo_chamada (id_chamada, chave, operacao, notas, usuario, data)
  values (nextval('trelm_mat.sq_erp_externo_chamada'), p_chave, upper(p_operacao),
          (select string_agg(c.numero::text, ',' order by c.numero) from trelm.clausula_in c where c.chave = 2),
          ora_user(), ora_sysdate());
  select f.mensagem into falha
    from trelm_mat.erp_externo_falha f
   where coalesce(f.chave, p_chave) = p_chave
     and upper(coalesce(f.operacao, p_operacao)) = upper(p_operacao)
   limit 1;
  if found then
    raise exception 'ORA-20001: %', coalesce(falha, 'Falha no ERP.');
  end if;
end $$;

grant execute on all procedures in schema trelm_mat__pkg_erp_externo to trelm_user;
