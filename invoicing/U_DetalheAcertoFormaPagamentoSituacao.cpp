/*
 * Edits a payment line whose percentage and value are derived from each other, using a host object
 * for the settlement's id, net value and state. Entering the percentage keeps its old number, and
 * leaving it checks the settlement's total before an empty value is filled. Leaving the value
 * works in the opposite direction and sets the percentage.
 */
#include "invoicing/U_DetalheAcertoFormaPagamentoSituacao.h"

#include "framework/trelm/Database1.h"
#include "invoicing/PagamentoAcertoSQL.h"
#include "invoicing/RegrasAcerto.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"

#include <QEvent>
#include <QLineEdit>

namespace trelm {

// The host is held by reference, so it must outlive this window.
TF_DetalheAcertoFormaPagamentoSituacao::TF_DetalheAcertoFormaPagamentoSituacao(dataset::Query* linhas,
                                                                               const HospedeFormaPagamento& hospede, QWidget* parent)
    : TCF_DetalheAcertoFormaPagamento(linhas, parent, QStringLiteral("/*PRG# 3313*/"), QStringLiteral("/*PRG# 3313*/"))
    , hospede_(hospede)
{
    setWindowTitle(QStringLiteral("Detalhes Forma Pagamento"));
    DBEdit3->installEventFilter(this);
    DefineOnExit(DBEdit3, [this](QWidget*) { DBEdit3Exit(); });
    DefineOnExit(DBEdit4, [this](QWidget*) { DBEdit4Exit(); });
}

bool TF_DetalheAcertoFormaPagamentoSituacao::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DBEdit3 && evento->type() == QEvent::FocusIn)
        DBEdit3Enter();
    return TCF_DetalheAcertoFormaPagamento::eventFilter(objeto, evento);
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit3Enter() { valor_anterior = campo("PERCENTAGEM").toDouble(); }

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit3Exit()
{
    db::Params p;
    p.set("ID_ACERTO", hospede_.IdAcerto(), db::FieldType::Float);
    const db::Result soma = Database1().execute(invoicing::pagamento_acerto_sql::SomaPorcentagemAcerto(), p);
    const double gravada = soma.rowCount() ? soma.value(0, 0).toDouble() : 0;
    const double nova = campo("PERCENTAGEM").toDouble();
    // For a new line ("N") the saved sum does not contain it yet: 60 saved + 50 typed = 110,
    // refused. Otherwise the old percentage is taken out first: 100 saved - 40 before + 30 typed =
    // 90, accepted. This depends on DBEdit3Enter having stored the old number.
    const double total = hospede_.SituacaoPagamento() == QLatin1String("N") ? gravada + nova : gravada - valor_anterior + nova;
    if (total > 100) {
        // Not an abort: the percentage keeps the focus and the value stays unfilled.
        ui::information(QStringLiteral("Porcentagem não deve ultrapassar a 100% !"));
        DBEdit3->setFocus();
        return;
    }
    // The line becomes a payable: its value is an amount in whole cents.
    if (campo("VALOR").isNull())
        poe("VALOR", invoicing::Redonda(2, nova * hospede_.ValorLiquido() / 100));
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit4Exit()
{
    // A settlement without net value leaves the percentage as it is.
    if (!Linhas()->modified() || hospede_.ValorLiquido() == 0)
        return;
    // The reverse of the calculation in DBEdit3Exit: a value of 250 on a net value of 1000 gives
    // 25 %. The test above keeps an unmodified line untouched and prevents a division by zero.
    poe("PERCENTAGEM", campo("VALOR").toDouble() * 100 / hospede_.ValorLiquido());
}

} // namespace trelm
