-- The settlement report's summary blocks on order 3301 (batch 1): three fetus weighings, one
-- of them reversed (left out of the report), and the batch's settlement remark.
insert into trelm_pec.pesagem_feto (id_pesagem_feto, id_lote_abate, sequencia_carcaca, peso, tara, data_pesagem, data_estorno)
values (24201, 33011, 4, 11.250, 0.650, trunc(ora_sysdate()) - 1, null),
       (24202, 33011, 6, 9.800, 0.650, trunc(ora_sysdate()) - 1, trunc(ora_sysdate())),
       (24203, 33011, 8, 13.400, 0.650, trunc(ora_sysdate()) - 1, null);
select setval('trelm_pec.sq_pesagem_feto', greatest(24300, (select last_value from trelm_pec.sq_pesagem_feto)));

update trelm_pec.lote_abate set observacoes_acerto = 'Desconto de 2 cabeças por contusão conforme laudo'
 where id_lote_abate = 33011 and observacoes_acerto is null;
