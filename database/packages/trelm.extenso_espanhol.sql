-- TRELM.EXTENSO_ESPANHOL(valor, indice): an amount in Spanish words, for the documents of the
-- companies in Paraguay. The currency is that of the index ("GUARANI" guaraní/guaraníes without
-- cents, "DOLAR" dólar/dólares, "EURO" euro/euros, anything else real/reales); rounded to the
-- cent, absolute value, up to 999 billion.

-- Words of a whole number from 0 to 999 ("uno" stays whole; the caller shortens it before a noun).
create or replace function trelm.extenso_espanhol_centena(n integer) returns varchar
language plpgsql immutable parallel safe as $$
declare
  u text[] := array['uno','dos','tres','cuatro','cinco','seis','siete','ocho','nueve','diez','once','doce',
                    'trece','catorce','quince','dieciséis','diecisiete','dieciocho','diecinueve','veinte',
                    'veintiuno','veintidós','veintitrés','veinticuatro','veinticinco','veintiséis',
                    'veintisiete','veintiocho','veintinueve'];
  d text[] := array['', '', 'treinta','cuarenta','cincuenta','sesenta','setenta','ochenta','noventa'];
  c text[] := array['ciento','doscientos','trescientos','cuatrocientos','quinientos','seiscientos',
                    'setecientos','ochocientos','novecientos'];
  r text := '';
  resto integer;
begin
  if n = 0 then return 'cero'; end if;
  if n = 100 then return 'cien'; end if;
  if n >= 100 then
    r := c[n / 100];
    resto := n % 100;
    if resto = 0 then return r; end if;
    r := r || ' ';
  else
    resto := n;
  end if;
  if resto < 30 then
    return r || u[resto];
  end if;
  r := r || d[resto / 10];
  if resto % 10 > 0 then
    r := r || ' y ' || u[resto % 10];
  end if;
  return r;
end $$;

-- "uno" before a noun: "un", "veintiún".
create or replace function trelm.extenso_espanhol_apocope(t varchar) returns varchar
language sql immutable parallel safe as $$
  select regexp_replace(regexp_replace(t, 'veintiuno$', 'veintiún'), '(^| )uno$', '\1un')::varchar
$$;

create or replace function trelm.extenso_espanhol_inteiro(n bigint) returns varchar
language plpgsql immutable parallel safe as $$
declare
  milhoes bigint := n / 1000000;
  milhares integer := (n / 1000 % 1000)::integer;
  resto integer := (n % 1000)::integer;
  partes text[] := '{}';
begin
  if n = 0 then return 'cero'; end if;
  if milhoes > 0 then
    if milhoes = 1 then
      partes := partes || 'un millón'::text;
    else
      partes := partes || (trelm.extenso_espanhol_apocope(
        case when milhoes >= 1000 then trelm.extenso_espanhol_inteiro(milhoes) else trelm.extenso_espanhol_centena(milhoes::integer) end)
        || ' millones')::text;
    end if;
  end if;
  if milhares > 0 then
    partes := partes || (case when milhares = 1 then 'mil'
                              else trelm.extenso_espanhol_apocope(trelm.extenso_espanhol_centena(milhares)) || ' mil' end)::text;
  end if;
  if resto > 0 then
    partes := partes || trelm.extenso_espanhol_centena(resto)::text;
  end if;
  return array_to_string(partes, ' ');
end $$;

create or replace function trelm.extenso_espanhol(p_valor numeric, p_indice numeric default 1) returns varchar
language plpgsql stable parallel safe as $$
declare
  v numeric := round(abs(coalesce(p_valor, 0)), 2);
  inteiro bigint := trunc(v);
  centavos integer := ((v - trunc(v)) * 100)::integer;
  moeda text := upper(coalesce((select i.descricao from trelm_fin.indice i where i.codigo_indice = p_indice), 'REAL'));
  um text; varios text;
  r text := '';
begin
  if moeda like 'GUARAN%' then um := 'guaraní'; varios := 'guaraníes'; inteiro := round(v); centavos := 0;
  elsif moeda like 'D_LAR%' then um := 'dólar'; varios := 'dólares';
  elsif moeda like 'EURO%' then um := 'euro'; varios := 'euros';
  else um := 'real'; varios := 'reales';
  end if;
  if inteiro > 0 or centavos = 0 then
    r := trelm.extenso_espanhol_apocope(trelm.extenso_espanhol_inteiro(inteiro));
    if inteiro = 1 then
      r := r || ' ' || um;
    elsif inteiro >= 1000000 and inteiro % 1000000 = 0 then
      r := r || ' de ' || varios;
    else
      r := r || ' ' || varios;
    end if;
  end if;
  if centavos > 0 then
    if r <> '' then r := r || ' con '; end if;
    r := r || trelm.extenso_espanhol_apocope(trelm.extenso_espanhol_centena(centavos))
           || case when centavos = 1 then ' céntimo' else ' céntimos' end;
  end if;
  return r;
end $$;

grant execute on function trelm.extenso_espanhol_centena(integer), trelm.extenso_espanhol_apocope(varchar),
  trelm.extenso_espanhol_inteiro(bigint), trelm.extenso_espanhol(numeric, numeric) to trelm_user;
