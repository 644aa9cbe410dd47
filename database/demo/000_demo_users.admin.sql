-- Demo login users (passwords are settings: config/settings.env). Members of the product role
-- that do not inherit its rights: a session has them only once it takes the role.
select format('create role %I login noinherit password %L', :'demo_user', :'demo_pw')
 where not exists (select 1 from pg_roles where rolname = :'demo_user') \gexec
select format('alter role %I noinherit password %L', :'demo_user', :'demo_pw') \gexec
select format('grant trelm_user to %I', :'demo_user') \gexec
select format('alter role %I set search_path = oracle, "$user", public, pg_catalog', :'demo_user') \gexec
