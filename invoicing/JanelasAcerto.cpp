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
    ui::information(QStringLiteral("A janela \"%1\" não está registrada.").arg(titulo));
}

int ConsultaCNPJ(const QString& cnpj, const QString& uf, const QVariant& empresa)
{
    const auto& consulta = Janelas_Acerto().consultaCNPJ;
    return consulta ? consulta(cnpj, uf, empresa) : -1;
}

} // namespace trelm::invoicing
