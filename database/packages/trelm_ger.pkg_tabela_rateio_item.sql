-- TRELM_GER.PKG_TABELA_RATEIO_ITEM: a payable's cost lines from a stored apportionment table.
create schema if not exists trelm_ger__pkg_tabela_rateio_item authorization trelm;
grant usage on schema trelm_ger__pkg_tabela_rateio_item to trelm_user;

-- Adds one cost line per item of the table: the item's share of the payable's value, rounded to
-- the cent, the last line taking what rounding left so that the lines add up to the value.
create or replace procedure trelm_ger__pkg_tabela_rateio_item.incluir_custo_titulo_pagar(
  p_id_tabela_rateio numeric, p_sequencial_titulo_pagar numeric)
language plpgsql as $$
declare
  v_valor numeric;
  v_resto numeric;
  v_n integer;
  v_i integer := 0;
  r record;
begin
  select valor into v_valor from trelm_fin.titulo_pagar where sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  select count(*) into v_n from trelm_ger.tabela_rateio_item where id_tabela_rateio = p_id_tabela_rateio;
  v_resto := coalesce(v_valor, 0);
  for r in select * from trelm_ger.tabela_rateio_item where id_tabela_rateio = p_id_tabela_rateio
            order by id_tabela_rateio_item loop
    v_i := v_i + 1;
    insert into trelm_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                              codigo_objeto_custo, valor)
    values (nextval('trelm_fin.sq_custo_titulo_pagar'), p_sequencial_titulo_pagar, r.codigo_empenho, r.codigo_objeto_custo,
            case when v_i = v_n then v_resto else round(v_valor * r.percentual / 100, 2) end);
    v_resto := v_resto - round(v_valor * r.percentual / 100, 2);
  end loop;
end $$;

grant execute on all procedures in schema trelm_ger__pkg_tabela_rateio_item to trelm_user;
