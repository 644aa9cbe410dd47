-- What the product's Oracle database offers by itself and PostgreSQL with orafce does not, for
-- the statements the module sends through its SQL adapter (platform/db).

-- SYSDATE: the server's date and time of the statement, to the second (Oracle DATE).
-- orafce's sysdate() stays at the start of the transaction.
create or replace function public.ora_sysdate() returns oracle.date
  language sql stable parallel safe
  as $$ select date_trunc('second', statement_timestamp())::timestamp::oracle.date $$;

-- SESSIONTIMEZONE: the session's offset from UTC as a signed "hh:mm" (the e-document events carry
-- it after their date-time).
create or replace function public.ora_sessiontimezone() returns varchar
  language sql stable parallel safe
  as $$ select to_char(now(), 'TZH:TZM') $$;

-- USER: the name of the user who logged in (not the enabled role), in upper case as Oracle
-- stores unquoted names.
create or replace function public.ora_user() returns varchar
  language sql stable parallel safe
  as $$ select upper(session_user::text)::varchar $$;

-- UID: the logged-in user's number, the same as ALL_USERS.USER_ID.
create or replace function public.ora_uid() returns bigint
  language sql stable parallel safe
  as $$ select oid::bigint from pg_catalog.pg_roles where rolname = session_user $$;

-- ALL_USERS: the database users (roles), numbered by their stable role id.
create or replace view public.all_users as
  select upper(r.rolname)::varchar(128) as username,
         r.oid::bigint as user_id,
         null::oracle.date as created
    from pg_catalog.pg_roles r
   where r.rolname !~ '^pg_';
grant select on public.all_users to trelm_user;

-- The one-row table that statements name as trelm.dual.
create or replace view trelm.dual as select 'X'::varchar(1) as dummy;
grant select on trelm.dual to trelm_user;

-- Oracle NUMBER arguments where PostgreSQL wants an integer: numbers are bound as numeric, so
-- ROUND(:valor, :casas) and RPAD(x, :n) need these forms.
create or replace function public.round(v numeric, n numeric) returns numeric
  language sql immutable parallel safe as $$ select pg_catalog.round(v, n::integer) $$;
create or replace function public.trunc(v numeric, n numeric) returns numeric
  language sql immutable parallel safe as $$ select pg_catalog.trunc(v, n::integer) $$;
create or replace function public.rpad(s text, n numeric) returns text
  language sql immutable parallel safe as $$ select oracle.rpad(s, n::integer) $$;
create or replace function public.rpad(s text, n numeric, f text) returns text
  language sql immutable parallel safe as $$ select oracle.rpad(s, n::integer, f) $$;
create or replace function public.lpad(s text, n numeric) returns text
  language sql immutable parallel safe as $$ select oracle.lpad(s, n::integer) $$;
create or replace function public.lpad(s text, n numeric, f text) returns text
  language sql immutable parallel safe as $$ select oracle.lpad(s, n::integer, f) $$;

-- orafce's date routines take and give a plain timestamp, so TRUNC(a) - TRUNC(b) would be an
-- interval; on Oracle it is a number of days. These keep the Oracle DATE.
create or replace function public.trunc(d oracle.date) returns oracle.date
  language sql immutable parallel safe as $$ select oracle.trunc(d::timestamp)::oracle.date $$;
create or replace function public.trunc(d oracle.date, fmt text) returns oracle.date
  language sql immutable parallel safe as $$ select oracle.trunc(d::timestamp, fmt)::oracle.date $$;
create or replace function public.round(d oracle.date) returns oracle.date
  language sql immutable parallel safe as $$ select oracle.round(d::timestamp)::oracle.date $$;
create or replace function public.round(d oracle.date, fmt text) returns oracle.date
  language sql immutable parallel safe as $$ select oracle.round(d::timestamp, fmt)::oracle.date $$;
-- The bodies name PostgreSQL's own operators wherever a timestamp meets a date: the "-" this
-- file adds for Oracle DATEs would otherwise make them ambiguous, which shows only when called.
create or replace function public.last_day(d oracle.date) returns oracle.date
  language sql immutable parallel safe
  as $$ select (oracle.last_day(d::pg_catalog.date) OPERATOR(pg_catalog.+) d::time)::timestamp(0)::oracle.date $$;
create or replace function public.add_months(d oracle.date, n integer) returns oracle.date
  language sql stable parallel safe as $$ select oracle.add_months(d::timestamptz, n)::timestamp(0)::oracle.date $$;
create or replace function public.add_months(d oracle.date, n numeric) returns oracle.date
  language sql stable parallel safe as $$ select public.add_months(d, n::integer) $$;

-- Numbers and text, as the product's sessions convert them (NLS_NUMERIC_CHARACTERS ',.': decimal
-- comma, point as group separator).

-- Text read as a number where Oracle converts it by itself: a decimal comma and no group
-- separator; anything else is not a number (ORA-01722).
create or replace function public.ora_invalid_number(t text) returns numeric
  language plpgsql stable parallel safe as $$
begin
  raise exception 'Número inválido: "%"', t using errcode = '22P02';
end $$;
create or replace function public.ora_to_number(t text) returns numeric
  language sql stable parallel safe as $$
  select case when pg_catalog.strpos(t, '.') > 0 then public.ora_invalid_number(t)
              else pg_catalog.replace(t, ',', '.')::numeric end $$;

-- TO_NUMBER with a format, as Oracle reads it: G and D are the session's separators ('.' and
-- ','), a literal ',' and '.' stand for themselves; the text must fit the format (no more digits on
-- either side of the decimal separator than it has, a sign, currency or group separators only
-- where it allows them), or it is not a number (ORA-01722). PostgreSQL's own to_number skips
-- what it cannot read and would answer some other number.
create or replace function public.ora_to_number(t text, fmt text) returns numeric
  language plpgsql immutable parallel safe as $$
declare
  f text := upper(fmt);
  s text := pg_catalog.btrim(t);
  dec text;
  grp text;
  sep int;
  negative boolean := false;
  m text[];
begin
  if t is null or fmt is null then
    return null;
  end if;
  f := pg_catalog.regexp_replace(f, '^FM', '');
  if f ~ '(EEEE|RN|TM|[XVCU])' or f !~ '^(S|L|\$|[09GD,.B]|MI$|PR$|S$)+$' then
    raise exception 'Máscara de TO_NUMBER não suportada: "%"', fmt using errcode = '0A000';
  end if;
  if f ~ '[GD]' and f ~ '[.,]' then
    raise exception 'Máscara numérica inválida: G/D misturados com "," ou ".": "%"', fmt using errcode = '22018';
  end if;
  if f ~ '[GD]' then
    dec := ',';
    grp := '.';
    f := pg_catalog.translate(f, 'GD', '.,');
  else
    dec := '.';
    grp := ',';
  end if;
  -- the sign: <...> (PR), a trailing one (MI, S at the end) or a leading one
  if f ~ 'PR$' and s ~ '^<.*>$' then
    negative := true;
    s := pg_catalog.substr(s, 2, length(s) - 2);
  elsif f ~ '(MI|S)$' and s ~ '[+-]$' then
    negative := s ~ '-$';
    s := pg_catalog.rtrim(pg_catalog.substr(s, 1, length(s) - 1));
  elsif f !~ '(MI|S|PR)$' and s ~ '^[+-]' then
    negative := s ~ '^-';
    s := pg_catalog.ltrim(pg_catalog.substr(s, 2));
  end if;
  if f ~ 'L' then
    s := pg_catalog.regexp_replace(s, '^R\$', '');
  elsif f ~ '\$' then
    s := pg_catalog.regexp_replace(s, '^\$', '');
  end if;
  f := pg_catalog.regexp_replace(f, '(MI|PR|[SL$B])', '', 'g');
  sep := pg_catalog.strpos(f, dec);
  -- digits (group separators between them where the format has some), then the decimals
  m := pg_catalog.regexp_match(s, '^([0-9' || grp || ']*)(?:' || dec || '([0-9]*))?$');
  if m is null or (m[1] || coalesce(m[2], '')) !~ '[0-9]'
     or (m[1] ~ ('[' || grp || ']') and (pg_catalog.strpos(f, grp) = 0 or m[1] !~ ('^[0-9]+([' || grp || '][0-9]+)*$')))
     or (m[2] is not null and sep = 0)
     or length(pg_catalog.replace(m[1], grp, '')) >
        length(pg_catalog.regexp_replace(case when sep > 0 then pg_catalog.substr(f, 1, sep - 1) else f end, '[^09]', '', 'g'))
     or length(coalesce(m[2], '')) >
        length(pg_catalog.regexp_replace(case when sep > 0 then pg_catalog.substr(f, sep + 1) else '' end, '[^09]', '', 'g')) then
    return public.ora_invalid_number(t);
  end if;
  return (case when negative then -1 else 1 end)
         * (coalesce(nullif(pg_catalog.replace(m[1], grp, ''), ''), '0') || coalesce('.' || nullif(m[2], ''), ''))::numeric;
end $$;

-- REPLACE as Oracle has it: a NULL or omitted replacement removes the text searched for, a NULL one
-- leaves the text as it is, and a result with nothing left is NULL.
create or replace function public.ora_replace(s text, f text, r text default null) returns text
  language sql immutable parallel safe as $$
  select case when f is null then s else nullif(pg_catalog.replace(s, f, coalesce(r, '')), '') end $$;

-- A text compared with a number is read as a number, on either side and with every comparison
-- (so also IN lists, BETWEEN, joins, CASE and DECODE). An operator named as another's commutator
-- or negator exists as an empty shell until its own turn fills it.
do $$
declare
  op record;
begin
  for op in select * from (values ('=', 'eq', '=', '<>'), ('<>', 'ne', '<>', '='), ('<', 'lt', '>', '>='),
                                  ('<=', 'le', '>=', '>'), ('>', 'gt', '<', '<='), ('>=', 'ge', '<=', '<')) v(sym, name, com, neg)
  loop
    execute format('create or replace function public.ora_text_%s_number(a text, b numeric) returns boolean '
                   'language sql stable parallel safe as $f$ select public.ora_to_number(a) OPERATOR(pg_catalog.%s) b $f$',
                   op.name, op.sym);
    execute format('create or replace function public.ora_number_%s_text(a numeric, b text) returns boolean '
                   'language sql stable parallel safe as $f$ select a OPERATOR(pg_catalog.%s) public.ora_to_number(b) $f$',
                   op.name, op.sym);
    if not exists (select 1 from pg_operator where oprname = op.sym and oprnamespace = 'public'::regnamespace
                      and oprleft = 'text'::regtype and oprright = 'numeric'::regtype and oprcode <> 0) then
      execute format('create operator public.%s (leftarg = text, rightarg = numeric, function = public.ora_text_%s_number, '
                     'commutator = OPERATOR(public.%s), negator = OPERATOR(public.%s))', op.sym, op.name, op.com, op.neg);
    end if;
    if not exists (select 1 from pg_operator where oprname = op.sym and oprnamespace = 'public'::regnamespace
                      and oprleft = 'numeric'::regtype and oprright = 'text'::regtype and oprcode <> 0) then
      execute format('create operator public.%s (leftarg = numeric, rightarg = text, function = public.ora_number_%s_text, '
                     'commutator = OPERATOR(public.%s), negator = OPERATOR(public.%s))', op.sym, op.name, op.com, op.neg);
    end if;
  end loop;
end $$;

-- TO_CHAR of a number. Without a format: Oracle's shortest form (",5", "-1234,5"). With one: the
-- G and D elements give the session's separators; a format mixing them with "," or "." is
-- Oracle's error. L writes the session's currency ("R$") just before the number (any padding
-- stays before it); the ISO and dual currency elements (C, U) are refused.
-- The value is named once, so that the call is inlined whatever the value is.
create or replace function public.ora_number_format(fmt text) returns text
  language plpgsql immutable parallel safe as $$
begin
  if fmt ~* '[CU]' then
    raise exception 'Elemento de moeda (C, U) em máscara numérica não é suportado: "%"', fmt using errcode = '0A000';
  end if;
  if fmt ~* '[GD]' and fmt ~ '[.,]' then
    raise exception 'Máscara numérica inválida: G/D misturados com "," ou ".": "%"', fmt using errcode = '22018';
  end if;
  return pg_catalog.replace(pg_catalog.replace(fmt, 'L', ''), 'l', '');
end $$;
create or replace function public.ora_to_char(v numeric, fmt text) returns text
  language sql stable parallel safe as $$
  select pg_catalog.regexp_replace(
           pg_catalog.translate(pg_catalog.to_char(v, public.ora_number_format(fmt)),
                                case when fmt ~* '[GD]' then ',.' else '' end, case when fmt ~* '[GD]' then '.,' else '' end),
           '^( *)', case when fmt ~* 'L' then '\1R$' else '\1' end) $$;
create or replace function public.ora_to_char(v numeric) returns text
  language sql immutable parallel safe as $$
  select pg_catalog.regexp_replace(pg_catalog.translate(oracle.to_char(v), '.', ','), '^(-?)0,', '\1,') $$;
create or replace function public.ora_to_char(v integer, fmt text) returns text
  language sql stable parallel safe as $$ select public.ora_to_char(v::numeric, fmt) $$;
create or replace function public.ora_to_char(v bigint, fmt text) returns text
  language sql stable parallel safe as $$ select public.ora_to_char(v::numeric, fmt) $$;
create or replace function public.ora_to_char(v double precision, fmt text) returns text
  language sql stable parallel safe as $$ select public.ora_to_char(v::numeric, fmt) $$;
create or replace function public.ora_to_char(v integer) returns text
  language sql immutable parallel safe as $$ select public.ora_to_char(v::numeric) $$;
create or replace function public.ora_to_char(v bigint) returns text
  language sql immutable parallel safe as $$ select public.ora_to_char(v::numeric) $$;
create or replace function public.ora_to_char(v double precision) returns text
  language sql immutable parallel safe as $$ select public.ora_to_char(v::numeric) $$;
-- A text given a format is a number to Oracle (a date-looking text is not a number either).
create or replace function public.ora_to_char(v text, fmt text) returns text
  language sql stable parallel safe as $$ select public.ora_to_char(public.ora_to_number(v), fmt) $$;
create or replace function public.ora_to_char(v text) returns text
  language sql immutable parallel safe as $$ select v $$;
-- TO_NUMBER of a number with a format: Oracle writes the number as text first.
create or replace function public.ora_to_number(n numeric, fmt text) returns numeric
  language sql immutable parallel safe as $$ select public.ora_to_number(public.ora_to_char(n), fmt) $$;

-- Dates and text with Oracle's format elements. An Oracle format read element by element: the
-- two-digit year elements (RR, RRRR read from two digits, YY, and Y, YYY) follow Oracle's rules,
-- which PostgreSQL lacks (RR) or applies otherwise (YY is the year nearest 2020 there); a format
-- without the year or the month takes the current ones, as Oracle does (PostgreSQL: year 1,
-- January). The answer is an array, so that a constant format is read once per statement:
--   [1] the format for PostgreSQL. For reading, the year element as YYYY, or as PostgreSQL's
--       element of its width where a digit element follows it directly; for writing RR as YY
--       and RRRR as YYYY.
--   [2] the year element (upper case), [3] whether it is read at its width,
--   [4], [5] whether the format gives the year and the month ('true'/'false'),
--   [6] whether PostgreSQL reads the format as Oracle does (nothing of the above to mend).
create or replace function public.ora_date_format(fmt text, writing boolean) returns text[]
  language plpgsql immutable parallel safe as $$
declare
  elements constant text[] := array['SYYYY', 'Y,YYY', 'YYYY', 'RRRR', 'IYYY', 'SYEAR', 'YEAR', 'YYY', 'IYY', 'YY',
    'RR', 'IY', 'MONTH', 'MON', 'MM', 'RM', 'DDD', 'DAY', 'DD', 'DY', 'HH24', 'HH12', 'HH', 'MI', 'SSSSS', 'SS',
    'A.M.', 'P.M.', 'AM', 'PM', 'A.D.', 'B.C.', 'AD', 'BC', 'SCC', 'CC', 'FM', 'FX', 'TZH', 'TZM', 'TZR', 'TZD',
    'IW', 'WW', 'TH', 'SP', 'J', 'Q', 'W', 'Y', 'I', 'D'];
  n constant int := length(fmt);
  i int := 1;
  j int;
  e text;
  up text;
  pg text := '';
  year_element text;
  year_fixed boolean := false;
  has_year boolean := false;
  has_month boolean := false;
begin
  while i <= n loop
    if substr(fmt, i, 1) = '"' then
      j := strpos(substr(fmt, i + 1), '"');
      j := case when j = 0 then n - i + 1 else j + 1 end;
      pg := pg || substr(fmt, i, j);
      i := i + j;
      continue;
    end if;
    e := null;
    if substr(fmt, i, 1) ~ '[A-Za-z]' then
      foreach up in array elements loop
        if upper(substr(fmt, i, length(up))) = up then
          e := up;
          exit;
        end if;
      end loop;
    end if;
    if e is null then
      pg := pg || substr(fmt, i, 1);
      i := i + 1;
      continue;
    end if;
    if e in ('RRRR', 'RR', 'YYYY', 'YYY', 'YY', 'Y') then
      if year_element is not null and not writing then
        raise exception 'O ano aparece duas vezes na máscara de data: "%"', fmt using errcode = '22007';
      end if;
      year_element := e;
      year_fixed := substr(fmt, i + length(e), 1) ~ '[A-Za-z0-9]';
      pg := pg || case
        when writing then case e when 'RRRR' then 'YYYY' when 'RR' then 'YY' else substr(fmt, i, length(e)) end
        when e = 'YYYY' then substr(fmt, i, 4)
        when not year_fixed then 'YYYY'
        when e = 'RRRR' then 'YYYY'
        when e = 'RR' then 'YY'
        else e end;
    else
      pg := pg || substr(fmt, i, length(e));
    end if;
    if e in ('SYYYY', 'Y,YYY', 'YYYY', 'RRRR', 'YYY', 'YY', 'RR', 'Y', 'J') then
      has_year := true;
    end if;
    if e in ('MONTH', 'MON', 'MM', 'RM', 'DDD', 'J') then
      has_month := true;
    end if;
    i := i + length(e);
  end loop;
  return array[pg, year_element, year_fixed::text, has_year::text, has_month::text,
               (pg = fmt and has_year and has_month and year_element is not distinct from 'YYYY')::text];
end $$;

-- Reads a date with a format read by ora_date_format.
create or replace function public.ora_to_date_read(s text, f text[]) returns oracle.date
  language plpgsql stable parallel safe as $$
declare
  now_year constant int := extract(year from localtimestamp)::int;
  year_element constant text := f[2];
  head_format text := '';
  head text := '';
  body text := f[1];
  v timestamp;
  y int;
  digits int;
  target int;
  c int;
  c2 int;
begin
  -- The current year and month where the format gives none, read ahead of the text.
  if f[6]::boolean then
    return oracle.to_date(s, body);
  end if;
  if not f[4]::boolean then
    head_format := 'YYYY ';
    head := pg_catalog.to_char(localtimestamp, 'YYYY ');
  end if;
  if not f[5]::boolean then
    head_format := head_format || 'MM ';
    head := head || pg_catalog.to_char(localtimestamp, 'MM ');
  end if;
  if head <> '' and upper(substr(body, 1, 2)) = 'FX' then
    body := substr(body, 3);
    head_format := 'FX' || head_format;
  end if;
  v := pg_catalog.to_timestamp(head || s, head_format || body)::timestamp;
  if year_element in ('RRRR', 'RR', 'YY', 'YYY', 'Y') then
    y := extract(year from v)::int;
    if y < 0 then
      y := y + 1;  -- year 0 is 1 BC
    end if;
    digits := case year_element when 'Y' then 1 when 'YYY' then 3 else 2 end;
    if f[3]::boolean and year_element <> 'RRRR' then
      target := y % (10 ^ digits)::int;  -- PostgreSQL's own century is replaced
    elsif y < (10 ^ digits)::int then
      target := y;
    end if;
    if target is not null then
      if year_element in ('RR', 'RRRR') then
        c := now_year / 100;
        c2 := now_year % 100;
        target := target + 100 * case when target < 50 and c2 >= 50 then c + 1
                                      when target >= 50 and c2 < 50 then c - 1
                                      else c end;
      else
        target := target + now_year / (10 ^ digits)::int * (10 ^ digits)::int;
      end if;
      v := v + make_interval(years => target - y);
    end if;
  end if;
  return v::oracle.date;
end $$;

-- TO_DATE, each argument named once so that the call is inlined whatever the arguments are (and
-- a constant format read once). A date is first written in the session's date format, and a
-- number as its digits, as Oracle turns them into text.
create or replace function public.ora_to_date(s text, fmt text) returns oracle.date
  language sql stable parallel safe as $$
  select public.ora_to_date_read(s, public.ora_date_format(fmt, false)) $$;
create or replace function public.ora_to_date(s text) returns oracle.date
  language sql stable parallel safe as $$ select oracle.to_date(s) $$;
create or replace function public.ora_to_date(d timestamp, fmt text) returns oracle.date
  language sql stable parallel safe as $$ select public.ora_to_date(oracle.to_char(d), fmt) $$;
create or replace function public.ora_to_date(d timestamp) returns oracle.date
  language sql stable parallel safe as $$ select oracle.to_date(oracle.to_char(d)) $$;
create or replace function public.ora_to_date(n numeric, fmt text) returns oracle.date
  language sql stable parallel safe as $$ select public.ora_to_date(public.ora_to_char(n), fmt) $$;

-- TO_CHAR of a date: RR and RRRR write the year as YY and YYYY do.
create or replace function public.ora_to_char(d timestamp, fmt text) returns text
  language sql stable parallel safe as $$
  select pg_catalog.to_char(d, case when fmt ~* 'RR' then (public.ora_date_format(fmt, true))[1] else fmt end) $$;
create or replace function public.ora_to_char(d timestamp with time zone, fmt text) returns text
  language sql stable parallel safe as $$
  select pg_catalog.to_char(d, case when fmt ~* 'RR' then (public.ora_date_format(fmt, true))[1] else fmt end) $$;
create or replace function public.ora_to_char(d timestamp) returns text
  language sql stable parallel safe as $$ select oracle.to_char(d) $$;
create or replace function public.ora_to_char(i interval, fmt text) returns text
  language sql stable parallel safe as $$ select pg_catalog.to_char(i, fmt) $$;

-- Oracle's concatenation: NULL is empty text, and a result that is empty is NULL. The adapter
-- writes the module's "a || b" as "a OPERATOR(public.|||) b" (same precedence as ||), so that
-- PostgreSQL's own || keeps its meaning for everything else.
-- Text with text is written with immutable pieces only, so that the planner inlines it: a call
-- per value cost a third of the time of a wide list over 100,000 rows.
create or replace function public.ora_concat(a text, b text) returns text
  language sql immutable parallel safe as $$ select nullif(coalesce(a, '') || coalesce(b, ''), '') $$;
create or replace function public.ora_concat(a anynonarray, b text) returns text
  language sql stable parallel safe as $$ select nullif(pg_catalog.concat(a, b), '') $$;
create or replace function public.ora_concat(a text, b anynonarray) returns text
  language sql stable parallel safe as $$ select nullif(pg_catalog.concat(a, b), '') $$;
do $$
begin
  if not exists (select 1 from pg_operator where oprname = '|||' and oprnamespace = 'public'::regnamespace) then
    create operator public.||| (leftarg = text, rightarg = text, function = public.ora_concat);
    create operator public.||| (leftarg = anynonarray, rightarg = text, function = public.ora_concat);
    create operator public.||| (leftarg = text, rightarg = anynonarray, function = public.ora_concat);
  end if;
end $$;
-- Numbers and dates are written as Oracle writes them without a format: TO_CHAR's shortest number
-- with the decimal comma, the session's date format. One form per type, chosen when the
-- statement is read (smallint and real through double precision).
do $$
declare
  t record;
begin
  for t in select * from (values ('numeric', 'public.ora_to_char(%s)'), ('integer', '%s::text'),
                                 ('bigint', '%s::text'), ('double precision', 'public.ora_to_char(%s)'),
                                 ('timestamp', 'oracle.to_char(%s)'),
                                 ('pg_catalog.date', 'oracle.to_char(%s::timestamp)')) v(type, text)
  loop
    execute format('create or replace function public.ora_concat(a %s, b text) returns text language sql stable '
                   'parallel safe as $f$ select nullif(pg_catalog.concat(%s, b), %L) $f$', t.type, format(t.text, 'a'), '');
    execute format('create or replace function public.ora_concat(a text, b %s) returns text language sql stable '
                   'parallel safe as $f$ select nullif(pg_catalog.concat(a, %s), %L) $f$', t.type, format(t.text, 'b'), '');
    if not exists (select 1 from pg_operator where oprname = '|||' and oprnamespace = 'public'::regnamespace
                      and oprleft = t.type::regtype and oprright = 'text'::regtype) then
      execute format('create operator public.||| (leftarg = %s, rightarg = text, function = public.ora_concat)', t.type);
      execute format('create operator public.||| (leftarg = text, rightarg = %s, function = public.ora_concat)', t.type);
    end if;
  end loop;
end $$;

-- Oracle turns a number or a date into text where text is expected: the grids' filters write
-- Upper("FIELD") LIKE :WordSearch over any column. Numbers read as TO_CHAR writes them (decimal
-- comma), dates in the session's date format (TRELM.SET_NLS_PARAMETERS). Only forms PostgreSQL lacks are added.
create or replace function public.upper(v numeric) returns text
  language sql stable parallel safe as $$ select public.ora_to_char(v) $$;
create or replace function public.upper(v timestamp) returns text
  language sql stable parallel safe as $$ select upper(oracle.to_char(v)) $$;
create or replace function public.lower(v numeric) returns text
  language sql stable parallel safe as $$ select public.ora_to_char(v) $$;
create or replace function public.lower(v timestamp) returns text
  language sql stable parallel safe as $$ select lower(oracle.to_char(v)) $$;
create or replace function public.ora_like(v numeric, p text) returns boolean
  language sql stable parallel safe as $$ select public.ora_to_char(v) like p $$;
create or replace function public.ora_like(v timestamp, p text) returns boolean
  language sql stable parallel safe as $$ select oracle.to_char(v) like p $$;
create or replace function public.ora_not_like(v numeric, p text) returns boolean
  language sql stable parallel safe as $$ select public.ora_to_char(v) not like p $$;
create or replace function public.ora_not_like(v timestamp, p text) returns boolean
  language sql stable parallel safe as $$ select oracle.to_char(v) not like p $$;
do $$
begin
  if not exists (select 1 from pg_operator where oprname = '~~' and oprnamespace = 'public'::regnamespace) then
    create operator public.~~ (leftarg = numeric, rightarg = text, function = public.ora_like);
    create operator public.~~ (leftarg = timestamp, rightarg = text, function = public.ora_like);
    create operator public.!~~ (leftarg = numeric, rightarg = text, function = public.ora_not_like);
    create operator public.!~~ (leftarg = timestamp, rightarg = text, function = public.ora_not_like);
  end if;
end $$;

-- orafce's DATE + n and DATE - n give a plain timestamp; its difference with a DATE is a number
-- of days here too, as on Oracle (two plain timestamps still give an interval, which the
-- database session reads as days).
create or replace function public.ora_days_between(a timestamp, b oracle.date) returns double precision
  language sql immutable parallel safe as $$ select extract(epoch from (a OPERATOR(pg_catalog.-) b::timestamp))::double precision / 86400.0 $$;
create or replace function public.ora_days_between(a oracle.date, b timestamp) returns double precision
  language sql immutable parallel safe as $$ select extract(epoch from (a::timestamp OPERATOR(pg_catalog.-) b))::double precision / 86400.0 $$;
do $$
begin
  if not exists (select 1 from pg_operator where oprname = '-' and oprnamespace = 'public'::regnamespace) then
    create operator public.- (leftarg = timestamp, rightarg = oracle.date, function = public.ora_days_between);
    create operator public.- (leftarg = oracle.date, rightarg = timestamp, function = public.ora_days_between);
  end if;
end $$;
