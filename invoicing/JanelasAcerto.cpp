#include "invoicing/JanelasAcerto.h"

#include "platform/ui/Dialogs.h"

namespace trelm::invoicing {

JanelasAcerto& Janelas_Acerto()
{
    static JanelasAcerto janelas;
    return janelas;
}

void JanelaIndisponivel(const QString& titulo)
{
    ui::information(QStringLiteral("A janela \"%1\" ainda não está disponível.").arg(titulo));
}

} // namespace trelm::invoicing
