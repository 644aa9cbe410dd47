#include "platform/report/MatrixSetupDialog.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace trelm::report {

MatrixSetupDialog::MatrixSetupDialog(const MatrixPrinter& job, const MatrixTarget& initial, QWidget* parent)
    : QDialog(parent), job_(job)
{
    setObjectName(QStringLiteral("F_ImpressaoMatricial"));
    setWindowTitle(job.title.trimmed().isEmpty() ? QStringLiteral("Impressão") : job.title.trimmed());

    Texto = new QPlainTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setReadOnly(true);
    Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    Texto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Texto->setMinimumSize(640, 480);

    Pagina = new QSpinBox(this);
    Pagina->setObjectName(QStringLiteral("Pagina"));
    Pagina->setRange(job.pageCount() > 0 ? 1 : 0, job.pageCount());
    auto* pages = new QHBoxLayout;
    pages->addWidget(new QLabel(QStringLiteral("Página"), this));
    pages->addWidget(Pagina);
    pages->addWidget(new QLabel(QStringLiteral("de %1").arg(job.pageCount()), this));
    pages->addStretch();

    RB_Fila = new QRadioButton(QStringLiteral("Impressora"), this);
    RB_Fila->setObjectName(QStringLiteral("RB_Fila"));
    Fila = new QComboBox(this);
    Fila->setObjectName(QStringLiteral("Fila"));
    Fila->setEditable(true);
    Fila->setEditText(initial.kind == MatrixTarget::Queue ? initial.name : job.queue);
    RB_Arquivo = new QRadioButton(QStringLiteral("Arquivo"), this);
    RB_Arquivo->setObjectName(QStringLiteral("RB_Arquivo"));
    Arquivo = new QLineEdit(initial.kind == MatrixTarget::File ? initial.name : QString(), this);
    Arquivo->setObjectName(QStringLiteral("Arquivo"));
    B_Arquivo = new QToolButton(this);
    B_Arquivo->setObjectName(QStringLiteral("B_Arquivo"));
    B_Arquivo->setText(QStringLiteral("..."));
    (initial.kind == MatrixTarget::File ? RB_Arquivo : RB_Fila)->setChecked(true);

    auto* where = new QGridLayout;
    where->addWidget(RB_Fila, 0, 0);
    where->addWidget(Fila, 0, 1, 1, 2);
    where->addWidget(RB_Arquivo, 1, 0);
    where->addWidget(Arquivo, 1, 1);
    where->addWidget(B_Arquivo, 1, 2);

    B_Imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    B_Imprimir->setObjectName(QStringLiteral("B_Imprimir"));
    B_Imprimir->setDefault(true);
    B_Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Imprimir);
    buttons->addWidget(B_Cancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages);
    layout->addWidget(Texto, 1);
    layout->addLayout(where);
    layout->addLayout(buttons);

    connect(Pagina, &QSpinBox::valueChanged, this, [this](int p) { showPage(p); });
    connect(B_Arquivo, &QToolButton::clicked, this, ui::guarded([this] {
                ui::FileRequest request;
                request.title = QStringLiteral("Imprimir em arquivo");
                request.fileName = Arquivo->text();
                request.defaultSuffix = QStringLiteral("prn");
                const QString chosen = ui::dialogs().saveFile(request);
                if (!chosen.isEmpty()) {
                    Arquivo->setText(chosen);
                    RB_Arquivo->setChecked(true);
                }
            }));
    connect(B_Imprimir, &QPushButton::clicked, this, &MatrixSetupDialog::accept);
    connect(B_Cancelar, &QPushButton::clicked, this, &MatrixSetupDialog::reject);
    showPage(1);
}

void MatrixSetupDialog::showPage(int page)
{
    if (page < 1 || page > job_.pageCount()) {
        Texto->clear();
        return;
    }
    Texto->setPlainText(job_.pageText(page - 1));
    if (Pagina->value() != page)
        Pagina->setValue(page);
}

MatrixTarget MatrixSetupDialog::target() const
{
    if (RB_Arquivo->isChecked())
        return MatrixTarget{MatrixTarget::File, Arquivo->text().trimmed()};
    return MatrixTarget{MatrixTarget::Queue, Fila->currentText().trimmed()};
}

void MatrixSetupDialog::accept()
{
    if (RB_Arquivo->isChecked() && Arquivo->text().trimmed().isEmpty()) {
        ui::information(QStringLiteral("Informe o arquivo de destino da impressão."));
        Arquivo->setFocus();
        return;
    }
    QDialog::accept();
}

MatrixSetupDialog::MatrixSetupDialog(const MatrixPrinter& job, bool canPrint, QWidget* parent)
    : MatrixSetupDialog(job, MatrixTarget{MatrixTarget::Queue, job.queue}, parent)
{
    setObjectName(QStringLiteral("F_VisualizacaoMatricial"));
    setWindowTitle(job.title.trimmed().isEmpty() ? QStringLiteral("Visualização") : job.title.trimmed());
    for (QWidget* w : std::initializer_list<QWidget*>{RB_Fila, Fila, RB_Arquivo, Arquivo, B_Arquivo})
        w->hide();
    B_Imprimir->setVisible(canPrint);
    B_Cancelar->setText(QStringLiteral("&Fechar"));
    B_Cancelar->setDefault(!canPrint);
}

bool MatrixSetupDialog::showPreview(const MatrixPrinter& job, bool canPrint)
{
    MatrixSetupDialog dialog(job, canPrint);
    return ui::showModal(dialog) == QDialog::Accepted && canPrint;
}

bool MatrixSetupDialog::ask(const MatrixPrinter& job, MatrixTarget& target)
{
    MatrixSetupDialog dialog(job, target);
    if (ui::showModal(dialog) != QDialog::Accepted)
        return false;
    target = dialog.target();
    return true;
}

} // namespace trelm::report
