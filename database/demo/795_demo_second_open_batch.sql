-- A second open batch for the settlement detail's batch pick list ("Inclui Item na Oferta"):
-- order 2007 (Goias branch, rancher 1001, property 1) gets batch 20072, released for invoicing
-- like its batch 20071, with its own price row and a second reception of 18 heads from the same
-- property in its pen. A new settlement of the order ("&Novo" in its header) then adds nothing by
-- itself, and the pick list offers both batches, each row with the 36 heads the property sent to
-- the pens of the two.
insert into trelm_pec.lote_abate
select (jsonb_populate_record(null::trelm_pec.lote_abate,
                              to_jsonb(l) || jsonb_build_object('id_lote_abate', 20072, 'numero_lote', l.numero_lote + 10,
                                                                'sequencia', l.sequencia + 1))).*
  from trelm_pec.lote_abate l
 where l.id_lote_abate = 20071;

insert into trelm_pec.lote_abate_preco
select (jsonb_populate_record(null::trelm_pec.lote_abate_preco,
                              to_jsonb(p) || jsonb_build_object('id_lote_abate', 20072,
                                                                'id_lote_abate_preco', p.id_lote_abate_preco + 1))).*
  from trelm_pec.lote_abate_preco p
 where p.id_lote_abate = 20071;

insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
                                        id_propriedade_rural, data_emissao, pecuarista_principal)
select 20072, r.id_ordem_compra_gado, r.id_entidade_proprietario, r.id_propriedade_rural, r.data_emissao, 0
  from trelm_pec.recebimento_gado r
 where r.id_recebimento_gado = 2007;

insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
select 20072, 20072, ir.id_especie_gado, ir.quantidade
  from trelm_pec.item_recebimento_gado ir
 where ir.id_recebimento_gado = 2007;

insert into trelm_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade, quantidade_morto,
                                         quantidade_emergencia)
select 20072, ir.id_item_recebimento_gado, ir.quantidade, 0, 0
  from trelm_pec.item_recebimento_gado ir
 where ir.id_recebimento_gado = 20072;
