/*
 * Prepares the data and the working company for the manual-note tests and offers a recording
 * editor for those that need no real one. Test data and the checks made with valor go through the
 * admin side of the database, while the company is set on the shared session. The fake editor
 * answers questions from fields that a test sets beforehand and notes commands in chamadas, so a
 * test can compare their exact sequence.
 */
#pragma once
// A test database with the module's shared session, the manual-note world of fixture.sql, the
// working company 1, and a stand-in of the note editor that records what the browse and the
// record rules ask of it.

#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/TestSettings.h"

#include "platform/dataset/Query.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/RegrasNotaAvulsa.h"

#include <QFile>

#include <stdexcept>
#include <string>

namespace trelm::test {

struct EditorNotaFalso : sales_invoices::EditorNotaAvulsa {
    QStringList chamadas;
    QStringList focos;
    bool referencia = false, grupoReferencia = false, cupom = false, embarque = false;
    // The coupon date starts as an unfilled date mask, not as an empty string.
    QString equipamento, numeroCupom, dataCupom = QStringLiteral("  /  /    "), propriedade;

    bool painelNotaReferenciaVisivel() const override { return referencia; }
    bool grupoReferenciaVisivel() const override { return grupoReferencia; }
    bool painelCupomFiscalVisivel() const override { return cupom; }
    bool painelEmbarqueVisivel() const override { return embarque; }
    QString equipamentoECF() const override { return equipamento; }
    QString numeroCupomFiscal() const override { return numeroCupom; }
    QString dataCupomFiscal() const override { return dataCupom; }
    QString propriedadeRural() const override { return propriedade; }
    void mostraPrimeiraAba() override { chamadas << QStringLiteral("TabSheet1"); }
    // Reports success for whatever control is named, so a refused focus needs an override.
    bool foca(const QString& controle) override
    {
        focos << controle;
        return true;
    }
    // The argument is folded into the word, so comparing the sequence also checks the flag.
    void HabilitaControles(bool h) override { chamadas << (h ? QStringLiteral("controles") : QStringLiteral("semControles")); }
    void habilitaComandos(bool h) override { chamadas << (h ? QStringLiteral("comandos") : QStringLiteral("semComandos")); }
    void modoTransferencia() override { chamadas << QStringLiteral("transferencia"); }
    // The query is ignored in these four; a test that must know which record was passed overrides
    // them.
    void NovoRegistro(dataset::Query&) override { chamadas << QStringLiteral("novo"); }
    void AlteraRegistro(dataset::Query&) override { chamadas << QStringLiteral("altera"); }
    void ConsultaRegistro(dataset::Query&) override { chamadas << QStringLiteral("consulta"); }
    void Visualiza(dataset::Query&) override { chamadas << QStringLiteral("visualiza"); }
};

class NotaAvulsaTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/sales_invoices/fixture.sql")));
        // An exception also stops a derived SetUp that called this one, whereas a fatal assertion
        // would just leave this function.
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read tests/sales_invoices/fixture.sql");
        db().adminExec(f.readAll().toStdString());
        sessao().execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(1); END;"));
    }

    std::string valor(const std::string& sql) { return db().adminValue(sql); }
};

} // namespace trelm::test
