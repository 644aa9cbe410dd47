-- The product's roles. Cluster-wide, so every statement here is idempotent.
--   trelm       owner of the product's schemas
--   trelm_user  the product role: every right on the product's schemas is granted to it and to
--               nobody else. Application users are login roles that are members of it without
--               inheriting its rights (NOINHERIT): connected, they can do nothing in the
--               product's schemas until the session takes the role ("SET ROLE TRELM_USER
--               IDENTIFIED BY ..."). PostgreSQL roles have no password of their own, so the
--               module's session checks the password against the setting
--               TRELM_USER_ROLE_PASSWORD before it takes the role through the membership; the
--               host takes it on the session it hands over.
-- Application users: database/demo (the demo's) and database/test (the tests' login).
select format('create role trelm login password %L', :'owner_pw')
 where not exists (select 1 from pg_roles where rolname = 'trelm') \gexec
select format('alter role trelm password %L', :'owner_pw') \gexec
select 'create role trelm_user nologin'
 where not exists (select 1 from pg_roles where rolname = 'trelm_user') \gexec

-- Oracle's meaning of DATE, NVL, DECODE... needs orafce's schema first on every product role.
alter role trelm set search_path = oracle, "$user", public, pg_catalog;
alter role trelm_user set search_path = oracle, "$user", public, pg_catalog;
