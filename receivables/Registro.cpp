#include "receivables/Registro.h"

#include "framework/Registro.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

namespace trelm::receivables {

void Registra()
{
    RegistraEntradaMenu(QString::fromUtf8("Financeiro/Títulos a Receber"),
                        [](QWidget* dono) -> QDialog* { return new TF_Titulo_Receber_Novo(dono); });
    // The record editor the list opens for "&Novo" and "&Altera".
    RegistraTituloReceberDetalhe([](TF_Titulo_Receber_Novo& lista) -> std::unique_ptr<TituloReceberDetalhe> {
        return std::make_unique<TF_Titulo_Receber_Novo_Detalhe>(lista, &lista);
    });
}

} // namespace trelm::receivables
