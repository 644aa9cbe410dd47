#pragma once
// The demo company with its calendar of purchase orders, and the order list window over it,
// created but not shown, its list opened on production line 1 for the 29 days around today.

#include "framework/login/C_Login.h"
#include "framework/picklists/Pesquisas.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "purchase_orders/JanelasOrdemCompra.h"
#include "purchase_orders/ListaOrdemCompra.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "platform/report/Xlsx.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestSettings.h"

#include <QLineEdit>

#include <QTabWidget>
#include <QToolButton>

#include <memory>
#include <string>

namespace trelm::test {

// Answers the next second login with the session user's own password.
inline void EntraComSenhaDaSessao(ScriptedDialogs& d)
{
    d.modal([](QDialog& w) {
        auto& l = dynamic_cast<TCF_Login&>(w);
        l.Edit2->setText(QString::fromStdString(setting("TRELM_TEST_PASSWORD")));
        l.B_Ok->click();
        if (l.isVisible())
            l.reject();
    });
}

class OrdemCompraTestBase : public InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        janelasAnteriores_ = invoicing::Janelas_Acerto();
        editorAnterior_ = purchase_orders::RegistraEditorOrdemCompra({});
    }
    void TearDown() override
    {
        janela_.reset();
        LiberaPesquisas();
        purchase_orders::RegistraEditorOrdemCompra(editorAnterior_);
        invoicing::Janelas_Acerto() = janelasAnteriores_;
        InvoicingTest::TearDown();
    }

    // The window with its queries opened as the show step opens them, without showing it.
    TF_OrdemCompra& lista()
    {
        if (!janela_) {
            janela_ = std::make_unique<TF_OrdemCompra>();
            janela_->Q_Empresa->open();
            janela_->PosicionaLinha(1);
            janela_->AbreParametros(1);
            reabre();
        }
        return *janela_;
    }
    void reabre()
    {
        janela_->MainTable->close();
        purchase_orders::DefineParametros(*janela_->MainTable,
                                          purchase_orders::FiltroCalendario(1, 1, hoje().addDays(-14), hoje().addDays(14)));
        janela_->MainTable->open();
    }
    dataset::Query& ordem(int numero)
    {
        dataset::Query& q = *lista().MainTable;
        EXPECT_TRUE(q.locate("Número Ordem Compra", numero)) << numero;
        return q;
    }
    static QDate hoje() { return QDate::currentDate(); }
    static QDateTime dia(int deslocamento) { return QDateTime(hoje().addDays(deslocamento), QTime()); }
    std::string valor(const std::string& sql) { return db().adminValue(sql); }

    std::unique_ptr<TF_OrdemCompra> janela_;
    invoicing::JanelasAcerto janelasAnteriores_;
    purchase_orders::AbreEditorOrdemCompra editorAnterior_;
};

// The order editor opened from the list's "&Altera" over the demo orders.
class EditorOrdemCompraTest : public OrdemCompraTestBase {
protected:
    void SetUp() override
    {
        OrdemCompraTestBase::SetUp();
        purchase_orders::RegistraEditorOrdemCompra([](TF_OrdemCompra& lista, purchase_orders::OperacaoEditor operacao) {
            std::unique_ptr<TF_OrdemCompraDetalhe> editor(new TF_OrdemCompraDetalhe(lista));
            if (operacao == purchase_orders::OperacaoEditor::Novo)
                editor->NovoRegistro(*lista.MainTable);
            else
                editor->AlteraRegistro(*lista.MainTable);
        });
    }
    void TearDown() override
    {
        report::setDesktopOpener({});
        OrdemCompraTestBase::TearDown();
    }

    // Opens the order in the editor and runs `acao` while it is shown; the action closes it.
    // `mensagens` queues the answers of the messages shown while the window is open.
    void edita(int numero, const std::function<void(TF_OrdemCompraDetalhe&)>& acao,
               const std::function<void(test::ScriptedDialogs&)>& mensagens = {})
    {
        ordem(numero);
        test::ScriptedDialogs dialogos;
        dialogos.modal([&](QDialog& w) { acao(static_cast<TF_OrdemCompraDetalhe&>(w)); });
        if (mensagens)
            mensagens(dialogos);
        lista().B_Altera->click();
    }
    // Picks the row whose column `coluna` holds `valor` in the shared pick list being shown.
    static void escolhe(const QVariant& valor, int coluna = 0)
    {
        TF_PesquisaGlobal5& p = F_PesquisaGlobal5();
        ASSERT_TRUE(p.Query.locate(p.Query.field(coluna).name(), valor)) << valor.toString().toStdString();
        p.B_Ok->click();
    }
    static bool abaVisivel(QTabWidget* abas, QWidget* pagina) { return abas->isTabVisible(abas->indexOf(pagina)); }
    // Runs a handler as the window's guard runs it: a refusal ends it silently.
    static void executa(const std::function<void()>& f) { ui::guard(f); }
    double numero(const std::string& sql) { return std::stod(valor(sql)); }
};

} // namespace trelm::test
