#include "framework/forms/U_Filter5.h"

#include "platform/ui/FieldBinding.h"

#include <QToolButton>

namespace trelm {

TFilter5::TFilter5(QWidget* parent)
    : TF_Global_Form5(parent)
{
    SpeedButton2 = NovoBotao(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"), QString(),
                             [this] { SpeedButton2Click(); });
    SpeedButton1 = NovoBotao(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"), QString(),
                             [this] { SpeedButton1Click(); });
    setKeyPreview({.memoKeepsEnter = false, .gridMovesColumn = true});
}

void TFilter5::SpeedButton2Click()
{
    QWidget* foco = focusWidget();
    LimpaControleAtivo();
    // A value its field refused (message shown) keeps the dialog open for the user to correct:
    // OK never goes on with the field's old value.
    if (foco && ui::FieldBinding::refusedOnExit(foco))
        return;
    done(QDialog::Accepted);
}

void TFilter5::SpeedButton1Click()
{
    LimpaControleAtivo();
    done(QDialog::Rejected);
}

} // namespace trelm
