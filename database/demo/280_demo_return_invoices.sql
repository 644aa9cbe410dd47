-- The species groups of the demo's cattle species: the return invoices take their fiscal
-- classification and the outgoing one its volumes' description.
insert into trelm_pec.grupo_especie (id_grupo_especie, descricao, id_classificacao_fiscal)
values (1, 'BOVINOS', null);
update trelm_pec.especie_gado set id_grupo_especie = 1 where id_grupo_especie is null;
