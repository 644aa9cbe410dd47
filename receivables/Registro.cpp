#include "receivables/Registro.h"

#include "framework/Registro.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/JanelasDevolucao.h"

namespace trelm::receivables {

void Registra()
{
    RegistraEntradaMenu(QString::fromUtf8("Financeiro/Títulos a Receber"),
                        [](QWidget* dono) -> QDialog* { return new TF_Titulo_Receber_Novo(dono); });
    // The record editor the list opens for "&Novo" and "&Altera".
    RegistraTituloReceberDetalhe([](TF_Titulo_Receber_Novo& lista) -> std::unique_ptr<TituloReceberDetalhe> {
        return std::make_unique<TF_Titulo_Receber_Novo_Detalhe>(lista, &lista);
    });
    RegistraEntradaMenu(QString::fromUtf8("Financeiro/Liquidação de Títulos"),
                        [](QWidget* dono) -> QDialog* { return new TF_Recebimento_Titulo(dono); });
    // A return settles its client's open titles here, inside the wizard's transaction.
    returns::RegistraBaixaDevolucao([](returns::ContextoDevolucao& contexto, const returns::BaixaDevolucao& uso, QWidget* dono) {
        TF_Recebimento_Titulo janela(dono);
        janela.PreparaDevolucao(TrechoSQL::doPrograma(contexto.SqlTitulosAbertos), uso.integral, uso.cliente, uso.razaoSocial);
        ui::showModal(janela);
    });
}

} // namespace trelm::receivables
