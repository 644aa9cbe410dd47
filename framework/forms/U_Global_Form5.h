#pragma once
// The empty frame of the module's windows: a caption to be replaced and a tool-bar panel.

#include "framework/forms/Formulario.h"

class QFrame;
class QWidget;

namespace trelm {

class TF_Global_Form5 : public TFormulario {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr; // speed buttons, left to right
    QWidget* Corpo = nullptr;    // the derived window's controls
};

} // namespace trelm
