-- The receptions of the settlement cases (orders 2002-2009): one reception per order from the
-- order's property, one item per species, each put in the pen of the order's batch. The detail
-- counts a batch's heads through them.
insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
                                        id_propriedade_rural, data_emissao, pecuarista_principal)
select c.id_ordem_compra_gado, c.id_ordem_compra_gado, c.id_entidade_proprietario, c.id_propriedade_rural,
       c.data_embarque, 1
  from trelm_pec.ordem_compra_gado c
 where c.id_ordem_compra_gado between 2002 and 2009;

insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
select i.id_item_ordem_compra_gado, i.id_ordem_compra_gado, i.id_especie_gado, i.quantidade
  from trelm_pec.item_ordem_compra_gado i
 where i.id_ordem_compra_gado between 2002 and 2009;

-- Order 2003: the cows came from the rancher's second property.
update trelm_pec.item_recebimento_gado set id_recebimento_gado = 20032
 where id_recebimento_gado = 2003 and id_especie_gado = 2;
insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
                                        id_propriedade_rural, data_emissao, pecuarista_principal)
select 20032, r.id_ordem_compra_gado, r.id_entidade_proprietario, 7, r.data_emissao, 0
  from trelm_pec.recebimento_gado r where r.id_recebimento_gado = 2003;

delete from trelm_pec.lote_abate_curral where id_lote_abate between 20021 and 20091 and id_item_recebimento_gado is null;
insert into trelm_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade, quantidade_morto,
                                         quantidade_emergencia)
select c.id_ordem_compra_gado * 10 + 1, i.id_item_ordem_compra_gado, i.quantidade, 0, 0
  from trelm_pec.item_ordem_compra_gado i
  join trelm_pec.ordem_compra_gado c on c.id_ordem_compra_gado = i.id_ordem_compra_gado
 where c.id_ordem_compra_gado between 2002 and 2009;

-- The ranchers of the settlement cases are suppliers too: a new settlement needs it.
insert into trelm_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
select e.id_entidade, 30 from trelm_ven.entidade e
 where e.id_entidade in (1, 2, 3)
   and not exists (select 1 from trelm_ven.relacionamento_entidade r where r.id_entidade = e.id_entidade and r.id_tipo_entidade = 30);

-- The settlement demo orders of company 1 (1001-1099) and order 2001 of company 2 get a reception of their own too (one item per species of
-- the order, from the order's property), so that the detail counts their batches' heads; their
-- pens already hold the heads, the added pen rows only point at the reception items.
insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
                                        id_propriedade_rural, data_emissao, pecuarista_principal)
select c.id_ordem_compra_gado, c.id_ordem_compra_gado, c.id_entidade_proprietario, c.id_propriedade_rural,
       c.data_embarque, 1
  from trelm_pec.ordem_compra_gado c
 where (c.id_ordem_compra_gado between 1001 and 1099 or c.id_ordem_compra_gado = 2001)
   and exists (select 1 from trelm_pec.lote_abate l where l.id_ordem_compra_gado = c.id_ordem_compra_gado)
   and not exists (select 1 from trelm_pec.recebimento_gado r where r.id_ordem_compra_gado = c.id_ordem_compra_gado);

insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
select i.id_item_ordem_compra_gado, i.id_ordem_compra_gado, i.id_especie_gado, i.quantidade
  from trelm_pec.item_ordem_compra_gado i
 where i.id_ordem_compra_gado in (select r.id_recebimento_gado from trelm_pec.recebimento_gado r
                                   where r.id_recebimento_gado = r.id_ordem_compra_gado)
   and not exists (select 1 from trelm_pec.item_recebimento_gado x where x.id_item_recebimento_gado = i.id_item_ordem_compra_gado);

insert into trelm_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade, quantidade_morto,
                                         quantidade_emergencia)
select l.id_lote_abate, ir.id_item_recebimento_gado, 0, 0, 0
  from trelm_pec.lote_abate l
  join trelm_pec.item_recebimento_gado ir on ir.id_recebimento_gado = l.id_ordem_compra_gado
 where not exists (select 1 from trelm_pec.lote_abate_curral lc
                    where lc.id_lote_abate = l.id_lote_abate and lc.id_item_recebimento_gado is not null);
