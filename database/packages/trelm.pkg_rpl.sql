-- TRELM.PKG_RPL: the session's replication mode. While it is on, the database's own follow-up
-- work on a written row is skipped: the payable of a settlement's payment line is not created,
-- changed or deleted along with it. The module switches it on around updates that must not
-- reach the payables (the ICMS paid at origin, the returns' abatement of the payment lines).
-- The mode is a setting of the session: trelm__pkg_rpl.replicacao = '1' while on.
create schema if not exists trelm__pkg_rpl authorization trelm;
grant usage on schema trelm__pkg_rpl to trelm_user;

create or replace procedure trelm__pkg_rpl.enable_replication_mode()
language plpgsql as $$
begin
  perform set_config('trelm__pkg_rpl.replicacao', '1', false);
end $$;

create or replace procedure trelm__pkg_rpl.disable_replication_mode()
language plpgsql as $$
begin
  perform set_config('trelm__pkg_rpl.replicacao', '', false);
end $$;

-- Whether the mode is on (for the database's own triggers and for tests).
create or replace function trelm__pkg_rpl.replication_mode() returns boolean
language sql stable as $$
  select coalesce(current_setting('trelm__pkg_rpl.replicacao', true), '') = '1'
$$;

grant execute on all functions in schema trelm__pkg_rpl to trelm_user;
grant execute on all procedures in schema trelm__pkg_rpl to trelm_user;
