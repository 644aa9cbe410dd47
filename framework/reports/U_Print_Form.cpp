#include "framework/reports/U_Print_Form.h"

#include "framework/reports/PrintFormSupport.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace trelm;

namespace {

TF_Print_Form::RightsCheck& rightsCheck()
{
    static TF_Print_Form::RightsCheck check;
    return check;
}

} // namespace

TF_Print_Form::TF_Print_Form(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Print_Form"));
    setWindowTitle(QStringLiteral("Relatorio"));

    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    B_Visualiza = reports::makeToolButton(bar, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                          QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime = reports::makeToolButton(bar, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                        QStringLiteral("Imprime o relatório"));
    B_Sair = reports::makeToolButton(bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"));
    for (QToolButton* b : {B_Visualiza, B_Imprime, B_Sair})
        barLayout->addWidget(b);
    barLayout->addStretch();

    Corpo = new QWidget(this);
    Corpo->setObjectName(QStringLiteral("Corpo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(Corpo, 1);

    connect(B_Visualiza, &QToolButton::clicked, this, ui::guarded([this] { B_VisualizaClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, ui::guarded([this] { B_ImprimeClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, [this] { reject(); });
    new reports::EnterAsTab(this, /*memoKeepsEnter=*/false);
}

TF_Print_Form::~TF_Print_Form() = default;

void TF_Print_Form::setRightsCheck(RightsCheck check) { rightsCheck() = std::move(check); }

void TF_Print_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guard([this] { FormShow(); });
}

void TF_Print_Form::FormShow()
{
    const bool allowed = !rightsCheck() || rightsCheck()(QStringLiteral("print"), objectName());
    B_Imprime->setEnabled(allowed);
    B_Visualiza->setEnabled(allowed);
}

void TF_Print_Form::B_VisualizaClick() { reports::runGuarded(this, BotaoClicado, EventoVisualizaFilho); }

void TF_Print_Form::B_ImprimeClick() { reports::runGuarded(this, BotaoClicado, EventoImprimeFilho); }

QPrinter& TF_Print_Form::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool TF_Print_Form::ExecutaDialogoImpressao()
{
    return ui::dialogs().print(ui::PrintRequest{QStringLiteral("Imprimir"), &Printer()});
}

void TF_Print_Form::B_ConfiguraClick() { ExecutaDialogoImpressao(); }
