#pragma once

#include "platform/report/MatrixPrinter.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace trelm::report {

// The set-up dialog of a matrix job: the pages as text, and where to send them (a print queue
// or a file).
class MatrixSetupDialog : public QDialog {
    Q_OBJECT
public:
    MatrixSetupDialog(const MatrixPrinter& job, const MatrixTarget& initial, QWidget* parent = nullptr);
    // The preview: the pages only, without a destination; the print button only with `canPrint`.
    MatrixSetupDialog(const MatrixPrinter& job, bool canPrint, QWidget* parent = nullptr);

    MatrixTarget target() const;
    void showPage(int page); // from 1

    QPlainTextEdit* Texto;
    QSpinBox* Pagina;
    QRadioButton* RB_Fila;
    QComboBox* Fila;
    QRadioButton* RB_Arquivo;
    QLineEdit* Arquivo;
    QToolButton* B_Arquivo;
    QPushButton* B_Imprimir;
    QPushButton* B_Cancelar;

    // Runs the dialog through the dialogs seam; false when cancelled.
    static bool ask(const MatrixPrinter& job, MatrixTarget& target);
    // Runs the preview through the dialogs seam; true when the user asked to print.
    static bool showPreview(const MatrixPrinter& job, bool canPrint);

private:
    void accept() override;
    const MatrixPrinter& job_;
};

} // namespace trelm::report
