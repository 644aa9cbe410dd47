#include "sales_invoices/JanelasNotaAvulsa.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/RotinasImpressao.h"
#include "sales_invoices/U_Nota_Avulsa.h"

namespace trelm::sales_invoices {

JanelasNotaAvulsa& Janelas_NotaAvulsa()
{
    static JanelasNotaAvulsa j;
    return j;
}

void AbreNotaAvulsa(QWidget* dono, const QVariant& empresa, const QVariant& sequencialNotaSaida)
{
    TF_Nota_Avulsa browse(dono);
    browse.preparaNota(empresa, sequencialNotaSaida);
    if (!browse.Q_Nota_Saida->isEmpty())
        browse.B_AlteraClick();
}

bool ImprimeNotaAvulsa(QWidget* dono, const QVariant& empresa, const QVariant& sequencialNotaSaida)
{
    TF_Nota_Avulsa browse(dono);
    browse.preparaNota(empresa, sequencialNotaSaida);
    browse.geraTributacaoQueFalta();
    LimpaClausulaIn(3);
    InsereClausulaIn(3, sequencialNotaSaida);
    return ImprimeRotinaConfig(QStringLiteral("imprime_nota_saida_avulsa"), &browse,
                               QString::fromUtf8("Não foi possível executar a impressão da(s) nota(s)!"));
}

} // namespace trelm::sales_invoices
