#pragma once
// Small helpers the payment-method window's handlers share.

#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace trelm::payment_methods {

// A blank column value.
inline bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// After the focus change under way: the focus back into `w` (when it can take it).
inline void FocoDeVolta(QWidget* w)
{
    if (!w)
        return;
    QPointer<QWidget> volta(w);
    QMetaObject::invokeMethod(
        w, [volta] { if (volta && volta->isEnabled() && volta->isVisible()) volta->setFocus(Qt::OtherFocusReason); },
        Qt::QueuedConnection);
}

} // namespace trelm::payment_methods
