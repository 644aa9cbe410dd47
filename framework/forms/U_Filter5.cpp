#include "framework/forms/U_Filter5.h"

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
    LimpaControleAtivo();
    done(QDialog::Accepted);
}

void TFilter5::SpeedButton1Click()
{
    LimpaControleAtivo();
    done(QDialog::Rejected);
}

} // namespace trelm
