-- TRELM_MAT.PKG_INTEGRACAO_LOG: one row of the integration console's call log. A resource id of 0
-- (an operation that found no resource) is written without a resource. An error raises.
create schema if not exists trelm_mat__pkg_integracao_log authorization trelm;
grant usage on schema trelm_mat__pkg_integracao_log to trelm_user;

create or replace procedure trelm_mat__pkg_integracao_log.inserir_log(
  p_id_integracao_recurso numeric, p_identificador varchar, p_chave varchar, p_situacao varchar,
  p_jsonenvio text, p_jsonretorno text, p_mensagemretorno text, p_resolve_pendencia numeric,
  p_id_tolvemarapi_contingencia numeric)
language plpgsql as $$
begin
  insert into trelm_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, identificador,
                                        chave, situacao, json_envio, json_retorno, mensagem_retorno,
                                        resolve_integracao)
  values (nextval('trelm_mat.sq_integracao_log'), nullif(p_id_integracao_recurso, 0), localtimestamp(0),
          left(p_identificador, 100), left(p_chave, 100), left(p_situacao, 100), p_jsonenvio, p_jsonretorno,
          p_mensagemretorno, nullif(p_resolve_pendencia, 0));
end $$;

grant execute on all procedures in schema trelm_mat__pkg_integracao_log to trelm_user;
