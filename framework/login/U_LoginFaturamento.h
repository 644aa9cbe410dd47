#pragma once
// The silent second login of the settlement windows: the user's name is filled in, the focus is
// on the password, and the window shows nothing on the screen. The user types the password
// blind and presses Enter (Esc gives up); a failure closes it without a message.

#include "framework/login/C_Login.h"

namespace trelm {

class TF_LoginFaturamento : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginFaturamento(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace trelm
