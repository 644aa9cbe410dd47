/*
 * Holds the single set of window hooks, built on first call so start-up registration can't reach
 * it before it exists.
 */
#include "invoicing/JanelasAcerto.h"

#include "platform/ui/Dialogs.h"

namespace trelm::invoicing {

JanelasAcerto& Janelas_Acerto()
{
    static JanelasAcerto janelas;
    return janelas;
}

int ConsultaCNPJ(const QString& cnpj, const QString& uf, const QVariant& empresa)
{
    const auto& consulta = Janelas_Acerto().consultaCNPJ;
    return consulta ? consulta(cnpj, uf, empresa) : -1;
}

} // namespace trelm::invoicing
