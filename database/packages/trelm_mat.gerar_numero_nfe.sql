-- TRELM_MAT.GERAR_NUMERO_NFE(empresa, tipo [, serie, especie]): the next NF-e number of a company
-- for a kind of document. Numbers run per company and series: the series is the one given, else
-- the kind's series in the company's sales parameters (TRELM_VEN.PARAMETROS: "NE" incoming
-- invoices SERIE_MATERIA_PRIMA, "DEM" outgoing return invoices SERIE_DEV_MATERIA_PRIMA, "NFS"
-- SERIE_NFSE, "NSP" SERIE_NFE_SAI_PRODUTOR_RURAL, any other kind SERIE), else the kind itself.
-- Each call reserves its number in TRELM_MAT.NUMERACAO_NFE; the series' row stays locked until the
-- caller's transaction ends, so two sessions never get the same number (the second waits). A
-- series' first number follows the highest one the company already used in it on its own
-- outgoing and incoming invoices. The species is accepted for the callers' sake.
create or replace function trelm_mat.gerar_numero_nfe(
  p_codigo_empresa numeric, p_tipo varchar default 'NE', p_serie varchar default null,
  p_especie varchar default null) returns numeric
language plpgsql volatile as $$
declare
  tipo text := upper(coalesce(nullif(trim(p_tipo), ''), 'NE'));
  s text;
  n numeric;
  inicio numeric;
begin
  if p_codigo_empresa is null then
    raise exception 'ORA-20001: Empresa não informada para a numeração da NF-e.';
  end if;
  s := nullif(trim(p_serie), '');
  if s is null then
    select nullif(trim(case tipo when 'NE' then p.serie_materia_prima
                                 when 'DEM' then p.serie_dev_materia_prima
                                 when 'NFS' then p.serie_nfse
                                 when 'NSP' then p.serie_nfe_sai_produtor_rural
                                 else p.serie end), '')
      into s
      from trelm_ven.parametros p
     where p.codigo_empresa = p_codigo_empresa;
  end if;
  s := coalesce(s, tipo);

  update trelm_mat.numeracao_nfe c set ultimo_numero = c.ultimo_numero + 1
   where c.codigo_empresa = p_codigo_empresa and c.serie = s
  returning c.ultimo_numero into n;
  if found then
    return n;
  end if;

  select greatest(
           coalesce((select max(ns.nota_saida) from trelm_mat.nota_saida ns
                      where ns.codigo_empresa = p_codigo_empresa and ns.serie::text = s), 0),
           coalesce((select max(ne.nota_entrada::numeric)
                       from trelm_mat.nota_entrada ne
                       left join trelm_nfe.nota_fiscal nf on nf.id_nota_fiscal = ne.id_nota_fiscal
                      where ne.codigo_empresa = p_codigo_empresa and ne.serie = s
                        and ne.origem in ('F', 'D') and coalesce(nf.emitente, 0) = 0
                        and ne.nota_entrada ~ '^[0-9]{1,15}$'), 0))
    into inicio;
  insert into trelm_mat.numeracao_nfe as c (codigo_empresa, serie, ultimo_numero)
  values (p_codigo_empresa, s, inicio + 1)
  on conflict (codigo_empresa, serie) do update set ultimo_numero = c.ultimo_numero + 1
  returning c.ultimo_numero into n;
  return n;
end $$;

grant execute on function trelm_mat.gerar_numero_nfe(numeric, varchar, varchar, varchar) to trelm_user;
