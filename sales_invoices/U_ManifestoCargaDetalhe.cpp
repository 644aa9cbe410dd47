/*
 * Edits one cargo manifest directly in the list's query, so the list's insert and post events
 * supply its key, number check and stamps, while a second query shows its note lines. A freight
 * document typed or picked leads to FreteExit, which stores the document's key and keeps its note
 * list in notas. InsereNotas turns that text into item rows, and it must save the manifest first
 * because the items are written to the table under its key.
 */
#include "sales_invoices/U_ManifestoCargaDetalhe.h"

#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/Manifestos.h"
#include "sales_invoices/U_ManifestoCarga.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using sales_invoices::param;

// The dialog holds only a reference to the list and binds its edits to the list's query, so the
// list must outlive it. AbreDetalhe ensures this by building the dialog as a local variable.
TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(TF_ManifestoCarga& lista)
    : TF_DetailGrid2(&lista)
    , lista_(lista)
{
    setObjectName(QStringLiteral("F_ManifestoCargaDetalhe"));
    setWindowTitle(QString::fromUtf8(sales_invoices::kTituloManifestoDetalhe));
    resize(700, 480);
    dataset::Query* m = lista.Q_ManifestoCarga;

    // The buttons first: Corpo has no layout yet, so they are placed below by hand.
    B_PesquisaFrete = NovoBotao(Corpo, QStringLiteral("B_PesquisaFrete"), QStringLiteral("..."), QStringLiteral("Pesquisa (F3)"),
                                [this] { PesquisaFrete(); });
    B_InsereNotas = NovoBotao(Corpo, QStringLiteral("B_InsereNotas"), QStringLiteral("Inserir Notas"),
                              QStringLiteral("Insere as notas do frete (F8)"), [this] { InsereNotas(); });
    B_ExcluiNota = NovoBotao(Corpo, QStringLiteral("B_ExcluiNota"), QStringLiteral("&Exclui"), QString(), [this] { ExcluiNota(); });
    auto* corpo = new QVBoxLayout(Corpo);
    auto* campos = new QFormLayout;
    DBEdit1 = new QLineEdit(Corpo);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    ui::FieldBinding::numericEdit(DBEdit1, m, QStringLiteral("NUMERO_MANIFESTO"));
    DBEdit2 = new QDateEdit(Corpo);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    // This is a Qt format, where MM is the month and mm the minutes, unlike the dd/mm/yyyy used
    // for the grid columns.
    DBEdit2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DBEdit2->setCalendarPopup(true);
    ui::FieldBinding::dateEdit(DBEdit2, m, QStringLiteral("DATA_EMISSAO"));
    edFrete = new QLineEdit(Corpo);
    edFrete->setObjectName(QStringLiteral("edFrete"));
    ui::FieldBinding::numericEdit(edFrete, m, QStringLiteral("NUMERO_CTRC"));
    DBEdit3 = new QLineEdit(Corpo);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    ui::FieldBinding::lineEdit(DBEdit3, m, QStringLiteral("OBSERVACAO"));
    // The remark is stored in capitals: typed letters a to z become capitals at once.
    connect(DBEdit3, &QLineEdit::textEdited, this, [this](const QString& t) {
        QString maiusculo = t;
        // Only a to z are raised, so accented letters stay as typed: "maçã" becomes "MAçã".
        for (QChar& c : maiusculo)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = c.toUpper();
        if (maiusculo != t) {
            // setText sends the cursor to the end, which would break typing in the middle of the
            // remark. The text keeps its length, so the old position is still valid. textEdited is
            // not emitted by setText, so this handler does not call itself.
            const int pos = DBEdit3->cursorPosition();
            DBEdit3->setText(maiusculo);
            DBEdit3->setCursorPosition(pos);
        }
    });
    auto* linhaFrete = new QHBoxLayout;
    linhaFrete->addWidget(edFrete);
    linhaFrete->addWidget(B_PesquisaFrete);
    linhaFrete->addWidget(B_InsereNotas);
    campos->addRow(QString::fromUtf8("Número Manifesto"), DBEdit1);
    campos->addRow(QString::fromUtf8("Data Emissão"), DBEdit2);
    campos->addRow(QStringLiteral("Frete CTRC"), linhaFrete);
    campos->addRow(QString::fromUtf8("Observação"), DBEdit3);
    corpo->addLayout(campos);

    // The lines have their own query, used only for reading: they are added and deleted by
    // separate statements, and AbreNotas has to run after each to show the result.
    Q_ItemManifesto = new dataset::Query(&Database1(), this);
    Q_ItemManifesto->setObjectName(QStringLiteral("Q_ItemManifesto"));
    Q_ItemManifesto->setSql(sales_invoices::SqlItemManifestoCarga());
    ModeloNotas = new ui::GridModel(Q_ItemManifesto, this);
    ModeloNotas->addColumn({.fieldName = QStringLiteral("NOTA_SAIDA"), .title = QStringLiteral("Nota Fiscal"), .readOnly = true, .width = 90});
    ModeloNotas->addColumn({.fieldName = QStringLiteral("VALOR_NOTA"), .title = QStringLiteral("Valor Total"), .readOnly = true, .width = 100,
                            .displayFormat = QStringLiteral(",0.00")});
    ModeloNotas->addColumn({.fieldName = QStringLiteral("RAZAO_SOCIAL"), .title = QStringLiteral("Cliente"), .readOnly = true, .width = 320});
    ModeloNotas->setReadOnly(true);
    GridNotas = new ui::DataGrid(ModeloNotas, Corpo);
    GridNotas->setObjectName(QStringLiteral("GridNotas"));
    GridNotas->applyWidths();
    corpo->addWidget(GridNotas, 1);
    corpo->addWidget(B_ExcluiNota, 0, Qt::AlignLeft);

    sales_invoices::TeclaNoCampo(edFrete, Qt::Key_F3, [this] { PesquisaFrete(); });
    sales_invoices::TeclaNoCampo(edFrete, Qt::Key_F8, [this] { InsereNotas(); });
    // Covers a number typed by hand, when Enter is pressed or the focus leaves. Values set from
    // code do not emit this signal, so PesquisaFrete calls FreteExit itself.
    connect(edFrete, &QLineEdit::editingFinished, this, ui::guarded([this] { FreteExit(); }));
    FirstTabField = DBEdit1;
}

// The list's query itself, so an edit or field change made here acts on the row the list stands
// on.
dataset::Query& TF_ManifestoCargaDetalhe::q() const { return *lista_.Q_ManifestoCarga; }

void TF_ManifestoCargaDetalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    // Only a new manifest without a number gets a suggestion. It is not reserved: the list's
    // BeforePost confirms it again when the row is saved.
    if (q().state() == dataset::State::Insert && q().fieldByName(QStringLiteral("NUMERO_MANIFESTO")).isNull())
        q().fieldByName(QStringLiteral("NUMERO_MANIFESTO")).setValue(sales_invoices::ProximoNumeroManifesto(Database1()));
    if (q().fieldByName(QStringLiteral("DATA_EMISSAO")).isNull()) {
        // A row being inserted already accepts values, but one merely being browsed must enter
        // edit before its date can be filled.
        if (q().state() == dataset::State::Browse)
            q().edit();
        // Stored at midnight, so the issue date carries no time of day.
        q().fieldByName(QStringLiteral("DATA_EMISSAO")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    AbreNotas();
    DBEdit1->setFocus();
}

// Rereads the lines under the manifest's present key and sets the delete button to match. Run it
// after whatever changes the items, or both the grid and the button go stale.
void TF_ManifestoCargaDetalhe::AbreNotas()
{
    Q_ItemManifesto->close();
    Q_ItemManifesto->setParam(QStringLiteral("ID_MANIFESTO_CARGA"), q().fieldByName(QStringLiteral("ID_MANIFESTO_CARGA")).value(),
                              db::FieldType::Float);
    Q_ItemManifesto->open();
    B_ExcluiNota->setEnabled(!Q_ItemManifesto->isEmpty());
}

void TF_ManifestoCargaDetalhe::PesquisaFrete()
{
    TF_PesquisaGlobal2 pesquisa(this);
    // The left joins keep documents whose sender or recipient is not registered. DECODE shows
    // 'Pago' only for 0; any other value, null included, reads 'A Pagar'.
    const QVariant escolhido = pesquisa.Open(
        QString::fromUtf8("SELECT F.ID_FRETE_CTRC \"Chave\", F.NUMERO_CTRC \"Número\", F.DATA_EMISSAO \"Data Emissão\","
                          " ER.NOME \"Remetente\", ED.NOME \"Destinatário\", F.PESO_FRETE \"Peso Frete\", F.VALOR_TOTAL \"Valor Total\","
                          " DECODE(F.QUEMPAGA, 0, 'Pago', 'A Pagar') \"Situção\""
                          " FROM TRELM_PEC.FRETE_CTRC F"
                          " LEFT JOIN TRELM_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"
                          " LEFT JOIN TRELM_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO"
                          " ORDER BY F.DATA_EMISSAO DESC, F.NUMERO_CTRC DESC"),
        2, 2, 3, pgWordSearch);
    // Closing the search without a choice leaves the manifest as it was and does not put it in
    // edit.
    if (escolhido.isNull())
        return;
    if (q().state() == dataset::State::Browse)
        q().edit();
    q().fieldByName(QStringLiteral("NUMERO_CTRC")).setValue(escolhido);
    FreteExit();
}

// Finds the document by its number, puts its key in the row and keeps its note list for
// InsereNotas. It is reached from the edit, from the search and again from InsereNotas, so it must
// bear being run repeatedly for the same number.
void TF_ManifestoCargaDetalhe::FreteExit()
{
    const QVariant numero = q().fieldByName(QStringLiteral("NUMERO_CTRC")).value();
    if (numero.isNull())
        return;
    const sales_invoices::FreteManifesto f = sales_invoices::LeFreteManifesto(Database1(), numero);
    // Assigning the key needs an editable row; an insert or an edit already under way is left
    // alone.
    if (q().state() == dataset::State::Browse)
        q().edit();
    q().fieldByName(QStringLiteral("ID_FRETE_CTRC")).setValue(f.idFrete);
    notas = f.notas;
}

// The order matters. F8 can be pressed with the cursor still in the document edit, before
// editingFinished, so the pending exit comes first; Grava then records the manifest the items will
// belong to. The row goes back to edit, and FreteExit reloads the note list for the number now in
// it.
void TF_ManifestoCargaDetalhe::InsereNotas()
{
    ExecutaOnExit();
    Grava();
    q().edit();
    FreteExit();
    if (notas.trimmed().isEmpty()) {
        ui::information(QString::fromUtf8(sales_invoices::kNenhumaNotaManifesto));
        return;
    }
    QString erro;
    // The whole text is turned into numbers before anything is written, so one error in it means
    // no note is inserted.
    const QList<qlonglong> numeros = sales_invoices::NumerosNotasManifesto(notas, &erro);
    if (!erro.isEmpty()) {
        ui::error(erro);
        return;
    }
    // Only a manifest in situation G receives notes. In another situation nothing is inserted and
    // the lines are just read again.
    if (q().fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("G"))
        sales_invoices::InsereNotasManifesto(Database1(), q().fieldByName(QStringLiteral("ID_MANIFESTO_CARGA")).value(), numeros);
    AbreNotas();
}

void TF_ManifestoCargaDetalhe::ExcluiNota()
{
    if (!Q_ItemManifesto->isActive() || Q_ItemManifesto->isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    {
        // The inner block ends the transaction before AbreNotas reads the lines again. Once the
        // last line is gone, that reread also disables the delete button.
        db::TransactionScope transacao(Database1());
        Database1().execute(QStringLiteral("DELETE FROM TRELM_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = :ID"),
                            param({{"ID", Q_ItemManifesto->fieldByName(QStringLiteral("ID_ITEM_MANIFESTO_CARGA")).value()}}));
        transacao.commit();
    }
    AbreNotas();
}

} // namespace trelm
