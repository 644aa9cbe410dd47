#pragma once
// The demo company 1 as a new user finds it, with its e-document manager pointing at a fake
// manager on loopback, the database user playing the demo's employee, the installation's
// encryption key, and the files the module hands to the desktop recorded instead of opened.

#include "edoc/U_eDoc.h"
#include "framework/picklists/Pesquisas.h"
#include "platform/dataset/Query.h"
#include "platform/Settings.h"
#include "platform/report/Xlsx.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/TestSettings.h"
#include "tests/support/fakes/FakeEdocManager.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <memory>
#include <string>

namespace trelm::test {

class RoadTest : public InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        manager_ = std::make_unique<FakeEdocManager>();
        manager_->certificado(QDateTime::currentDateTime().addYears(1).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString());
        // The demo's own manager settings, at the fake's port.
        db().adminExec("update trelm_nfe.parametros set edoc_host = '127.0.0.1', edoc_porta = '" + std::to_string(manager_->port())
                       + "' where codigo_empresa = 1");
        db().adminExec("update trelm_rh.funcionario set username = upper('" + setting("TRELM_TEST_USER") + "') where username = 'DEMO'");
        // The installation's key, as the demo's settings give it (the slips store their PDF with it).
        platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", setting("TRELM_CHAVE_CRIPTOGRAFIA"));
        report::setDesktopOpener([this](const QString& arquivo) {
            abertos << arquivo;
            return true;
        });
    }
    void TearDown() override
    {
        LiberaPesquisas();
        report::setDesktopOpener({});
        platform::Settings::instance().clearOverrides();
        manager_.reset();
        InvoicingTest::TearDown();
    }

    // Types into an edit as a user does and leaves it, so that its field and exit step run.
    static void digita(QWidget& janela, QLineEdit* edit, const QString& texto)
    {
        janela.activateWindow();
        QApplication::setActiveWindow(&janela);
        edit->setFocus();
        edit->setText(texto);
        emit edit->textEdited(texto);
        edit->clearFocus();
    }
    // The e-document window on one typed note in `lista`: "Envia", the manager's authorisation in
    // the progress log, "Preview", and the window closed.
    static void enviaEVisualiza(QDialog& janela, dataset::Query* lista)
    {
        auto& e = dynamic_cast<TF_eDoc&>(janela);
        ASSERT_EQ(lista->recordCount(), 1);
        EXPECT_EQ(lista->fieldByName(QStringLiteral("SITUACAO")).asString(), QStringLiteral("D"));
        e.btnEnvia->click();
        EXPECT_TRUE(e.RichProgresso->toPlainText().contains(QString::fromUtf8("Autorizado o uso da NF-e")))
            << e.RichProgresso->toPlainText().toStdString();
        e.btnPreview->click();
        janela.reject();
    }
    // Whether the file is a PDF.
    static bool ehPdf(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
    }
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
    FakeEdocManager& manager() { return *manager_; }

    std::unique_ptr<FakeEdocManager> manager_;
    QStringList abertos;
};

} // namespace trelm::test
