// Configured print routines: the name read from configuration (trimmed) or from the bank (as
// stored), looked up among the module's registered routines; what the window shows when one
// cannot be run, and an error inside a routine reaching the caller.
#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "sales_invoices/RotinasImpressao.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using RotinasImpressaoTest = NotaAvulsaTest;

TEST_F(RotinasImpressaoTest, CasosDaConfiguracaoEDoBanco)
{
    QObject alvo;
    QObject* recebido = nullptr;
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("IMPRIME_NF"), [&](QObject* a) { recebido = a; });
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("FALHA"), [](QObject*) { throw std::runtime_error("papel acabou"); });
    db().adminExec("insert into trelm_fin.banco (codigo_banco, procedure_imprime_boleto) values (1, 'IMPRIME_NF '), (2, 'IMPRIME_NF')");
    const QString msg = QString::fromUtf8("Não foi possível executar a impressão da(s) nota(s)!");
    const QString boleto = QString::fromUtf8("Não foi possível executar a impressão de boletos do banco");
    struct Caso {
        const char* nome;
        const char* config; // value of imprime_nota_saida ("NULL" for null); empty: a bank's routine
        int banco;
        bool executa;
        QString mensagem;
    };
    const Caso casos[] = {
        {"brancos em volta acham a rotina", "'  IMPRIME_NF  '", 0, true, {}},
        {"nulo mostra a mensagem", "NULL", 0, false, msg},
        {"nome desconhecido", "'OUTRA'", 0, false, msg},
        {"caixa diferente nao acha", "'imprime_nf'", 0, false, msg},
        {"banco com branco no fim nao acha", "", 1, false, boleto},
        {"banco como gravado", "", 2, true, {}},
        {"banco sem linha", "", 3, false, boleto},
    };
    for (const Caso& c : casos) {
        recebido = nullptr;
        ScriptedDialogs d;
        if (!c.mensagem.isEmpty())
            d.ok(c.mensagem);
        bool ok;
        if (*c.config) {
            db().adminExec(std::string("update trelm.config_trelm set imprime_nota_saida = ") + c.config);
            ok = sales_invoices::ImprimeRotinaConfig(QStringLiteral("imprime_nota_saida"), &alvo, msg);
        } else {
            ok = sales_invoices::ImprimeRotinaBanco(c.banco, &alvo);
        }
        EXPECT_EQ(ok, c.executa) << c.nome;
        EXPECT_EQ(recebido, c.executa ? &alvo : nullptr) << c.nome;
        if (!c.mensagem.isEmpty() && !d.records().empty())
            EXPECT_EQ(d.records().front().icon, c.banco ? ui::Icon::Warning : ui::Icon::Error) << c.nome;
    }

    // An error of the routine itself is not the window's message.
    db().adminExec("update trelm.config_trelm set imprime_nota_saida = 'FALHA'");
    ScriptedDialogs d;
    EXPECT_THROW(sales_invoices::ImprimeRotinaConfig(QStringLiteral("imprime_nota_saida"), &alvo, msg), std::runtime_error);
    EXPECT_TRUE(d.records().empty());
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("IMPRIME_NF"), {});
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("FALHA"), {});
}

} // namespace
} // namespace trelm::test
