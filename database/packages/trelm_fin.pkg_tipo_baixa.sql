-- TRELM_FIN.PKG_TIPO_BAIXA: who and which current accounts may use a settlement type.
--   permissao_usuario(tipo): 1 when the type has no user list or lists the session's user.
--   permissao_conta_corrente(tipo, conta): 1 when the type has no account list or lists the account.
create schema if not exists trelm_fin__pkg_tipo_baixa authorization trelm;
grant usage on schema trelm_fin__pkg_tipo_baixa to trelm_user;

create or replace function trelm_fin__pkg_tipo_baixa.permissao_usuario(p_codigo_tipo_baixa numeric) returns numeric
language sql stable as $$
  select case when not exists (select 1 from trelm_fin.tipo_baixa_usuario u where u.codigo_tipo_baixa = p_codigo_tipo_baixa)
                or exists (select 1 from trelm_fin.tipo_baixa_usuario u
                            where u.codigo_tipo_baixa = p_codigo_tipo_baixa and upper(u.username) = upper(session_user))
              then 1 else 0 end
$$;

create or replace function trelm_fin__pkg_tipo_baixa.permissao_conta_corrente(
  p_codigo_tipo_baixa numeric, p_sequencial_conta_corrente numeric) returns numeric
language sql stable as $$
  select case when not exists (select 1 from trelm_fin.tipo_baixa_conta_corrente c where c.codigo_tipo_baixa = p_codigo_tipo_baixa)
                or exists (select 1 from trelm_fin.tipo_baixa_conta_corrente c
                            where c.codigo_tipo_baixa = p_codigo_tipo_baixa
                              and c.sequencial_conta_corrente = p_sequencial_conta_corrente)
              then 1 else 0 end
$$;

grant execute on all functions in schema trelm_fin__pkg_tipo_baixa to trelm_user;
