// Slip numbers of receivable titles on the real server: per account and per bank, a numbered
// title keeps its number, two sessions numbering at once never share one, and a caller's
// transaction decides about the number given inside it.
#include "SlipDbFixture.h"

#include "bank_slips/NossoNumero.h"
#include "platform/db/TransactionScope.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

using trelm::bank_slips::GeraNossoNumero;

namespace {

class NossoNumeroTest : public trelm::test::SlipDbTest {};

TEST_F(NossoNumeroTest, NumbersPerAccountOrPerBankAndKeepsAGivenNumber)
{
    auto s = session();
    // "C": the account never numbered starts at its range's first number.
    EXPECT_EQ(GeraNossoNumero(*s, 1), "3000");
    EXPECT_EQ(GeraNossoNumero(*s, 2), "3001");
    EXPECT_EQ(adminValue("select numero_boleto from trelm_fin.conta_corrente where sequencial_conta_corrente = 21"), "3001");
    // "B": the bank's counter, the title without an account of its own.
    EXPECT_EQ(GeraNossoNumero(*s, 101), "501");
    EXPECT_EQ(adminValue("select numero_boleto from trelm_fin.banco where codigo_banco = 237"), "501");
    // Committed at once: no transaction was open.
    EXPECT_FALSE(s->inAnyTransaction());
    EXPECT_EQ(adminValue("select numero_titulo_banco from trelm_fin.titulo_receber where sequencial_titulo_receber = 101"), "501");

    // A numbered title keeps its number; "." counts as none.
    EXPECT_EQ(GeraNossoNumero(*s, 1), "3000");
    db().adminExec("update trelm_fin.titulo_receber set numero_titulo_banco = '777' where sequencial_titulo_receber = 3;"
                   "update trelm_fin.titulo_receber set numero_titulo_banco = '.' where sequencial_titulo_receber = 4;");
    EXPECT_EQ(GeraNossoNumero(*s, 3), "777");
    EXPECT_EQ(GeraNossoNumero(*s, 4), "3002");

    // An unknown title is an error, and nothing stays open.
    EXPECT_THROW(GeraNossoNumero(*s, 99999), std::exception);
    EXPECT_FALSE(s->inAnyTransaction());
}

TEST_F(NossoNumeroTest, TwoSessionsNumberingOneAccountAtOnceGetDifferentNumbers)
{
    constexpr int porSessao = 25;
    std::vector<QString> numeros[2];
    std::vector<std::thread> sessoes;
    for (int n = 0; n < 2; ++n) {
        sessoes.emplace_back([this, n, &numeros] {
            auto s = session();
            for (int i = 0; i < porSessao; ++i)
                numeros[n].push_back(GeraNossoNumero(*s, 1 + n * porSessao + i));
        });
    }
    for (auto& t : sessoes)
        t.join();
    std::set<QString> todos(numeros[0].begin(), numeros[0].end());
    todos.insert(numeros[1].begin(), numeros[1].end());
    EXPECT_EQ(todos.size(), 2u * porSessao);
    EXPECT_EQ(adminValue("select numero_boleto from trelm_fin.conta_corrente where sequencial_conta_corrente = 21"),
              std::to_string(3000 + 2 * porSessao - 1));
    EXPECT_EQ(adminValue("select count(distinct numero_titulo_banco) from trelm_fin.titulo_receber"
                         " where sequencial_titulo_receber <= 50"),
              "50");
}

// The step must not commit the caller's open work; the caller's rollback undoes the number too.
TEST_F(NossoNumeroTest, TheCallersTransactionDecidesAboutTheNumber)
{
    auto s = session();
    {
        trelm::db::TransactionScope trabalho(*s);
        s->execute("insert into trelm.teste_db (id) values (1)");
        EXPECT_EQ(GeraNossoNumero(*s, 5), "3000");
        EXPECT_TRUE(s->inAnyTransaction());
        EXPECT_EQ(committed(), "");
        EXPECT_EQ(adminValue("select coalesce(numero_titulo_banco, '-') from trelm_fin.titulo_receber"
                             " where sequencial_titulo_receber = 5"),
                  "-");
        // left without commit(): the caller's work fails
    }
    EXPECT_EQ(committed(), "");
    EXPECT_EQ(adminValue("select coalesce(numero_titulo_banco, '-') from trelm_fin.titulo_receber where sequencial_titulo_receber = 5"), "-");
    EXPECT_EQ(GeraNossoNumero(*s, 5), "3000");

    // A transaction the caller started by hand is not committed by the step either.
    s->startTransaction();
    s->execute("insert into trelm.teste_db (id) values (2)");
    EXPECT_EQ(GeraNossoNumero(*s, 6), "3001");
    EXPECT_TRUE(s->inTransaction());
    EXPECT_EQ(committed(), "");
    s->commit();
    EXPECT_EQ(committed(), "2");
    EXPECT_EQ(adminValue("select numero_titulo_banco from trelm_fin.titulo_receber where sequencial_titulo_receber = 6"), "3001");
}

} // namespace
