-- TRELM_PEC.PKG_PRECO_ORIGINACAO.CARREGAR_PRECOS_NEGOCIACAO(ordem): (re)builds the order's
-- negotiated prices (PRECO_ORIGINACAO_ITEM_OC) from the items of its origination table: one row per
-- item of the table, its table value the item's base value; a negotiated value already typed stays,
-- a new row starts at the table value; rows of items no longer in the table go.
create schema if not exists trelm_pec__pkg_preco_originacao authorization trelm;
grant usage on schema trelm_pec__pkg_preco_originacao to trelm_user;

create sequence if not exists trelm_pec.sq_preco_originacao_item_oc;

create or replace procedure trelm_pec__pkg_preco_originacao.carregar_precos_negociacao(p_id_ordem_compra_gado numeric)
language plpgsql as $$
declare
  v_tabela numeric;
begin
  select id_preco_originacao into v_tabela
    from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = p_id_ordem_compra_gado;

  delete from trelm_pec.preco_originacao_item_oc oc
   where oc.id_ordem_compra_gado = p_id_ordem_compra_gado
     and not exists (select 1 from trelm_pec.preco_originacao_item i
                      where i.id_preco_originacao_item = oc.id_preco_originacao_item
                        and i.id_preco_originacao = v_tabela);

  update trelm_pec.preco_originacao_item_oc oc
     set valor_tabela = i.valor_base
    from trelm_pec.preco_originacao_item i
   where oc.id_ordem_compra_gado = p_id_ordem_compra_gado
     and i.id_preco_originacao_item = oc.id_preco_originacao_item;

  insert into trelm_pec.preco_originacao_item_oc
         (id_preco_originacao_item_oc, id_preco_originacao_item, id_ordem_compra_gado, valor_tabela, valor_negociado)
  select nextval('trelm_pec.sq_preco_originacao_item_oc'), i.id_preco_originacao_item, p_id_ordem_compra_gado,
         i.valor_base, i.valor_base
    from trelm_pec.preco_originacao_item i
   where i.id_preco_originacao = v_tabela
     and not exists (select 1 from trelm_pec.preco_originacao_item_oc oc
                      where oc.id_ordem_compra_gado = p_id_ordem_compra_gado
                        and oc.id_preco_originacao_item = i.id_preco_originacao_item);
end;
$$;

grant execute on all procedures in schema trelm_pec__pkg_preco_originacao to trelm_user;
