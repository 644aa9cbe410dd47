// "Faturamento de Entrada" offscreen over the demo company, driven through its controls: what it
// shows when opened, the search window's filters, "Visualizar Todos", a company change, the
// door to the settlement header, the carcass view and the shortcuts window.

#include "framework/filters/U_FiltroGlobal2.h"
#include "framework/login/C_Login.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/U_ConsultaCarcacas.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "invoicing/U_FaturamentoEntradaAtalhos.h"
#include "invoicing/U_FaturamentoPesquisa.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "framework/Registro.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/ModelChecker.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Each test builds the real main window, sets or clicks its controls, and reads back the list,
// labels and enabled buttons. A search takes whatever the search window holds at that moment, so
// values left there by one step still apply to the next. The current record of the list decides
// which doors are open, which is why tests move to an order before they press a button. Doors to
// the settlement windows go through the shared table Janelas_Acerto(), so it is copied before a
// test changes it and put back afterwards.
class FaturamentoEntradaTest : public test::InvoicingTest {
protected:
    void SetUp() override
    {
        test::InvoicingTest::SetUp();
        anteriores_ = Janelas_Acerto();
        // If the factory returns another window type, the cast gives null and the assertion ends
        // SetUp before show() is reached. Google Test then skips the test body but still runs
        // TearDown, which copes with an empty pointer.
        janela_.reset(dynamic_cast<TF_FaturamentoEntrada*>(CriaJanelaPrincipal(nullptr)));
        ASSERT_TRUE(janela_);
        // Qt reports a child widget as not visible until its window is shown, so the isVisible()
        // checks in the tests depend on this call.
        janela_->show();
    }
    void TearDown() override
    {
        janela_.reset();
        LiberaPesquisas(); // the shared pick lists go before the application object
        // The functions a test puts in this table can capture its local variables by reference.
        // Those are gone once the body returns, so the table must not carry over to the next test.
        Janelas_Acerto() = anteriores_;
        test::InvoicingTest::TearDown();
    }

    TF_FaturamentoEntrada& janela() { return *janela_; }
    TF_FaturamentoPesquisa& pesquisa() { return *janela_->F_FaturamentoPesquisa; }
    TF_FaturamentoEntradaAtalhos& atalhos() { return *janela_->F_FaturamentoEntradaAtalhos; }

    // Returns the order numbers row by row as listed, so one comparison checks which orders are
    // there, how many, and their sequence.
    std::vector<int> ordens()
    {
        std::vector<int> r;
        for (int i = 0; i < janela().MainTable->recordCount(); ++i)
            r.push_back(janela().MainTable->valueAt(i, "Número Ordem Compra").toInt());
        return r;
    }
    void localiza() { pesquisa().B_Localiza->click(); }
    // A failed ASSERT leaves only this helper. The calling test carries on, marked as failed, with
    // the current record not on the wanted order.
    void posiciona(int ordem) { ASSERT_TRUE(janela().MainTable->locate("Número Ordem Compra", ordem)); }

    std::unique_ptr<TF_FaturamentoEntrada> janela_;
    JanelasAcerto anteriores_;
};

const std::vector<int> kLegenda = {1001, 1002, 1003, 1004, 1005, 1006};

// No search is started here: the list, totals and button states must already be in place when the
// window opens.
TEST_F(FaturamentoEntradaTest, OpensOnTheWorkingCompanyWithColoursAndTotals)
{
    EXPECT_EQ(janela().windowTitle(), "Faturamento de Entrada");
    EXPECT_TRUE(janela().DBLookupComboBox1->currentText().contains("01) FRIGORIFICO DEMONSTRACAO LTDA"));
    EXPECT_EQ(janela().DBLookupComboBox1->count(), 5); // the demo's five companies
    EXPECT_EQ(ordens(), kLegenda);

    // Each row in the colour of its legend state.
    ui::GridModel& m = *janela().Modelo;
    // One colour per row, in the order of kLegenda: 1003 is blue, 1004 and 1006 share green, 1005
    // is brown. The loop checks all columns, since the colour belongs to the whole row.
    const std::vector<QColor> cores = {Qt::black, Qt::black, QColor(0, 0, 255), QColor(0, 128, 0),
                                       QColor(0x91, 0x3D, 0x04), QColor(0, 128, 0)};
    janela().DBGrid1->view()->clearFocus();
    for (int linha = 0; linha < 6; ++linha)
        for (int coluna = 0; coluna < m.columnCount(); ++coluna)
            EXPECT_EQ(m.data(m.index(linha, coluna), Qt::ForegroundRole).value<QColor>(), cores[size_t(linha)])
                << linha << ' ' << coluna;
    const int compra = m.columnOf("Valor Total Compra");
    EXPECT_EQ(m.data(m.index(0, compra), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xD9));
    // Row 3 is order 1004. Amounts use the Brazilian format, with a point for thousands and a
    // comma for decimals.
    EXPECT_EQ(m.data(m.index(3, compra), Qt::DisplayRole).toString(), "56.550,00");

    // Totals under the list.
    EXPECT_EQ(janela().L_Quantidade->text(), "6");
    EXPECT_EQ(janela().L_TotalBoi->text(), "116");
    EXPECT_EQ(janela().L_TotalVaca->text(), "53");
    EXPECT_FALSE(janela().L_ValorTotalCompra->text().isEmpty());
    EXPECT_TRUE(janela().L_ValorTotalCompra->text().endsWith(",00") || janela().L_ValorTotalCompra->text().contains(','));

    // "Data Abate" moved to the third place; the tool bars as designed.
    QHeaderView* titulos = janela().DBGrid1->view()->horizontalHeader();
    // columnOf gives the model's column, which does not change when a heading is moved. Only the
    // visual position does, and it counts from zero, so 2 is the third place.
    EXPECT_EQ(titulos->visualIndex(m.columnOf("Data Abate")), 2);
    EXPECT_EQ(janela().B_Altera->text(), "&Detalhe");
    EXPECT_EQ(janela().B_Print->text(), "&Carcaças");
    EXPECT_FALSE(janela().B_Novo->isVisible());
    EXPECT_FALSE(janela().B_Exclui->isVisible());
    EXPECT_TRUE(janela().B_Pesquisa_Principal->isVisible());
    EXPECT_FALSE(janela().CB_VisualizarTodos->isVisible());
    for (QToolButton* b : {janela().B_Fechar, janela().B_Cancelar, janela().B_Calcular, janela().B_Aprovar})
        EXPECT_FALSE(b->isEnabled());
    // The key comes from the settings of the selected company. Company 1 has Ctrl+F12; the company
    // change test shows it being replaced.
    EXPECT_EQ(janela().Atalhos1->shortcut(), QKeySequence("Ctrl+F12"));
    // The hidden entries: off the menus, their keys live on the windows.
    EXPECT_TRUE(janela().Atalhos1->isVisible() && janela().actions().contains(janela().Atalhos1));
    EXPECT_FALSE(janela().PopupMenu1->actions().contains(janela().Atalhos1));
    EXPECT_TRUE(pesquisa().actions().contains(pesquisa().Atalhos1));
    EXPECT_EQ(pesquisa().Atalhos1->shortcut(), QKeySequence("Shift+Ctrl+F1"));
    EXPECT_TRUE(atalhos().B_VisualizaTodos->isEnabled());
    EXPECT_FALSE(atalhos().B_AcertoReal->isEnabled()) << "order 1001 has producer invoices";
    EXPECT_FALSE(atalhos().B_RecalculaPauta->isEnabled());
    EXPECT_FALSE(atalhos().B_AliquotaDesconto->isEnabled());
    EXPECT_EQ(janela().Q_ParametrosMateriais->fieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT").asString(), "OC");
}

TEST_F(FaturamentoEntradaTest, SearchWindowFilters)
{
    test::ModelChecker verificador(janela().Modelo); // the list's model through every reopen
    TF_FaturamentoPesquisa& p = pesquisa();
    // Only received orders can be chosen in this window.
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(p.CB_Situacao[k]->isEnabled(), k == 2) << k;
    EXPECT_TRUE(p.RB_Periodo[1]->isChecked());

    p.E_NumeroOC->setText("1004");
    localiza();
    EXPECT_EQ(ordens(), std::vector<int>{1004});
    // Filters add up from one search to the next, so each block resets its own field. A code of 0
    // means no filter.
    p.E_NumeroOC->setText("0");

    // Adviser and owner by code: the entity id is kept, the name shown.
    p.E_Assessor->setText("2001");
    // Setting the text does not move the focus, so the exit handler is called by hand. It turns
    // the typed code 2001 into the entity id 11; the two numbers are unrelated and must not be
    // mixed up.
    p.E_AssessorExit();
    EXPECT_EQ(p.L_NomeAssessor->text(), "CARLOS EDUARDO MENDES");
    EXPECT_EQ(p.IdAssessor, 11);
    localiza();
    EXPECT_EQ(ordens(), (std::vector<int>{1001, 1003, 1005}));
    p.E_Assessor->setText("0");
    p.E_AssessorExit();
    EXPECT_EQ(p.L_NomeAssessor->text(), "<Todos>");

    p.E_Pecuarista->setText("1004");
    p.E_PecuaristaExit();
    EXPECT_EQ(p.IdPecuarista, 4);
    localiza();
    EXPECT_EQ(ordens(), std::vector<int>{1003});
    // The exit handler is not called this time, yet the next search must drop the owner. It
    // returns 1002, which the owner filter above had left out.
    p.E_Pecuarista->setText("0");

    p.CB_Especie->setCurrentIndex(p.CB_Especie->findText("VACA"));
    localiza();
    EXPECT_EQ(ordens(), (std::vector<int>{1002, 1003}));
    // The entry whose data is 0 stands for all species.
    p.CB_Especie->setCurrentIndex(p.CB_Especie->findData(0));
    EXPECT_EQ(p.CB_Especie->currentText(), "<Todas>");

    // Without "Selecionar Data" the dates are cleared and no date filter applies.
    p.CB_SelecionarData->click();
    EXPECT_FALSE(p.RG_Periodo->isEnabled());
    EXPECT_FALSE(TF_FaturamentoPesquisa::Data(p.E_DataInicial).isValid());
    localiza();
    EXPECT_EQ(ordens(), (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006, 1015}));
    p.CB_SelecionarData->click();
    EXPECT_TRUE(p.RG_Periodo->isEnabled());
    EXPECT_TRUE(TF_FaturamentoPesquisa::Data(p.E_DataFinal).isValid());

    // Issue date seventeen days ago.
    const QDate hoje = TF_FaturamentoPesquisa::Data(p.E_DataFinal);
    p.RB_Periodo[3]->setChecked(true);
    // Both ends get the same date, which makes a range of one day. It still has to match, so the
    // limits are inclusive.
    TF_FaturamentoPesquisa::DefineData(p.E_DataInicial, hoje.addDays(-17));
    TF_FaturamentoPesquisa::DefineData(p.E_DataFinal, hoje.addDays(-17));
    localiza();
    EXPECT_EQ(ordens(), std::vector<int>{1015});
}

TEST_F(FaturamentoEntradaTest, PickButtonListsOnlyEntitiesOfTheRelationship)
{
    TF_FaturamentoPesquisa& p = pesquisa();
    test::ScriptedDialogs dialogos;
    // The handler must be queued before the click: a modal dialog holds the click until it is
    // closed, so nothing after the click could operate it.
    dialogos.modal([&](QDialog&) {
        dataset::Query& q = F_PesquisaGlobal5().Query;
        QStringList nomes;
        for (int i = 0; i < q.recordCount(); ++i)
            nomes << q.valueAt(i, "Nome").toString();
        EXPECT_EQ(nomes.size(), 3) << nomes.join('|').toStdString();
        EXPECT_TRUE(nomes.contains("RENATA SOUZA LIMA"));
        ASSERT_TRUE(q.locate("Entidade", 2002));
        F_PesquisaGlobal5().B_Ok->click();
    }, "F_PesquisaGlobal5");
    p.B_Assessor->click();
    EXPECT_EQ(p.E_Assessor->text(), "2002");
    EXPECT_EQ(p.L_NomeAssessor->text(), "RENATA SOUZA LIMA");
    EXPECT_EQ(p.IdAssessor, 12);

    // Cancelling must leave the field as it was. The owner stays 0 while the adviser chosen before
    // is kept, so the search below filters by adviser 2002 alone and finds 1002 and 1004.
    dialogos.modal([&](QDialog&) { F_PesquisaGlobal5().B_Cancela->click(); }, "F_PesquisaGlobal5");
    p.B_Pecuarista->click();
    EXPECT_EQ(p.E_Pecuarista->text(), "0");
    localiza();
    EXPECT_EQ(ordens(), (std::vector<int>{1002, 1004}));
}

TEST_F(FaturamentoEntradaTest, CodeWithoutTheRelationshipIsRefused)
{
    TF_FaturamentoPesquisa& p = pesquisa();
    test::ScriptedDialogs dialogos;
    // The trailing space is part of the expected message.
    dialogos.ok("O Código selecionado não é um assessor válido! ");
    dialogos.ok("O Código selecionado não é um pecuarista válido! ");
    p.E_Assessor->setText("1001"); // a rancher, not an adviser
    p.E_AssessorExit();
    EXPECT_EQ(p.E_Assessor->text(), "0");
    EXPECT_TRUE(p.L_NomeAssessor->text().isEmpty());
    EXPECT_EQ(p.IdAssessor, 0);
    p.E_Pecuarista->setText("999999"); // no such entity
    p.E_PecuaristaExit();
    EXPECT_EQ(p.E_Pecuarista->text(), "0");
    EXPECT_EQ(dialogos.remaining(), 0);
    localiza();
    EXPECT_EQ(ordens(), kLegenda);
}

TEST_F(FaturamentoEntradaTest, DatesInTheWrongOrderWarnAndKeepTheList)
{
    TF_FaturamentoPesquisa& p = pesquisa();
    const QString totalAntes = janela().L_ValorTotalCompra->text();
    // This number makes the check meaningful: had the search run in spite of the warning, the list
    // would shrink to 1004 instead of keeping its six orders.
    p.E_NumeroOC->setText("1004");
    TF_FaturamentoPesquisa::DefineData(p.E_DataInicial, TF_FaturamentoPesquisa::Data(p.E_DataFinal).addDays(1));
    test::ScriptedDialogs dialogos;
    dialogos.ok("Data Inicial não pode ser maior que a Data Final!");
    localiza();
    EXPECT_EQ(ordens(), kLegenda);
    EXPECT_EQ(janela().L_ValorTotalCompra->text(), totalAntes);
}

// The button flips a hidden check box that holds the state, and the queries are rebuilt from it.
// The list and the grand total use different markers, so both statements are checked. Order 1007
// is the row that comes and goes.
TEST_F(FaturamentoEntradaTest, ViewAllSwitchesTheMarkers)
{
    EXPECT_FALSE(janela().MainTable->sqlText().contains("/*FILTRO*/"));
    atalhos().B_VisualizaTodos->click();
    EXPECT_TRUE(janela().CB_VisualizarTodos->isChecked());
    EXPECT_TRUE(janela().MainTable->sqlText().contains("/*FILTRO*/"));
    EXPECT_TRUE(janela().Q_TotalGeral->sqlText().contains("/*FILTRO2*/"));
    EXPECT_EQ(ordens(), (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007}));
    EXPECT_EQ(janela().L_Quantidade->text(), "7");

    atalhos().B_VisualizaTodos->click();
    EXPECT_FALSE(janela().CB_VisualizarTodos->isChecked());
    EXPECT_FALSE(janela().MainTable->sqlText().contains("/*FILTRO*/"));
    EXPECT_EQ(ordens(), kLegenda);
}

TEST_F(FaturamentoEntradaTest, TitleClickSortLastsUntilTheNextSearch)
{
    // The signal is sent directly, as a click on the heading would do. Rows then follow the
    // owner's name, which is why the order numbers look shuffled.
    emit janela().Modelo->titleClicked(janela().Modelo->columnOf("Pecuarista"), "Pecuarista");
    EXPECT_EQ(ordens(), (std::vector<int>{1003, 1004, 1001, 1002, 1006, 1005}));
    localiza();
    EXPECT_EQ(ordens(), kLegenda);
}

TEST_F(FaturamentoEntradaTest, FilterNarrowsTheListByItsColumnsUntilTheNextSearch)
{
    // One line of the filter window. The connector, "E" or "OU", joins it to the line before;
    // valor2 matters to "ENTRE", which needs two limits.
    struct Criterio {
        const char *conector, *campo, *operador, *valor1, *valor2;
    };
    const QString hoje = TF_FaturamentoPesquisa::Data(pesquisa().E_DataFinal).toString("dd/MM/yyyy");
    // Criterio keeps bare pointers, so this byte array must outlive the table of cases that points
    // into it.
    const QByteArray hojeTexto = hoje.toUtf8();
    // Each filter with what it leaves of the default search's list.
    const std::vector<std::pair<std::vector<Criterio>, std::vector<int>>> casos = {
        {{{"E", "Observação", "CONTENDO", "') OR 1 = 1 --", ""}}, {}},
        {{{"E", "Pecuarista", "INICIADO", "P", ""}, {"OU", "PREVIDENCIA", "IGUAL", "Contribuinte Individual", ""}},
         {1001, 1005, 1006}},
        {{{"E", "Data Abate", "IGUAL", hojeTexto.constData(), ""}, {"E", "Cidade", "IGUAL", "RIO VERDE", ""}},
         {1003, 1004}},
        {{{"E", "Código Assessor", "NULO", "", ""}}, {1006}},
        {{{"E", "Número Ordem Compra", "ENTRE", "1002", "1004"}}, {1002, 1003, 1004}},
    };
    // No search runs between cases, so each filter must start again from the whole search result.
    // The first case empties the list and the second still finds three orders.
    for (const auto& [criterios, esperado] : casos) {
        // A new script for each case keeps the count below to this case's dialogs. An unexpected
        // message would make it two.
        test::ScriptedDialogs dialogos;
        dialogos.modal([&](QDialog& d) {
            auto& f = static_cast<TF_FiltroGlobal2&>(d);
            // The columns offered are the list's own.
            EXPECT_TRUE(f.Campos.contains("Número Ordem Compra"));
            // The window reopens with the criteria of the previous case, so they are removed
            // before the new ones are added.
            while (!f.Q_Criterio.isEmpty())
                f.Q_Criterio.remove();
            for (const Criterio& c : criterios) {
                f.Q_Criterio.append();
                f.Q_Criterio.fieldByName("CONECTOR").setValue(QString::fromUtf8(c.conector));
                f.Q_Criterio.fieldByName("CAMPO").setValue(QString::fromUtf8(c.campo));
                f.Q_Criterio.fieldByName("OPERADOR").setValue(QString::fromUtf8(c.operador));
                f.Q_Criterio.fieldByName("VALOR1").setValue(QString::fromUtf8(c.valor1));
                f.Q_Criterio.fieldByName("VALOR2").setValue(QString::fromUtf8(c.valor2));
                f.Q_Criterio.post();
            }
            f.B_Ok->click();
        }, "F_FiltroGlobal2");
        janela().B_Filtro->click();
        EXPECT_TRUE(dialogos.texts().size() == 1) << dialogos.texts().join(" | ").toStdString();
        EXPECT_EQ(ordens(), esperado) << criterios.front().campo;
        // The criteria are kept for the next filter.
        EXPECT_EQ(janela().Q_Criterio_Filtro2->recordCount(), int(criterios.size()));
    }

    // A title click keeps the filter; the next search brings the whole list back.
    emit janela().Modelo->titleClicked(janela().Modelo->columnOf("Pecuarista"), "Pecuarista");
    // The last filter, 1002 to 1004, still applies; only the sequence changes to that of the
    // owner's name.
    EXPECT_EQ(ordens(), (std::vector<int>{1003, 1004, 1002}));
    localiza();
    EXPECT_EQ(ordens(), kLegenda);
}

TEST_F(FaturamentoEntradaTest, CompanyChangeFollowsListTotalsAndKey)
{
    test::ModelChecker verificador(janela().Modelo);
    janela().DBLookupComboBox1->setCurrentIndex(1);
    // Changing the index from code does not close the drop-down, and closing it is what makes the
    // window take up the new company. The handler is therefore called directly.
    janela().DBLookupComboBox1CloseUp();
    EXPECT_EQ(janela().EmpresaSelecionada().toInt(), 2);
    EXPECT_EQ(ordens(), std::vector<int>{2001});
    EXPECT_EQ(janela().L_Quantidade->text(), "1");
    EXPECT_EQ(janela().Atalhos1->shortcut(), QKeySequence("Ctrl+F11"));
    EXPECT_EQ(janela().Q_ParametrosMateriais->fieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT").asString(), "AB");

    // A company without a key leaves the entry without one.
    db().adminExec("update trelm_pec.parametros set funcao = null where codigo_empresa = 1");
    janela().DBLookupComboBox1->setCurrentIndex(0);
    janela().DBLookupComboBox1CloseUp();
    EXPECT_EQ(ordens(), kLegenda);
    EXPECT_TRUE(janela().Atalhos1->shortcut().isEmpty());
}

TEST_F(FaturamentoEntradaTest, DetailOpensTheHeaderOnlyForOrdersWithProducerInvoices)
{
    int abertos = 0;
    Janelas_Acerto().faturamentoDetalhe = [&](QWidget* dono) -> QDialog* {
        ++abertos;
        auto* d = new QDialog(dono);
        // The scripted handler further down finds this dialog by its object name, so the two texts
        // must agree.
        d->setObjectName("F_FaturamentoDetalhe");
        return d;
    };
    atalhos().B_VisualizaTodos->click();
    posiciona(1007);
    EXPECT_EQ(janela().MainTable->fieldByName("SITUACAO_OC").asString(), "R");
    EXPECT_FALSE(janela().B_Altera->isEnabled());
    EXPECT_TRUE(atalhos().B_AcertoReal->isEnabled());
    // click() does nothing on a disabled button, so the handler is called directly to show that it
    // refuses the order by itself. The double click is the other way in, and the counter must stay
    // at 0 for both.
    janela().B_AlteraClick();
    emit janela().DBGrid1->view()->doubleClicked(janela().Modelo->index(janela().MainTable->recNo(), 0));
    EXPECT_EQ(abertos, 0);

    // An order with producer invoices: the header opens modally, and the list is searched again
    // when it closes (here the header took order 1001 out of invoicing).
    posiciona(1004);
    EXPECT_TRUE(janela().B_Altera->isEnabled());
    EXPECT_FALSE(atalhos().B_AcertoReal->isEnabled());
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        db().adminExec("update trelm_pec.ordem_compra_gado set data_liberacao_fat = null where id_ordem_compra_gado = 1001");
        d.reject();
    }, "F_FaturamentoDetalhe");
    janela().B_Altera->click();
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(ordens(), (std::vector<int>{1002, 1003, 1004, 1005, 1006, 1007}));
}

TEST_F(FaturamentoEntradaTest, ListIsRefreshedAlsoWhenTheHeaderFails)
{
    // The header fails while opening, after it took order 1006 out of invoicing.
    Janelas_Acerto().faturamentoDetalhe = [this](QWidget*) -> QDialog* {
        db().adminExec("update trelm_pec.ordem_compra_gado set data_liberacao_fat = null where id_ordem_compra_gado = 1006");
        throw std::runtime_error("falha no acerto");
    };
    QString erro;
    // The exception raised inside the click ends up in this handler as text. The lambda refers to
    // a local variable, so the previous handler is put back before the test ends.
    const ui::ErrorHandler anterior =
        ui::setErrorHandler([&](const std::exception_ptr&, const QString& texto) { erro = texto; });
    posiciona(1003);
    janela().B_Altera->click();
    ui::setErrorHandler(anterior);
    EXPECT_EQ(erro, "falha no acerto");
    EXPECT_EQ(ordens(), (std::vector<int>{1001, 1002, 1003, 1004, 1005}));
}

TEST_F(FaturamentoEntradaTest, WindowsNotAvailableYetSaySo)
{
    // An empty table leaves no window registered behind either button, so each click must give the
    // message instead of opening something.
    Janelas_Acerto() = JanelasAcerto{};
    test::ScriptedDialogs dialogos;
    dialogos.ok("A janela \"Detalhes do Faturamento de Entrada\" não está registrada.");
    dialogos.ok("A janela \"Detalhes do Faturamento de Entrada\" não está registrada.");
    posiciona(1004);
    janela().B_Altera->click();
    // Order 1004 has producer invoices, which keeps this button disabled, and a disabled button
    // ignores click(). It is enabled by hand so that its handler is reached.
    atalhos().B_AcertoReal->setEnabled(true);
    atalhos().B_AcertoReal->click();
    EXPECT_EQ(dialogos.remaining(), 0);
}

TEST_F(FaturamentoEntradaTest, CarcassViewOfTheCurrentOrder)
{
    posiciona(1002); // its weighings were not reclassified
    EXPECT_FALSE(janela().B_Print->isEnabled());
    posiciona(1004);
    ASSERT_TRUE(janela().B_Print->isEnabled());
    // The expected number of rows is the carcass count shown in the list, so the view and the list
    // are checked against each other.
    const int esperadas = janela().MainTable->fieldByName("QUANTIDADE_CARCACAS").asInteger();
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        // A cast to a reference throws if another dialog opens, where a pointer would be null.
        auto& c = dynamic_cast<TF_ConsultaCarcacas&>(d);
        EXPECT_EQ(c.windowTitle(), "Consulta Classificação das Carcaças");
        EXPECT_EQ(c.Q_Carcacas->recordCount(), esperadas);
        const ui::GridModel& m = *c.Modelo;
        EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "0001");
        const double total = c.Q_Carcacas->fieldByName("PESO1").asFloat() + c.Q_Carcacas->fieldByName("PESO2").asFloat();
        EXPECT_DOUBLE_EQ(c.Q_Carcacas->fieldByName("Total").asFloat(), total);
        EXPECT_EQ(m.data(m.index(0, 8), Qt::BackgroundRole).value<QColor>(), QColor(0xA9, 0xE2, 0xF3));
        d.reject();
    }, "F_ConsultaCarcacas");
    janela().B_Print->click();
    // The checks above run only if the dialog opens. Without this line the test would pass when
    // the button did nothing.
    EXPECT_EQ(dialogos.remaining(), 0);
}

TEST_F(FaturamentoEntradaTest, ShortcutsWindowCaptionsFromTheCompanySettings)
{
    janela().MostraAtalhos();
    EXPECT_TRUE(atalhos().isVisible());
    EXPECT_EQ(atalhos().B_AliquotaDesconto->text(), "Visualiza &Alíquota Funrural");
    EXPECT_EQ(atalhos().CB_UtilizaAliquota->text(), "&Utilizar 2.3 para a Alíquota Funrural");
    EXPECT_TRUE(atalhos().B_VisualizaTodos->isEnabled());
    EXPECT_FALSE(atalhos().B_RecalculaPauta->isEnabled());
}

TEST_F(FaturamentoEntradaTest, ShortcutsFollowTheOpenSettlementHeader)
{
    db().adminExec("update trelm_pec.parametros set utiliza_aliquota_desconto = 1 where codigo_empresa = 1;"
                   "update trelm_pec.ordem_compra_gado set funrural_livre = case id_ordem_compra_gado "
                   "when 1004 then 1 else 0 end");
    // The list still holds the values read before the update, so it is searched again.
    localiza();
    QDialog cabecalho;
    // A dialog that is never shown is enough here: the shortcuts window only has to be told that a
    // header is open.
    Janelas_Acerto().detalheAberto = [&]() -> QDialog* { return &cabecalho; };
    Janelas_Acerto().aliquotaFunruralAcerto = [] { return QVariant(2.3); };
    struct Caso {
        int ordem;
        bool marcada;
    };
    for (const Caso& c : {Caso{1004, false}, Caso{1003, true}}) {
        posiciona(c.ordem);
        // The box is first set to the opposite of what is expected, so the result can only come
        // from MostraAtalhos(). Order 1004 has funrural_livre 1 and must end unticked; 1003 has 0
        // and must end ticked.
        atalhos().CB_UtilizaAliquota->setChecked(!c.marcada);
        janela().MostraAtalhos();
        EXPECT_EQ(atalhos().CB_UtilizaAliquota->isChecked(), c.marcada) << c.ordem;
        atalhos().hide();
    }
    // The settlement detail's buttons: the rate of the header's current settlement.
    atalhos().HabilitaBotoes(false, true);
    test::ScriptedDialogs dialogos;
    // The rate is supplied as 2.3 and must appear with a decimal comma.
    dialogos.ok("Alíquota Funrural: 2,3");
    atalhos().B_AliquotaDesconto->click();
    EXPECT_EQ(dialogos.remaining(), 0);
}

TEST_F(FaturamentoEntradaTest, HiddenShortcutsEntryAsksTheSilentLogin)
{
    // Both hidden entries, the main window's and the search window's, are guarded alike.
    auto senha = [](const QString& texto) {
        // The text is captured by value because the returned handler runs later, once the login is
        // open.
        return [texto](QDialog& d) {
            auto& login = dynamic_cast<TCF_Login&>(d);
            login.Edit2->setText(texto);
            login.B_Ok->click();
            // A wrong password leaves the login open. It has to be closed here, or the modal call
            // would never return.
            if (login.isVisible())
                login.reject();
        };
    };
    for (QAction* entrada : {janela().Atalhos1, pesquisa().Atalhos1}) {
        SCOPED_TRACE(entrada->parent()->objectName().toStdString());
        atalhos().hide();
        test::ScriptedDialogs dialogos;
        dialogos.modalResult(QDialog::Rejected);
        entrada->trigger();
        EXPECT_FALSE(atalhos().isVisible());
        // A single record means that cancelling the login brings up no message afterwards.
        ASSERT_EQ(dialogos.records().size(), 1u);
        EXPECT_EQ(dialogos.records().at(0).kind, test::DialogKind::Modal);

        // A wrong password: nothing shows.
        dialogos.modal(senha("errada"));
        entrada->trigger();
        EXPECT_FALSE(atalhos().isVisible());

        // The user's own password: the shortcuts window opens with the main window's buttons;
        // the real settlement only for an order without producer invoices.
        for (const auto& [ordem, real] : {std::pair{1001, false}, std::pair{1007, true}}) {
            SCOPED_TRACE(ordem);
            // Order 1007 is listed only with all orders in view, so posiciona() would fail for it
            // otherwise.
            janela().CB_VisualizarTodos->setChecked(true);
            janela().Pesquisa();
            posiciona(ordem);
            atalhos().hide();
            // The buttons are deliberately put in the wrong state first, including the real
            // settlement at the opposite of its expected value. The entry itself must set them
            // from the current order.
            atalhos().HabilitaBotoes(false, true);
            atalhos().HabilitaAcertoReal(!real);
            dialogos.modal(senha(QString::fromStdString(test::setting("TRELM_TEST_PASSWORD"))));
            entrada->trigger();
            EXPECT_TRUE(atalhos().isVisible());
            EXPECT_TRUE(atalhos().B_VisualizaTodos->isEnabled());
            EXPECT_EQ(atalhos().B_AcertoReal->isEnabled(), real);
            EXPECT_FALSE(atalhos().B_RecalculaPauta->isEnabled());
        }
        EXPECT_EQ(dialogos.remaining(), 0);
    }
}

} // namespace
