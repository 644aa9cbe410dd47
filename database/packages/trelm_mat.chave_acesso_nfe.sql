-- TRELM_MAT.CHAVE_ACESSO_NFE(sequencia, origem): the 44-digit access key of an invoice ("S"
-- outgoing, "E" incoming, "EG" incoming of a cattle purchase): state, year and month of issue,
-- issuer CNPJ, model 55, series, number, emission type 1, the sequence as the 8-digit code and
-- the modulo-11 check digit. Empty when the invoice does not exist.
create or replace function trelm_mat.chave_acesso_nfe(p_sequencia numeric, p_origem varchar) returns varchar
language plpgsql stable as $$
declare
  v_uf varchar; v_data date; v_cnpj varchar; v_serie varchar; v_numero varchar; v_base varchar;
  v_soma integer := 0; v_peso integer := 2; v_dv integer;
begin
  if p_origem = 'S' then
    select e.uf, n.data_emissao, e.cnpj, n.serie::varchar, n.nota_saida::varchar
      into v_uf, v_data, v_cnpj, v_serie, v_numero
      from trelm_mat.nota_saida n join trelm_fis.empresa e on e.codigo_empresa = n.codigo_empresa
     where n.sequencial_nota_saida = p_sequencia;
  else
    select e.uf, n.data_emissao, e.cnpj, n.serie, n.nota_entrada
      into v_uf, v_data, v_cnpj, v_serie, v_numero
      from trelm_mat.nota_entrada n join trelm_fis.empresa e on e.codigo_empresa = n.codigo_empresa
     where n.sequencial_nota_entrada = p_sequencia;
  end if;
  if not found then
    return '';
  end if;
  v_base := lpad(trelm.codigo_uf_ibge(v_uf), 2, '0') || to_char(coalesce(v_data, current_date), 'YYMM')
            || lpad(coalesce(trelm.so_numero(v_cnpj), ''), 14, '0') || '55'
            || lpad(coalesce(nullif(trelm.so_numero(v_serie), ''), '1'), 3, '0')
            || lpad(coalesce(nullif(trelm.so_numero(v_numero), ''), '0'), 9, '0') || '1'
            || lpad(right(p_sequencia::bigint::text, 8), 8, '0');
  for i in reverse length(v_base)..1 loop
    v_soma := v_soma + substr(v_base, i, 1)::integer * v_peso;
    v_peso := case when v_peso = 9 then 2 else v_peso + 1 end;
  end loop;
  v_dv := 11 - (v_soma % 11);
  if v_dv >= 10 then
    v_dv := 0;
  end if;
  return v_base || v_dv::text;
end $$;
grant execute on function trelm_mat.chave_acesso_nfe(numeric, varchar) to trelm_user;
