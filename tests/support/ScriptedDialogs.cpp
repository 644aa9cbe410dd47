#include "tests/support/ScriptedDialogs.h"

#include "platform/ui/Wait.h"

#include <QDialog>
#include <QPrinter>
#include <QThread>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

namespace trelm::test {

const char* kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "message box";
    case DialogKind::Input: return "input box";
    case DialogKind::OpenFile: return "open-file dialog";
    case DialogKind::SaveFile: return "save-file dialog";
    case DialogKind::Folder: return "folder dialog";
    case DialogKind::Print: return "print dialog";
    case DialogKind::Modal: return "modal window";
    }
    return "dialog";
}

ScriptedDialogs::ScriptedDialogs() : previous_(ui::installDialogs(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    ui::installDialogs(previous_);
    for (const Answer& a : answers_)
        ADD_FAILURE() << "scripted " << kindName(a.kind) << " answer never used"
                      << (a.expect.isEmpty() ? "" : " (expected \"" + a.expect.toStdString() + "\")");
}

ScriptedDialogs& ScriptedDialogs::push(Answer answer)
{
    answers_.push_back(std::move(answer));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answer(ui::ModalResult result, const QString& expect)
{
    Answer a{DialogKind::Message, expect};
    a.result = result;
    return push(std::move(a));
}

ScriptedDialogs& ScriptedDialogs::type(std::optional<QString> text, const QString& expect)
{
    Answer a{DialogKind::Input, expect};
    a.text = std::move(text);
    return push(std::move(a));
}

ScriptedDialogs& ScriptedDialogs::openFile(const QString& path, const QString& expect)
{
    Answer a{DialogKind::OpenFile, expect};
    a.text = path;
    return push(std::move(a));
}

ScriptedDialogs& ScriptedDialogs::saveFile(const QString& path, const QString& expect)
{
    Answer a{DialogKind::SaveFile, expect};
    a.text = path;
    return push(std::move(a));
}

ScriptedDialogs& ScriptedDialogs::folder(const QString& path, const QString& expect)
{
    Answer a{DialogKind::Folder, expect};
    a.text = path;
    return push(std::move(a));
}

ScriptedDialogs& ScriptedDialogs::print(bool accept, std::function<void(QPrinter&)> setup)
{
    Answer a{DialogKind::Print, {}};
    a.accept = accept;
    a.printerSetup = std::move(setup);
    return push(std::move(a));
}

ScriptedDialogs& ScriptedDialogs::modal(std::function<void(QDialog&)> act, const QString& expect)
{
    Answer a{DialogKind::Modal, expect};
    a.act = std::move(act);
    return push(std::move(a));
}

ScriptedDialogs& ScriptedDialogs::modalResult(int result, const QString& expect)
{
    return modal([result](QDialog& d) { d.done(result); }, expect);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList list;
    for (const auto& r : records_)
        list << r.text;
    return list;
}

void ScriptedDialogs::reset()
{
    answers_.clear();
    records_.clear();
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::take(const DialogRecord& record)
{
    records_.push_back(record);
    const std::string shown = std::string(kindName(record.kind)) + " \"" + record.title.toStdString() + "\": \"" +
                              record.text.toStdString() + "\"";
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected " << shown;
        return std::nullopt;
    }
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    if (a.kind != record.kind) {
        ADD_FAILURE() << "expected a " << kindName(a.kind) << ", got " << shown;
        return std::nullopt;
    }
    if (!a.expect.isEmpty() && !record.text.contains(a.expect))
        ADD_FAILURE() << "expected a " << kindName(a.kind) << " with \"" << a.expect.toStdString() << "\", got "
                      << shown;
    return a;
}

ui::ModalResult ScriptedDialogs::message(const ui::MessageRequest& request)
{
    const ui::Buttons buttons = request.buttons ? request.buttons : ui::Buttons(ui::Ok);
    auto a = take({DialogKind::Message, request.title, request.text, request.icon, buttons, request.defaultButton});
    if (a) {
        if (!(buttons & ui::buttonOf(a->result)))
            ADD_FAILURE() << "scripted answer " << int(a->result) << " is not a button of \""
                          << request.text.toStdString() << "\"";
        return a->result;
    }
    // Unexpected: the most cautious button.
    for (ui::Button b : {ui::Cancel, ui::No, ui::Ok})
        if (buttons & b)
            return ui::resultOf(b);
    return ui::mrCancel;
}

std::optional<QString> ScriptedDialogs::input(const ui::InputRequest& request)
{
    auto a = take({DialogKind::Input, request.title, request.prompt});
    return a ? a->text : std::nullopt;
}

QString ScriptedDialogs::openFile(const ui::FileRequest& request)
{
    auto a = take({DialogKind::OpenFile, request.title, request.filter});
    return a ? a->text.value_or(QString()) : QString();
}

QString ScriptedDialogs::saveFile(const ui::FileRequest& request)
{
    auto a = take({DialogKind::SaveFile, request.title, request.filter});
    return a ? a->text.value_or(QString()) : QString();
}

QString ScriptedDialogs::folder(const ui::FolderRequest& request)
{
    auto a = take({DialogKind::Folder, request.title, request.directory});
    return a ? a->text.value_or(QString()) : QString();
}

bool ScriptedDialogs::print(const ui::PrintRequest& request)
{
    auto a = take({DialogKind::Print, request.title, QString()});
    if (!a)
        return false;
    if (a->accept && a->printerSetup && request.printer)
        a->printerSetup(*request.printer);
    return a->accept;
}

namespace {

// Runs the script once the window's modal loop runs (a window whose show handler processes
// events would otherwise meet the script before its loop started, and never leave it).
void scriptInsideLoop(QDialog* window, int outerLevel, std::shared_ptr<std::function<void(QDialog&)>> act)
{
    QTimer::singleShot(0, window, [window, outerLevel, act] {
        // The window's own loop, not the wait for an outside service on the way to it.
        if (QThread::currentThread()->loopLevel() <= outerLevel || ui::isWaiting()) {
            scriptInsideLoop(window, outerLevel, act);
            return;
        }
        try {
            if (*act)
                (*act)(*window);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "modal window script raised: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "modal window script raised";
        }
        if (window->isVisible()) {
            ADD_FAILURE() << "modal window \"" << window->objectName().toStdString() << "\" left open by the script";
            window->done(QDialog::Rejected);
        }
    });
}

} // namespace

int ScriptedDialogs::modal(QDialog& window)
{
    auto a = take({DialogKind::Modal, window.windowTitle(), window.objectName()});
    if (!a)
        return QDialog::Rejected;
    // Run the window's own modal loop, as production does, and drive it from inside the loop.
    scriptInsideLoop(&window, QThread::currentThread()->loopLevel(),
                     std::make_shared<std::function<void(QDialog&)>>(std::move(a->act)));
    return window.exec();
}

} // namespace trelm::test
