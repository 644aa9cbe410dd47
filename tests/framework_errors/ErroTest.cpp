#include "framework/errors/U_Erro.h"
#include "framework/errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QAction>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace trelm;

namespace {

class ErrorWindow : public trelm::test::Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        erro_ = std::make_unique<TF_Erro>();
        anterior_ = ui::setErrorHandler([this](const std::exception_ptr& e, const QString& m) { erro_->Translate(e, m); });
    }
    void TearDown() override
    {
        ui::setErrorHandler(anterior_);
        erro_.reset();
        Database1Test::TearDown();
    }
    static void lanca(const std::string& mensagem)
    {
        ui::guard([&] { throw std::runtime_error(mensagem); });
    }
    void registra(const QString& descricao, const char* especie = "NFE")
    {
        db::Params p;
        p.set("descricao", descricao);
        p.set("especie", QString(especie));
        sessao().execute("BEGIN TRELM_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, SYSDATE, 'K1', "
                         ":especie, '123', :descricao); END;", p);
    }
    int visiveis() { return sessao().execute("select count(*) from trelm_fis.inconsistencia_contabilizacao").value(0, 0).toInt(); }

    std::unique_ptr<TF_Erro> erro_;
    ui::ErrorHandler anterior_;
};

} // namespace

TEST_F(ErrorWindow, ShowsTheTranslationAndCopiesBothTexts)
{
    trelm::test::ScriptedDialogs dialogos;
    QString mostrado;
    dialogos.modal(
        [&](QDialog& w) {
            mostrado = w.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            // The background picture fills the window; the icon picture beside the text.
            EXPECT_EQ(erro_->Image1->geometry(), w.rect());
            EXPECT_FALSE(erro_->Image1->pixmap().isNull());
            EXPECT_FALSE(erro_->Image2->pixmap().isNull());
            // Centred on the screen.
            EXPECT_EQ(w.frameGeometry().center(), w.screen()->availableGeometry().center());
            erro_->Copiarinformaestcnicas1->trigger();
            erro_->Fechar1->trigger();
        },
        "F_Erro");
    lanca("ERROR:  ORA-20001: Limite de compra excedido\nCONTEXT: PL/pgSQL function x");
    EXPECT_EQ(mostrado, "Limite de compra excedido");
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromUtf8("****** Mensagem Exibida ******\nLimite de compra excedido\n\n"
                                "****** Mensagem Técnica ******\n"
                                "ERROR:  ORA-20001: Limite de compra excedido\nCONTEXT: PL/pgSQL function x"));
}

TEST_F(ErrorWindow, WithoutSessionTheTechnicalTextIsShown)
{
    db::Session* s = RegistraDatabase1(nullptr);
    trelm::test::ScriptedDialogs dialogos;
    QString mostrado;
    dialogos.modal([&](QDialog& w) { mostrado = w.findChild<QPlainTextEdit*>("Memo1")->toPlainText(); w.accept(); }, "F_Erro");
    lanca("falha sem sessao");
    RegistraDatabase1(s);
    EXPECT_EQ(mostrado, "falha sem sessao");
}

TEST_F(ErrorWindow, AccountingErrorListsTheInconsistenciesThenClearsThem)
{
    const QString longa = QString("D").repeated(300);
    registra(longa, "NFS");
    registra("segunda", "CTE");
    trelm::test::ScriptedDialogs dialogos;
    int linhas = -1;
    QString descricao, relatorio, total;
    dialogos.modal(
        [&](QDialog& w) {
            auto& janela = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(w);
            EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Inconsistências Contábeis"));
            linhas = janela.cxGrid1->rowCount();
            descricao = janela.cxGrid1->item(0, 5)->text().size() == 250 ? janela.cxGrid1->item(0, 5)->text()
                                                                          : janela.cxGrid1->item(1, 5)->text();
            total = janela.Rodape->text();
            relatorio = janela.Relatorio().pages.at(0).plainText();
            // A single window: "&Sair" and its Esc item close it.
            EXPECT_EQ(janela.B_Sair->text(), QStringLiteral("&Sair"));
            EXPECT_EQ(janela.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
            janela.B_Sair->click();
        },
        "F_ProcessarContabilizacaoInconsistencia");
    lanca("ORA-20010: CTB_ONLINE - contabilizacao recusada");
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(descricao, longa.left(250)) << "the grid shows 250 characters";
    EXPECT_EQ(total, "Total:2");
    EXPECT_TRUE(relatorio.contains(longa)) << "the report prints the whole text";
    EXPECT_TRUE(relatorio.contains(QString::fromUtf8("Relação Inconsistências Contabilização")));
    EXPECT_EQ(visiveis(), 0);
    // The package state was reset: a new accounting error finds nothing to show.
    lanca("CTB_ONLINE de novo");
    EXPECT_EQ(dialogos.remaining(), 0);
}

TEST_F(ErrorWindow, AccountingErrorWithNothingToShowShowsNothing)
{
    trelm::test::ScriptedDialogs dialogos; // any dialog fails the test
    lanca("CTB_ONLINE");
    EXPECT_EQ(visiveis(), 0);
    EXPECT_TRUE(dialogos.records().empty());
}

TEST_F(ErrorWindow, SessionsNeverSeeOrEraseEachOthersList)
{
    // Another user's session has its list waiting.
    PGconn* outra = db().connect();
    PGresult* r = PQexec(outra, "call trelm_fis__pkg_inconsistencia_contabil.registra_inconsistencia(2, null, 'K9', 'NFE', '9', 'da outra');"
                                "call trelm_fis__pkg_inconsistencia_contabil.grava_inconsistencia();");
    ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(outra);
    PQclear(r);

    EXPECT_EQ(visiveis(), 0);
    registra("minha");
    trelm::test::ScriptedDialogs dialogos;
    int linhas = -1;
    dialogos.modal([&](QDialog& w) { linhas = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(w).cxGrid1->rowCount(); w.accept(); },
                   "F_ProcessarContabilizacaoInconsistencia");
    lanca("CTB_ONLINE");
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(db().adminValue("select string_agg(descricao_erro, ',') from trelm_fis.inconsistencia_contabilizacao_sessao"), "da outra");
    PQfinish(outra);
}

TEST_F(ErrorWindow, AnErrorRaisedWhileShownWaitsUntilTheWindowCloses)
{
    trelm::test::ScriptedDialogs dialogos;
    QStringList mostrados;
    dialogos.modal(
        [&](QDialog& w) {
            mostrados << w.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            lanca("ORA-20002: segundo");
            EXPECT_EQ(mostrados.size(), 1) << "not shown over the first";
            w.accept();
        },
        "F_Erro");
    dialogos.modal([&](QDialog& w) { mostrados << w.findChild<QPlainTextEdit*>("Memo1")->toPlainText(); w.accept(); }, "F_Erro");
    lanca("ORA-20001: primeiro");
    EXPECT_EQ(mostrados, (QStringList{"primeiro", "segundo"}));
}
