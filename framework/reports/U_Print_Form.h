#pragma once

#include "framework/reports/PrintFormSupport.h"

// The older base of the print-option windows: the same guarded "&Visualiza" and "&Imprime",
// enabled on show by the print right of the window.
class TF_Print_Form : public trelm::reports::PrintFormBase {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* parent = nullptr);

    // The shared rights routine asked for the action "print" on the window's name. Without one
    // installed every request is granted, as that routine does.
    using RightsCheck = std::function<bool(const QString& action, const QString& formName)>;
    static void setRightsCheck(RightsCheck check);

    void FormShow() override;
};
