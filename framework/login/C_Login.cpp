/*
 * Runs a login dialog whose outcome the caller reads from its public fields. The menu, Enter and
 * Esc all end in a click on B_Ok or B_Cancel, which calls the virtual handlers. OK tries the typed
 * credentials through ConectaUsuario(), which opens Database_Login, looks up the user's id and
 * closes it again. In this base class OK accepts the dialog even after a failed login, so
 * conectou, not the dialog's result, tells whether the login worked.
 */
#include "framework/login/C_Login.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TCF_Login::TCF_Login(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CF_Login"));
    auto* layout = new QVBoxLayout(this);

    auto* barra = new QToolBar(this);
    B_Ok = new QToolButton(barra);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Ok->setText(QStringLiteral("&OK"));
    B_Cancel = new QToolButton(barra);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    B_Cancel->setText(QStringLiteral("&Cancel"));
    barra->addWidget(B_Ok);
    barra->addWidget(B_Cancel);
    layout->addWidget(barra);

    auto* topo = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label1 = new QLabel(QStringLiteral("Digite o nome e a Senha do Usuário"), this);
    topo->addWidget(Image1);
    topo->addWidget(Label1, 1);
    layout->addLayout(topo);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    layout->addWidget(new QLabel(QStringLiteral("Usuário"), this));
    layout->addWidget(Edit1);
    layout->addWidget(new QLabel(QStringLiteral("Senha"), this));
    layout->addWidget(Edit2);

    // The pop-up menu of the dialogs; Enter and Esc reach them through the window's keys.
    auto* ok = new QAction(QStringLiteral("&Ok\tEnter"), this);
    // The text after the tab is only displayed; it registers no shortcut, so the key arrives in
    // keyPressEvent().
    auto* cancela = new QAction(QStringLiteral("&Cancel\tEsc"), this);
    addAction(ok);
    addAction(cancela);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ok, &QAction::triggered, B_Ok, &QToolButton::click);
    connect(cancela, &QAction::triggered, B_Cancel, &QToolButton::click);

    ui::connectGuarded(B_Ok, &QToolButton::clicked, this, [this] { B_OkClick(); });
    ui::connectGuarded(B_Cancel, &QToolButton::clicked, this, [this] { B_CancelClick(); });
}

TCF_Login::~TCF_Login() = default;

// Returns false when open() throws or leaves the session unconnected; current_user and codigo_user
// then keep their former values.
bool TCF_Login::ConectaUsuario()
{
    Database_Login.close();
    // The product's database compares user names without regard to case; the login roles are
    // stored in lower case. The password goes exactly as typed.
    const QString usuario = Edit1->text().trimmed();
    QStringList linhas;
    if (Database1Registrado())
        for (const QString& linha : Database1().params()) {
            // Compares only the part before the first '=', trimmed and in upper case: "user
            // name=ANA" is dropped, "Server=db1" is kept. This way the shared session's
            // credentials don't compete with the typed ones.
            const QString nome = linha.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
            if (nome != QLatin1String("USER NAME") && nome != QLatin1String("PASSWORD"))
                linhas << linha;
        }
    linhas << QStringLiteral("USER NAME=") + usuario.toLower()
           << QStringLiteral("PASSWORD=") + Edit2->text();
    Database_Login.setParams(linhas);
    // Must follow the copy into linhas. A further attempt needs the password typed again.
    Edit2->clear();
    bool aberta = false;
    try {
        Database_Login.open();
        aberta = Database_Login.isConnected();
    } catch (...) {
        // Wrong credentials, a locked account or an unreachable server end the same way.
        aberta = false;
    }
    linhas.clear();
    // Reached on success and failure alike, because the catch above lets nothing through.
    Database_Login.setParams({});
    if (!aberta)
        return false;

    current_user = usuario;
    codigo_user = 0;
    // The id is not part of the proof: if the query fails or finds no row, codigo_user stays 0 and
    // the login still counts.
    try {
        db::Params p;
        p.set(QStringLiteral("usuario"), current_user, db::FieldType::String);
        const db::Result r = Database_Login.execute(
            QStringLiteral("SELECT user_id id FROM all_users\nWHERE  username = :usuario "), p, objectName());
        if (r.rowCount() > 0)
            codigo_user = r.value(0, 0).toLongLong();
    } catch (...) {
        codigo_user = 0;
    }
    Database_Login.close();
    return true;
}

void TCF_Login::B_OkClick()
{
    conectou = ConectaUsuario();
    accept();
}

// Leaves conectou as it was, which is false if no login was tried.
void TCF_Login::B_CancelClick()
{
    Database_Login.close();
    reject();
}

void TCF_Login::FormActivate()
{
    Edit1->setText(UsuarioAtual());
    Edit2->setFocus();
    Edit2->selectAll();
}

// The base class goes first, so the focus set by FormActivate() comes last and stays on the
// password.
void TCF_Login::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guard([this] { FormActivate(); });
}

// Esc must not reach QDialog, which would call reject() directly and skip B_CancelClick(). Enter
// is handled here because QDialog looks for a default QPushButton, and these are tool buttons.
void TCF_Login::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        B_Ok->click();
        return;
    case Qt::Key_Escape:
        B_Cancel->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace trelm
