-- Road freight documents ("Faturamento/Conhecimento de Transporte"): company 1 issues plain CTRC,
-- company 2 CT-e in homologation, company 3 CT-e in production. Supplier 5401 (the Goias branch)
-- is the freight title supplier, so a freight paid by the branch is between group companies;
-- entity 5402 is a third party. Documents of today pending, printed, cancelled, released and
-- authorised; vehicles with and without RNTRC.

insert into trelm_mat.estado (uf, codigo_regiao_uf)
select u, r from (values ('GO', 3), ('SP', 4)) v(u, r) where not exists (select 1 from trelm_mat.estado where uf = v.u);
update trelm_mat.estado e set nome = v.n from (values ('GO', 'GOIAS'), ('SP', 'SAO PAULO'), ('MS', 'MATO GROSSO DO SUL')) v(u, n)
 where e.uf = v.u and e.nome is null;
insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao)
select c, n, 'S' from (values (5352, 'PRESTACAO DE SERVICO DE TRANSPORTE - ESTADUAL'),
                              (6352, 'PRESTACAO DE SERVICO DE TRANSPORTE - INTERESTADUAL')) v(c, n)
 where not exists (select 1 from trelm_mat.natureza_operacao where codigo_natureza_operacao = v.c);
insert into trelm_ven.natureza_operacao_frete (uf_remetente, uf_destinatario, codigo_natureza_operacao) values
  ('MS', 'MS', 5352), ('MS', 'GO', 6352), ('MS', 'SP', 6352), ('GO', 'GO', 5352), ('GO', 'SP', 6352), ('GO', 'MS', 6352);
insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, codigo_tipo_reducao, descricao)
select '00', 0, 'TRIBUTADA INTEGRALMENTE' where not exists (select 1 from trelm_fis.situacao_tributaria where codigo_situacao_tributaria = '00');

insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, rg_inscricao, endereco, numero, cidade, uf, ativa)
values (5401, 5401, 'FRIGORIFICO DEMONSTRACAO LTDA - FILIAL GOIAS', 'J', '22.333.444/0001-81', '104567890', 'AVENIDA GOIAS', '500',
        'GOIANIA', 'GO', 1),
       (5402, 5402, 'ATACADO CENTRO OESTE LTDA', 'J', '55.666.777/0001-81', '112233445', 'RUA DA CONSOLACAO', '77',
        'SAO PAULO', 'SP', 1);
insert into trelm_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, tipo_pessoa, cidade, uf, situacao)
values (5401, 5401, 'FRIGORIFICO DEMONSTRACAO LTDA - FILIAL GOIAS', '22333444000181', 'J', 'GOIANIA', 'GO', 'A');

update trelm_ven.parametros
   set fornecedor_frete = 5401, fornecedor_titulo_frete = 5401, controla_ctrc_empresa = 1, icms_pago_tomador = 0,
       gerar_receber_frete_terceiro = 1, observacao_ctrc = 'TRANSPORTE DE PRODUTOS DE ORIGEM ANIMAL SOB INSPECAO',
       utiliza_cte = case codigo_empresa when 1 then 0 else 1 end,
       identificacao_ambiente_cte = case codigo_empresa when 3 then 1 else 2 end,
       serie_cte = case codigo_empresa when 3 then '1' end
 where codigo_empresa in (1, 2, 3);

insert into trelm_pec.natureza_carga (id_natureza_carga, descricao, situacao, inclui_titulo_pagar) values
  (5401, 'CARNE BOVINA RESFRIADA', 'A', 1), (5402, 'FARINHA DE CARNE E OSSOS', 'A', 0), (5403, 'SEBO BOVINO', 'I', 0);
insert into trelm_pec.preco_frete (id_preco_frete, codigo_empresa, complemento_cidade, tipo_frete, valor_frete, valor_pedagio) values
  (5401, 1, 'CAMPO GRANDE - GOIANIA', 1, 180.00, 45.60), (5402, 1, 'CAMPO GRANDE - SAO PAULO', 2, 98.76, 62.30),
  (5403, 2, 'GOIANIA - SAO PAULO', 3, 120.00, 38.00);

insert into trelm_fro.marca (codigo_marca, descricao) values (5401, 'VOLVO'), (5402, 'SCANIA');
insert into trelm_fro.equipamento (codigo_equipamento, numero_placa, uf_placa, placa_carreta, codigo_marca, rntrc) values
  (5401, 'QAB1C23', 'MS', 'QAC4D56', 5401, '012345678'), (5402, 'NRX2E34', 'GO', null, 5402, null);

insert into trelm_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, data_retorno, quempaga, tipo_preco,
                                  tipo_frete, tipo_viagem, tipo_servico, tipo_conhecimento, id_entidade_remetente,
                                  id_entidade_destinatario, endereco_destinatario, cidade_destinatario, uf_destinatario,
                                  id_cidade_coleta, id_cidade_entrega, codigo_veiculo, marca_veiculo, placa, uf_placa,
                                  id_natureza_carga, qtde_volumes, especie, peso_fatura, total_fatura, nota_propria, id_preco_frete,
                                  peso_frete, valor_subtotal, valor_sec_cat, valor_despesas, valor_pedagio, valor_outros,
                                  base_calculo, aliquota, valor_icms, valor_total, situacao_tributacao_icms,
                                  codigo_natureza_operacao, liberado, situacao_cte, observacao)
values
  (5401, 1, 1, 'U', trunc(sysdate()), trunc(sysdate()), 1, 1, 'P', 'I', 0, 'N', 5401, 5402, 'RUA DA CONSOLACAO 77', 'SAO PAULO',
   'SP', 1, 2, 5401, 'VOLVO', 'QAB1C23', 'MS', 5401, 20, 'CAIXAS', 12000, 210000, 1, 5401, 12000, 2160, 0, 0, 45.60, 0,
   2205.60, 12, 264.67, 2205.60, '00', 6352, 0, 'D', 'CARGA RESFRIADA'),
  (5402, 1, 2, 'U', trunc(sysdate()), trunc(sysdate()), 0, 2, 'P', 'I', 0, 'N', 5401, 5402, 'RUA DA CONSOLACAO 77', 'SAO PAULO',
   'SP', 2, 1, 5402, 'SCANIA', 'NRX2E34', 'GO', 5402, 300, 'SACOS', 1234.5, 8000, 1, 5402, 1234.5, 121.92, 0, 0, 62.30, 0,
   184.22, 12, 22.11, 184.22, '00', 6352, 0, 'D', null),
  (5403, 1, 3, 'U', trunc(sysdate()), trunc(sysdate()), 1, 1, 'P', 'I', 0, 'N', 5401, 5402, 'RUA DA CONSOLACAO 77', 'SAO PAULO',
   'SP', 1, 2, 5401, 'VOLVO', 'QAB1C23', 'MS', 5401, 18, 'CAIXAS', 9000, 150000, 1, 5401, 9000, 1620, 0, 0, 45.60, 0,
   1665.60, 12, 199.87, 1665.60, '00', 6352, 0, 'D', null),
  (5404, 1, 4, 'U', trunc(sysdate()), trunc(sysdate()), 1, 1, 'P', 'I', 0, 'N', 5401, 5402, 'RUA DA CONSOLACAO 77', 'SAO PAULO',
   'SP', 1, 2, 5401, 'VOLVO', 'QAB1C23', 'MS', 5401, 10, 'CAIXAS', 5000, 80000, 1, 5401, 5000, 900, 0, 0, 45.60, 0,
   945.60, 12, 113.47, 945.60, '00', 6352, 0, 'D', 'CANCELADO A PEDIDO DO CLIENTE'),
  (5405, 2, 1, 'U', trunc(sysdate()), trunc(sysdate()), 1, 3, 'P', 'I', 0, 'N', 5401, 5402, 'RUA DA CONSOLACAO 77', 'SAO PAULO',
   'SP', 2, 2, 5402, 'SCANIA', 'NRX2E34', 'GO', 5402, 40, 'TAMBORES', 8000, 24000, 1, 5403, 8000, 960, 0, 0, 38, 0,
   998, 12, 119.76, 998, '00', 6352, 0, 'D', null),
  (5406, 2, 2, 'U', trunc(sysdate()), trunc(sysdate()), 1, 3, 'P', 'I', 0, 'N', 5401, 5402, 'RUA DA CONSOLACAO 77', 'SAO PAULO',
   'SP', 2, 2, 5401, 'VOLVO', 'QAB1C23', 'MS', 5402, 40, 'TAMBORES', 8000, 24000, 1, 5403, 8000, 960, 0, 0, 38, 0,
   998, 12, 119.76, 998, '00', 6352, 1, 'D', 'LIBERADO PARA EMISSAO'),
  (5407, 3, 1, '1', trunc(sysdate()), trunc(sysdate()), 1, 1, 'P', 'I', 0, 'N', 5401, 5402, 'RUA DA CONSOLACAO 77', 'SAO PAULO',
   'SP', 2, 2, 5401, 'VOLVO', 'QAB1C23', 'MS', 5401, 12, 'CAIXAS', 6000, 90000, 1, null, 6000, 1080, 0, 0, 0, 0,
   1080, 12, 129.60, 1080, '00', 6352, 1, 'A', 'AUTORIZADO');
-- Printed, cancelled and authorised (a new document is always pending).
update trelm_pec.frete_ctrc set situacao = 'I' where id_frete_ctrc in (5403, 5407);
update trelm_pec.frete_ctrc set situacao = 'C', usuario_cancelamento = 'FATURAMENTO' where id_frete_ctrc = 5404;

insert into trelm_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria, numero_documento, serie,
                                       data_emissao, chave_acesso_nfe, valor_produtos, valor_total_nf, base_calculo_icms) values
  (5401, 5401, '55', 1, 1501, '1', trunc(sysdate()), null, 210000, 210000, 210000),
  (5402, 5405, '55', 0, 88231, '2', trunc(sysdate()), '35261255666777000181550020000882311000882310', 24000, 24000, 24000),
  (5403, 5406, '1A', 0, 4410, 'U', trunc(sysdate()), null, 24000, 24000, 24000),
  (5404, 5407, '55', 1, 1502, '1', trunc(sysdate()), null, 90000, 90000, 90000);
