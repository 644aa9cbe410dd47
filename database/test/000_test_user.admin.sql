-- The login role the tests connect with: a member of the product role that does not inherit its
-- rights, like every application user (the test support takes the role where the host would).
select format('create role %I login noinherit password %L', :'test_user', :'test_pw')
 where not exists (select 1 from pg_roles where rolname = :'test_user') \gexec
select format('alter role %I noinherit password %L', :'test_user', :'test_pw') \gexec
select format('grant trelm_user to %I', :'test_user') \gexec
select format('alter role %I set search_path = oracle, "$user", public, pg_catalog', :'test_user') \gexec
