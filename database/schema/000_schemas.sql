-- The product's schemas, owned by trelm, with the product role's rights on everything in them.
do $$
declare
  s text;
begin
  foreach s in array array['trelm','trelm_fin','trelm_fis','trelm_fro','trelm_mat','trelm_nfe',
                           'trelm_pcp','trelm_pdv','trelm_pec','trelm_rh','trelm_ven']
  loop
    execute format('create schema if not exists %I authorization trelm', s);
    execute format('grant usage on schema %I to trelm_user', s);
    execute format('alter default privileges for role trelm in schema %I grant select, insert, update, delete on tables to trelm_user', s);
    execute format('alter default privileges for role trelm in schema %I grant usage, select on sequences to trelm_user', s);
    execute format('alter default privileges for role trelm in schema %I grant execute on functions to trelm_user', s);
  end loop;
end $$;
