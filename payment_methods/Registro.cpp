#include "payment_methods/Registro.h"

#include "framework/Registro.h"
#include "payment_methods/DetalhePagarDemo.h"
#include "payment_methods/U_Banco.h"
#include "payment_methods/U_Titulo_Pagar_Detalhe_Modalidade.h"

namespace trelm::payment_methods {

namespace {

// The payable editor opens the payment-method window over its own payable; this menu entry opens
// it alone, over the stand-in detail on the first demo payable with modality rows, its first row
// in edit.
QDialog* janelaModalidade(QWidget* dono)
{
    auto* detalhe = new DetalhePagarDemo();
    auto* janela = CriaJanelaModalidade(*detalhe, *detalhe, dono);
    detalhe->setParent(janela);
    detalhe->DefineJanela(janela);
    detalhe->Abre(PrimeiroTituloComModalidade());
    if (!detalhe->Q_Titulo_Modalidade().isEmpty())
        detalhe->Q_Titulo_Modalidade().edit();
    return janela;
}

} // namespace

void Registra()
{
    RegistraEntradaMenu(QStringLiteral("Financeiro/Bancos"), [](QWidget* dono) -> QDialog* { return new TF_Banco(dono); });
    RegistraEntradaMenu(QStringLiteral("Financeiro/Modalidade de Pagamento"), janelaModalidade);
}

} // namespace trelm::payment_methods
