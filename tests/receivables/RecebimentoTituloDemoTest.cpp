// The liquidation window over the demo database as the host opens it from its menu: a client's
// open titles, the overdue one proposed with fine and interest, the portfolio title refused for
// cash.
#include "framework/Registro.h"
#include "platform/dataset/Query.h"
#include "receivables/RecebimentoTitulo.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Cheque.h"
#include "receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace trelm::test {
namespace {

// Runs the liquidation window against the demo data, created through its menu path like any other
// window. Each test loads the data, sets the session's company and then creates the window, since
// the window reads both. Titles are then listed by client or by key, a settlement type is entered
// and the settle button is pressed, with the answers to its dialogs queued beforehand. None of the
// tests completes a settlement: the dialogs are closed or cancelled, and the settled movements are
// merely looked up.
class RecebimentoTituloDemoTest : public Database1Test {};

TEST_F(RecebimentoTituloDemoTest, MenuOpensTheLiquidationOverTheDemo)
{
    demo::loadDemoData(db());
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    // The cast gives null when the menu path makes another kind of window, and the check below
    // stops the test before the pointer is used.
    std::unique_ptr<TF_Recebimento_Titulo> j(
        dynamic_cast<TF_Recebimento_Titulo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Liquidação de Títulos"), nullptr)));
    ASSERT_TRUE(j);
    j->show();
    j->ComboBox1->setCurrentIndex(TF_Recebimento_Titulo::Cliente);
    j->ComboBox1Change();
    j->Edit2->setText(QStringLiteral("4101"));
    // Month "00" sets no limit on the due month, so the client's open titles of every month are
    // listed.
    j->Edit_Mes->setText(QStringLiteral("00"));
    j->b_executaClick();
    QStringList numeros;
    for (int i = 0; i < j->Q_Titulo_Aberto->recordCount(); ++i)
        numeros << j->Q_Titulo_Aberto->valueAt(i, QStringLiteral("NUMERO_TITULO")).toString();
    // The demo client may have further open titles, so the test asks that these four be present
    // and not that the list be equal.
    for (const char* n : {"LQ-5211", "LQ-5212", "LQ-5213", "LQ-5214"})
        EXPECT_TRUE(numeros.contains(QString::fromLatin1(n))) << n;

    ScriptedDialogs dialogos;
    j->Edit3->setText(QStringLiteral("525"));
    ASSERT_TRUE(j->Edit3Exit());
    ASSERT_TRUE(j->Q_Titulo_Aberto->locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("LQ-5214")));
    // Just the end of the refusal is given, the part that names the title.
    dialogos.ok(QStringLiteral("LQ-5214!"));
    j->b_baixarClick();

    ASSERT_TRUE(j->Q_Titulo_Aberto->locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("LQ-5211")));
    dialogos.modal([](QDialog& d) { d.close(); }, QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    j->b_baixarClick();
    // The proposed line was put in the session's store before the editor opened and closing the
    // editor leaves it there, so its figures can still be read.
    const auto linhas = receivables::LeLinhas(sessao());
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_GT(linhas[0].acrescimo1, 0); // fine and interest of 20 days late
    EXPECT_EQ(linhas[0].numeroCA1.toLongLong(), 31010001);
    // The proposal alone is no receipt: the editor was closed without saving.
    EXPECT_EQ(db().adminValue("select count(*) from trelm_fin.recebimento_fatura where sequencial_titulo_receber = 5211"), "0");
}

TEST_F(RecebimentoTituloDemoTest, SettledMovementsOfTheMonthOverTheDemo)
{
    demo::loadDemoData(db());
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    std::unique_ptr<TF_Recebimento_Titulo> j(
        dynamic_cast<TF_Recebimento_Titulo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Liquidação de Títulos"), nullptr)));
    ASSERT_TRUE(j);
    j->show();
    const QDate hoje = QDate::currentDate();
    j->AdrockDateTimeEdit1->setDate(QDate(hoje.year(), hoje.month(), 1));
    j->AdrockDateTimeEdit2->setDate(hoje);
    // The dates are set before the second page is shown, and the movements are read right after
    // the change of page.
    j->PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(j->Q_Baixa->locate(QStringLiteral("DOCUMENTO"), QStringLiteral("DEP 5161")));
    // The detail query follows the current movement, so the row located above decides the count:
    // two receipts for this deposit.
    EXPECT_EQ(j->Q_Detalhe->recordCount(), 2);
    // Undoing needs the user's right.
    EXPECT_EQ(j->b_cancelar->isEnabled(), j->permite_cancelar == 1);
    EXPECT_TRUE(j->b_modifica->isEnabled());
    EXPECT_TRUE(j->Q_Baixa->locate(QStringLiteral("DOCUMENTO"), QStringLiteral("LQ-5163")));
    // The conversion of LQ-5173 into a promissory note, which prints from here.
    ASSERT_TRUE(j->Q_Baixa->locate(QStringLiteral("DOCUMENTO"), QStringLiteral("5171")));
    EXPECT_EQ(j->Q_Baixa->fieldByName(QStringLiteral("ESPECIE")).asString(), QStringLiteral("CONV."));
    // Asks whether the button is shown within the window, whatever the state of the window itself
    // on the screen.
    EXPECT_TRUE(j->B_Imprime->isVisibleTo(j.get()));
    // The title settled by two pre-dated cheques: one row per cheque, each with its receipt.
    ASSERT_TRUE(j->Q_Baixa->locate(QStringLiteral("DOCUMENTO"), QStringLiteral("000124")));
    EXPECT_EQ(j->Q_Baixa->fieldByName(QStringLiteral("ESPECIE")).asString(), QStringLiteral("P R E"));
    EXPECT_EQ(j->Q_Detalhe->recordCount(), 1);
}

TEST_F(RecebimentoTituloDemoTest, ChequeSettlementOpensOverTheDemo)
{
    demo::loadDemoData(db());
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    std::unique_ptr<TF_Recebimento_Titulo> j(
        dynamic_cast<TF_Recebimento_Titulo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Liquidação de Títulos"), nullptr)));
    ASSERT_TRUE(j);
    j->show();
    // Each key is added to the titles already listed. Setting the text does not signal that the
    // field was left, so its exit method is called directly.
    for (const char* k : {"5181", "5182"}) {
        j->Edit1->setText(QString::fromLatin1(k));
        j->Edit1Exit();
    }
    j->Edit3->setText(QStringLiteral("523"));
    ASSERT_TRUE(j->Edit3Exit());
    // The type decides how many rows may be selected, so it is entered before this line.
    j->gradeTitulos()->selectAll();
    ScriptedDialogs dialogos;
    // The script of the inner dialog is queued from inside the outer one, just before the click
    // that opens it.
    dialogos.modal([&](QDialog& d) {
        auto& c = dynamic_cast<TF_Recebimento_Titulo_Cheque&>(d);
        EXPECT_EQ(c.LbTotal->text(), QStringLiteral("1.350,00"));
        EXPECT_FALSE(c.LabelConta->text().isEmpty());
        // The demo station has no reader row: the barcode field opens through its button.
        dialogos.modal([](QDialog& e) {
            auto& det = dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(e);
            EXPECT_TRUE(det.DBEdit_CodigoBarra->isReadOnly());
            EXPECT_TRUE(det.b_codigoBarra->isEnabled());
            EXPECT_EQ(det.MainTable->fieldByName(QStringLiteral("CODIGO_ESPECIE")).asString(), QStringLiteral("CHP"));
            // The new cheque row is dropped before the dialog closes, as no question about unsaved
            // data is scripted.
            det.MainTable->cancel();
            e.close();
        }, QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
        c.b_adiciona->click();
        c.B_Cancela->click();
    }, QStringLiteral("F_Recebimento_Titulo_Cheque"));
    j->b_baixarClick();
}

} // namespace
} // namespace trelm::test
