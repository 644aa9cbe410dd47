/*
 * Builds the common shell of the print-option windows and runs their actions. The constructor
 * creates the tool bar and an empty body, then connects the buttons to click handlers that pass
 * the callbacks set by the owner through runGuarded. Button texts are kept as lang::Text, so a
 * language change can evaluate them again. One printer, created on first use, serves the print
 * dialog.
 */
#include "framework/reports/PrintFormSupport.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QVBoxLayout>
#include <QToolButton>

namespace trelm::reports {

bool runGuarded(QWidget* window, bool& busy, const std::function<void()>& action)
{
    // Comes before the busy test, so a click that is then dropped has still taken the focus away.
    if (QWidget* focused = window->focusWidget())
        focused->clearFocus();
    if (busy)
        return false;
    busy = true;
    // Must stay below the busy test: created earlier, its destructor would clear the mark of the
    // action still running when a second click is dropped.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{busy};
    // Calling an empty std::function throws, so a window without a handler does nothing here and
    // still returns true.
    if (action)
        action();
    return true;
}

QToolButton* makeToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

PrintFormBase::PrintFormBase(QWidget* parent, const QString& formName, const Hints& hints, bool memoKeepsEnter)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Relatorio"));

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar_ = new QHBoxLayout(bar);
    bar_->setContentsMargins(4, 2, 4, 2);
    bar_->addStretch();
    B_Visualiza = addToolButton(QStringLiteral("B_Visualiza"), {"&Visualiza", "&Visualizar", "&Preview"}, hints.visualiza);
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), {"&Imprime", "&Imprimir", "&Print"}, hints.imprime);
    B_Sair = addToolButton(QStringLiteral("B_Sair"), {"&Sair", "&Salir", "E&xit"}, hints.sair);

    Corpo = new QWidget(this);
    Corpo->setObjectName(QStringLiteral("Corpo"));
    new QVBoxLayout(Corpo);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(Corpo, 1);

    connect(B_Visualiza, &QToolButton::clicked, this, ui::guarded([this] { B_VisualizaClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, ui::guarded([this] { B_ImprimeClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, [this] { reject(); });
    connect(&lang::Dispatcher::instance(), &lang::Dispatcher::languageChanged, this, [this] { retranslate(); });
    ui::installEnterAsTab(this, {memoKeepsEnter, true});
}

PrintFormBase::~PrintFormBase() = default;

QToolButton* PrintFormBase::addToolButton(const QString& name, const lang::Text& caption, const lang::Text& hint)
{
    // bar_ is the layout; the buttons need the widget that carries it as their parent.
    auto* bar = bar_->parentWidget();
    QToolButton* button = makeToolButton(bar, name, caption(), hint());
    // Before "&Sair" once it exists, else before the stretch at the end.
    const int at = translated_.size() >= 3 ? bar_->indexOf(B_Sair) : bar_->count() - 1;
    // The constructor's three buttons go in at 0, 1 and 2, pushing the stretch right. A fourth
    // finds B_Sair at 2, takes that place and moves B_Sair to 3.
    bar_->insertWidget(at, button);
    translated_.push_back(Translated{button, caption, hint});
    return button;
}

void PrintFormBase::retranslate()
{
    for (const auto& t : translated_) {
        t.button->setText(t.caption());
        t.button->setToolTip(t.hint());
    }
}

void PrintFormBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guard([this] { FormShow(); });
}

void PrintFormBase::FormShow() {}

// Preview and print share BotaoClicado, so neither can start while the other is running.
void PrintFormBase::B_VisualizaClick() { runGuarded(this, BotaoClicado, EventoVisualizaFilho); }

void PrintFormBase::B_ImprimeClick() { runGuarded(this, BotaoClicado, EventoImprimeFilho); }

QPrinter& PrintFormBase::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool PrintFormBase::ExecutaDialogoImpressao()
{
    return ui::dialogs().print(ui::PrintRequest{QStringLiteral("Imprimir"), &Printer()});
}

void PrintFormBase::B_ConfiguraClick() { ExecutaDialogoImpressao(); }

} // namespace trelm::reports
