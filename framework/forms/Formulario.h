#pragma once
// What every base window of the module shares: the window's own preview of its controls' Enter
// key (Enter acting as Tab), the show handler that the read-only view detaches, the exit
// handlers of edit controls, the close query, and the making of speed buttons and menu items
// whose handlers run inside the exception guard.

#include "platform/ui/EnterAsTab.h"

#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QToolButton;

namespace trelm {

class TFormulario : public QDialog {
    Q_OBJECT
public:
    explicit TFormulario(QWidget* parent = nullptr);
    ~TFormulario() override;

    // The window's show handler: run each time the window is shown. FormShow by default.
    std::function<void()> OnShow;

    // The window sees its controls' Enter key before they do: Enter moves to the next control,
    // with the exceptions of `teclas`. Once on, it stays on for the window's life.
    void setKeyPreview(const ui::EnterKeys& teclas);
    bool keyPreview() const { return keyPreview_; }

    // Exit handler of a control: runs when the control loses the focus, after the control's
    // field binding wrote the value typed (a value it refused runs no handler).
    using TratadorSaida = std::function<void(QWidget* sender)>;
    void DefineOnExit(QWidget* controle, TratadorSaida tratador);
    TratadorSaida OnExitDe(QWidget* controle) const;
    // Detaches and gives back a control's exit handler (what ExecutaOnExit does around posting).
    TratadorSaida DesligaOnExit(QWidget* controle);

    // Puts the focus into `controle` once the focus change under way has ended; asked from an
    // exit handler, in place of the return into the control left (also when the handler then
    // refuses the value). The controls the focus passes through on its way run no exit handler.
    void MoveFoco(QWidget* controle);

    // Takes the focus away from every control (so that a pending edit reaches its field).
    void LimpaControleAtivo();

    // The window's pop-up menu (shown on a right click), when it has one.
    QMenu* menuPopup() const { return menuPopup_; }

protected:
    // Handlers of the window; derived windows call the base's first.
    virtual void FormShow() {}
    // After the window is shown (and whenever it is activated).
    virtual void FormActivate() {}
    // May refuse closing (false keeps the window open).
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}
    // A speed button in `barra` whose click runs `acao` inside the exception guard.
    QToolButton* NovoBotao(QWidget* barra, const QString& nome, const QString& texto, const QString& dica,
                           std::function<void()> acao = {});
    // A menu item of the window's pop-up menu with its shortcut (active while the window has
    // the focus) that clicks `botao`.
    QAction* NovoItem(QMenu* menu, const QString& nome, const QString& texto, const QKeySequence& atalho,
                      QToolButton* botao);
    QAction* NovoItem(QMenu* menu, const QString& nome, const QString& texto, const QKeySequence& atalho,
                      std::function<void()> acao);
    // A menu item without handler for the grids of the derived window: its shortcut acts where
    // the menu's actions are attached.
    QAction* NovoItemGrade(QMenu* menu, const QString& nome, const QString& texto, const QKeySequence& atalho);
    // A pop-up menu of the window; the principal one opens on a right click on the window.
    QMenu* NovoMenu(const QString& nome, bool principal);

    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    void moveFocoDepois(QWidget* controle);

    bool keyPreview_ = false;
    QHash<QWidget*, TratadorSaida> saidas_;
    // While an exit handler runs: where it asked the focus to go.
    bool emSaida_ = false;
    QPointer<QWidget> focoPedido_;
    // While the focus is moved for a handler: nothing it passes through is "left".
    bool movendoFoco_ = false;
    QPointer<QMenu> menuPopup_;
};

} // namespace trelm
