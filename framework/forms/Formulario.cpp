#include "framework/forms/Formulario.h"

#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace trelm {

TFormulario::TFormulario(QWidget* parent)
    : QDialog(parent)
{
    OnShow = [this] { FormShow(); };
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

TFormulario::~TFormulario()
{
    // The controls are deleted after this destructor, by the widget base, when the handler table
    // is already gone: they must not report their end to it.
    for (auto it = saidas_.keyBegin(); it != saidas_.keyEnd(); ++it)
        disconnect(*it, &QObject::destroyed, this, nullptr);
    saidas_.clear();
}

void TFormulario::setKeyPreview(const ui::EnterKeys& teclas)
{
    if (keyPreview_)
        return;
    keyPreview_ = true;
    ui::installEnterAsTab(this, teclas);
}

void TFormulario::DefineOnExit(QWidget* controle, TratadorSaida tratador)
{
    if (!controle)
        return;
    if (!saidas_.contains(controle)) {
        controle->installEventFilter(this);
        connect(controle, &QObject::destroyed, this, [this, controle] { saidas_.remove(controle); });
    }
    saidas_.insert(controle, std::move(tratador));
}

TFormulario::TratadorSaida TFormulario::OnExitDe(QWidget* controle) const { return saidas_.value(controle); }

TFormulario::TratadorSaida TFormulario::DesligaOnExit(QWidget* controle)
{
    TratadorSaida tratador = saidas_.value(controle);
    if (saidas_.contains(controle))
        saidas_[controle] = nullptr;
    return tratador;
}

void TFormulario::MoveFoco(QWidget* controle)
{
    if (!controle)
        return;
    if (emSaida_)
        focoPedido_ = controle;
    else
        moveFocoDepois(controle);
}

void TFormulario::moveFocoDepois(QWidget* controle)
{
    QPointer<QWidget> destino(controle);
    QPointer<TFormulario> janela(this);
    QMetaObject::invokeMethod(
        controle,
        [destino, janela] {
            if (!destino || !janela || !destino->isEnabled() || !destino->isVisible())
                return;
            janela->movendoFoco_ = true;
            destino->setFocus(Qt::OtherFocusReason);
            janela->movendoFoco_ = false;
        },
        Qt::QueuedConnection);
}

void TFormulario::LimpaControleAtivo()
{
    if (QWidget* foco = focusWidget())
        foco->clearFocus();
}

QToolButton* TFormulario::NovoBotao(QWidget* barra, const QString& nome, const QString& texto, const QString& dica,
                                    std::function<void()> acao)
{
    auto* botao = new QToolButton(barra);
    botao->setObjectName(nome);
    botao->setText(texto);
    botao->setToolTip(dica);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::NoFocus);
    if (barra->layout())
        barra->layout()->addWidget(botao);
    if (acao)
        connect(botao, &QToolButton::clicked, this, ui::guarded(std::move(acao)));
    return botao;
}

QAction* TFormulario::NovoItem(QMenu* menu, const QString& nome, const QString& texto, const QKeySequence& atalho,
                               std::function<void()> acao)
{
    auto* item = new QAction(texto, menu);
    item->setObjectName(nome);
    item->setShortcut(atalho);
    item->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(item);
    addAction(item); // the shortcut works while the window has the focus, the menu closed
    if (acao)
        connect(item, &QAction::triggered, this, ui::guarded(std::move(acao)));
    return item;
}

QAction* TFormulario::NovoItem(QMenu* menu, const QString& nome, const QString& texto, const QKeySequence& atalho,
                               QToolButton* botao)
{
    QPointer<QToolButton> alvo = botao;
    return NovoItem(menu, nome, texto, atalho, [alvo] {
        if (alvo)
            alvo->click();
    });
}

QMenu* TFormulario::NovoMenu(const QString& nome, bool principal)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(nome);
    if (principal)
        menuPopup_ = menu;
    return menu;
}

QAction* TFormulario::NovoItemGrade(QMenu* menu, const QString& nome, const QString& texto, const QKeySequence& atalho)
{
    auto* item = new QAction(texto, menu);
    item->setObjectName(nome);
    item->setShortcut(atalho);
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    menu->addAction(item);
    return item;
}

void TFormulario::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
    // A show handler that fails (the rights statement, say) ends the opening of the window.
    if (OnShow && !ui::guard(OnShow)) {
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    ui::guard([this] { FormActivate(); });
}

bool TFormulario::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate)
        ui::guard([this] { FormActivate(); });
    return QDialog::event(evento);
}

void TFormulario::closeEvent(QCloseEvent* evento)
{
    bool fecha = false;
    ui::guard([&] { fecha = FormCloseQuery(); });
    if (!fecha) {
        evento->ignore();
        return;
    }
    ui::guard([this] { FormClose(); });
    QDialog::closeEvent(evento);
}

void TFormulario::keyPressEvent(QKeyEvent* evento)
{
    const int tecla = evento->key();
    // Enter does not press a default button, and Esc closes only through a menu item that has
    // it as its shortcut.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TFormulario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        // Leaving the window (a message box, another window) is not leaving the control.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            return false;
        auto* controle = qobject_cast<QWidget*>(objeto);
        const auto it = saidas_.constFind(controle);
        // The handler reads what the user typed: the control's field binding writes it first,
        // whichever of the two was installed first. A value the binding refused (message
        // shown, the user sent back) is not handled, nor the control the focus passes through
        // on its way back.
        if (ui::FieldBinding::returningToRefused() || movendoFoco_)
            return false;
        if (it != saidas_.constEnd() && *it)
            ui::FieldBinding::writeOnExit(controle);
        if (it != saidas_.constEnd() && *it && !ui::FieldBinding::refusedOnExit(controle)) {
            const TratadorSaida tratador = *it;
            QPointer<QWidget> saiu(controle);
            const bool antes = std::exchange(emSaida_, true);
            focoPedido_ = nullptr;
            const bool aceito = ui::guard([&] { tratador(controle); });
            emSaida_ = antes;
            // A handler that refused the value (an abort or an error) keeps the user in the
            // control, unless it sent the user elsewhere; the focus moves once the focus change
            // under way has ended.
            QWidget* destino = focoPedido_ ? focoPedido_.data() : (aceito ? nullptr : saiu.data());
            focoPedido_ = nullptr;
            if (destino)
                moveFocoDepois(destino);
        }
        return false;
    }
    return false;
}

void TFormulario::contextMenuEvent(QContextMenuEvent* evento)
{
    if (menuPopup_)
        menuPopup_->popup(evento->globalPos());
}

} // namespace trelm
