#pragma once
// The payables fixture with the payable editor registered as the list's editor and the session's
// company set, and typing into an edit as a user does.

#include "tests/payables/TituloPagarFixture.h"

#include "payables/JanelasTituloPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include <QApplication>
#include <QLineEdit>

namespace trelm::test {

// Types `texto` into `edit` of the active window, so that leaving the edit writes its field.
inline void digita(QWidget& janela, QLineEdit* edit, const QString& texto)
{
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    edit->setFocus();
    QApplication::processEvents();
    edit->setText(texto);
    emit edit->textEdited(texto);
}

class TituloPagarEditorTest : public TituloPagarTest {
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        sessao().execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;"),
                         db::Params().set(QStringLiteral("empresa"), 1));
        anterior_ = payables::RegistraTituloPagarDetalhe([](TF_Titulo_Pagar& lista) -> std::unique_ptr<payables::TituloPagarDetalhe> {
            return std::make_unique<TF_Titulo_Pagar_Detalhe>(lista, &lista);
        });
    }
    void TearDown() override
    {
        payables::RegistraTituloPagarDetalhe(anterior_);
        TituloPagarTest::TearDown();
    }
    payables::FabricaTituloPagarDetalhe anterior_;
};

} // namespace trelm::test
