#pragma once

#include "platform/lang/Language.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QHBoxLayout;
class QPrinter;
class QToolButton;
class QWidget;

namespace trelm::reports {

// The action guard of the print-option windows: the window's active control lets go of its
// focus (so a pending edit is posted), then the action runs unless one of the window's guarded
// actions is still running; the mark is cleared when the action ends, also on error.
// Returns false when the click was dropped.
bool runGuarded(QWidget* window, bool& busy, const std::function<void()>& action);

QToolButton* makeToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint);

// What both print-option bases share: the tool bar with "&Visualiza", "&Imprime" and "&Sair",
// the body for the derived window's controls, the guarded actions, the print dialog and the
// key preview.
class PrintFormBase : public QDialog {
    Q_OBJECT
public:
    struct Hints {
        lang::Text visualiza;
        lang::Text imprime;
        lang::Text sair;
    };
    PrintFormBase(QWidget* parent, const QString& formName, const Hints& hints, bool memoKeepsEnter);
    ~PrintFormBase() override;

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Sair;
    QWidget* Corpo; // the derived window's controls

    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    bool BotaoClicado = false;

    // The print dialog's printer (page-number selection on).
    QPrinter& Printer();
    // Shows the print dialog; false when the user cancelled.
    bool ExecutaDialogoImpressao();

    void B_VisualizaClick();
    void B_ImprimeClick();
    void B_ConfiguraClick();
    virtual void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    // A button of the derived base, placed before "&Sair", with its caption and hint in the
    // three languages.
    QToolButton* addToolButton(const QString& name, const lang::Text& caption, const lang::Text& hint);

private:
    struct Translated {
        QToolButton* button;
        lang::Text caption;
        lang::Text hint;
    };
    void retranslate();
    std::vector<Translated> translated_;
    std::unique_ptr<QPrinter> printer_;
    QHBoxLayout* bar_;
};

} // namespace trelm::reports
