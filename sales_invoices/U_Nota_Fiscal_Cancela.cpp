/*
 * Asks for a reason and a confirmation, then cancels the note on which the browse's Q_Nota_Fiscal
 * stands. FormShow decides whether a replacement note may be requested, B_OKClick gathers the
 * note, the order and the loading's data into one call to CancelaNotaFaturada, and FormClose
 * reloads the shared query. The current record must therefore stay on the chosen note until the
 * dialog closes.
 */
#include "sales_invoices/U_Nota_Fiscal_Cancela.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/Faturamento.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/RegrasNotaFaturada.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace trelm {

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(TF_Nota_Faturada& browse)
    : TFilter(&browse)
    , browse_(browse)
{
    setObjectName(QStringLiteral("F_Nota_Fiscal_Cancela"));
    setWindowTitle(QString::fromUtf8("Cancelamento de Nota Fiscal de Saída"));
    auto* grade = new QGridLayout(Corpo);
    auto* rotulo = new QLabel(QStringLiteral("Motivo do Cancelamento"), Corpo);
    Edit1 = new QLineEdit(Corpo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(40);
    Edit1->setMinimumWidth(280);
    rotulo->setBuddy(Edit1);
    CheckBox1 = new QCheckBox(QString::fromUtf8("Gerar uma nova nota para re-impressão"), Corpo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    grade->addWidget(rotulo, 0, 0);
    grade->addWidget(Edit1, 0, 1);
    grade->addWidget(CheckBox1, 1, 1);
}

void TF_Nota_Fiscal_Cancela::FormShow()
{
    // The note's status and the calculo_faturamento setting together decide whether a reissue is
    // offered.
    CheckBox1->setEnabled(sales_invoices::PermiteReemissao(
        browse_.Q_Nota_Fiscal->fieldByName(QStringLiteral("SITUACAO")).asString(),
        BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("calculo_faturamento"))).toString()));
}

void TF_Nota_Fiscal_Cancela::B_OKClick()
{
    // The dialog closes once the work is done (closing reopens the browse's list).
    struct Fecha {
        // Its destructor runs on each way out, so answering No or an exception also closes the
        // dialog, and the fields of q are read before the list is reopened.
        TF_Nota_Fiscal_Cancela& d;
        ~Fecha() { d.close(); }
    } fecha{*this};
    if (ui::messageBox(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), QString(), ui::Icon::Information,
                       ui::Buttons(ui::Yes | ui::No)) != ui::mrYes)
        return;
    dataset::Query& q = *browse_.Q_Nota_Fiscal;
    // Without a billing window a default CarregamentoAtual stands in. Below, either condition is
    // enough: MARCHANT 0 with DISTRIBUIR "C" still sets revendaOuDistribuida. A check mark left in
    // a disabled CheckBox1 does not count.
    const CarregamentoAtual c = F_Faturamento() ? F_Faturamento()->carregamento() : CarregamentoAtual();
    sales_invoices::CancelaNotaFaturada(
        *q.session(),
        {.nota = q.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value(),
         .pedido = q.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value(),
         .motivo = Edit1->text(),
         .reimprimir = CheckBox1->isEnabled() && CheckBox1->isChecked(),
         .revendaOuDistribuida = c.MARCHANT.toDouble() > 0 || c.DISTRIBUIR.toString() == QLatin1String("C"),
         .ramo = RamoAtividade(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat()),
         .calculoFaturamento = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("calculo_faturamento"))).toString()});
    ui::information(QString::fromUtf8("Cancelamento Concluído!"));
}

void TF_Nota_Fiscal_Cancela::FormClose()
{
    // Closing and opening runs the query again, so the list shows the note's new state.
    browse_.Q_Nota_Fiscal->close();
    browse_.Q_Nota_Fiscal->open();
}

} // namespace trelm
