// The payables list offscreen over the demo database, as the host opens it from its menu: the
// sales orders beside a freight payable, and the receipt of a payable paid in four ways sent
// straight to a printer.
#include "framework/Registro.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ReciboPagamento.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/dataset/Query.h"
#include "platform/report/Printers.h"
#include "platform/ui/DataGrid.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace trelm::test {
namespace {

// Counts what reaches the printer.
class ImpressoraContada : public report::Printers {
public:
    // installPrinters hands back the printers that were in place, and they are kept so that the
    // destructor can put them back. The fake serves for its own scope, so it must be built before
    // the printing it is to count.
    ImpressoraContada() : anterior_(report::installPrinters(this)) {}
    ~ImpressoraContada() override { report::installPrinters(anterior_); }
    QStringList names() override { return {QStringLiteral("PDF")}; }
    void print(const report::Document& doc, const QString&, int) override { paginas << doc.pageCount(); }
    // One entry per print call, holding that document's page count: a list of {1} means one call
    // with one page.
    QList<int> paginas;

private:
    report::Printers* anterior_;
};

class TituloPagarDemoTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        demo::loadDemoData(db());
        const std::string usuario = UsuarioAtual().trimmed().toUpper().toStdString();
        // The current user gets a row for every species the demo data holds; "on conflict do
        // nothing" lets rows already there stand.
        db().adminExec("insert into trelm_fin.especie_titulo_usuario (id_especie_titulo, usuario) "
                       "select sequencial_especie_titulo, '" + usuario + "' from trelm_fin.especie_titulo on conflict do nothing");
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        // A window of another class makes the cast null, and the assertion below then stops SetUp
        // before the pointer is used.
        janela_.reset(dynamic_cast<TF_Titulo_Pagar*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Títulos a Pagar"), nullptr)));
        ASSERT_TRUE(janela_);
        janela_->show();
        janela_->CheckBox2->setChecked(true);
        janela_->CheckBox3->setChecked(true);
        janela_->B_Pesquisa->click();
    }
    void TearDown() override
    {
        // The window goes before the fixture's own teardown, the reverse of the order in SetUp.
        janela_.reset();
        Database1Test::TearDown();
    }
    // Gives the zero-based row of a payable in the list, or -1 when the search did not bring it,
    // so callers check for >= 0 before using it.
    int linha(int chave)
    {
        for (int i = 0; i < janela_->Q_TituloPagar->recordCount(); ++i)
            if (janela_->Q_TituloPagar->valueAt(i, "SEQUENCIAL_TITULO_PAGAR").toInt() == chave)
                return i;
        return -1;
    }
    std::unique_ptr<TF_Titulo_Pagar> janela_;
};

TEST_F(TituloPagarDemoTest, OrdensDeVendaEReciboNaImpressora)
{
    const int frete = linha(49202);
    ASSERT_GE(frete, 0);
    EXPECT_EQ(janela_->Q_TituloPagar->valueAt(frete, "NUMERO_ORDEM_VENDA").toString(), QStringLiteral("OV-2026-118,OV-2026-121"));

    const int pago = linha(49201);
    ASSERT_GE(pago, 0);
    // The dataset's record and the grid's selection are put on the same row, and the old selection
    // is dropped, so that one receipt comes out.
    janela_->Q_TituloPagar->setRecNo(pago);
    QTableView* v = janela_->DBGrid1->view();
    v->selectionModel()->clearSelection();
    v->selectionModel()->select(v->model()->index(pago, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ImpressoraContada impressora;
    janela_->B_ReciboClick(false);
    EXPECT_EQ(impressora.paginas, QList<int>{1});
    // Bank 1000, a reversed 300 taken back, the invoice's 500 and the occurrence's 100.
    const auto recibos = payables::MontaRecibos(sessao(), payables::LayoutRecibo::F, QVariant());
    ASSERT_EQ(recibos.size(), 1u);
    // The reversed payment enters and leaves: 1000 + 300 - 300 + 500 + 100 = 1600. It cancels in
    // the total, yet both of its entries count among the five below.
    EXPECT_DOUBLE_EQ(recibos[0].valor, 1600);
    EXPECT_EQ(recibos[0].formasPagamento.size(), 5);
}

} // namespace
} // namespace trelm::test
