-- A bank account's active flag is a letter, "S" active and "N" not, as the settlement dialogs and
-- the receivable editor read it. Stored numbers are carried over: 1 becomes "S", anything else
-- "N". Runs once: a column already holding letters is left as it is.
do $$
begin
  if exists (select 1 from information_schema.columns
              where table_schema = 'trelm_fin' and table_name = 'conta_corrente' and column_name = 'ativa'
                and data_type = 'numeric') then
    alter table trelm_fin.conta_corrente
      alter column ativa type varchar(1) using case when ativa = 1 then 'S' else 'N' end;
  end if;
end $$;
