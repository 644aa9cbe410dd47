#include "sales_invoices/JanelasNotaAvulsa.h"

#include "platform/ui/Dialogs.h"
#include "sales_invoices/U_Nota_Avulsa.h"

namespace trelm::sales_invoices {

JanelasNotaAvulsa& Janelas_NotaAvulsa()
{
    static JanelasNotaAvulsa j;
    return j;
}

void JanelaIndisponivel(const QString& titulo)
{
    ui::information(QString::fromUtf8("A janela \"%1\" ainda não está disponível.").arg(titulo));
}

void AbreNotaAvulsa(QWidget* dono, const QVariant& empresa, const QVariant& sequencialNotaSaida)
{
    TF_Nota_Avulsa browse(dono);
    browse.preparaNota(empresa, sequencialNotaSaida);
    if (!browse.Q_Nota_Saida->isEmpty())
        browse.B_AlteraClick();
}

} // namespace trelm::sales_invoices
