#pragma once

#include "platform/ui/Dialogs.h"

namespace trelm::receivables {

// Passes every dialog on to the one installed and keeps the text of the last message shown, so
// that a refusal ended by the silent abort can still be stored as the title's reason.
class UltimaMensagem : public ui::Dialogs {
public:
    UltimaMensagem() : anterior_(&ui::dialogs()) { instalado_ = ui::installDialogs(this); }
    ~UltimaMensagem() override { ui::installDialogs(instalado_); }
    UltimaMensagem(const UltimaMensagem&) = delete;
    UltimaMensagem& operator=(const UltimaMensagem&) = delete;

    ui::ModalResult message(const ui::MessageRequest& r) override
    {
        texto = r.text;
        return anterior_->message(r);
    }
    std::optional<QString> input(const ui::InputRequest& r) override { return anterior_->input(r); }
    QString openFile(const ui::FileRequest& r) override { return anterior_->openFile(r); }
    QString saveFile(const ui::FileRequest& r) override { return anterior_->saveFile(r); }
    QString folder(const ui::FolderRequest& r) override { return anterior_->folder(r); }
    bool print(const ui::PrintRequest& r) override { return anterior_->print(r); }
    int modal(QDialog& w) override { return anterior_->modal(w); }

    QString texto;

private:
    ui::Dialogs* anterior_;
    ui::Dialogs* instalado_ = nullptr;
};

} // namespace trelm::receivables
