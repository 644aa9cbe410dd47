#pragma once
// The error window: every exception that a window does not catch itself ends here. It shows the
// database's wording of the error and keeps the raw text for "Copiar informações técnicas". An
// error of the online accounting ("CTB_ONLINE") opens the list of its inconsistencies instead.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace trelm {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    // The handler of escaping exceptions (installed by DBSync through the exception guard).
    void Translate(const std::exception_ptr& erro, const QString& mensagem);
    // The same for a message alone.
    void Translate(const QString& mensagem);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    QLabel* Image1 = nullptr; // the background picture, filling the window
    QLabel* Image2 = nullptr; // the icon picture
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;
    QString sMensagemTecnica;

    // Text of the clipboard command: the message shown and the technical message.
    QString InformacoesTecnicas() const;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void trata(const QString& mensagem);
    void mostraTraducao(const QString& mensagem);
    void processaInconsistencias();
    bool emTratamento_ = false;
    QStringList pendentes_; // errors raised while the window is shown, handled after it closes
};

} // namespace trelm
