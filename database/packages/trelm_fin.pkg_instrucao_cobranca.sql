-- TRELM_FIN.PKG_INSTRUCAO_COBRANCA: who may give a bank instruction to a receivable.
create schema if not exists trelm_fin__pkg_instrucao_cobranca authorization trelm;
grant usage on schema trelm_fin__pkg_instrucao_cobranca to trelm_user;

-- 1 when the session user may use the instruction: one without listed users is open to
-- everyone, otherwise the user must be listed in TRELM_FIN.INSTRUCAO_COBRANCA_USUARIO (in capitals).
create or replace function trelm_fin__pkg_instrucao_cobranca.permissao_usuario(p_codigo_instrucao numeric)
returns integer language sql stable as $$
  select case
           when not exists (select 1 from trelm_fin.instrucao_cobranca_usuario u
                             where u.codigo_instrucao_cobranca = p_codigo_instrucao) then 1
           when exists (select 1 from trelm_fin.instrucao_cobranca_usuario u
                         where u.codigo_instrucao_cobranca = p_codigo_instrucao and u.usuario = upper(session_user)) then 1
           else 0 end
$$;

grant execute on all functions in schema trelm_fin__pkg_instrucao_cobranca to trelm_user;
