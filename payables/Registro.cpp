#include "payables/Registro.h"

#include "framework/Registro.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/RotinaNotaGado.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

namespace trelm::payables {

void Registra()
{
    // The host ERP opens the incoming invoice list itself.
    RegistraEntradaMenu(QStringLiteral("Fiscal/Notas Fiscais de Entrada"),
                        [](QWidget* dono) -> QDialog* { return new TF_NotaEntrada(dono); });
    // The invoice editor the list opens for "&Novo" and "&Altera".
    Janelas_NotaEntrada().notaEntradaDetalhe = [](TF_NotaEntrada& lista) -> TF_DetailGrid5* {
        return new TF_NotaEntradaDetalhe(lista);
    };
    // The module's own form of an incoming cattle invoice, for "&Imprime" of the list.
    RegistraRotinaNotaGado();
    RegistraEntradaMenu(QStringLiteral("Financeiro/Títulos a Pagar"),
                        [](QWidget* dono) -> QDialog* { return new TF_Titulo_Pagar(dono); });
    // The payable editor the list opens for "&Novo", "&Altera" and the calling contract.
    RegistraTituloPagarDetalhe([](TF_Titulo_Pagar& lista) -> std::unique_ptr<TituloPagarDetalhe> {
        return std::make_unique<TF_Titulo_Pagar_Detalhe>(lista, &lista);
    });
}

} // namespace trelm::payables
