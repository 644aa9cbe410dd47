-- Inspection certificate and transit guide ("Certificados" of the e-document manager): the issued
-- NF-e note 5111 of company 3 carries chilled beef (edible, with its certificate text) and tallow
-- (inedible); company 3 informs its SIF and prints its certificates in three copies.

update trelm_fis.empresa set sif = '4321' where codigo_empresa = 3;
insert into trelm_ven.parametros (codigo_empresa)
select 3 where not exists (select 1 from trelm_ven.parametros p where p.codigo_empresa = 3);
update trelm_ven.parametros
   set serie_certificado = 'A', graus_certificado = '0', vias_certificado = 3, informar_numero_sif = 1,
       imprime_dados_certificado = 0
 where codigo_empresa = 3;

insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_certificado, especie_volume, comestivel)
values (6181, 61810, 'TRASEIRO BOVINO RESFRIADO', 'CARNE BOVINA RESFRIADA COM OSSO', 'PECAS', 1),
       (6182, 61820, 'SEBO BOVINO', null, 'SACOS', 0)
on conflict do nothing;
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, codigo_produto, descricao,
                                         codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total)
values (6181, 5111, '61810', 'TRASEIRO BOVINO', 'KG', 20, 1800.000, 2.50, 4500.00),
       (6182, 5111, '61820', 'SEBO BOVINO', 'SC', 30, 900.000, 1.00, 900.00)
on conflict do nothing;

-- Company 3 reaches the demo e-document manager as company 1 does.
insert into trelm_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha,
                                  edoc_delimitador, edoc_serie_scan, edoc_motivos_contingencia, impressoras_edoc,
                                  qtd_dias_notificacao, identificacao_ambiente_nfe)
select 3, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha, p.edoc_delimitador, p.edoc_serie_scan,
       p.edoc_motivos_contingencia, p.impressoras_edoc, p.qtd_dias_notificacao, p.identificacao_ambiente_nfe
  from trelm_nfe.parametros p
 where p.codigo_empresa = 1
   and not exists (select 1 from trelm_nfe.parametros q where q.codigo_empresa = 3);

-- Its electronic document is an outgoing one of a manual note, so the manager offers "Certificados".
update trelm_nfe.nota_fiscal
   set origem = 'A', tipo_documento = 1, numero_documento = 1, nome_dest = 'CASA DE CARNES BOI GORDO LTDA', valor_total = 5400.00
 where id_nota_fiscal = 5111;
