#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QPrinter;
class QToolButton;
class QVBoxLayout;

// The older base of the print-option windows: the same guarded "&Visualiza" and "&Imprime",
// enabled on show by the print right of the window.
class TF_Print_Form : public QDialog {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* parent = nullptr);
    ~TF_Print_Form() override;

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Sair;
    QWidget* Corpo;

    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    bool BotaoClicado = false;

    // The shared rights routine asked for the action "print" on the window's name. It grants
    // every request; the data module may install the database-backed one.
    using RightsCheck = std::function<bool(const QString& action, const QString& formName)>;
    static void setRightsCheck(RightsCheck check);

    QPrinter& Printer();
    bool ExecutaDialogoImpressao();

    void B_VisualizaClick();
    void B_ImprimeClick();
    void B_ConfiguraClick();
    virtual void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<QPrinter> printer_;
};
