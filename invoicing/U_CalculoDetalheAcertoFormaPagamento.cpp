/*
 * Adapts the payment line editor to the recalculation window, which supplies the company through
 * hospede_ and must outlive the editor.
 */
#include "invoicing/U_CalculoDetalheAcertoFormaPagamento.h"

#include "platform/dataset/Query.h"

#include <QEvent>
#include <QLineEdit>

namespace trelm {

TF_CalculoDetalheAcertoFormaPagamento::TF_CalculoDetalheAcertoFormaPagamento(dataset::Query* linhas, const HospedeFormaPagamento& hospede,
                                                                             QWidget* parent)
    : TCF_DetalheAcertoFormaPagamento(linhas, parent, QString(), QStringLiteral("/*PRG# 3312*/"))
    , hospede_(hospede)
{
    setObjectName(QStringLiteral("F_CalculoDetalheAcertoFormaPagamento"));
    DBEdit3->installEventFilter(this);
}

bool TF_CalculoDetalheAcertoFormaPagamento::eventFilter(QObject* objeto, QEvent* evento)
{
    // Keeps the percentage as it was on entering the field, before any typing changes it. The
    // event itself still goes on to the base class.
    if (objeto == DBEdit3 && evento->type() == QEvent::FocusIn)
        valor_anterior = campo("PERCENTAGEM").toDouble();
    return TCF_DetalheAcertoFormaPagamento::eventFilter(objeto, evento);
}

} // namespace trelm
