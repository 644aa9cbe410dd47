/*
 * Seeds the bank-slip tables and offers two fixtures that do it before each test. Both call
 * insereCadastrosBoleto after their base class has run, and differ in the session they give:
 * SlipDbTest builds on SessionTest and SlipDatabase1Test on Database1Test. insereTitulosBoleto is
 * not part of either SetUp; a test calls it when it needs titles with a client, species and dates.
 * It must come second, as it updates titles and banks that the first function inserted.
 */
#pragma once
// A fresh database with two banks ("B" numbering 237, "C" numbering 341), their agencies and
// accounts, and open receivable titles; sessions of the test user as the module opens them
// (SlipDbTest) or the module's shared session (SlipDatabase1Test).

#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/platform_db/SessionFixture.h"

#include <string>

namespace trelm::test {

inline void insereCadastrosBoleto(TestDatabase& db)
{
    // Titles are generated by number: 1 to 100 are of bank 341 and account 21, 101 to 120 of bank
    // 237 with no account. The value is 100 plus the number, so title 1 is worth 101 and title 120
    // is worth 220. Account 21 has no numero_boleto, just the range 3000 to 9000, while account 11
    // has 7 and bank 237 has 500.
    db.adminExec(
        "set role trelm;"
        "insert into trelm_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto, sequencial_conta_corrente)"
        "  values (237, 'BANCO DOIS TRES SETE', 'B', 500, 11), (341, 'BANCO TRES QUATRO UM', 'C', null, 21);"
        "insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome)"
        "  values (1, 237, '1234', '5', 'CENTRO'), (2, 341, '0457', '1', 'AVENIDA');"
        "insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, numero_conta,"
        "  digito, nome, numero_boleto, nosso_numero_ini, nosso_numero_fim, quantidade_resta_msg, flag_mensagem)"
        "  values (11, 237, 1, '98765', '4', 'COBRANCA BRADESCO', 7, 1, 999999, 10, 1),"
        "         (21, 341, 2, '12345', '6', 'COBRANCA ITAU', null, 3000, 9000, 10, 1);"
        "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_banco,"
        "  sequencial_conta_corrente, numero_titulo, valor, data_vencimento)"
        "  select g, 1, case when g <= 100 then 341 else 237 end, case when g <= 100 then 21 else null end,"
        "         'T' || g, 100 + g, date '2026-12-31' from generate_series(1, 120) g;");
}

// A company, a "CO" species with its portfolio and a "CA" one, a client with a billing address,
// a note and an order of title 1, its instructions, and titles 1 and 2 of species "CO".
inline void insereTitulosBoleto(TestDatabase& db)
{
    // The order of the updates matters: titles 1 to 3 receive species 3, then title 3 is moved to
    // species 4, so it keeps the client and dates but is of the "CA" kind. The instructions belong
    // to title 1, and their complements come in three spellings: '15.5' with a point, ' 2,25 '
    // with a comma and blanks, and '100' whole. The third is marked nao_enviar for bank 341.
    db.adminExec(
        "set role trelm;"
        "insert into trelm_fis.empresa (codigo_empresa, razao_social, cgc, endereco, numero, bairro, cidade, uf, cep)"
        "  values (1, 'FRIGORIFICO DEMO SA', '11.222.333/0001-44', 'ROD BR 163', '1000', 'DISTRITO', 'CAMPO GRANDE', 'MS', '79100-000');"
        "insert into trelm_fin.carteira (codigo_carteira, carteira_impressao, especie_boleto, dias_protesto, tipo_cobranca)"
        "  values (109, '109', 'DM', 5, null);"
        "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_carteira, multa,"
        "  percentual_mora_diaria, impressao_vencimento_fat) values (3, 'COBRANCA ITAU', 'CO', 109, 2, 0.33, 'O'),"
        "  (4, 'CARTEIRA', 'CA', null, 0, 0, null);"
        "insert into trelm_fin.cliente (codigo_cliente, razao_social, cgc, tipo_pessoa, endereco, numero, bairro, cep,"
        "  endereco_cobranca, bairro_cobranca, cep_cobranca) values (1500, 'CLIENTE CARNES LTDA', '12.345.678/0001-90', 'J',"
        "  'RUA A', '10', 'CENTRO', '79000-000', 'RUA COBRANCA', 'VILA', '79002-000');"
        "insert into trelm_fin.cidade (id_cidade, codigo_cidade, descricao, uf) values (1, 5002704, 'CAMPO GRANDE', 'MS');"
        "insert into trelm_fin.cep (cep, codigo_cidade) values ('79002-000', 1);"
        "insert into trelm_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa) values (900, 4711, 1);"
        "insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_representante) values (800, 88, 32);"
        "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida,"
        "  sequencial_pedido) values (1, 1, 900, 800);"
        "insert into trelm_fin.instrucao_cobranca (codigo_instrucao_cobranca, campo_modificacao, tipo_complemento, tipo_modificacao)"
        "  values (1, 'A', 'N', 'A'), (2, 'A', 'N', 'S'), (3, 'A', 'N', 'A');"
        "insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,"
        "  complemento) values (1, 1, 1, '15.5'), (2, 1, 2, ' 2,25 '), (3, 1, 3, '100');"
        "insert into trelm_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, nao_enviar) values (341, 3, 1);"
        "update trelm_fin.titulo_receber set id_especie_cobranca = 3, codigo_cliente = 1500, codigo_empresa_local = 1,"
        "  data_emissao = date '2026-11-20', data_vencimento_original = date '2026-12-20', multa = 2, desconto = 2,"
        "  data_desconto = date '2026-12-10', mora_diaria = 0.5, parcela = 2 where sequencial_titulo_receber <= 3;"
        "update trelm_fin.titulo_receber set id_especie_cobranca = 4 where sequencial_titulo_receber = 3;"
        "update trelm_fin.banco set numero_documento_boleto = 'N', local_pagamento = 'PAGAVEL EM QUALQUER BANCO';");
}

class SlipDbTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        insereCadastrosBoleto(db());
    }

    // Reads one value on the administrator's connection, apart from the session under test.
    std::string adminValue(const std::string& sql) { return db().adminValue(sql); }
};

class SlipDatabase1Test : public Database1Test {
protected:
    void SetUp() override
    {
        // The base class has to run first: db() gives the database it prepared.
        Database1Test::SetUp();
        insereCadastrosBoleto(db());
    }
};

} // namespace trelm::test
