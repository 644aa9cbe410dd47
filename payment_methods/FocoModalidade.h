#pragma once
// Small helpers the payment-method window's handlers share.

#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "framework/forms/Formulario.h"
#include "platform/ui/FieldBinding.h"

namespace trelm::payment_methods {

// A blank column value.
inline bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The typed text reaches the row before a rule reads it (exit handlers run before the edit's
// binding writes on leaving).
inline void EscreveCampo(QWidget* w)
{
    if (!w)
        return;
    if (auto* ligacao = w->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        ligacao->write();
}

// After the focus change under way: the focus into `w` (when it can take it). From an exit
// handler it replaces the return into the control left, also when the handler then aborts.
inline void FocoDeVolta(QWidget* w)
{
    if (!w)
        return;
    if (auto* janela = qobject_cast<TFormulario*>(w->window())) {
        janela->MoveFoco(w);
        return;
    }
    QPointer<QWidget> volta(w);
    QMetaObject::invokeMethod(
        w, [volta] { if (volta && volta->isEnabled() && volta->isVisible()) volta->setFocus(Qt::OtherFocusReason); },
        Qt::QueuedConnection);
}

} // namespace trelm::payment_methods
