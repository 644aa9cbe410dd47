#include "purchase_orders/U_JustificativaOrdemCompraGado.h"

#include "platform/dataset/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/FieldBinding.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_JustificativaOrdemCompraGado::TF_JustificativaOrdemCompraGado(dataset::Query& ordem, QWidget* parent)
    : TF_Single_Form5(parent)
    , ordem_(ordem)
{
    setObjectName(QStringLiteral("F_JustificativaOrdemCompraGado"));
    setWindowTitle(QStringLiteral("Justificativa Ordem de Compra Gado"));
    B_Sair->setText(QStringLiteral("&Gravar"));
    DBMemo1 = new QPlainTextEdit(Corpo);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    auto* layout = new QVBoxLayout(Corpo);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(DBMemo1);
    ui::FieldBinding::memo(DBMemo1, &ordem_, QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"));
    resize(480, 260);
}

TF_JustificativaOrdemCompraGado::~TF_JustificativaOrdemCompraGado()
{
    // The memo may still hold the focus: its binding must not write from a half-destroyed memo
    // when the focus leaves it during the teardown.
    qDeleteAll(DBMemo1->findChildren<ui::FieldBinding*>());
}

void TF_JustificativaOrdemCompraGado::FormShow()
{
    TF_Single_Form5::FormShow();
    if (ordem_.state() != dataset::State::Edit && ordem_.state() != dataset::State::Insert)
        ordem_.edit();
}

void TF_JustificativaOrdemCompraGado::B_SairClick()
{
    // The memo writes its text into the record when it loses the focus.
    B_Sair->setFocus();
    close();
    {
        db::TransactionScope transacao(*ordem_.session());
        ordem_.post();
        ordem_.applyUpdates();
        transacao.commit();
    }
    ordem_.commitUpdates();
    ordem_.edit();
}

void TF_JustificativaOrdemCompraGado::done(int resultado)
{
    if (auto* b = DBMemo1->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        b->write();
    TF_Single_Form5::done(resultado);
}

} // namespace trelm
