/*
 * Builds the nested layouts that derived windows fill: a tool-bar panel on top and a body under
 * it. Derived constructors run after this one, so ToolBar1 and Corpo already exist when they add
 * their buttons and controls.
 */
#include "framework/forms/U_Global_Form5.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace trelm {

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : TFormulario(parent)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    auto* painel = new QVBoxLayout(Panel_ToolBar);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->setSpacing(0);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    auto* topo = new QVBoxLayout(Panel_TopToolBar);
    topo->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QWidget(Panel_TopToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* barra = new QHBoxLayout(ToolBar1);
    barra->setContentsMargins(0, 0, 0, 0);
    // Keeps the buttons packed at the left instead of spread over the bar's width.
    barra->setAlignment(Qt::AlignLeft);
    topo->addWidget(ToolBar1);
    painel->addWidget(Panel_TopToolBar);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    painel->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    // Corpo gets no layout here: a widget holds only one, and the derived window installs its own.
    Corpo = new QWidget(this);
    Corpo->setObjectName(QStringLiteral("Corpo"));
    // Stretch 1 sends the spare height to the body, so the tool bar stays thin.
    layout->addWidget(Corpo, 1);
}

} // namespace trelm
