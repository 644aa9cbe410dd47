/*
 * Asks for a reclassification reason and stores it on one batch price line, whose id is fixed when
 * the window is constructed. Showing the window reloads the reasons from the database into the
 * combo, with the description as text and the id as item data. Confirming takes that id back from
 * the combo, runs the UPDATE itself and only then hands over to the base class.
 */
#include "purchase_orders/U_OrdemCompraDetalheJustificativa.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/Desenho.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace trelm {

TF_OrdemCompraDetalheJustificativa::TF_OrdemCompraDetalheJustificativa(const QVariant& idLoteAbatePreco,
                                                                       QWidget* parent)
    : TFilter5(parent), linha_(idLoteAbatePreco)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheJustificativa"));
    setWindowTitle(purchase_orders::desenho::t("Justificativa"));
    Q_MotivoReclassificacao = new dataset::Query(&Database1(), this);
    Q_MotivoReclassificacao->setObjectName(QStringLiteral("Q_MotivoReclassificacao"));
    // Sorted by description because the combo shows the rows in the order they are read.
    Q_MotivoReclassificacao->setSql(QStringLiteral("SELECT /*PRG# 8018*/ ID_MOTIVO_RECLASSIFICACAO, DESCRICAO"
                                                   " FROM TRELM_PEC.MOTIVO_RECLASSIFICACAO ORDER BY DESCRICAO"));
    auto* l = new QVBoxLayout(Corpo);
    l->addWidget(new QLabel(purchase_orders::desenho::t("Informe a justificativa por modificar o valor unitário"), Corpo));
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    l->addWidget(DBLookupComboBox1);
}

void TF_OrdemCompraDetalheJustificativa::FormShow()
{
    TFilter5::FormShow();
    Q_MotivoReclassificacao->close();
    Q_MotivoReclassificacao->open();
    DBLookupComboBox1->clear();
    for (int i = 0; i < Q_MotivoReclassificacao->recordCount(); ++i)
        DBLookupComboBox1->addItem(Q_MotivoReclassificacao->valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                                   Q_MotivoReclassificacao->valueAt(i, QStringLiteral("ID_MOTIVO_RECLASSIFICACAO")));
    // addItem on an empty combo makes the first row current, so the selection is taken off again.
    // Otherwise OK would store the first reason without the user having picked one.
    DBLookupComboBox1->setCurrentIndex(-1);
}

void TF_OrdemCompraDetalheJustificativa::SpeedButton2Click()
{
    const QVariant motivo = DBLookupComboBox1->currentData();
    // With index -1 currentData gives an invalid QVariant, and a row whose id is null fails the
    // second test.
    if (!motivo.isValid() || motivo.isNull()) {
        ui::error(QString::fromUtf8("É necessário informar a Justificativa! "));
        // There is no return after this call: the method relies on it not coming back, or the
        // UPDATE would run without a reason.
        platform::silentAbort();
    }
    db::Params p;
    p.set(QStringLiteral("ID_MOTIVO_RECLASSIFICACAO"), motivo, db::FieldType::Integer)
        .set(QStringLiteral("ID_LOTE_ABATE_PRECO"), linha_, db::FieldType::Integer);
    Database1().execute(QStringLiteral("UPDATE /*PRG# 8018*/ TRELM_PEC.LOTE_ABATE_PRECO"
                                       " SET ID_MOTIVO_RECLASSIFICACAO = :ID_MOTIVO_RECLASSIFICACAO"
                                       " WHERE ID_LOTE_ABATE_PRECO = :ID_LOTE_ABATE_PRECO"),
                        p, objectName());
    // The base handler runs last, so an exception from the UPDATE leaves the window's own
    // confirmation undone.
    TFilter5::SpeedButton2Click();
}

} // namespace trelm
