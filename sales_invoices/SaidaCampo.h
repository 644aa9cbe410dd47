#pragma once
// The exit and enter handlers of a bound edit in the manual note editors. Exit: the typed value reaches its field
// before the handler runs (a refused value ends the exit), and a field hidden while it had the
// focus (another kind's code) was not left by the user.

#include "framework/forms/Formulario.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QEvent>
#include <QObject>

#include <functional>

namespace trelm::sales_invoices {

inline void DefineSaidaCampo(TFormulario& janela, QWidget* campo, std::function<void()> acao)
{
    janela.DefineOnExit(campo, [acao = std::move(acao)](QWidget* c) {
        if (!c->isVisible())
            return;
        if (auto* ligacao = c->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
            if (!ligacao->write())
                platform::silentAbort();
        acao();
    });
}

// Runs `acao` (inside the exception guard) when the watched field takes the focus.
class AoEntrar : public QObject {
public:
    AoEntrar(QObject* campo, std::function<void()> acao)
        : QObject(campo)
        , acao_(std::move(acao))
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            ui::guarded(acao_)();
        return false;
    }

private:
    std::function<void()> acao_;
};

} // namespace trelm::sales_invoices
