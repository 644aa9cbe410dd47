#pragma once
// The demo company with its calendar of purchase orders, and the order list window over it,
// created but not shown, its list opened on production line 1 for the 29 days around today.

#include "framework/picklists/Pesquisas.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "purchase_orders/JanelasOrdemCompra.h"
#include "purchase_orders/ListaOrdemCompra.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <memory>
#include <string>

namespace trelm::test {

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

} // namespace trelm::test
