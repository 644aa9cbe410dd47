-- The heads of the first orders' batches lay in pen rows without the reception item they came
-- in by, and the added rows of those items held none: a started batch of a carcass-weight order
-- then counts no heads and is left out of the order editor's "Lotes Abate" (order 1001's batch
-- 1 among them), although its settlement lists it. The heads move to the rows of the items,
-- each item taking up to what it received (the last one the rest), and the loose rows go.
with soltas as (
  select id_lote_abate, sum(quantidade) quantidade
    from trelm_pec.lote_abate_curral
   where id_item_recebimento_gado is null and quantidade > 0
   group by id_lote_abate),
partes as (
  select lc.id_lote_abate, lc.id_item_recebimento_gado, i.quantidade recebida, s.quantidade cabecas,
         coalesce(sum(i.quantidade) over (partition by lc.id_lote_abate order by lc.id_item_recebimento_gado
                                          rows between unbounded preceding and 1 preceding), 0) antes,
         row_number() over (partition by lc.id_lote_abate order by lc.id_item_recebimento_gado) n,
         count(*) over (partition by lc.id_lote_abate) itens
    from trelm_pec.lote_abate_curral lc
    join trelm_pec.item_recebimento_gado i on i.id_item_recebimento_gado = lc.id_item_recebimento_gado
    join soltas s on s.id_lote_abate = lc.id_lote_abate
   where coalesce(lc.quantidade, 0) = 0)
update trelm_pec.lote_abate_curral lc
   set quantidade = case when p.n = p.itens then greatest(p.cabecas - p.antes, 0)
                         else least(coalesce(p.recebida, 0), greatest(p.cabecas - p.antes, 0)) end
  from partes p
 where lc.id_lote_abate = p.id_lote_abate and lc.id_item_recebimento_gado = p.id_item_recebimento_gado;

delete from trelm_pec.lote_abate_curral lc
 where lc.id_item_recebimento_gado is null and lc.quantidade > 0
   and exists (select 1 from trelm_pec.lote_abate_curral x
                where x.id_lote_abate = lc.id_lote_abate and x.id_item_recebimento_gado is not null);
