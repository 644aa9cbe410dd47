-- TRELM_NFE.PKG_ITEM_NOTA
--   gerar_item_nfe(item, origem, flag): regenerates one NF-e item from its source item. The item
--   mapping lives in the product's database; here the call is recorded in the session setting
--   trelm_nfe__pkg_item_nota.ultimos (a comma list "origem:item") so the callers' loop can be seen.
create schema if not exists trelm_nfe__pkg_item_nota authorization trelm;
grant usage on schema trelm_nfe__pkg_item_nota to trelm_user;

create or replace procedure trelm_nfe__pkg_item_nota.gerar_item_nfe(p_item numeric, p_origem varchar, p_flag numeric)
language plpgsql as $$
begin
  perform set_config('trelm_nfe__pkg_item_nota.ultimos',
                     coalesce(nullif(current_setting('trelm_nfe__pkg_item_nota.ultimos', true), '') || ',', '')
                       || p_origem || ':' || p_item, false);
end $$;
grant execute on procedure trelm_nfe__pkg_item_nota.gerar_item_nfe(numeric, varchar, numeric) to trelm_user;
