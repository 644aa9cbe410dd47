-- TRELM_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(id_agronomo, sequencial_nota_saida):
-- emits the prescriptions of a note's items under the agronomist's open technical record: for
-- each item without one, the prescription of the product of box quantity 1 of the same material
-- for the crop of the order item; numbered after the highest prescription number. Items whose
-- order item has no crop, or whose product has no prescription for it, get none.
create schema if not exists trelm_agr__pkg_emissao_receituario authorization trelm;
grant usage on schema trelm_agr__pkg_emissao_receituario to trelm_user;

create or replace procedure trelm_agr__pkg_emissao_receituario.imprime_receituario(p_id_agronomo numeric, p_sequencial_nota_saida numeric)
language plpgsql as $$
declare
  v_art numeric;
  r record;
begin
  select max(a.id_agronomo_art) into v_art
    from trelm_agr.agronomo_art a where a.id_agronomo = p_id_agronomo and coalesce(a.encerrado, 0) = 0;
  if v_art is null then
    return;
  end if;
  for r in
    select i.id_item_saida_produto, min(rc.id_receituario) id_receituario
      from trelm_ven.item_saida_produto i
      join trelm_ven.produto p on p.sequencial_produto = i.sequencial_produto
      join trelm_ven.produto pr on pr.codigo_material = p.codigo_material and pr.quantidade_caixa = 1
      join trelm_ven.item_pedido ip on ip.sequencial_item_pedido = i.sequencial_item_pedido
      join trelm_agr.receituario rc on rc.sequencial_produto = pr.sequencial_produto and rc.id_cultura = ip.id_cultura
     where i.sequencial_nota_saida = p_sequencial_nota_saida
       and not exists (select 1 from trelm_agr.emissao_receituario e where e.id_item_saida_produto = i.id_item_saida_produto)
     group by i.id_item_saida_produto
     order by i.id_item_saida_produto
  loop
    insert into trelm_agr.emissao_receituario (id_emissao_receituario, id_item_saida_produto, id_receituario, id_agronomo_art,
                                               numero_receita)
    values (nextval('trelm_agr.sq_emissao_receituario'), r.id_item_saida_produto, r.id_receituario, v_art,
            (select coalesce(max(numero_receita), 0) + 1 from trelm_agr.emissao_receituario));
  end loop;
end $$;

grant execute on all procedures in schema trelm_agr__pkg_emissao_receituario to trelm_user;
