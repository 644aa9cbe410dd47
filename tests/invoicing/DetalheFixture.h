#pragma once
// The main window over the demo company with the settlement header opened on one of its orders,
// offscreen, for the tests of the header.

#include "framework/Registro.h"
#include "framework/picklists/Pesquisas.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/invoicing/InvoicingFixture.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace trelm::test {

using namespace trelm::invoicing;

class DetalheTest : public InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        anteriores_ = Janelas_Acerto();
        principal_.reset(dynamic_cast<TF_FaturamentoEntrada*>(CriaJanelaPrincipal(nullptr)));
        ASSERT_TRUE(principal_);
        principal_->show();
    }
    void TearDown() override
    {
        detalhe_.reset();
        principal_.reset();
        LiberaPesquisas();
        Janelas_Acerto() = anteriores_;
        InvoicingTest::TearDown();
    }

    // Shows the main window's list with every order and positions it on `ordem`.
    void posiciona(int ordem)
    {
        if (!principal_->CB_VisualizarTodos->isChecked()) {
            principal_->CB_VisualizarTodos->setChecked(true);
            principal_->Pesquisa();
        }
        ASSERT_TRUE(principal_->MainTable->locate("Número Ordem Compra", ordem)) << ordem;
    }
    // The header on `ordem`, shown (modeless: the tests drive it directly).
    TF_FaturamentoDetalhe& abre(int ordem)
    {
        posiciona(ordem);
        detalhe_ = std::make_unique<TF_FaturamentoDetalhe>(principal_.get(), principal_.get());
        detalhe_->show();
        return *detalhe_;
    }
    TF_FaturamentoDetalhe& detalhe() { return *detalhe_; }
    bool posicionaAcerto(int id) { return detalhe_->Q_Acerto->locate("ID_ACERTO", id); }
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
    int conta(const std::string& sql) { return std::stoi(db().adminValue("select count(*) from " + sql)); }

    std::unique_ptr<TF_FaturamentoEntrada> principal_;
    std::unique_ptr<TF_FaturamentoDetalhe> detalhe_;
    JanelasAcerto anteriores_;
};

// The message the error window would show, caught while the object lives.
struct CapturaErro {
    static inline QString texto;
    ui::ErrorHandler anterior;
    CapturaErro()
    {
        texto.clear();
        anterior = ui::setErrorHandler([](const std::exception_ptr&, const QString& t) { texto = t; });
    }
    ~CapturaErro() { ui::setErrorHandler(anterior); }
};

} // namespace trelm::test
