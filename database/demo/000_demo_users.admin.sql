-- Demo login users (passwords are settings: config/settings.env).
select format('create role %I login password %L', :'demo_user', :'demo_pw')
 where not exists (select 1 from pg_roles where rolname = :'demo_user') \gexec
select format('alter role %I password %L', :'demo_user', :'demo_pw') \gexec
select format('grant trelm_user to %I', :'demo_user') \gexec
select format('alter role %I set search_path = oracle, "$user", public, pg_catalog', :'demo_user') \gexec
