-- TRELM.EXTENSO(valor, indice): an amount in Portuguese words, the one amount-in-words of the
-- system (printouts, receipts, promissory notes). The currency is that of the index
-- (TRELM_FIN.INDICE: "DOLAR" dólar/dólares, "EURO" euro/euros, "GUARANI" guarani/guaranis without
-- cents, anything else real/reais); index 1 or none is the real. Values are rounded to the cent;
-- negative values are written as their absolute value; up to 999 billion.

-- Words of a whole number from 0 to 999.
create or replace function trelm.extenso_centena(n integer) returns varchar
language plpgsql immutable parallel safe as $$
declare
  u text[] := array['um','dois','três','quatro','cinco','seis','sete','oito','nove','dez','onze','doze',
                    'treze','quatorze','quinze','dezesseis','dezessete','dezoito','dezenove'];
  d text[] := array['', 'vinte','trinta','quarenta','cinquenta','sessenta','setenta','oitenta','noventa'];
  c text[] := array['cento','duzentos','trezentos','quatrocentos','quinhentos','seiscentos','setecentos',
                    'oitocentos','novecentos'];
  r text := '';
  resto integer;
begin
  if n = 0 then return 'zero'; end if;
  if n = 100 then return 'cem'; end if;
  if n >= 100 then
    r := c[n / 100];
    resto := n % 100;
    if resto = 0 then return r; end if;
    r := r || ' e ';
  else
    resto := n;
  end if;
  if resto < 20 then
    return r || u[resto];
  end if;
  r := r || d[resto / 10];
  if resto % 10 > 0 then
    r := r || ' e ' || u[resto % 10];
  end if;
  return r;
end $$;

-- Words of a whole number from 0 to 999 999 999 999.
create or replace function trelm.extenso_inteiro(n bigint) returns varchar
language plpgsql immutable parallel safe as $$
declare
  grupos bigint[] := array[n / 1000000000 % 1000, n / 1000000 % 1000, n / 1000 % 1000, n % 1000];
  sing text[] := array['bilhão', 'milhão', 'mil', ''];
  plur text[] := array['bilhões', 'milhões', 'mil', ''];
  partes text[] := '{}';
  ultimo integer := 0;
  i integer;
  g integer;
  p text;
begin
  if n = 0 then return 'zero'; end if;
  for i in 1..4 loop
    if grupos[i] > 0 then ultimo := i; end if;
  end loop;
  for i in 1..4 loop
    g := grupos[i];
    continue when g = 0;
    if i = 3 and g = 1 then
      p := 'mil';
    elsif i = 4 then
      p := trelm.extenso_centena(g);
    else
      p := trelm.extenso_centena(g) || ' ' || case when g = 1 then sing[i] else plur[i] end;
    end if;
    if array_length(partes, 1) is not null then
      -- "mil e quinhentos", "mil e vinte"; otherwise the groups are separated by commas.
      if i = ultimo and (g < 100 or g % 100 = 0) then
        p := ' e ' || p;
      else
        p := ', ' || p;
      end if;
    end if;
    partes := partes || p;
  end loop;
  return array_to_string(partes, '');
end $$;

create or replace function trelm.extenso(p_valor numeric, p_indice numeric default 1) returns varchar
language plpgsql stable parallel safe as $$
declare
  v numeric := round(abs(coalesce(p_valor, 0)), 2);
  inteiro bigint := trunc(v);
  centavos integer := ((v - trunc(v)) * 100)::integer;
  moeda text := upper(coalesce((select i.descricao from trelm_fin.indice i where i.codigo_indice = p_indice), 'REAL'));
  um text; varios text; sem_centavos boolean := false;
  r text := '';
begin
  if moeda like 'D_LAR%' then um := 'dólar'; varios := 'dólares';
  elsif moeda like 'EURO%' then um := 'euro'; varios := 'euros';
  elsif moeda like 'GUARAN%' then um := 'guarani'; varios := 'guaranis'; sem_centavos := true;
  else um := 'real'; varios := 'reais';
  end if;
  if sem_centavos then
    inteiro := round(v);
    centavos := 0;
  end if;
  if inteiro > 0 or centavos = 0 then
    r := trelm.extenso_inteiro(inteiro);
    if inteiro = 1 then
      r := r || ' ' || um;
    elsif inteiro >= 1000000 and inteiro % 1000000 = 0 then
      r := r || ' de ' || varios;
    else
      r := r || ' ' || varios;
    end if;
  end if;
  if centavos > 0 then
    if r <> '' then r := r || ' e '; end if;
    r := r || trelm.extenso_centena(centavos) || case when centavos = 1 then ' centavo' else ' centavos' end;
  end if;
  return r;
end $$;

grant execute on function trelm.extenso_centena(integer), trelm.extenso_inteiro(bigint),
  trelm.extenso(numeric, numeric) to trelm_user;
