/*
 * Lists the supplier's open advances and links the chosen ones to the invoice being edited. Abre
 * remembers the supplier and company it is given and loads the inherited query; the button handler
 * links the selected rows and calls Abre again with the remembered values. It must therefore run
 * before the button is used. The editor then reloads its own payables, so both windows show the
 * new links.
 */
#include "payables/U_NotaEntradaDetalheTituloAdiantamento.h"

#include "framework/trelm/Database1.h"
#include "payables/ConsultasVencimentosNota.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace trelm {

TF_NotaEntradaDetalheTituloAdiantamento::TF_NotaEntradaDetalheTituloAdiantamento(TF_NotaEntradaDetalhe& editor)
    : TCF_OrdemCompraTituloAdiantamento(&editor)
    , editor_(editor)
{
    setObjectName(QStringLiteral("F_NotaEntradaDetalheTituloAdiantamento"));
    connect(B_Adiciona, &QPushButton::clicked, this, ui::guarded([this] { B_AdicionaClick(); }));
}

// The count lets the caller skip the dialog when there is nothing to offer; IncluiVencimento shows
// it just for a count above 0.
int TF_NotaEntradaDetalheTituloAdiantamento::Abre(const QVariant& cgc, const QVariant& empresa)
{
    cgc_ = cgc;
    empresa_ = empresa;
    dataset::Query& q = *Q_Titulo_Adiantamento;
    q.close();
    q.setParam(QStringLiteral("CGC"), cgc, db::FieldType::String);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    q.open();
    // Nothing chosen until the user picks rows.
    DBGrid1->view()->clearSelection();
    return q.recordCount();
}

void TF_NotaEntradaDetalheTituloAdiantamento::B_AdicionaClick()
{
    // Collects distinct row numbers. With no selection model the list stays empty and ends in the
    // same message as an empty selection.
    QList<int> linhas;
    if (QItemSelectionModel* s = DBGrid1->view()->selectionModel())
        for (const QModelIndex& i : s->selectedRows())
            if (!linhas.contains(i.row()))
                linhas.append(i.row());
    if (linhas.isEmpty()) {
        ui::error(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"));
        DBGrid1->setFocus();
        platform::silentAbort();
    }
    std::sort(linhas.begin(), linhas.end());
    // Keys are looked up by row number, so the query must not be reloaded inside the loop; the
    // refresh waits until the last link is made.
    for (int linha : linhas) {
        db::Params p;
        p.set(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), editor_.Sequencial(), db::FieldType::Float);
        p.set(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
              Q_Titulo_Adiantamento->valueAt(linha, QStringLiteral("SEQUENCIAL_TITULO_PAGAR")), db::FieldType::Float);
        Database1().execute(payables::SqlLigaTituloNota().join('\n'), p);
    }
    Abre(cgc_, empresa_);
    editor_.ReabreTitulos();
}

} // namespace trelm
