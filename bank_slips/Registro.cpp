#include "bank_slips/Registro.h"

#include "bank_slips/ComponenteBoletoCOM.h"
#include "bank_slips/ReceberDemo.h"
#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "bank_slips/gbBancos.h"
#include "framework/Registro.h"

namespace trelm::bank_slips {

namespace {

// Until the receivables windows exist, the slip dialogs open over the demo's first title (one
// whose account uses the slip service for the slip dialog).
template <typename Janela>
QDialog* dialogoDemo(QWidget* dono, bool servico)
{
    auto* receber = Janelas_Receber().lista ? nullptr : new ReceberDemo(PrimeiroTituloDemo(servico));
    auto* janela = new Janela(dono);
    if (receber)
        receber->setParent(janela);
    if constexpr (std::is_same_v<Janela, TF_Titulo_Receber_Novo_Detalhe_Boleto>)
        janela->setSequencialTitulo(Janelas_Receber().lista->TituloAtual(QStringLiteral("CHAVE")).toDouble());
    return janela;
}

} // namespace

void Registra()
{
    RegistraBancos();
    RegistraComponenteBoletoCOM();
    RegistraEntradaMenu(QStringLiteral("Financeiro/Contas a Receber/Impressão Boleto"),
                        [](QWidget* dono) { return dialogoDemo<TF_Titulo_Receber_Novo_Detalhe_Boleto>(dono, true); });
    RegistraEntradaMenu(QStringLiteral("Financeiro/Contas a Receber/Boleto Complementar"),
                        [](QWidget* dono) { return dialogoDemo<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(dono, false); });
}

} // namespace trelm::bank_slips
