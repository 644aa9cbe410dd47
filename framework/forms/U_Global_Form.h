#pragma once
// The older empty frame: as TF_Global_Form5, with a handler that closes the window.

#include "framework/forms/U_Global_Form5.h"

namespace trelm {

class TF_Global_Form : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr) : TF_Global_Form5(parent) {}
    virtual void B_SairClick() { close(); }
};

} // namespace trelm
