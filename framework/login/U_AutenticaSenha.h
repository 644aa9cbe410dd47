#pragma once
// Asks the password of the user's e-mail account before a message is sent; checking it against
// the mail server is the caller's work.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace trelm {

class TF_AutenticaSenha : public QDialog {
    Q_OBJECT
public:
    explicit TF_AutenticaSenha(QWidget* parent = nullptr);

    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtSenha = nullptr;
    QCheckBox* cbGravaSenha = nullptr;
    QToolButton* B_Confirma = nullptr;
    QToolButton* B_Sair = nullptr;

    bool Autenticou = false;

    void B_ConfirmaClick();
    void B_SairClick();
};

} // namespace trelm
