/*
 * Places one text box in the Corpo of TFilter5 and turns Enter into a click on SpeedButton2, so
 * key and button take the same path; the typed text stays in the public Edit1.
 */
#include "payables/U_NotaEntradaDetalheCompraReferente.h"

#include "payables/ControlesDesenhados.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

namespace trelm {

TF_NotaEntradaDetalheCompraReferente::TF_NotaEntradaDetalheCompraReferente(QWidget* parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_NotaEntradaDetalheCompraReferente"));
    setWindowTitle(QStringLiteral("Compra Referente"));
    auto* f = new QFormLayout(Corpo);
    Edit1 = payables::desenho::edit(Corpo, "Edit1");
    Edit1->setMaxLength(22);
    f->addRow(QStringLiteral("Compra Referente"), Edit1);
    connect(Edit1, &QLineEdit::returnPressed, SpeedButton2, &QToolButton::click);
}

} // namespace trelm
