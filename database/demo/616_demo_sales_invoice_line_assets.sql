-- The loan-of-assets category moves assets to another place: its lines name the write-off kind
-- (transfers only), the cost object, the location and the responsible on the asset tab.
update trelm_ven.categoria_pedido set operacao_controle_patrimonial = 'T'
 where sequencial_categoria_pedido = 505 and operacao_controle_patrimonial is null;
insert into trelm_fis.tipo_baixa_bem (id_tipo_baixa_bem, descricao, classificacao)
values (6161, 'TRANSFERENCIA ENTRE UNIDADES', 'T'), (6162, 'VENDA DO BEM', 'V')
on conflict do nothing;
insert into trelm_fis.local (id_local, descricao, codigo_objeto_custo)
values (6161, 'CAMARA FRIA 2 - DESOSSA', 920), (6162, 'ALMOXARIFADO CENTRAL', null)
on conflict do nothing;
