-- The settlement printouts on order 1006 (settlement 6): each of its two instalments gets its
-- payable, the invoice its head count, and entity 11 becomes a promissory-note issuer.
insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, codigo_indice, data_emissao, data_vencimento, valor, valor_documento,
                                    sequencial_nota_entrada, origem, usuario_criacao, data_criacao)
select 27300 + f.id_acerto_forma_pagamento, ne.codigo_empresa, ne.codigo_empresa, ne.codigo_fornecedor,
       ne.nota_entrada || '/' || lpad((f.id_acerto_forma_pagamento % 10)::varchar, 2, '0'), 1, ne.data_emissao, f.data,
       f.valor, f.valor, ne.sequencial_nota_entrada, 'M', 'FINANCEIRO', ne.data_emissao
  from trelm_pec.acerto_forma_pagamento f
  join trelm_mat.nota_entrada ne on ne.sequencial_nota_entrada = f.sequencial_nota_entrada
 where f.id_acerto = 6;
update trelm_pec.acerto_forma_pagamento set sequencial_titulo_pagar = 27300 + id_acerto_forma_pagamento where id_acerto = 6;

insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade,
                                         valor_unitario, valor_total, codigo_unidade_medida)
select 27301, a.sequencial_nota_entrada, 1, 30, round(a.valor_bruto / 30, 2), a.valor_bruto, 'CB'
  from trelm_pec.acerto a
 where a.id_acerto = 6
   and not exists (select 1 from trelm_pec.item_especie_nota i where i.sequencial_nota_entrada = a.sequencial_nota_entrada);

insert into trelm_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (11, 70) on conflict do nothing;
