-- TRELM_NFE.PKG_NOTA_FISCAL: checks of a note before it is sent.
--   validaregratransportadora(nota): a note whose freight is the issuer's, the recipient's or a
--   third party's (modes 0, 1, 2) must name its carrier; raises "ORA-20001: ..." otherwise.
--   gera_cancelamento_titulo(titulo, empresa, valor_atualizado, valor_baixado): writes off a
--     receivable of a cancelled note: settled today for the value given, with the company's
--     settlement type for cancelled notes (CODIGO_BAIXA_CANCELAMENTO_NOTA of TRELM_VEN.PARAMETROS).
create schema if not exists trelm_nfe__pkg_nota_fiscal authorization trelm;
grant usage on schema trelm_nfe__pkg_nota_fiscal to trelm_user;

create or replace procedure trelm_nfe__pkg_nota_fiscal.validaregratransportadora(p_id_nota numeric)
language plpgsql as $$
begin
  if exists (select 1 from trelm_nfe.nota_fiscal n
              where n.id_nota_fiscal = p_id_nota and n.modalidade_frete in (0, 1, 2)
                and nullif(trim(n.nome_transp), '') is null) then
    raise exception 'ORA-20001: Transportadora não informada para a modalidade de frete da nota fiscal.';
  end if;
end $$;
create or replace procedure trelm_nfe__pkg_nota_fiscal.gera_cancelamento_titulo(
  p_sequencial_titulo_receber numeric, p_codigo_empresa numeric, p_valor_atualizado numeric, p_valor_baixado numeric)
language plpgsql as $$
begin
  update trelm_fin.titulo_receber t
     set data_baixa = current_date,
         valor_recebido = coalesce(t.valor_recebido, 0) + coalesce(p_valor_baixado, 0),
         codigo_tipo_baixa = (select p.codigo_baixa_cancelamento_nota from trelm_ven.parametros p
                               where p.codigo_empresa = p_codigo_empresa),
         usuario_baixa = upper(session_user)
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber;
  if not found then
    raise exception 'ORA-20001: Título a receber % não encontrado.', p_sequencial_titulo_receber;
  end if;
end $$;

grant execute on procedure trelm_nfe__pkg_nota_fiscal.validaregratransportadora(numeric) to trelm_user;
grant execute on all procedures in schema trelm_nfe__pkg_nota_fiscal to trelm_user;
