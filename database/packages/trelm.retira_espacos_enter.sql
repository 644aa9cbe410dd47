-- TRELM.RETIRA_ESPACOS_ENTER(texto): the text without blanks, tabs, carriage returns and line
-- feeds (null when nothing is left); used to tell an empty remark from one with content.
create or replace function trelm.retira_espacos_enter(p_texto varchar) returns varchar
language sql immutable parallel safe as $$
  select nullif(regexp_replace(coalesce(p_texto, ''), '[ \t\r\n]', '', 'g'), '')::varchar
$$;

grant execute on function trelm.retira_espacos_enter(varchar) to trelm_user;
