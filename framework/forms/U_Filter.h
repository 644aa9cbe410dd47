#pragma once
// The older OK/Cancel dialog frame, of fixed size: both buttons close the window (the derived
// dialog does its work in its own OK handler first). Enter as in TF_Single_Form5.

#include "framework/forms/U_Global_Form5.h"

class QToolButton;

namespace trelm {

class TFilter : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);

    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;

    virtual void B_OKClick() { close(); }
    virtual void B_CancelaClick() { close(); }
};

} // namespace trelm
