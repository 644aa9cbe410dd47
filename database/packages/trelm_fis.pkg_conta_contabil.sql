-- TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(conta [, empresa]): the number of ledger accounts
-- whose parent (CONTA_PAI) is the account, of the company when one is given; 0 for a leaf account.
create schema if not exists trelm_fis__pkg_conta_contabil authorization trelm;
grant usage on schema trelm_fis__pkg_conta_contabil to trelm_user;

create or replace function trelm_fis__pkg_conta_contabil.possui_filhos(p_conta numeric) returns numeric
language sql stable as $$
  select count(*)::numeric from trelm_fis.conta_contabil c where c.conta_pai = p_conta
$$;

create or replace function trelm_fis__pkg_conta_contabil.possui_filhos(p_conta numeric, p_codigo_empresa numeric)
returns numeric
language sql stable as $$
  select count(*)::numeric from trelm_fis.conta_contabil c
   where c.conta_pai = p_conta and (p_codigo_empresa is null or c.codigo_empresa = p_codigo_empresa)
$$;

grant execute on all functions in schema trelm_fis__pkg_conta_contabil to trelm_user;
