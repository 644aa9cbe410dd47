/*
 * Collects a path and a format and hands the export to a hidden print-option window. Whoever opens
 * the dialog sets the rows and the report beforehand; the dialog only borrows them. Saving checks
 * the path, then picks the source by format: the report for PDF, the rows for the spreadsheet. A
 * successful save does not close the dialog, so another export can follow.
 */
#include "framework/reports/U_RelatorioExportar.h"

#include "framework/reports/PrintFormSupport.h"
#include "framework/reports/U_Print_Form5.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace trelm;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));

    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    B_Salvar = reports::makeToolButton(bar, QStringLiteral("B_Salvar"), QStringLiteral("&Salvar"), QStringLiteral("Salvar"));
    B_Sair = reports::makeToolButton(bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    barLayout->addWidget(B_Salvar);
    barLayout->addWidget(B_Sair);
    barLayout->addStretch();

    auto* form = new QFormLayout;
    auto* pathRow = new QHBoxLayout;
    caminho = new QLineEdit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    B_Caminho = reports::makeToolButton(this, QStringLiteral("B_Caminho"), QStringLiteral("..."), QString());
    pathRow->addWidget(caminho, 1);
    pathRow->addWidget(B_Caminho);
    form->addRow(QStringLiteral("Caminho"), pathRow);
    Formato = new QComboBox(this);
    Formato->setObjectName(QStringLiteral("Formato"));
    Formato->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    form->addRow(QStringLiteral("Formato"), Formato);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(form);

    connect(B_Caminho, &QToolButton::clicked, this, ui::guarded([this] { B_CaminhoClick(); }));
    connect(B_Salvar, &QToolButton::clicked, this, ui::guarded([this] { B_SalvarClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, [this] { reject(); });

    // Building this window here cannot recurse, because its constructor creates no export dialog;
    // it does so only in exportar_relatorio. As a child of the dialog it is freed with it.
    printForm_ = new TF_Print_Form5(this);
    printForm_->hide();
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Each showing starts again at index 0, Excel, whatever was chosen before.
void TF_RelatorioExportar::FormShow() { Formato->setCurrentIndex(0); }

void TF_RelatorioExportar::B_CaminhoClick()
{
    ui::FileRequest request;
    request.defaultSuffix = QStringLiteral("xlsx");
    request.fileName = caminho->text();
    const QString chosen = ui::dialogs().saveFile(request);
    // An empty answer means no file was chosen, and the path already typed is kept.
    if (!chosen.isEmpty())
        caminho->setText(chosen);
}

void TF_RelatorioExportar::B_SalvarClick()
{
    // Taking the focus away makes the field being edited finish its edit before the values are
    // read.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const QString path = caminho->text();
    // Trimming serves this test only: a path of blanks is refused, but any other text is used
    // exactly as typed.
    if (path.trimmed().isEmpty()) {
        ui::information(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    // The comparison relies on the item text set in the constructor; if that text changes, PDF
    // exports fall into the spreadsheet branch.
    if (Formato->currentText() == QLatin1String("PDF")) {
        if (ppRelatorio)
            printForm_->exportar_pdf(*ppRelatorio, path + QStringLiteral(".pdf"));
    } else if (Q_Registro) {
        printForm_->exportar_excel2(*Q_Registro, path);
    }
}
