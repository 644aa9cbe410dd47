#include "platform/ui/Dialogs.h"

#include "platform/lang/Language.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <array>
#include <utility>

namespace trelm::ui {

namespace {

QtDialogs& qtDialogs()
{
    static QtDialogs instance;
    return instance;
}

Dialogs* installed = nullptr;

struct ButtonPair {
    Button button;
    ModalResult result;
    QMessageBox::StandardButton qt;
};

// In the order of the original's message dialogs: with no default given, the first present
// button is the default.
constexpr std::array<ButtonPair, 11> kButtons{{
    {Yes, mrYes, QMessageBox::Yes},
    {No, mrNo, QMessageBox::No},
    {Ok, mrOk, QMessageBox::Ok},
    {Cancel, mrCancel, QMessageBox::Cancel},
    {Abort, mrAbort, QMessageBox::Abort},
    {Retry, mrRetry, QMessageBox::Retry},
    {Ignore, mrIgnore, QMessageBox::Ignore},
    {All, mrAll, QMessageBox::NoButton},
    {NoToAll, mrNoToAll, QMessageBox::NoToAll},
    {YesToAll, mrYesToAll, QMessageBox::YesToAll},
    {Close, mrClose, QMessageBox::Close},
}};

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

ModalResult resultOf(Button button)
{
    for (const auto& pair : kButtons)
        if (pair.button == button)
            return pair.result;
    return mrNone;
}

Button buttonOf(ModalResult result)
{
    for (const auto& pair : kButtons)
        if (pair.result == result)
            return pair.button;
    return NoButton;
}

Dialogs& dialogs() { return installed ? *installed : qtDialogs(); }

Dialogs* installDialogs(Dialogs* implementation)
{
    Dialogs* previous = installed;
    installed = implementation;
    return previous;
}

QString defaultTitle(Icon icon)
{
    switch (icon) {
    case Icon::Information: return lang::tr3("Informação", "Información", "Information");
    case Icon::Warning: return lang::tr3("Aviso", "Aviso", "Warning");
    case Icon::Error: return lang::tr3("Erro", "Error", "Error");
    case Icon::Question: return lang::tr3("Confirmação", "Confirmación", "Confirm");
    case Icon::None: break;
    }
    return QApplication::applicationDisplayName();
}

namespace {

QString linhasDaMensagem(QString text)
{
    // Messages break their lines with a carriage return alone, as the host's dialogs drew it; a
    // label draws that character as a blank and would run the lines together.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

ModalResult QtDialogs::message(const MessageRequest& request)
{
    QMessageBox box(qtIcon(request.icon), request.title.isEmpty() ? defaultTitle(request.icon) : request.title,
                    linhasDaMensagem(request.text), QMessageBox::NoButton, QApplication::activeWindow());
    const Buttons buttons = request.buttons ? request.buttons : Buttons(Ok);
    Button first = NoButton;
    for (const auto& pair : kButtons) {
        if (buttons & pair.button) {
            QAbstractButton* b = pair.qt != QMessageBox::NoButton
                ? box.addButton(pair.qt)
                : box.addButton(lang::tr3("Todos", "Todos", "All"), QMessageBox::AcceptRole);
            b->setProperty("trelmResult", int(pair.result));
            if (first == NoButton)
                first = pair.button;
        }
    }
    const Button def = (request.defaultButton && (buttons & request.defaultButton)) ? request.defaultButton : first;
    for (QAbstractButton* b : box.buttons())
        if (b->property("trelmResult").toInt() == resultOf(def))
            box.setDefaultButton(qobject_cast<QPushButton*>(b));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) // closed with Esc or the title bar
        return (buttons & Cancel) ? mrCancel : (buttons & No) ? mrNo : resultOf(first);
    return ModalResult(clicked->property("trelmResult").toInt());
}

std::optional<QString> QtDialogs::input(const InputRequest& request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                               request.password ? QLineEdit::Password : QLineEdit::Normal,
                                               request.value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::qtFilter(const QString& filter)
{
    if (filter.isEmpty())
        return {};
    const QStringList parts = filter.split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
        // Qt reads the patterns from the last parentheses: keep the description's own words only.
        description.remove(QRegularExpression(R"(\s*\([^()]*\)\s*$)"));
        entries << description + " (" + patterns + ")";
    }
    if (parts.size() % 2 == 1) // a lone pattern
        entries << parts.last();
    return entries.join(";;");
}

QString QtDialogs::openFile(const FileRequest& request)
{
    QString start = request.directory;
    if (!request.fileName.isEmpty())
        start = start.isEmpty() ? request.fileName : start + '/' + request.fileName;
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, start, qtFilter(request.filter));
}

QString QtDialogs::saveFile(const FileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.directory, qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The windows ask about overwriting themselves, in their own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString QtDialogs::folder(const FolderRequest& request)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), request.title, request.directory);
}

bool QtDialogs::print(const PrintRequest& request)
{
    QPrinter fallback;
    QPrintDialog dialog(request.printer ? request.printer : &fallback, QApplication::activeWindow());
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    return dialog.exec() == QDialog::Accepted;
}

int QtDialogs::modal(QDialog& window) { return window.exec(); }

ModalResult messageBox(const QString& text, const QString& title, Icon icon, Buttons buttons, Button defaultButton)
{
    return dialogs().message(MessageRequest{title, text, icon, buttons, defaultButton});
}

void information(const QString& text, const QString& title) { messageBox(text, title, Icon::Information); }
void warning(const QString& text, const QString& title) { messageBox(text, title, Icon::Warning); }
void error(const QString& text, const QString& title) { messageBox(text, title, Icon::Error); }

bool confirm(const QString& text, const QString& title, Button defaultButton)
{
    return messageBox(text, title, Icon::Question, Yes | No, defaultButton) == mrYes;
}

QString inputBox(const QString& title, const QString& prompt, const QString& value)
{
    return dialogs().input(InputRequest{title, prompt, value}).value_or(value);
}

bool inputQuery(const QString& title, const QString& prompt, QString& value)
{
    auto typed = dialogs().input(InputRequest{title, prompt, value});
    if (!typed)
        return false;
    value = *typed;
    return true;
}

int showModal(QDialog& window) { return dialogs().modal(window); }

} // namespace trelm::ui
