#include "payables/Registro.h"

#include "framework/Registro.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "payables/U_Titulo_Pagar.h"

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
    RegistraEntradaMenu(QStringLiteral("Financeiro/Títulos a Pagar"),
                        [](QWidget* dono) -> QDialog* { return new TF_Titulo_Pagar(dono); });
}

} // namespace trelm::payables
