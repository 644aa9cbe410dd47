/*
 * Edits the dead head counts of one slaughter batch through a query with cached updates. AbreLote
 * loads the batch and puts its row in edit, the exit handlers recompute the total, and
 * antesDeGravar, hooked to the query's beforePost, can stop the write. vConfirmado records whether
 * the last save went through. AbreLote has to run before the fields have a row to show.
 */
#include "purchase_orders/U_LoteAbateQuantidadeMortos.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldBinding.h"
#include "purchase_orders/ReclassificacaoPesagens.h"

#include <QFormLayout>
#include <QLineEdit>

namespace trelm {

TF_LoteAbateQuantidadeMortos::TF_LoteAbateQuantidadeMortos(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_LoteAbateQuantidadeMortos"));
    setWindowTitle(QString::fromUtf8("Quantidade Animais Mortos Lote"));
    Q_Lote = new dataset::Query(&Database1(), this);
    Q_Lote->setObjectName(QStringLiteral("MainTable"));
    // The 0.0 columns read nothing from the tables: they give the row fields for the totals and
    // weights shown in the window, starting at zero. The inner join means a batch without its
    // order returns no row.
    Q_Lote->setSql(QStringList{
        "SELECT L.ID_LOTE_ABATE, L.QTDE_MORTOS_VIAGEM, L.QTDE_MORTOS_SEQUESTRO, 0.0 TOTAL_MORTOS,",
        "       0.0 PESO_MORTOS_VIAGEM, 0.0 PESO_MORTOS_SEQUESTRO,",
        "       0.0 PESO_TOTAL_MORTOS, O.CODIGO_EMPRESA, 0.0 QTDE_PESADAS",
        "  FROM TRELM_PEC.LOTE_ABATE L",
        "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO",
        " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"});
    Q_Lote->setCachedUpdates(true);
    // Only the two counts are listed for writing, so the computed columns and the order's
    // CODIGO_EMPRESA stay out of the update; ID_LOTE_ABATE finds the row.
    Q_Lote->setUpdateTable(QStringLiteral("TRELM_PEC.LOTE_ABATE"), {QStringLiteral("ID_LOTE_ABATE")},
                           {QStringLiteral("QTDE_MORTOS_VIAGEM"), QStringLiteral("QTDE_MORTOS_SEQUESTRO")});
    Q_Lote->beforePost = [this](dataset::Query&) { antesDeGravar(); };

    auto* form = new QFormLayout(Corpo);
    // Takes the member pointer by reference, so one call creates the edit, stores it in the class
    // and binds it to its field. The last argument makes it read-only; only edtMortosSequestro is
    // open to typing.
    const auto campo = [&](QLineEdit*& e, const char* nome, const char* rotulo, const char* field, bool leitura) {
        e = new QLineEdit(Corpo);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(leitura);
        ui::FieldBinding::numericEdit(e, Q_Lote, QLatin1String(field));
        form->addRow(QString::fromUtf8(rotulo), e);
    };
    campo(edtMortosViagem, "edtMortosViagem", "Mortos Viagem", "QTDE_MORTOS_VIAGEM", true);
    campo(edtPesoViagem, "edtPesoViagem", "Peso", "PESO_MORTOS_VIAGEM", true);
    campo(edtMortosSequestro, "edtMortosSequestro", "Mortos Sequestro", "QTDE_MORTOS_SEQUESTRO", false);
    campo(edtPesoSequestro, "edtPesoSequestro", "Peso", "PESO_MORTOS_SEQUESTRO", true);
    campo(edtTotalMortos, "edtTotalMortos", "Total Mortos", "TOTAL_MORTOS", true);
    campo(edtPesoTotal, "edtPesoTotal", "Peso", "PESO_TOTAL_MORTOS", true);
    // A read-only edit can still receive and lose the focus, so leaving this one also refreshes
    // the total.
    DefineOnExit(edtMortosViagem, [this](QWidget*) { RecalculaTotal(); });
    DefineOnExit(edtMortosSequestro, [this](QWidget*) { RecalculaTotal(); });
    FirstTabField = edtMortosSequestro;
    resize(360, 260);
}

// Closes the query first, so the window can be reused for another batch with a new parameter
// value.
void TF_LoteAbateQuantidadeMortos::AbreLote(const QVariant& lote)
{
    Q_Lote->close();
    Q_Lote->setParam(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    Q_Lote->open();
    for (const char* f : {"PESO_MORTOS_VIAGEM", "PESO_MORTOS_SEQUESTRO", "PESO_TOTAL_MORTOS"})
        Q_Lote->fieldByName(QLatin1String(f)).displayFormat = QStringLiteral("##,###,##0.00");
    Q_Lote->edit();
}

void TF_LoteAbateQuantidadeMortos::RecalculaTotal()
{
    dataset::Query& q = *Q_Lote;
    // A field can only be set while the row is being edited, and a post returns the dataset to
    // Browse. A row already in edit is left as it is.
    if (q.state() == dataset::State::Browse)
        q.edit();
    // The total exists only in the row: 2 dead in travel and 1 in QTDE_MORTOS_SEQUESTRO give 3.
    q.fieldByName(QStringLiteral("TOTAL_MORTOS"))
        .setValue(q.fieldByName(QStringLiteral("QTDE_MORTOS_VIAGEM")).asInteger() +
                  q.fieldByName(QStringLiteral("QTDE_MORTOS_SEQUESTRO")).asInteger());
}

void TF_LoteAbateQuantidadeMortos::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Cleared at each showing, so a confirmation from an earlier use of the window does not carry
    // over.
    vConfirmado = false;
    edtMortosSequestro->setFocus();
}

void TF_LoteAbateQuantidadeMortos::Grava()
{
    // Confirmed only once the counts are written: a refused check or a failed write leaves the
    // batch open.
    vConfirmado = false;
    TF_DetailGrid5::Grava();
    vConfirmado = true;
}

// Runs before the row is posted. LeDadosMortos supplies the batch's data, and the counts are then
// taken from the row being edited, so the check sees what was typed and not what is stored.
void TF_LoteAbateQuantidadeMortos::antesDeGravar()
{
    dataset::Query& q = *Q_Lote;
    purchase_orders::DadosMortos d = purchase_orders::LeDadosMortos(q.fieldByName(QStringLiteral("ID_LOTE_ABATE")).value());
    d.mortosViagem = q.fieldByName(QStringLiteral("QTDE_MORTOS_VIAGEM")).asInteger();
    d.mortosSequestro = q.fieldByName(QStringLiteral("QTDE_MORTOS_SEQUESTRO")).asInteger();
    d.pesadas = q.fieldByName(QStringLiteral("QTDE_PESADAS")).asInteger();
    if (const auto erro = purchase_orders::ChecaMortos(d)) {
        ui::warning(*erro);
        // The reason has just been shown, so the post is abandoned without a second message; the
        // abort also keeps Grava from reaching the line that sets vConfirmado.
        platform::silentAbort();
    }
}

} // namespace trelm
