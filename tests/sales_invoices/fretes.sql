-- Freight documents over the manual-note world: company 1 plain CTRC billing third-party
-- freight, company 2 CT-e in production; supplier 50 (the freight title supplier) is company 2
-- itself; entity 20 is company 2, entity 21 a third party; documents 1..4 of company 1.
update trelm_fis.empresa set cgc = '11.111.111/0001-11' where codigo_empresa = 1;
update trelm_fis.empresa set cgc = '22.222.222/0001-22' where codigo_empresa = 2;
insert into trelm_mat.fornecedor (codigo_fornecedor, razao_social, cgc) values (50, 'COMERCIAL NFE', '22222222000122');
update trelm_ven.parametros set fornecedor_frete = 50, fornecedor_titulo_frete = 50, utiliza_cte = 0,
       identificacao_ambiente_cte = 0, controla_ctrc_empresa = 1, icms_pago_tomador = 0, gerar_receber_frete_terceiro = 1,
       observacao_ctrc = 'FRETE CONFORME CONTRATO'
 where codigo_empresa = 1;
update trelm_ven.parametros set fornecedor_frete = 50, fornecedor_titulo_frete = 50, utiliza_cte = 1,
       identificacao_ambiente_cte = 1, controla_ctrc_empresa = 1, serie_cte = '7'
 where codigo_empresa = 2;
insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf, cpf_cnpj, endereco, numero, cidade) values
  (20, 20, 'COMERCIAL NFE', 'J', 'GO', '22222222000122', 'RUA A', '10', 'GOIANIA'),
  (21, 21, 'TERCEIRO LTDA', 'J', 'SP', '33.333.333/0001-33', 'RUA B', '20', 'SAO PAULO');
insert into trelm_mat.estado (uf, codigo_regiao_uf) values ('GO', 3), ('SP', 4), ('MT', 3);
insert into trelm_ven.natureza_operacao_frete (uf_remetente, uf_destinatario, codigo_natureza_operacao) values
  ('GO', 'SP', 6352), ('GO', 'GO', 5352);
insert into trelm_pec.natureza_carga (id_natureza_carga, descricao, situacao, inclui_titulo_pagar) values
  (1, 'CARNE BOVINA', 'A', 1), (2, 'SEBO', 'A', 0);
insert into trelm_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, quempaga,
       id_entidade_remetente, id_entidade_destinatario, id_natureza_carga, valor_total, peso_frete, liberado, situacao_cte) values
  (1, 1, 101, 'U', current_date, 0, 20, 21, 1, 500, 10000, 0, 'D'),
  (2, 1, 102, 'U', current_date, 1, 20, 21, 1, 800, 12000, 0, 'D'),
  (3, 1, 103, 'U', current_date, 0, 21, 20, 2, 300, 5000, 0, 'D'),
  (4, 1, 104, 'U', current_date, 0, 21, 20, 2, 300, 5000, 1, 'A');
-- Printed and cancelled (the insert makes every new document pending).
update trelm_pec.frete_ctrc set situacao = 'I' where id_frete_ctrc in (3, 4);
insert into trelm_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria, numero_documento) values
  (1, 1, '55', 1, 15);
