-- The species groups of the demo's cattle species: the return invoices take their fiscal
-- classification and the outgoing one its volumes' description.
insert into trelm_pec.grupo_especie (id_grupo_especie, descricao, id_classificacao_fiscal)
values (1, 'BOVINOS', null);
update trelm_pec.especie_gado set id_grupo_especie = 1 where id_grupo_especie is null;

-- The ranchers of the settlement cases are customers too (the outgoing return invoice goes to them).
insert into trelm_fin.cliente (codigo_cliente, id_entidade)
select 900000 + o.id_entidade_proprietario, o.id_entidade_proprietario
  from (select distinct id_entidade_proprietario from trelm_pec.ordem_compra_gado
         where id_ordem_compra_gado between 2002 and 2009) o
 where not exists (select 1 from trelm_fin.cliente c where c.id_entidade = o.id_entidade_proprietario);
