-- The receivable editor's lookups: an agent of the entity register that leaving the agent
-- field accepts, and one whose entity was deactivated, which it refuses.
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf, ativa)
select v.id, v.id, v.nome, 'F', 'GO', v.ativa
  from (values (5120, 'REPRESENTANTE DESLIGADO', 0), (5121, 'CARLOS REPRESENTANTE', 1)) v(id, nome, ativa)
 where not exists (select 1 from trelm_ven.entidade e where e.id_entidade = v.id);
insert into trelm_fin.representante (codigo_representante, razao_social, id_entidade)
select v.codigo, v.nome, v.entidade
  from (values (5120, 'PEDRO REPRESENTANTE DESLIGADO', 5120), (5121, 'CARLOS REPRESENTANTE', 5121)) v(codigo, nome, entidade)
 where not exists (select 1 from trelm_fin.representante r where r.codigo_representante = v.codigo);
