-- The demo company's receipt 1 complete enough to go out as an NFC-e: the company's address and
-- regime, the city's code, the receipt's series, key, model and order category, the items'
-- totals and operation nature, a card operator for the card payment, and the technical notes'
-- dates for homologation.

update trelm_pdv.cidade set codigo_municipio_ibge = 5002704 where id_cidade = 1;

update trelm_pdv.empresa
   set razao_social = 'FRIGORIFICO DEMO LTDA', nome_fantasia = 'FRIGORIFICO DEMO', endereco = 'AV. DOS FRIGORIFICOS',
       numero = '1000', bairro = 'DISTRITO INDUSTRIAL', cidade = 'CAMPO GRANDE', uf = 'MS', cep = '79002-000',
       fone = '(67) 3321-4000', regime_tributario = 3
 where codigo_empresa = 1;

update trelm_pdv.parametros
   set cnpj_resp_tecnico = '99888777000166', nome_resp_tecnico = 'SUPORTE PDV', email_resp_tecnico = 'pdv@suporte.com.br',
       fone_resp_tecnico = '6733334444'
 where codigo_empresa = 1;

update trelm_pdv.cliente set uf = 'MS', tipo_pessoa = 'F', fone = '(67) 99876-5432' where id_cliente = 1;

insert into trelm_pdv.natureza_operacao (codigo_natureza_operacao, descricao)
values ('5102', 'VENDA DE MERCADORIA ADQUIRIDA') on conflict do nothing;
insert into trelm_pdv.modelo_documento_efd (id_modelo_documento_efd, codigo) values (65, '65') on conflict do nothing;
insert into trelm_pdv.categoria_pedido (sequencial_categoria_pedido, cnpj_intermediador, identificacao_perfil,
                                        utiliza_intermediador)
values (1, null, null, 0) on conflict do nothing;

update trelm_pdv.cupom
   set serie = '1', serie_nfe = '2', numero_documento = 1, senha_chave_acesso = '10000001', tipo_emissao_nfce = 1,
       chave_acesso = '50261211222333000181650010000000011100000016', tipo_nota = 'NFCE',
       codigo_modelo_documento = '65', id_modelo_documento_efd = 65, sequencial_categoria_pedido = 1,
       email = 'jose.silva@cliente.com.br'
 where id_cupom = 1;

update trelm_pdv.cupom_item
   set valor_bruto = round(quantidade * valor_unitario, 2), valor_total = round(quantidade * valor_unitario, 2),
       icms_base_calculo = round(quantidade * valor_unitario, 2),
       icms_valor = round(quantidade * valor_unitario * 0.12, 2), pis_valor = round(pis_base_calculo * pis_aliquota / 100, 2),
       cofins_valor = round(cofins_base_calculo * cofins_aliquota / 100, 2), codigo_barra = '789123450001' || sequencial_ins
 where id_cupom = 1;

insert into trelm_pdv.entidade (id_entidade, cpf_cnpj, uf) values (1, '01.425.787/0001-04', 'SP') on conflict do nothing;
insert into trelm_pdv.cartao_operadora (id_cartao_operadora, descricao, rede_cartao, id_entidade)
values (1, 'Visa Credito', 'CIELO', 1) on conflict do nothing;
update trelm_pdv.cupom_recebimento set id_cartao_operadora = 1, rede_cartao = 'CIELO', protocolo_autorizacao = '123456'
 where id_cupom_recebimento = 1;

insert into trelm_pdv.nota_tecnica_vigencia (nota_tecnica, versao, codigo_empresa, modelo, ambiente, data_vigencia)
values ('2020.006', 1.00, 1, '65', 'H', date '2021-04-05'), ('2020.006', 1.10, 1, '65', 'H', date '2021-04-05'),
       ('2020.006', 1.20, 1, '65', 'H', date '2021-04-05'), ('2023.004', 1.11, 1, '65', 'H', date '2024-04-01')
on conflict do nothing;
