#pragma once
// The exit handler of a bound edit in the manual note editors: the typed value reaches its field
// before the handler runs (a refused value ends the exit), and a field hidden while it had the
// focus (another kind's code) was not left by the user.

#include "framework/forms/Formulario.h"
#include "platform/ui/Abort.h"
#include "platform/ui/FieldBinding.h"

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

} // namespace trelm::sales_invoices
