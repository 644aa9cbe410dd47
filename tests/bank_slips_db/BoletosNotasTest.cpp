// The laser run of the slips of outgoing notes on the real server: the refusals before anything
// is printed, and one numbered slip printed per open receivable of the notes and the bank.
#include "ImpressaoBoletoFixture.h"

#include "bank_slips/BoletosNotas.h"
#include "bank_slips/ComponenteBoletoCOM.h"
#include "platform/com/Automation.h"
#include "platform/report/Printers.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

class ImpressorasGravadas : public report::Printers {
public:
    ImpressorasGravadas() : anterior_(report::installPrinters(this)) {}
    ~ImpressorasGravadas() override { report::installPrinters(anterior_); }
    QStringList names() override { return {}; }
    void print(const report::Document& doc, const QString&, int) override { paginas << doc.pageCount(); }
    QList<int> paginas;

private:
    report::Printers* anterior_;
};

using BoletosNotasTest = ImpressaoBoletoTest;

TEST_F(BoletosNotasTest, RecusasEUmBoletoPorTitulo)
{
    const QDateTime base(QDate(2026, 12, 18), QTime());
    ImpressorasGravadas impressoras;
    struct Caso {
        const char* nome;
        double banco;
        const char* mensagem;
    };
    const Caso recusas[] = {
        {"outro banco", 1, "Não há boletos a serem impressos para este banco!"},
    };
    for (const Caso& c : recusas) {
        ScriptedDialogs d;
        d.ok(QString::fromUtf8(c.mensagem));
        bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, c.banco, base);
        EXPECT_TRUE(impressoras.paginas.isEmpty()) << c.nome;
    }

    // The approved-settings guard refuses an account and species never approved: nothing printed.
    {
        ScriptedDialogs d;
        d.ok(QString::fromUtf8("Não está homologada a impressão de boleto"));
        bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 341, base);
        EXPECT_TRUE(impressoras.paginas.isEmpty());
    }

    // In homologation: title 1 numbered and printed.
    platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", test::setting("TRELM_CHAVE_CRIPTOGRAFIA"));
    db().adminExec("insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente,"
                   " homologado, versao_chave_boleto) values (1, 3, 21, 0, 1)");
    bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 341, base);
    EXPECT_EQ(impressoras.paginas, QList<int>{1});
    EXPECT_EQ(admin("select numero_titulo_banco from trelm_fin.titulo_receber where sequencial_titulo_receber = 1"), "3000");

    // No account on the title nor on the bank.
    db().adminExec("update trelm_fin.titulo_receber set sequencial_conta_corrente = null; update trelm_fin.banco set sequencial_conta_corrente = null");
    ScriptedDialogs d;
    d.ok(QString::fromUtf8("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
    bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 0, base);
    EXPECT_EQ(impressoras.paginas.size(), 1);
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// A receivable whose account uses the COM slip component reaches the component, not the printer.
TEST_F(BoletosNotasTest, ContaDoComponenteCOM)
{
    struct Gravador : com::Server {
        int impressoes = 0;
        QVariant invoke(com::Object&, const QString& metodo, const QVariantList&) override
        {
            impressoes += metodo == QLatin1String("ImprimeBoletosSemPreview");
            return {};
        }
    };
    auto servidor = std::make_shared<Gravador>();
    QStringList licencas;
    const com::ServerFactory anterior = com::registerClass(bank_slips::kProgIdCobreBemX, [&](const QVariantMap& licenca) {
        licencas << licenca.value(QStringLiteral("Banco")).toString();
        return servidor;
    });
    platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", test::setting("TRELM_CHAVE_CRIPTOGRAFIA"));
    db().adminExec("update trelm_fin.conta_corrente set utiliza_cobrebemx = 1 where sequencial_conta_corrente = 21;"
                   "update trelm_fin.parametros set caminho_imagens_cobrebemx = 'C:\\Imagens';"
                   "insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente,"
                   " homologado, versao_chave_boleto) values (1, 3, 21, 0, 1)");
    ImpressorasGravadas impressoras;
    bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 0, QDateTime(QDate(2026, 12, 18), QTime()));
    com::registerClass(bank_slips::kProgIdCobreBemX, anterior);
    EXPECT_EQ(licencas, QStringList{QStringLiteral("341")});
    EXPECT_EQ(servidor->impressoes, 1);
    EXPECT_TRUE(impressoras.paginas.isEmpty());
}

} // namespace
} // namespace trelm::test
