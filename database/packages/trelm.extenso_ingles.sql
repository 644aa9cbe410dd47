-- TRELM.EXTENSO_INGLES(valor): an amount in English words for the invoices printed on
-- pre-printed paper of the companies abroad ("one thousand two hundred thirty-four and 50/100").
-- Rounded to the cent, absolute value, up to 999 billion; no currency name (the layout prints it).

create or replace function trelm.extenso_ingles_centena(n integer) returns varchar
language plpgsql immutable parallel safe as $$
declare
  u text[] := array['one','two','three','four','five','six','seven','eight','nine','ten','eleven','twelve',
                    'thirteen','fourteen','fifteen','sixteen','seventeen','eighteen','nineteen'];
  d text[] := array['', 'twenty','thirty','forty','fifty','sixty','seventy','eighty','ninety'];
  r text := '';
  resto integer := n % 100;
begin
  if n = 0 then return 'zero'; end if;
  if n >= 100 then
    r := u[n / 100] || ' hundred';
    if resto = 0 then return r; end if;
    r := r || ' ';
  end if;
  if resto < 20 then
    return r || u[resto];
  end if;
  r := r || d[resto / 10];
  if resto % 10 > 0 then
    r := r || '-' || u[resto % 10];
  end if;
  return r;
end $$;

create or replace function trelm.extenso_ingles_inteiro(n bigint) returns varchar
language plpgsql immutable parallel safe as $$
declare
  escalas text[] := array['', ' thousand', ' million', ' billion'];
  partes text[] := '{}';
  grupo integer;
  i integer := 1;
  resto bigint := n;
begin
  if n = 0 then return 'zero'; end if;
  while resto > 0 and i <= 4 loop
    grupo := (resto % 1000)::integer;
    if grupo > 0 then
      partes := (trelm.extenso_ingles_centena(grupo) || escalas[i])::text || partes;
    end if;
    resto := resto / 1000;
    i := i + 1;
  end loop;
  return array_to_string(partes, ' ');
end $$;

create or replace function trelm.extenso_ingles(p_valor numeric) returns varchar
language plpgsql immutable parallel safe as $$
declare
  v numeric := round(abs(coalesce(p_valor, 0)), 2);
  inteiro bigint := trunc(v);
  centavos integer := ((v - trunc(v)) * 100)::integer;
begin
  return trelm.extenso_ingles_inteiro(inteiro) || ' and ' || lpad(centavos::text, 2, '0') || '/100';
end $$;

grant execute on function trelm.extenso_ingles_centena(integer), trelm.extenso_ingles_inteiro(bigint),
  trelm.extenso_ingles(numeric) to trelm_user;
