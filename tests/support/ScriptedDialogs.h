#pragma once

#include "platform/ui/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace trelm::test {

enum class DialogKind { Message, Input, OpenFile, SaveFile, Folder, Print, Modal };
const char* kindName(DialogKind kind);

// One dialog the code under test showed.
struct DialogRecord {
    DialogKind kind;
    QString title;
    QString text; // message text, input prompt, file filter, or the modal window's objectName
    ui::Icon icon = ui::Icon::None;
    ui::Buttons buttons = ui::NoButton;
    ui::Button defaultButton = ui::NoButton;
};

// The dialogs seam for tests. Installed while the object lives. Answers are queued in the order
// the dialogs will appear; each dialog takes the next answer. Every dialog is recorded. A dialog
// with no answer left, of another kind than the answer, or whose text does not contain the
// answer's expected text fails the test; so do answers left over when the object goes.
class ScriptedDialogs : public ui::Dialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Message boxes: the button pressed. `expect`: text the message must contain.
    ScriptedDialogs& answer(ui::ModalResult result, const QString& expect = {});
    ScriptedDialogs& ok(const QString& expect = {}) { return answer(ui::mrOk, expect); }
    ScriptedDialogs& yes(const QString& expect = {}) { return answer(ui::mrYes, expect); }
    ScriptedDialogs& no(const QString& expect = {}) { return answer(ui::mrNo, expect); }
    ScriptedDialogs& cancel(const QString& expect = {}) { return answer(ui::mrCancel, expect); }
    // Input boxes: the typed text, or nothing for Cancel. `expect`: text the prompt must contain.
    ScriptedDialogs& type(std::optional<QString> text, const QString& expect = {});
    // File and folder dialogs: the chosen path, empty for Cancel.
    ScriptedDialogs& openFile(const QString& path, const QString& expect = {});
    ScriptedDialogs& saveFile(const QString& path, const QString& expect = {});
    ScriptedDialogs& folder(const QString& path, const QString& expect = {});
    // Print dialog: accepted or not; `setup` may adjust the printer (for example print to a file).
    ScriptedDialogs& print(bool accept, std::function<void(QPrinter&)> setup = {});
    // Modal window: the window is run modally and `act` drives it (fills its controls, clicks its
    // buttons); the window must be closed when `act` returns. `expect`: its objectName.
    ScriptedDialogs& modal(std::function<void(QDialog&)> act, const QString& expect = {});
    // Modal window ended at once with the given result.
    ScriptedDialogs& modalResult(int result, const QString& expect = {});

    const std::vector<DialogRecord>& records() const { return records_; }
    // The text of every dialog shown, in order.
    QStringList texts() const;
    // Answers not used yet.
    int remaining() const { return int(answers_.size()); }
    // Drops the remaining answers and the records.
    void reset();

    ui::ModalResult message(const ui::MessageRequest& request) override;
    std::optional<QString> input(const ui::InputRequest& request) override;
    QString openFile(const ui::FileRequest& request) override;
    QString saveFile(const ui::FileRequest& request) override;
    QString folder(const ui::FolderRequest& request) override;
    bool print(const ui::PrintRequest& request) override;
    int modal(QDialog& window) override;

private:
    struct Answer {
        DialogKind kind;
        QString expect;
        ui::ModalResult result = ui::mrNone;
        std::optional<QString> text;
        std::function<void(QPrinter&)> printerSetup;
        bool accept = false;
        std::function<void(QDialog&)> act;
    };
    ScriptedDialogs& push(Answer answer);
    // The next answer when it fits the dialog; nothing (and a failure) otherwise.
    std::optional<Answer> take(const DialogRecord& record);

    std::deque<Answer> answers_;
    std::vector<DialogRecord> records_;
    ui::Dialogs* previous_ = nullptr;
};

} // namespace trelm::test
