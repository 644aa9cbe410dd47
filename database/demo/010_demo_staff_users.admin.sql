-- Demo staff: the cattle buyer who entered the demo orders and the clerk who settles them
-- (passwords are settings: config/settings.env). Like every login user, members of the product
-- role that do not inherit its rights.
create temporary table demo_staff (name text, password text);
insert into demo_staff values (:'buyer_user', :'buyer_pw'), (:'finance_user', :'finance_pw');
select format('create role %I login noinherit password %L', name, password)
  from demo_staff where not exists (select 1 from pg_roles where rolname = name) \gexec
select format('alter role %I noinherit password %L', name, password) from demo_staff \gexec
select format('grant trelm_user to %I', name) from demo_staff \gexec
select format('alter role %I set search_path = oracle, "$user", public, pg_catalog', name) from demo_staff \gexec
drop table demo_staff;
