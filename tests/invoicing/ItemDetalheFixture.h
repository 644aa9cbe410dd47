#pragma once
// The settlement header of a company-2 order with the settlement detail registered, for the
// tests that drive the detail window through the header's buttons.

#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/U_FaturamentoPesquisa.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "tests/invoicing/DetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QToolButton>

#include <string>
#include <utility>

namespace trelm::test {

class ItemDetalheTest : public DetalheTest {
protected:
    void SetUp() override
    {
        DetalheTest::SetUp();
        Janelas_Acerto().itemFaturamentoDetalhe = [](QWidget* dono) -> TF_DetailGrid5* {
            return new TF_ItemFaturamentoDetalhe(qobject_cast<TF_FaturamentoDetalhe*>(dono));
        };
        TF_ItemFaturamentoDetalhe::GeracaoNotaEntrada() = GeraNotaEntradaAcerto;
    }
    void TearDown() override
    {
        TF_ItemFaturamentoDetalhe::GeracaoNotaEntrada() = nullptr;
        DetalheTest::TearDown();
    }
    TF_FaturamentoDetalhe& abreFilial(int ordem)
    {
        principal_->DBLookupComboBox1->setCurrentIndex(principal_->DBLookupComboBox1->findData(2));
        principal_->F_FaturamentoPesquisa->CB_SelecionarData->click();
        principal_->DBLookupComboBox1CloseUp();
        return abre(ordem);
    }
    // Order 2002's settlement made by the automatic road on the header's "Novo Acerto" (batch
    // 20021): its key and its incoming invoice's key, empty when the road stored none.
    std::pair<std::string, std::string> acertoAutomatico(TF_FaturamentoDetalhe& h)
    {
        comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe&) {});
        const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
        if (id.empty())
            return {};
        return {id, valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id)};
    }
    // Opens the detail through the header's button; `act` looks at it while it is shown.
    void comDetalhe(QToolButton* botao, const std::function<void(TF_ItemFaturamentoDetalhe&)>& act,
                    const QStringList& mensagens = {})
    {
        test::ScriptedDialogs dialogos;
        bool abriu = false;
        dialogos.modal(
            [&](QDialog& d) {
                abriu = true;
                act(static_cast<TF_ItemFaturamentoDetalhe&>(d));
                d.reject();
            },
            "F_ItemFaturamentoDetalhe");
        for (const QString& m : mensagens)
            dialogos.ok(m);
        botao->click();
        EXPECT_TRUE(abriu);
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    }
};

} // namespace trelm::test
