-- TRELM_VEN.PKG_ITEM_PEDIDO_LOTE: the shipped boxes of order items.
--   atualiza_consist_item_recepcao: records the box's order in the reception consistency rows of
--     its box number (an existing row follows the box; a missing one is created).
--   atualiza_item_pedido: recomputes an item's shipped quantity and weight from its boxes (the
--     quantity to invoice follows them), and its shipped gross weight: the boxes' weight with the
--     packaging weight each box carries, which a trip reads for an item shipped in boxes ("B").
--   volumes(item, material): the boxes of an order item of that material as a delivery order shows
--     them: their count and box numbers ("3 vol.: 101/102/103"); null without boxes.
create schema if not exists trelm_ven__pkg_item_pedido_lote authorization trelm;
grant usage on schema trelm_ven__pkg_item_pedido_lote to trelm_user;

create or replace procedure trelm_ven__pkg_item_pedido_lote.atualiza_consist_item_recepcao(p_id_item_pedido_lote numeric)
language plpgsql as $$
declare
  v_caixa varchar;
  v_pedido numeric;
begin
  select l.numero_caixa, i.sequencial_pedido into v_caixa, v_pedido
    from trelm_ven.item_pedido_lote l
    left join trelm_ven.item_pedido i on i.sequencial_item_pedido = l.sequencial_item_pedido
   where l.id_item_pedido_lote = p_id_item_pedido_lote;
  if not found then
    return;
  end if;
  update trelm_ven.consistencia_item_recepcao
     set sequencial_pedido = v_pedido, id_item_pedido_lote = p_id_item_pedido_lote, data_atualizacao = localtimestamp(0)
   where numero_caixa = v_caixa;
end $$;

create or replace procedure trelm_ven__pkg_item_pedido_lote.atualiza_item_pedido(p_sequencial_item_pedido numeric)
language plpgsql as $$
declare
  v_caixas integer;
  v_quantidade numeric;
  v_peso numeric;
  v_peso_bruto numeric;
begin
  select count(*), coalesce(sum(quantidade), 0), coalesce(sum(peso), 0),
         coalesce(sum(coalesce(peso, 0) + coalesce(peso_embalagem, 0)), 0)
    into v_caixas, v_quantidade, v_peso, v_peso_bruto
    from trelm_ven.item_pedido_lote
   where sequencial_item_pedido = p_sequencial_item_pedido;
  update trelm_ven.item_pedido
     set quantidade_expedido = v_quantidade, quantidade_peso = v_peso, quantidade_faturar = v_quantidade,
         quantidade_peso_bruto = v_peso_bruto
   where sequencial_item_pedido = p_sequencial_item_pedido;
end $$;

create or replace function trelm_ven__pkg_item_pedido_lote.volumes(p_sequencial_item_pedido numeric, p_codigo_material numeric)
returns varchar language sql stable as $$
  select case when count(*) = 0 then null
              else count(*) || ' vol.: ' || string_agg(coalesce(l.numero_caixa::text, '?'), '/' order by l.numero_caixa) end
    from trelm_ven.item_pedido_lote l
    left join trelm_ven.produto p on p.sequencial_produto = l.sequencial_produto
   where l.sequencial_item_pedido = p_sequencial_item_pedido
     and (p_codigo_material is null or p.codigo_material is null or p.codigo_material = p_codigo_material)
$$;

grant execute on all procedures in schema trelm_ven__pkg_item_pedido_lote to trelm_user;
grant execute on all functions in schema trelm_ven__pkg_item_pedido_lote to trelm_user;
