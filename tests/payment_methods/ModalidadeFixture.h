#pragma once
// The demo company with the payment-method demo, the stand-in payable detail and the
// payment-method window over it, scripted dialogs and the escaping errors collected.

#include "framework/forms/U_DetailGrid2.h"
#include "payment_methods/DetalhePagarDemo.h"
#include "payment_methods/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>

#include <memory>

namespace trelm::test {

inline void ativa(QWidget& janela)
{
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
}

// Types into an edit as a user does; leaving it writes the field.
inline void digita(QWidget& janela, QLineEdit* edit, const QString& texto)
{
    ativa(janela);
    edit->setFocus();
    edit->setText(texto);
    emit edit->textEdited(texto);
}

class ModalidadeTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        demo::loadDemoData(db());
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        anterior_ = ui::setErrorHandler([this](const std::exception_ptr&, const QString& m) { erros << m; });
        detalhe = std::make_unique<payment_methods::DetalhePagarDemo>();
        janela.reset(static_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(
            payment_methods::CriaJanelaModalidade(*detalhe, *detalhe, nullptr)));
        detalhe->DefineJanela(janela.get());
    }
    void TearDown() override
    {
        janela.reset();
        detalhe.reset();
        ui::setErrorHandler(anterior_);
        Database1Test::TearDown();
    }

    dataset::Query& linhas() { return detalhe->Q_Titulo_Modalidade(); }
    QVariant campo(const char* nome) { return linhas().fieldByName(QLatin1String(nome)).value(); }
    // Opens a payable and puts its row `id` in edit, as the detail's "&Modifica" does, with
    // `acao` run while the window is shown.
    void altera(qlonglong titulo, qlonglong id, std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> acao)
    {
        detalhe->Abre(titulo);
        ASSERT_TRUE(linhas().locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
        roteiro(acao);
        janela->AlteraRegistro(linhas());
    }
    // The same for a new row, as the detail's "Ad&iciona" does.
    void novo(qlonglong titulo, std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> acao)
    {
        detalhe->Abre(titulo);
        roteiro(acao);
        janela->NovoRegistro(linhas());
    }

    ScriptedDialogs dialogos;
    QStringList erros;
    std::unique_ptr<payment_methods::DetalhePagarDemo> detalhe;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Modalidade> janela;

private:
    // The window's modal run: `acao`, then closing without saving what is left in edit.
    void roteiro(const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)>& acao)
    {
        dialogos.modal([this, acao](QDialog& w) {
            auto& j = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(w);
            acao(j);
            if (j.isVisible()) {
                if (linhas().state() != dataset::State::Browse)
                    linhas().cancel();
                j.close();
            }
        }, QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    }
    ui::ErrorHandler anterior_;
};

} // namespace trelm::test
