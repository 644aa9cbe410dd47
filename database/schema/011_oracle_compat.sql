-- What the product's Oracle database offers by itself and PostgreSQL with orafce does not, for
-- the statements the module sends through its SQL adapter (platform/db).

-- SYSDATE: the server's date and time of the statement, to the second (Oracle DATE).
-- orafce's sysdate() stays at the start of the transaction.
create or replace function public.ora_sysdate() returns oracle.date
  language sql stable parallel safe
  as $$ select date_trunc('second', statement_timestamp())::timestamp::oracle.date $$;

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

-- Oracle's concatenation: NULL is empty text, and a result that is empty is NULL. The adapter
-- writes the module's "a || b" as "a OPERATOR(public.|||) b" (same precedence as ||), so that
-- PostgreSQL's own || keeps its meaning for everything else.
create or replace function public.ora_concat(a text, b text) returns text
  language sql immutable parallel safe as $$ select nullif(pg_catalog.concat(a, b), '') $$;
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
create or replace function public.last_day(d oracle.date) returns oracle.date
  language sql immutable parallel safe
  as $$ select (oracle.last_day(d::pg_catalog.date) + (d::timestamp - d::pg_catalog.date))::timestamp(0)::oracle.date $$;
create or replace function public.add_months(d oracle.date, n integer) returns oracle.date
  language sql stable parallel safe as $$ select oracle.add_months(d::timestamptz, n)::timestamp(0)::oracle.date $$;
create or replace function public.add_months(d oracle.date, n numeric) returns oracle.date
  language sql stable parallel safe as $$ select public.add_months(d, n::integer) $$;

-- Oracle turns a number or a date into text where text is expected: the grids' filters write
-- Upper("FIELD") LIKE :WordSearch over any column. Numbers read as TO_CHAR writes them, dates in
-- the session's date format (TRELM.SET_NLS_PARAMETERS). Only forms PostgreSQL lacks are added.
create or replace function public.upper(v numeric) returns text
  language sql stable parallel safe as $$ select oracle.to_char(v) $$;
create or replace function public.upper(v timestamp) returns text
  language sql stable parallel safe as $$ select upper(oracle.to_char(v)) $$;
create or replace function public.lower(v numeric) returns text
  language sql stable parallel safe as $$ select oracle.to_char(v) $$;
create or replace function public.lower(v timestamp) returns text
  language sql stable parallel safe as $$ select lower(oracle.to_char(v)) $$;
create or replace function public.ora_like(v numeric, p text) returns boolean
  language sql stable parallel safe as $$ select oracle.to_char(v) like p $$;
create or replace function public.ora_like(v timestamp, p text) returns boolean
  language sql stable parallel safe as $$ select oracle.to_char(v) like p $$;
create or replace function public.ora_not_like(v numeric, p text) returns boolean
  language sql stable parallel safe as $$ select oracle.to_char(v) not like p $$;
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
  language sql immutable parallel safe as $$ select extract(epoch from (a - b::timestamp))::double precision / 86400.0 $$;
create or replace function public.ora_days_between(a oracle.date, b timestamp) returns double precision
  language sql immutable parallel safe as $$ select extract(epoch from (a::timestamp - b))::double precision / 86400.0 $$;
do $$
begin
  if not exists (select 1 from pg_operator where oprname = '-' and oprnamespace = 'public'::regnamespace) then
    create operator public.- (leftarg = timestamp, rightarg = oracle.date, function = public.ora_days_between);
    create operator public.- (leftarg = oracle.date, rightarg = timestamp, function = public.ora_days_between);
  end if;
end $$;
