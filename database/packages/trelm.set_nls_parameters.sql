-- TRELM.SET_NLS_PARAMETERS: the session's language and format settings, run when the module
-- connects by itself. Dates written without a format are read as day/month/year.
create or replace procedure trelm.set_nls_parameters()
  language plpgsql
as $$
begin
  perform set_config('orafce.nls_date_format', 'DD/MM/YYYY', false);
end
$$;
grant execute on procedure trelm.set_nls_parameters() to trelm_user;
