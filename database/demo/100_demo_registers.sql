-- Demo registers: two companies, their places and currency, ranchers (natural and legal persons),
-- advisers, rural properties, cattle species and the carcass registers.

insert into trelm_fin.indice (codigo_indice, descricao, cifra, mascara, mascara_moeda)
values (1, 'REAL', 'R$', ',0.00', ',0.00');

insert into trelm_fin.cidade (id_cidade, codigo, codigo_municipio_ibge, descricao, uf) values
  (1, 1, '5002704', 'CAMPO GRANDE', 'MS'),
  (2, 2, '5208707', 'GOIANIA', 'GO'),
  (3, 3, '5218805', 'RIO VERDE', 'GO'),
  (4, 4, '5103403', 'CUIABA', 'MT'),
  (5, 5, '5003207', 'CORUMBA', 'MS');

insert into trelm_fin.cep (cep, codigo_cidade, logradouro, bairro) values
  ('79002-000', 1, 'RUA 14 DE JULHO', 'CENTRO'),
  ('74003-010', 2, 'AVENIDA GOIAS', 'SETOR CENTRAL'),
  ('75901-000', 3, 'ZONA RURAL', 'ZONA RURAL'),
  ('78005-000', 4, 'AVENIDA GETULIO VARGAS', 'CENTRO'),
  ('79300-000', 5, 'ZONA RURAL', 'ZONA RURAL');

insert into trelm_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, cnpj, inscricao_estadual,
                               endereco, numero, bairro, cep, cidade, uf, codigo_indice, tipo_pessoa,
                               ramo_atividade, sif)
values
  (1, 'FRIGORIFICO DEMONSTRACAO LTDA', 'FRIGORIFICO DEMO', '11222333000181', '11222333000181', '283456789',
   'RUA 14 DE JULHO', '1000', 'CENTRO', '79002-000', 'CAMPO GRANDE', 'MS', 1, 'J', 'FRIG', '1234'),
  (2, 'FRIGORIFICO DEMONSTRACAO LTDA - FILIAL GOIAS', 'FRIGORIFICO DEMO GO', '22333444000181', '22333444000181',
   '104567890', 'AVENIDA GOIAS', '500', 'SETOR CENTRAL', '74003-010', 'GOIANIA', 'GO', 1, 'J', 'FRIG', '4321');

-- Entity types: the internal ids differ from the codes on purpose (code 5 rancher, 6 adviser,
-- 3 supplier, 7 promissory-note issuer).
insert into trelm_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade) values
  (30, 3), (50, 5), (60, 6), (70, 7);

insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, cpf_cnpj, rg_inscricao,
                                endereco, numero, cidade, uf, fone, e_mail, ativa)
values
  -- ranchers, natural persons
  (1, 1001, 'JOAO BATISTA DE OLIVEIRA', null, 'F', '12345678143', '283111222', 'FAZENDA BOA VISTA', 'S/N',
   'CAMPO GRANDE', 'MS', '(67) 3321-1000', 'joao.oliveira@example.com', 1),
  (2, 1002, 'MARIA APARECIDA DOS SANTOS', null, 'F', '23456789254', '283111333', 'FAZENDA SANTA RITA', 'S/N',
   'CORUMBA', 'MS', '(67) 3231-2000', 'maria.santos@example.com', 1),
  (3, 1003, 'ANTONIO CARLOS PEREIRA', null, 'F', '34567891309', '104222333', 'FAZENDA SAO JOSE', 'S/N',
   'RIO VERDE', 'GO', '(64) 3621-3000', 'antonio.pereira@example.com', 1),
  -- ranchers, legal persons
  (4, 1004, 'AGROPECUARIA RIO VERDE LTDA', 'AGRO RIO VERDE', 'J', '33444555000181', '104333444', 'RODOVIA BR 060',
   'KM 380', 'RIO VERDE', 'GO', '(64) 3622-4000', 'financeiro@agrorioverde.example.com', 1),
  (5, 1005, 'PECUARIA PANTANAL S/A', 'PECUARIA PANTANAL', 'J', '44555666000181', '283444555', 'ESTRADA PARQUE',
   'KM 12', 'CORUMBA', 'MS', '(67) 3232-5000', 'contato@pecuariapantanal.example.com', 1),
  -- advisers
  (11, 2001, 'CARLOS EDUARDO MENDES', null, 'F', '45678912445', null, 'RUA DAS PALMEIRAS', '45',
   'CAMPO GRANDE', 'MS', '(67) 99911-0001', 'carlos.mendes@example.com', 1),
  (12, 2002, 'RENATA SOUZA LIMA', null, 'F', '56789123563', null, 'AVENIDA ANHANGUERA', '1200',
   'GOIANIA', 'GO', '(62) 99922-0002', 'renata.lima@example.com', 1),
  -- a rancher who also advises
  (13, 2003, 'PAULO ROBERTO ALVES', null, 'F', '67891234663', '283555666', 'FAZENDA TRES IRMAOS', 'S/N',
   'CAMPO GRANDE', 'MS', '(67) 99933-0003', 'paulo.alves@example.com', 1);

insert into trelm_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values
  (1, 50), (2, 50), (3, 50), (4, 50), (5, 50), (13, 50),
  (4, 30), (5, 30),
  (11, 60), (12, 60), (13, 60);

insert into trelm_pec.pecuarista (id_pecuarista, id_entidade, tipo_pessoa, cpf_cnpj, cnpj, previdencia_contribuicao,
                                  incidencia_funrural, aliquota_funrural, destaca_funrural, utiliza_cnpj_sefaz)
values
  (1, 1, 'F', '12345678143', null, 'I', 'R', null, 0, 0),
  (2, 2, 'F', '23456789254', null, 'S', 'R', null, 0, 0),
  (3, 3, 'F', '34567891309', null, null, 'F', 1.5, 1, 0),
  (4, 4, 'J', '33444555000181', '33444555000181', null, 'R', null, 0, 1),
  (5, 5, 'J', '44555666000181', '44555666000181', null, 'R', null, 0, 1),
  (6, 13, 'F', '67891234663', null, 'I', 'R', null, 0, 0);

insert into trelm_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, inscricao_produtor,
                                         cnpj_propriedade, distancia_terra, distancia_asfalto, numero_car, nirf,
                                         aliquota_funrural)
values
  (1, 1, 'FAZENDA BOA VISTA', '79002-000', '28.311.122-2', null, 35, 80, 'MS-5002704-0A1B2C3D4E5F', '1234567-8', null),
  (2, 2, 'FAZENDA SANTA RITA', '79300-000', '28.311.133-3', null, 120, 310, 'MS-5003207-1B2C3D4E5F6A', '2345678-9', null),
  (3, 3, 'FAZENDA SAO JOSE', '75901-000', '10.422.233-3', null, 18, 42, 'GO-5218805-2C3D4E5F6A7B', '3456789-0', null),
  (4, 4, 'FAZENDA RIO VERDE', '75901-000', '10.433.344-4', '33444555000262', 25, 55, 'GO-5218805-3D4E5F6A7B8C', '4567890-1', null),
  (5, 5, 'FAZENDA PANTANAL', '79300-000', '28.344.455-5', null, 90, 260, 'MS-5003207-4E5F6A7B8C9D', '5678901-2', null),
  (6, 13, 'FAZENDA TRES IRMAOS', '79002-000', '28.355.566-6', null, 12, 30, 'MS-5002704-5F6A7B8C9D0E', '6789012-3', null);

-- Settings of the cattle purchase: arroba as purchase unit, the "Atalhos" key (one per company),
-- Funrural captions, payment due dates from the slaughter date.
insert into trelm_pec.parametros (codigo_empresa, funcao, ressarcimento_automatico, descricao_funrural,
                                  utiliza_aliquota_desconto, layout_acerto, forma_calculo_vencimento,
                                  funrural_pessoa_fisica, funrural_pessoa_juridica, digita_funrural_ordem_compra,
                                  destaca_funrural_nota, descontar_fundepec, aliquota_fundepec, descontar_fundeinfra,
                                  serie, data_entrada_inferior_saida, obrigatorio_desc_adiantamento,
                                  dias_limite_abate, aprovacao_ordem_compra, ativa_alcada_compra, utiliza_validade_oc,
                                  categoria_a_prazo, categoria_a_vista)
values
  (1, 'Ctrl+F12', 'N', 'Funrural', 0, 'A', 'A', 1.5, 0, 0, 0, 1, 0.2, 0, '1', 0, 0, 30, 0, 0, 0, 1, 1),
  (2, 'Ctrl+F11', null, 'Funrural', 1, 'B', 'A', 1.5, 0, 0, 0, 1, 0.2, 0, '1', 0, 0, 30, 0, 0, 0, 1, 1);

insert into trelm_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra, programa_bonus, validar_cota_oc)
values (1, 'A', 0, 0), (2, 'A', 0, 0);

insert into trelm_mat.parametro_materiais (codigo_empresa, abatimento_titulo_devolucao, gera_adiantamento_devolucao,
                                           gerar_titulo_receber, devolucao_mt_prima_default, gerar_ocorrencia)
values (1, 1, 0, 0, null, 0), (2, null, null, 1, 'AB', 1);

insert into trelm_pec.especie_gado (id_especie_gado, descricao, sexo, ativo, pesagem) values
  (1, 'BOI', 'M', 1, null),
  (2, 'VACA', 'F', 1, null),
  (3, 'NOVILHA', 'F', 1, null),
  (4, 'TOURO', 'M', 1, null);

insert into trelm_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, ativo, condenacao, desconto, graxaria) values
  (54, 'NORMAL', 'N', 1, 0, 0, 0),
  (55, 'CONSERVA', 'C', 1, 0, 10, 0),
  (56, 'CONDENADO', 'D', 1, 1, 100, 1);

insert into trelm_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values
  (24, 'NORMAL'), (25, 'REGULAR'), (26, 'FRACO');

insert into trelm_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, id_especie_gado, descricao,
                                             peso_inicial, peso_final, tipo_desconto, ativo)
values
  (1, 1, 1, 'BOI PESADO', 270, 9999, 'P', 1),
  (2, 1, 1, 'BOI LEVE', 0, 269.99, 'P', 1),
  (3, 1, 2, 'VACA PESADA', 210, 9999, 'P', 1),
  (4, 1, 2, 'VACA LEVE', 0, 209.99, 'P', 1),
  (5, 1, 3, 'NOVILHA', 0, 9999, 'P', 1),
  (6, 1, 4, 'TOURO', 0, 9999, 'P', 1);

insert into trelm_pec.ocorrencia (codigo_ocorrencia, descricao, tipo, gera_nota_complemento) values
  (1, 'DESCONTO DE FRETE', 'D', 0),
  (2, 'BONIFICACAO DE QUALIDADE', 'C', 0),
  (3, 'ANIMAL MORTO NO TRANSPORTE', 'D', 0),
  (4, 'DEMONSTRATIVO DE PESAGEM', 'M', 0);

-- Entry categories of the settlements' incoming invoices, payment forms, payable species.
insert into trelm_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, contabilizar, visibilidade,
                                              forma_pgto_sefaz, desc_meio_pagamento_sefaz, nota_complemento, frete,
                                              atualiza_estoque_entrada, imprime_nota_devolucao)
values
  (1, 'COMPRA DE GADO PARA ABATE', 1, 1, 'F', '15', 'BOLETO BANCARIO', 0, 0, 'S', 1),
  (2, 'COMPRA DE GADO - NOTA DO PRODUTOR PJ', 1, 1, 'F', '15', 'BOLETO BANCARIO', 0, 0, 'S', 1),
  (3, 'COMPLEMENTO DE PRECO DE GADO', 1, 1, 'F', '99', 'OUTROS', 1, 0, 'N', 1);

insert into trelm_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo, forma_pagamento) values
  (1, '15 DIAS', 15, 'PR', 'PR'),
  (2, '30 DIAS', 30, 'PR', 'PR'),
  (3, 'A VISTA', 0, 'VI', 'VI'),
  (99, 'VENCIMENTO DIGITADO', null, 'PR', 'PR');

insert into trelm_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao, contabilizar,
                                      remessa_bancaria, obrigatorio_rateio_custo_pagar)
values (1, 'DUP', 'DUPLICATA', 1, 1, 0), (2, 'TIT', 'TITULO', 1, 0, 0);

-- The ranchers as suppliers (supplier code = entity code).
insert into trelm_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, cgc, tipo_pessoa,
                                  endereco, numero, cidade, uf, inscricao_estadual, situacao)
select e.codigo_entidade, e.id_entidade, e.nome, e.fantasia, e.cpf_cnpj, e.tipo_entidade, e.endereco, e.numero,
       e.cidade, e.uf, e.rg_inscricao, 'A'
  from trelm_ven.entidade e
 where exists (select 1 from trelm_ven.relacionamento_entidade r
                where r.id_entidade = e.id_entidade and r.id_tipo_entidade = 50);
