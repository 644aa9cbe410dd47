// The incoming invoice editor over the demo database, opened from the list as the host does:
// the service invoice with a line of each ICMS situation, the automatic invoice with species
// lines, and the one whose settlement is closed.
#include "framework/Registro.h"
#include "framework/reports/U_Preview.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "platform/dataset/Query.h"
#include "platform/report/Renderer.h"
#include "platform/ui/DataGrid.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace trelm::test {
namespace {

// Opens the invoice editor from the list window, against a database loaded with demo rows, and
// checks what it shows for invoices of different kinds. SetUp builds the list; altera then finds
// an invoice in it, queues the checks as the handler of the modal editor and clicks the change
// button. The search covers the rows the list currently shows, so a test that wants 8860 or 8861
// has to click RadioButton2 before it calls altera.
class NotaEntradaDetalheDemoTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        demo::loadDemoData(db());
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        lista_.reset(dynamic_cast<TF_NotaEntrada*>(CriaJanelaMenu("Fiscal/Notas Fiscais de Entrada", nullptr)));
        ASSERT_TRUE(lista_);
        lista_->show();
    }
    void TearDown() override
    {
        // The list window goes first, while what the base fixture prepared is still in place.
        lista_.reset();
        Database1Test::TearDown();
    }
    // The handler is queued before the click, because the click opens a modal dialog and returns
    // once that dialog has closed. An ASSERT that fails inside act leaves just act, so w.close()
    // still runs and the modal loop ends.
    void altera(const char* numero, std::function<void(TF_NotaEntradaDetalhe&)> act)
    {
        ASSERT_TRUE(lista_->MainTable->locate("NOTA_ENTRADA", QString::fromLatin1(numero)));
        ScriptedDialogs d;
        d.modal(
            [&](QDialog& w) {
                act(dynamic_cast<TF_NotaEntradaDetalhe&>(w));
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalhe"));
        lista_->B_Altera->click();
    }
    std::unique_ptr<TF_NotaEntrada> lista_;
};

TEST_F(NotaEntradaDetalheDemoTest, NotasDeServicoEAutomaticas)
{
    altera("8850", [](TF_NotaEntradaDetalhe& e) {
        ASSERT_EQ(e.Q_ItemNota->recordCount(), 3);
        QStringList situacoes;
        for (int i = 0; i < 3; ++i)
            situacoes << e.Q_ItemNota->valueAt(i, "CODIGO_SITUACAO_TRIBUTARIA").toString();
        EXPECT_EQ(situacoes, QStringList({"000", "040", "090"}));
        EXPECT_DOUBLE_EQ(e.Q_ItemNota->valueAt(0, "Valor Total").toDouble(), 2500) << "KG: price x weight";
        EXPECT_TRUE(e.B_Grava->isEnabled());
    });
    lista_->RadioButton2->click(); // "Automática"
    altera("8860", [](TF_NotaEntradaDetalhe& e) {
        // indexOf turns a page into the index that isTabVisible expects. For an automatic invoice
        // the species page TabSheet5 takes the place of the item page TabSheet2.
        const QTabWidget& p = *e.PageControl1;
        EXPECT_TRUE(p.isTabVisible(p.indexOf(e.TabSheet5)));
        EXPECT_FALSE(p.isTabVisible(p.indexOf(e.TabSheet2)));
        EXPECT_EQ(e.Q_ItemEspecieNota->recordCount(), 2);
        EXPECT_TRUE(e.B_Grava->isEnabled());
    });
    altera("8861", [](TF_NotaEntradaDetalhe& e) {
        EXPECT_FALSE(e.B_Grava->isEnabled()) << "closed settlement";
        EXPECT_TRUE(e.B_Sair->isEnabled());
    });
}

// The due dates and settlements of the demo: invoice 8850 paid through its instalment rows,
// 8870 offered supplier 4004's advance and contract, 8860's two settlements with a lot.
TEST_F(NotaEntradaDetalheDemoTest, VencimentosEAcertos)
{
    altera("8850", [](TF_NotaEntradaDetalhe& e) {
        ASSERT_EQ(e.Q_Titulo_Pagar->recordCount(), 3);
        double total = 0;
        for (int i = 0; i < 3; ++i)
            total += e.Q_Titulo_Pagar->valueAt(i, "VALOR_TITULO").toDouble();
        EXPECT_DOUBLE_EQ(total, 5350);
        EXPECT_FALSE(e.E_DataEntrada->isEnabled());
        EXPECT_TRUE(e.B_NotaPromissoriaRural->isEnabled());
    });
    altera("500", [](TF_NotaEntradaDetalhe& e) {
        ASSERT_EQ(e.Q_Titulo_Pagar->recordCount(), 1);
        EXPECT_EQ(e.Q_Titulo_Pagar->fieldByName("NUMERO_TITULO").asString(), QStringLiteral("NF500-1"));
    });
    // Counts supplier 4004's payables that are still free: origin A or T, tied to no invoice and
    // with data_baixa empty.
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_pagar where codigo_fornecedor = 4004 and origem in ('A', 'T') "
                    "and sequencial_nota_entrada is null and data_baixa is null"),
              "3");
    lista_->RadioButton2->click(); // "Automática"
    altera("8860", [](TF_NotaEntradaDetalhe& e) {
        e.PageControl1->setCurrentWidget(e.TabSheet6);
        EXPECT_EQ(e.Q_Acerto->recordCount(), 2);
        EXPECT_TRUE(e.B_IncluiAcerto->isEnabled());
    });
}

// The settled cattle invoice 8861: closed for editing, its two payables listed and not changed,
// and the rural promissory note of the second one printed, written as a PDF.
TEST_F(NotaEntradaDetalheDemoTest, NotaAcertadaFechadaImprimePromissoria)
{
    lista_->RadioButton2->click(); // "Automática"
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("promissoria.pdf"));
    QString pagina;
    altera("8861", [&](TF_NotaEntradaDetalhe& e) {
        ASSERT_EQ(e.Q_Titulo_Pagar->recordCount(), 2);
        for (QWidget* w : std::initializer_list<QWidget*>{e.B_Grava, e.B_IncluiVencimento, e.B_ModificaVencimento,
                                                          e.B_ExcluiVencimento})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(e.DBGridTitulos->view()->isEnabled());
        ASSERT_TRUE(e.B_NotaPromissoriaRural->isEnabled());
        // The note is printed for the payable the table stands on, so the row is chosen before the
        // click. Both payables of this invoice are worth 13500, so the amount in the page text
        // would not tell them apart.
        ASSERT_TRUE(e.Q_Titulo_Pagar->locate("NUMERO_TITULO", QStringLiteral("NF8861-2")));
        // The print button opens two dialogs in turn and the script answers them in that order:
        // the first is just closed, the second is the preview, whose document is read and written
        // before it closes. pagina and pdf live outside the handlers, so their checks can run
        // after the editor is gone.
        ScriptedDialogs d;
        d.modal([](QDialog& w) { w.close(); }, QStringLiteral("F_NotaEntradaDetalheCompraReferente"));
        d.modal(
            [&](QDialog& w) {
                const report::Document& doc = static_cast<TF_Preview&>(w).document();
                ASSERT_EQ(doc.pageCount(), 1);
                pagina = doc.pages[0].plainText();
                report::writePdf(doc, pdf);
                w.close();
            },
            QStringLiteral("F_Preview"));
        e.B_NotaPromissoriaRural->click();
    });
    // QFileInfo::size gives 0 for a file that does not exist, so the lower bound catches a PDF
    // that was not written as well as an empty one. pasta must still be alive here, since
    // QTemporaryDir deletes its folder when it is destroyed.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_TRUE(pagina.contains(QStringLiteral("13.500,00"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QString::fromUtf8("9 Cabeça(s)"))) << pagina.toStdString();
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_pagar where sequencial_nota_entrada = 46003 and valor = 13500"), "2");
}

} // namespace
} // namespace trelm::test
