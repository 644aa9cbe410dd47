#pragma once
// The designed base of the second-login dialogs: user name, password, OK and Cancel, and a
// database connection of its own that serves only to prove the typed credentials.

#include "platform/db/Session.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

class TCF_Login : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* parent = nullptr);
    ~TCF_Login() override;

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // user name
    QLineEdit* Edit2 = nullptr; // password
    QToolButton* B_Ok = nullptr;
    QToolButton* B_Cancel = nullptr;
    db::Session Database_Login;

    // What the caller reads after the dialog closed.
    bool conectou = false;
    QString current_user;
    qlonglong codigo_user = 0;

    virtual void B_OkClick();
    virtual void B_CancelClick();

protected:
    // Tries a connection of Database_Login with the typed user name and password on the shared
    // session's database. On success fills current_user and codigo_user. The password is taken
    // out of the box and out of the connection's parameters before this returns, whatever the
    // outcome, and the connection is closed once the user's id was read.
    bool ConectaUsuario();

    virtual void FormActivate();
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace trelm
