/*
 * Holds the window hooks and the named print routines in function-local statics, created on first
 * use, so start-up registration does not depend on initialization order.
 */
#include "payables/JanelasNotaEntrada.h"

#include "platform/ui/Dialogs.h"

#include <QHash>

namespace trelm::payables {

JanelasNotaEntrada& Janelas_NotaEntrada()
{
    static JanelasNotaEntrada janelas;
    return janelas;
}

namespace {
QHash<QString, RotinaImpressaoNota>& rotinas()
{
    static QHash<QString, RotinaImpressaoNota> r;
    return r;
}
} // namespace

// Registering a name again replaces its earlier routine.
void RegistraRotinaImpressaoNota(const QString& nome, RotinaImpressaoNota rotina)
{
    rotinas().insert(nome, std::move(rotina));
}

RotinaImpressaoNota RotinaImpressaoNotaDe(const QString& nome)
{
    return rotinas().value(nome);
}

} // namespace trelm::payables
