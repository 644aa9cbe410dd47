-- TRELM_NFE.PKG_NOTA_FISCAL: checks of a note before it is sent.
--   validaregratransportadora(nota): a note whose freight is the issuer's, the recipient's or a
--   third party's (modes 0, 1, 2) must name its carrier; raises "ORA-20001: ..." otherwise.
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
grant execute on procedure trelm_nfe__pkg_nota_fiscal.validaregratransportadora(numeric) to trelm_user;
