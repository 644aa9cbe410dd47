#pragma once
// The small frame: caption, tool-bar panel, and Enter moving to the next column in a grid and to
// the next control elsewhere (memos included).

#include "framework/forms/U_Global_Form5.h"

namespace trelm {

class TCF_Global_Form7 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr) : TF_Global_Form5(parent)
    {
        setKeyPreview({.memoKeepsEnter = false, .gridMovesColumn = true});
    }
};

} // namespace trelm
