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
    db.adminExec(
        "set role trelm;"
        "insert into trelm_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto, sequencial_conta_corrente)"
        "  values (237, 'BANCO DOIS TRES SETE', 'B', 500, 11), (341, 'BANCO TRES QUATRO UM', 'C', null, 21);"
        "insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome)"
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

class SlipDbTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        insereCadastrosBoleto(db());
    }

    std::string adminValue(const std::string& sql) { return db().adminValue(sql); }
};

class SlipDatabase1Test : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        insereCadastrosBoleto(db());
    }
};

} // namespace trelm::test
