/*
 * Puts the two buttons on the inherited tool bar; clicks reach virtual handlers, so a derived
 * dialog's override runs.
 */
#include "framework/forms/U_Filter.h"

#include <QLayout>
#include <QToolButton>

namespace trelm {

TFilter::TFilter(QWidget* parent)
    : TF_Global_Form5(parent)
{
    B_OK = NovoBotao(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), [this] { B_OKClick(); });
    B_Cancela = NovoBotao(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(),
                          [this] { B_CancelaClick(); });
    // The layout holds the window at its size hint, so the user can't resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setKeyPreview({.memoKeepsEnter = true, .gridMovesColumn = true});
}

} // namespace trelm
