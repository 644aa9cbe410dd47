#pragma once
// OK/Cancel dialog frame: either button posts the pending edit (by taking the focus away) and
// ends the dialog with its result. Enter moves to the next column in a grid and to the next
// control elsewhere (memos included).

#include "framework/forms/U_Global_Form5.h"

class QToolButton;

namespace trelm {

class TFilter5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    QToolButton* SpeedButton2 = nullptr; // &OK
    QToolButton* SpeedButton1 = nullptr; // &Cancela

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();
};

} // namespace trelm
