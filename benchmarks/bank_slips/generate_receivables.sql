-- 100,000 open receivables of 1,000 clients over two banks, each with a note of its own and
-- its relation row, for the title query's benchmark.
insert into trelm_fis.empresa (codigo_empresa, razao_social, cgc, endereco, numero, bairro, cidade, uf, cep)
values (1, 'FRIGORIFICO BENCH SA', '11.222.333/0001-44', 'ROD BR 163', '1000', 'DISTRITO', 'CAMPO GRANDE', 'MS', '79100-000');
insert into trelm_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto, sequencial_conta_corrente, numero_documento_boleto)
values (237, 'BRADESCO', 'B', 1, 1, 'N'), (341, 'ITAU', 'C', null, 2, 'P');
insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome)
values (1, 237, '1234', '5', 'CENTRO'), (2, 341, '0457', '1', 'AVENIDA');
insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, codigo_empresa, nome,
  numero_conta, digito, codigo_cedente, digito_cedente, nosso_numero_ini, nosso_numero_fim)
values (1, 237, 1, 1, 'COBRANCA BRADESCO', '98765', '4', '4567890', '1', 1, 99999999),
       (2, 341, 2, 1, 'COBRANCA ITAU', '12345', '6', '12345', '6', 1, 99999999);
insert into trelm_fin.carteira (codigo_carteira, carteira_impressao, especie_boleto, dias_protesto) values (9, '09', 'DM', 5);
insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_carteira, multa, percentual_mora_diaria)
values (1, 'COBRANCA', 'CO', 9, 2, 0.33);
insert into trelm_fin.cidade (id_cidade, codigo_cidade, descricao, uf) values (1, 5002704, 'CAMPO GRANDE', 'MS');
insert into trelm_fin.cep (cep, codigo_cidade) values ('79002-000', 1);
insert into trelm_fin.cliente (codigo_cliente, razao_social, cgc, tipo_pessoa, endereco, numero, bairro, cep)
select g, 'CLIENTE ' || g, lpad(g::text, 14, '0'), 'J', 'RUA ' || g, g::text, 'CENTRO', '79002-000'
  from generate_series(1, 1000) g;
insert into trelm_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente)
select g, g, 1, 1 + g % 1000 from generate_series(1, 100000) g;
insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
  numero_titulo, parcela, data_emissao, data_vencimento, valor, multa, mora_diaria, desconto, codigo_banco,
  sequencial_conta_corrente, id_especie_cobranca, sequencial_nota_saida, data_baixa)
select g, 1, 1, 1 + g % 1000, g::text, 1, date '2026-01-01' + g % 300, date '2026-02-01' + g % 300, 100 + g % 900, 2, 0.5, 1,
       case when g % 2 = 0 then 237 else 341 end, case when g % 2 = 0 then 1 else 2 end, 1, g,
       case when g % 5 = 0 then date '2026-06-01' end
  from generate_series(1, 100000) g;
insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida)
select g, g, g from generate_series(1, 100000) g;
