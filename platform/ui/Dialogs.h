#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;
class QPrinter;

namespace trelm::ui {

// Modal results, with the numbers the windows compare against (6 is Yes, 7 is No).
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

enum class Icon { None, Information, Warning, Error, Question };

// Buttons of a message box, combinable.
enum Button : unsigned {
    NoButton = 0,
    Ok = 1u << 0,
    Cancel = 1u << 1,
    Abort = 1u << 2,
    Retry = 1u << 3,
    Ignore = 1u << 4,
    Yes = 1u << 5,
    No = 1u << 6,
    All = 1u << 7,
    NoToAll = 1u << 8,
    YesToAll = 1u << 9,
    Close = 1u << 10,
};
using Buttons = unsigned;

// The modal result a button gives, and back.
ModalResult resultOf(Button button);
Button buttonOf(ModalResult result);

struct MessageRequest {
    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Ok;
    Button defaultButton = NoButton; // NoButton: the first of Yes, No, Ok, Cancel... present
};

struct InputRequest {
    QString title;
    QString prompt;
    QString value;         // the text the box starts with
    bool password = false; // typed characters hidden
};

struct FileRequest {
    QString title;
    // Filters as the windows write them: "Description|pattern|Description|pattern"; several
    // patterns of one entry are separated by ';'.
    QString filter;
    QString directory;
    QString fileName;     // suggested file
    QString defaultSuffix; // added when the typed name has none (without the dot)
};

struct FolderRequest {
    QString title;
    QString directory;
};

struct PrintRequest {
    QString title;
    QPrinter* printer = nullptr; // configured by the dialog; may be null for a plain yes/no
};

// Every message box, prompt, file, folder and print dialog and every modal window of the module
// goes through this seam. Production shows Qt dialogs; tests install a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual ModalResult message(const MessageRequest& request) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    // The chosen path, or empty when cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;
    virtual QString folder(const FolderRequest& request) = 0;
    // True when the user confirmed printing.
    virtual bool print(const PrintRequest& request) = 0;
    // Runs the window modally and returns its result (QDialog::done's code).
    virtual int modal(QDialog& window) = 0;
};

// The installed implementation (the Qt one unless a test installed another).
Dialogs& dialogs();
// Installs an implementation (not owned); null restores the Qt one. Returns the previous one.
Dialogs* installDialogs(Dialogs* implementation);

// The Qt implementation.
class QtDialogs : public Dialogs {
public:
    ModalResult message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString folder(const FolderRequest& request) override;
    bool print(const PrintRequest& request) override;
    int modal(QDialog& window) override;

    // "A (*.a)|*.A|B|*.b;*.c" -> "A (*.A);;B (*.b *.c)"
    static QString qtFilter(const QString& filter);
};

// Shorthands used by the windows.
ModalResult messageBox(const QString& text, const QString& title, Icon icon,
                       Buttons buttons = Ok, Button defaultButton = NoButton);
void information(const QString& text, const QString& title = QString());
void warning(const QString& text, const QString& title = QString());
void error(const QString& text, const QString& title = QString());
// Yes/No question; true on Yes.
bool confirm(const QString& text, const QString& title = QString(), Button defaultButton = Yes);
// The typed text; `value` when cancelled.
QString inputBox(const QString& title, const QString& prompt, const QString& value);
// True and the typed text in `value` on OK; false and `value` untouched when cancelled.
bool inputQuery(const QString& title, const QString& prompt, QString& value);
int showModal(QDialog& window);

// Default captions of message kinds when the caller gives none, in the interface language.
QString defaultTitle(Icon icon);

} // namespace trelm::ui
