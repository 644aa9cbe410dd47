-- The product's roles. Cluster-wide, so every statement here is idempotent.
--   trelm       owner of the product's schemas
--   trelm_user  the product role that application users are granted and the module enables
--               ("SET ROLE TRELM_USER IDENTIFIED BY ..."); PostgreSQL roles have no password of
--               their own, so the database session checks the password against the setting
--               TRELM_USER_ROLE_PASSWORD and enables the role through the user's membership
-- Application users are login roles granted trelm_user (demo users: database/demo).
select format('create role trelm login password %L', :'owner_pw')
 where not exists (select 1 from pg_roles where rolname = 'trelm') \gexec
select format('alter role trelm password %L', :'owner_pw') \gexec
select 'create role trelm_user nologin'
 where not exists (select 1 from pg_roles where rolname = 'trelm_user') \gexec

-- Oracle's meaning of DATE, NVL, DECODE... needs orafce's schema first on every product role.
alter role trelm set search_path = oracle, "$user", public, pg_catalog;
alter role trelm_user set search_path = oracle, "$user", public, pg_catalog;
