#pragma once
// Asks the password of the user's e-mail account before a message is sent; checking it against
// the mail server is the caller's work.

#include "framework/forms/U_Single_Form5.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace trelm {

class TF_AutenticaSenha : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_AutenticaSenha(QWidget* parent = nullptr);

    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtSenha = nullptr;
    QCheckBox* cbGravaSenha = nullptr;
    QToolButton* B_Confirma = nullptr;

    bool Autenticou = false;

    void B_ConfirmaClick();
    void B_SairClick() override;

protected:
    void FormShow() override;
};

} // namespace trelm
