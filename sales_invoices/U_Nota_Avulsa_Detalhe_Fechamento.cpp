// The manual note editor's closing, reopening and cancelling: the database validates the note;
// without divergences it is closed for emission ("G"), or marked issued ("I") with its NF-e
// authorised when its category transmits outside the system; with divergences it stays open
// and the "Divergências" tab lists them. A closed note is reopened; a note transmitted outside
// the system is cancelled through the NF-e package.
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/ConsultasNotaAvulsaDetalhe.h"
#include "sales_invoices/U_Nota_Avulsa.h"

#include <QTabWidget>
#include <QToolButton>

#include <stdexcept>

namespace trelm {

// The button's caption is the switch: "Fec&har", with its ampersand, means the note is open and a
// click closes it; with another caption the click reopens it. A caption set elsewhere must match
// this text exactly, or closing turns into reopening.
void TF_Nota_Avulsa_Detalhe::b_conferir_notaClick()
{
    dataset::Query& q = *browse_.Q_Nota_Saida;
    if (b_conferir_nota->text() == QLatin1String("Fec&har")) {
        // Pending edits are stored before the validation, which receives just the note's key and
        // so works on what the database holds, not on what is still in the controls.
        if (editando()) {
            Grava();
            Altera();
        }
        // Read before the validation may close the window.
        const QVariant chave = valor("SEQUENCIAL_NOTA_SAIDA");
        const double frete = valor("FRETE").toDouble();
        Verifica_Divergencias();
        // The freight is shared out after the validation whether it closed the note or found
        // divergences, and is skipped when it is zero or negative. It uses the two values read
        // above, not the dataset.
        if (frete > 0) {
            db::Params p;
            p.set(QStringLiteral("SEQUENCIAL_NOTA"), chave, db::FieldType::Float);
            sessao().execute(sales_invoices::SqlRateioFrete(), p);
        }
        return;
    }
    // Reopen.
    if (!editando())
        q.edit();
    // Undoes what Verifica_Divergencias stored: SITUACAO goes back to null and SITUACAO_NOTA to
    // "P".
    define("SITUACAO", QVariant());
    define("SITUACAO_NOTA", QStringLiteral("P"));
    Grava();
    Altera();
    AtivaDesativaTela(true);
}

// Validates first and counts afterwards, since the count reads what the validation recorded. A
// count of zero closes the note and the window; any other keeps both open with SITUACAO_NOTA "D".
void TF_Nota_Avulsa_Detalhe::Verifica_Divergencias()
{
    dataset::Query& q = *browse_.Q_Nota_Saida;
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    sessao().execute(sales_invoices::SqlValidaNota(), p);
    const int total = sessao().execute(sales_invoices::SqlContaDivergencias(), p).value(0, 0).toInt();
    // The validation ran through the session, not through this dataset, which may still be
    // browsing; the writes below need it in edit.
    if (!editando())
        q.edit();
    if (total == 0) {
        const QString situacao = NFeTrasmitidaForaSistema() ? QStringLiteral("I") : QStringLiteral("G");
        define("SITUACAO", situacao);
        define("SITUACAO_NOTA", situacao);
        Grava();
        // Runs after the save and before close(), because it still reads the note's key, series
        // and number from the dataset.
        autorizarNFeForaSistema();
        close();
        return;
    }
    define("SITUACAO_NOTA", QStringLiteral("D"));
    Grava();
    Altera();
    Q_Divergencias->close();
    // The key is set while the query is closed, so the reopening lists this note's divergences and
    // not an earlier result.
    Q_Divergencias->setParam(QStringLiteral("sequencial_nota_saida"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    Q_Divergencias->open();
    // True just while the code itself changes the tab.
    trocandoAba_ = true;
    PageControl1->setCurrentWidget(tsDivergencias);
    trocandoAba_ = false;
}

// Makes its own test of the transmission, so callers may call it for any note; one transmitted by
// the system passes through untouched.
void TF_Nota_Avulsa_Detalhe::autorizarNFeForaSistema()
{
    if (!NFeTrasmitidaForaSistema())
        return;
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    p.set(QStringLiteral("SERIE"), valor("SERIE"), db::FieldType::String);
    p.set(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    p.set(QStringLiteral("NUMERO_DOCUMENTO"), valor("NOTA_SAIDA"), db::FieldType::Float);
    sessao().execute(sales_invoices::SqlAutorizaNFeFora(), p);
}

void TF_Nota_Avulsa_Detalhe::B_CancelaClick()
{
    if (!ui::confirm(QStringLiteral("Deseja Cancelar a Nota Fiscal?")))
        return;
    // A note still open goes through the same closing as the button before its NF-e is looked up.
    if (b_conferir_nota->text() == QLatin1String("Fec&har"))
        b_conferir_notaClick();
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    const db::Result r = sessao().execute(sales_invoices::SqlIdNotaFiscal(), p);
    // Without an NF-e row there is nothing to cancel, and the window stays as it is.
    if (r.rowCount() == 0)
        return;
    cancelarNfeSistema(r.value(0, 0), DataServidor());
}

void TF_Nota_Avulsa_Detalhe::cancelarNfeSistema(const QVariant& idNotaFiscal, const QDateTime& data_cancelamento)
{
    db::Params p;
    p.set(QStringLiteral("id_nota_fiscal"), idNotaFiscal, db::FieldType::Float);
    p.set(QStringLiteral("reimprime_nota"), 0, db::FieldType::Float);
    p.set(QStringLiteral("justificativa"), QString::fromUtf8("Erro na Digitação da Nota Fiscal"), db::FieldType::String);
    p.set(QStringLiteral("data_cancelamento"), data_cancelamento, db::FieldType::DateTime);
    // The optional arguments are bound as typed nulls, so that each parameter named here has a
    // value when the call runs.
    for (const char* nulo : {"motivo_cancelamento", "id_recepcao_fisica", "sequencia_pedido_destino"})
        p.set(QString::fromLatin1(nulo), db::nullOf(db::FieldType::String), db::FieldType::String);
    try {
        // On failure the message is passed on in a new exception and close() is not reached, so
        // the user keeps the note on screen.
        sessao().execute(sales_invoices::SqlCancelaNFe(), p);
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
    close();
}

} // namespace trelm
