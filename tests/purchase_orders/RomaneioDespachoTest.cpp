// The editor's "Imprime Romaneio de Abate" on order 3300's first batch (twelve carcasses): the
// layout chosen by the configuration (read upper-cased each time), the refusal of a batch
// without carcasses for every layout, the laser layout H's pages, and the generation button
// revealed by the second login.

#include "framework/login/U_LoginFaturamento.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/MatrixPrinter.h"
#include "purchase_orders/RomaneioLaser.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Catches what the editor prints. The setup handler stores each matrix job's text and column count
// before the test looks at them, so a test clicks the button and then reads impressos_ and
// colunas_. Layout H doesn't come this way: it opens a preview dialog, which the scripted dialogs
// answer.
class RomaneioDespachoTest : public EditorOrdemCompraTest {
protected:
    void SetUp() override
    {
        EditorOrdemCompraTest::SetUp();
        // The handler is static, shared by all printers, and holds this test object's address.
        // That is why TearDown has to remove it.
        report::MatrixPrinter::setSetupHandler([this](const report::MatrixPrinter& rd, report::MatrixTarget&) {
            impressos_ << rd.text();
            colunas_ = rd.columns;
            return false;
        });
    }
    void TearDown() override
    {
        // Must be cleared before the object goes away, or a print job in a later test would write
        // into a destroyed fixture.
        report::MatrixPrinter::setSetupHandler({});
        EditorOrdemCompraTest::TearDown();
    }
    // A null pointer stores SQL null, while "" stores an empty string; the tests treat these as
    // two separate cases. There is no where clause, so every row of the table changes.
    void layout(const char* valor)
    {
        db().adminExec(std::string("update trelm.config_trelm set layout_romaneio_ordem_compra = ") +
                       (valor ? "'" + std::string(valor) + "'" : std::string("null")));
    }
    // One entry for each job that reached the handler. Tests that click more than once clear it or
    // count on from what is there.
    QStringList impressos_;
    int colunas_ = 0;
};

TEST_F(RomaneioDespachoTest, TheConfiguredLayoutPrintsCaseBlindAndUnknownValuesPrintTheDefault)
{
    // Null, an empty string and an unknown name must all fall back to the default layout. The
    // lower-case and mixed-case names must still find their own.
    struct {
        const char* valor;
        const char* marca; // a text only that layout prints
        int colunas;
    } casos[] = {
        {nullptr, "SEQUENCIA:", 90},          {"", "SEQUENCIA:", 90},
        {"OUTRO", "SEQUENCIA:", 90},          {"layout_k", "QUANTIDADE:  12                   DATA:", 90},
        {"Layout_L", "Seq.  Especie", 90},    {"layout_g", "RELATORIO DE PESAGENS", 80},
        {"LAYOUT_J", "@/CAB DESTINO", 90},
    };
    edita(3300, [&](TF_OrdemCompraDetalhe& e) {
        e.PageControl2->setCurrentWidget(e.TabSheet12);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.valor ? c.valor : "null");
            // The setting changes while the editor stays open, so the editor may not keep a value
            // it read when it was opened.
            layout(c.valor);
            // Without this the size check below would count the earlier cases' jobs as well.
            impressos_.clear();
            e.btnImprimeRomaneio->click();
            ASSERT_EQ(impressos_.size(), 1);
            EXPECT_TRUE(impressos_[0].contains(QString::fromLatin1(c.marca))) << impressos_[0].toStdString();
            EXPECT_EQ(colunas_, c.colunas);
        }
        EXPECT_EQ(e.ultima_cabeca, 33001112.0) << "the batch's last carcass weighing";
        e.close();
    });
}

TEST_F(RomaneioDespachoTest, ABatchWithoutCarcassesPrintsNothingForAnyLayout)
{
    // The rows go before the editor opens, so each click finds the batch already empty.
    db().adminExec("delete from trelm_pec.carcaca_pesagem where id_lote_abate = 33001");
    const char* valores[] = {nullptr, "LAYOUT_G", "LAYOUT_H", "LAYOUT_I", "LAYOUT_J", "LAYOUT_K", "LAYOUT_L"};
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            for (const char* v : valores) {
                layout(v);
                e.btnImprimeRomaneio->click();
            }
            EXPECT_TRUE(impressos_.isEmpty());
            e.close();
        },
        [&](ScriptedDialogs& d) {
            // Seven clicks, seven messages: this count must follow the length of valores, where
            // the null entry counts too.
            for (int i = 0; i < 7; ++i)
                d.ok(QString::fromUtf8("Não há dados para impressão do relatório!"));
        });
}

// The refusal depends on the slaughter registrations and not on the carcasses, which are present
// here. Only one message is scripted, for the first click; the second click has to print.
TEST_F(RomaneioDespachoTest, LayoutIRefusesABatchWithoutSlaughterRegistrations)
{
    layout("LAYOUT_I");
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            e.btnImprimeRomaneio->click();
            EXPECT_TRUE(impressos_.isEmpty());
            // One registration with sequence 4 is enough to lift the refusal, and it is inserted
            // while the editor is open. It gives the line "004 BOI"; the other 12 - 1 = 11
            // carcasses have no sequence and print "000".
            db().adminExec("insert into trelm_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem,"
                           " sequencia_abate) values (1, 33001, 33001101, 4)");
            e.btnImprimeRomaneio->click();
            ASSERT_EQ(impressos_.size(), 1);
            // The registered carcass first, the others after it with "000".
            EXPECT_TRUE(impressos_[0].contains(QStringLiteral("\n004 BOI")));
            EXPECT_EQ(impressos_[0].count(QStringLiteral("\n000 BOI")), 11);
            e.close();
        },
        [](ScriptedDialogs& d) { d.ok(QString::fromUtf8("Não há dados para impressão do relatório!")); });
}

TEST_F(RomaneioDespachoTest, LayoutHPreviewsHalvesTotalsAndSpecies)
{
    layout("layout_h");
    // The report shows a dash in place of an end weight of 999.99, which the preview check below
    // looks for.
    db().adminExec("update trelm_pec.classificacao_pesagem set peso_final = 999.99 where id_classificacao_pesagem = 1");
    // Filled in while the preview is open, since the document is reached through that dialog. It
    // stays 0 if no preview appears, so the last check fails then too.
    int paginas = 0;
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            e.btnImprimeRomaneio->click();
            e.close();
        },
        [&](ScriptedDialogs& d) {
            d.modal([&](QDialog& w) {
                // The static cast rests on layout H opening a TF_Preview as its modal window;
                // another dialog here would make the access invalid.
                const report::Document& doc = static_cast<TF_Preview&>(w).document();
                paginas = doc.pageCount();
                const report::Page& p = doc.pages.at(0);
                EXPECT_NE(p.findText(QStringLiteral("Romaneio de Abate")), nullptr);
                EXPECT_NE(p.findText(QStringLiteral("0001")), nullptr);
                // Each carcass takes two numbers, so the twelfth one has 23 and 24.
                EXPECT_NE(p.findText(QStringLiteral("0024")), nullptr) << "twelve carcasses, halves 1 to 24";
                EXPECT_NE(p.findText(QStringLiteral("-")), nullptr) << "an end weight of 999,99";
                EXPECT_NE(p.findText(QStringLiteral("1/1")), nullptr);
                w.close();
            });
        });
    EXPECT_EQ(paginas, 1);
}

TEST_F(RomaneioDespachoTest, TheSecondLoginTogglesTheGenerationButton)
{
    // Roles belong to the whole PostgreSQL server and not to one database, so the name needs a
    // part of its own for each run. Id128 writes the UUID as bare hex digits, which lets the name
    // stand unquoted in the SQL.
    const std::string papel = "trelm_romaneio_" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
    db().adminExec("create role " + papel + " login password 'Senha-Mista1'; grant trelm_user to " + papel);
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            // isHidden() tells the button's own state. isVisible() would also depend on whether
            // its parents are shown.
            EXPECT_TRUE(e.SpeedButton2->isHidden());
            e.Visualizar1->trigger(); // wrong password: nothing changes
            EXPECT_TRUE(e.SpeedButton2->isHidden());
            e.Visualizar1->trigger();
            EXPECT_FALSE(e.SpeedButton2->isHidden());
            // Hiding the button asks for the login again, which is why the script below holds
            // three passwords for three triggers.
            e.Visualizar1->trigger();
            EXPECT_TRUE(e.SpeedButton2->isHidden());
            e.close();
        },
        [&](ScriptedDialogs& d) {
            // The dialogs answer later, when the editor is already running, so senha is captured
            // by value. papel may be captured by reference because it outlives the call to edita.
            for (const char* senha : {"errada", "Senha-Mista1", "Senha-Mista1"})
                d.modal([&papel, senha](QDialog& l) {
                    // The cast to a reference throws if some other dialog turns up, so a wrong
                    // window can't be filled in unnoticed.
                    auto& login = dynamic_cast<TF_LoginFaturamento&>(l);
                    login.Edit1->setText(QString::fromStdString(papel));
                    login.Edit2->setText(QString::fromLatin1(senha));
                    // The login is confirmed by the Return key in the password field, not by a
                    // button click.
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QCoreApplication::sendEvent(login.Edit2, &enter);
                });
        });
    // The role would outlive the test's data, so it is dropped once the editor has closed.
    db().adminExec("drop role if exists " + papel);
}

// Four species names have ranks of their own, in the order NOVILLOS, TOROS, VAQUILLAS, VACAS. Any
// other name tested shares one rank behind them, and "vacas" shows that case does not matter.
TEST(RomaneioLaserTest, SpeciesOrder)
{
    using purchase_orders::OrdemEspecieRomaneio;
    EXPECT_LT(OrdemEspecieRomaneio("NOVILLOS"), OrdemEspecieRomaneio("TOROS"));
    EXPECT_LT(OrdemEspecieRomaneio("TOROS"), OrdemEspecieRomaneio("VAQUILLAS"));
    EXPECT_LT(OrdemEspecieRomaneio("VAQUILLAS"), OrdemEspecieRomaneio("vacas"));
    EXPECT_LT(OrdemEspecieRomaneio("VACAS"), OrdemEspecieRomaneio("BOI"));
    EXPECT_EQ(OrdemEspecieRomaneio("BOI"), OrdemEspecieRomaneio("NOVILHA"));
}

} // namespace
} // namespace trelm::test
