// The note editor's "Títulos" tab: the note's receivables, added and changed through the
// receivables list, deleted here while nothing was received on them, and their sum checked
// against the note's total.
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include "framework/forms/U_EntryGrid2.h"
#include "framework/trelm/Database1.h"
#include "platform/db/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "receivables/JanelasTituloReceber.h"
#include "sales_invoices/ConsultasItensNotaAvulsa.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/RegrasItensNotaAvulsa.h"
#include "sales_invoices/U_Nota_Avulsa.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace trelm {

// Builds the receivables tab: query, read-only grid, buttons and the context menu that repeats
// them. The query is not opened here. The afterOpen handler set at the end keeps buttons, menu and
// client fields in step with the list each time abreTitulos runs.
void TF_Nota_Avulsa_Detalhe::criaTitulos()
{
    Q_Titulo_Receber = new dataset::Query(&Database1(), this);
    Q_Titulo_Receber->setObjectName(QStringLiteral("Q_Titulo_Receber"));
    Q_Titulo_Receber->setSql(sales_invoices::SqlTituloReceberNota());
    ModeloTitulos = new ui::GridModel(Q_Titulo_Receber, this);
    const char* const colunas[][2] = {{"CODIGO_ESPECIE", "Esp."}, {"NUMERO_TITULO", "Título"}, {"CODIGO_CLIENTE", "Cliente"},
                                      {"CODIGO_EMPENHO", "Empenho"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_VENCIMENTO", "Vencimento"},
                                      {"DATA_VENCIMENTO_ORIGINAL", "Venc. Original"}, {"VALOR", "Valor"},
                                      {"DATA_LIQUIDACAO", "Data Liquidação"}, {"DATA_BAIXA", "Data Baixa"},
                                      {"VALOR_RECEBIDO", "Valor Baixa"}, {"CODIGO_TIPO_BAIXA", "Tipo Baixa"}};
    for (const auto& c : colunas)
        ModeloTitulos->addColumn({.fieldName = QString::fromLatin1(c[0]), .title = QString::fromUtf8(c[1]), .readOnly = true, .width = 90});
    ModeloTitulos->setReadOnly(true);
    B_AdicionaTitulo = sales_invoices::BotaoLista(tsTitulos, "B_AdicionaTitulo", QStringLiteral("A&diciona"), QString::fromUtf8("Adiciona Título"));
    B_ModificaTitulo = sales_invoices::BotaoLista(tsTitulos, "B_ModificaTitulo", QStringLiteral("M&odifica"), QString::fromUtf8("Modifica Título"));
    B_ExcluiTitulo = sales_invoices::BotaoLista(tsTitulos, "B_ExcluiTitulo", QStringLiteral("E&xclui"), QString::fromUtf8("Exclui Título"));
    DBGridTitulos = sales_invoices::GradeComBotoes(tsTitulos, ModeloTitulos, "DBGridTitulos", {B_AdicionaTitulo, B_ModificaTitulo, B_ExcluiTitulo});
    PopupTitulos = new QMenu(DBGridTitulos);
    PopupTitulos->setObjectName(QStringLiteral("PopupTitulos"));
    // The order of these three entries matters, because afterOpen reaches Modifica and Exclui by
    // their positions 1 and 2. An entry put before them would shift which ones get disabled.
    sales_invoices::ItemQueClica(PopupTitulos, DBGridTitulos, "A&diciona", QKeySequence(Qt::Key_Insert), B_AdicionaTitulo);
    sales_invoices::ItemQueClica(PopupTitulos, DBGridTitulos, "M&odifica", QKeySequence(Qt::Key_Return), B_ModificaTitulo);
    sales_invoices::ItemQueClica(PopupTitulos, DBGridTitulos, "E&xclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_ExcluiTitulo);
    DBGridTitulos->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point relative to the grid, while the menu opens at screen coordinates,
    // hence the conversion.
    connect(DBGridTitulos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupTitulos->popup(DBGridTitulos->mapToGlobal(p)); });
    connect(B_AdicionaTitulo, &QPushButton::clicked, this, ui::guarded([this] { B_AdicionaTituloClick(); }));
    connect(B_ModificaTitulo, &QPushButton::clicked, this, ui::guarded([this] { B_ModificaTituloClick(); }));
    connect(B_ExcluiTitulo, &QPushButton::clicked, this, ui::guarded([this] { B_ExcluiTituloClick(); }));
    // The double click calls the handler without going through the button, so the button's state
    // is asked for first.
    connect(DBGridTitulos->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
        if (B_ModificaTitulo->isEnabled())
            B_ModificaTituloClick();
    }));
    connect(ModeloTitulos, &ui::GridModel::titleClicked, this,
            ui::guarded([this](int c, const QString&) { OrdenaGridPorColuna(DBGridTitulos, c); }));

    // Runs after each opening. Formats are set only on the columns found, and then the emptiness
    // of the list decides what may be used.
    Q_Titulo_Receber->afterOpen = [this](dataset::Query& q) {
        for (const char* c : {"VALOR", "VALOR_RECEBIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA"})
            if (auto* f = q.findField(QString::fromLatin1(c)))
                f->displayFormat = QStringLiteral("##,###,##0.00");
        const bool vazia = q.isEmpty();
        if (vazia) {
            // A closed note keeps its client locked, also when its list is read again later
            // (entering the receivables tab).
            if (!notaFechada()) {
                edtCliente->setEnabled(true);
                b_cliente->setEnabled(true);
            }
        } else if (b_cliente->isEnabled()) {
            // New receivables copy the note's client in inicializarTituloReceberNota. Once one
            // exists the client is locked, so that note and receivables cannot come to name
            // different clients.
            edtCliente->setEnabled(false);
            b_cliente->setEnabled(false);
        }
        B_ModificaTitulo->setEnabled(!vazia);
        B_ExcluiTitulo->setEnabled(!vazia);
        // Positions 1 and 2 are Modifica and Exclui. Adiciona at 0 is left enabled, since it needs
        // no existing row.
        PopupTitulos->actions().at(1)->setEnabled(!vazia);
        PopupTitulos->actions().at(2)->setEnabled(!vazia);
    };
}

void TF_Nota_Avulsa_Detalhe::abreTitulos()
{
    // Reads the list again for the current note. Opening also fires afterOpen, so calling this
    // refreshes the buttons and the client lock as well as the rows.
    Q_Titulo_Receber->close();
    Q_Titulo_Receber->setParam(QStringLiteral("sequencial_nota_saida"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    Q_Titulo_Receber->open();
}

// Decides whether the client may be changed: only with no receivables and a SITUACAO other than
// "I". An empty list with "I" stays locked. The fields are set after abreTitulos because its
// afterOpen touches the same two and would otherwise have the last word.
void TF_Nota_Avulsa_Detalhe::habilitarClientePorTitulos()
{
    abreTitulos();
    const bool livre = Q_Titulo_Receber->isEmpty() && valor("SITUACAO").toString() != QLatin1String("I");
    edtCliente->setEnabled(livre);
    b_cliente->setEnabled(livre);
}

// Compares the sum of the receivables with the note's total and only informs; it does not stop or
// undo what led here. With vObrigatorioTituloReceber at 2 there is nothing to compare, as
// B_AdicionaTituloClick refuses new receivables under that same value.
void TF_Nota_Avulsa_Detalhe::Total_Titulo()
{
    if (vObrigatorioTituloReceber == 2)
        return;
    abreTitulos();
    db::Params p;
    p.set(QStringLiteral("sequencial_nota"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    // The sum comes from the database and not from the grid. A null sum, as with no receivables,
    // converts to 0.
    const double soma = sessao().execute(sales_invoices::SqlSomaTitulosNota(), p).value(0, 0).toDouble();
    // An empty text from AvisoTotalTitulo means there is nothing to report.
    const QString aviso = sales_invoices::AvisoTotalTitulo(soma, valor("VALOR_TOTAL").toDouble());
    if (!aviso.isEmpty())
        ui::information(aviso);
}

// Fills a new receivable from the note. usaTitulo hands it over as the aoInserir callback, so it
// works on the receivables query and not on this form's; columns missing there are skipped.
void TF_Nota_Avulsa_Detalhe::inicializarTituloReceberNota(dataset::Query& titulo)
{
    const auto def = [&titulo](const char* c, const QVariant& v) {
        if (auto* f = titulo.findField(QString::fromLatin1(c)))
            f->setValue(v);
    };
    def("CODIGO_EMPRESA", valor("CODIGO_EMPRESA"));
    def("CODIGO_CLIENTE", valor("CODIGO_CLIENTE"));
    def("ORIGEM", QStringLiteral("F"));
    def("SEQUENCIAL_NOTA_SAIDA", valor("SEQUENCIAL_NOTA_SAIDA"));
    def("CODIGO_ESPECIE", QStringLiteral("DUP"));
    def("CODIGO_INDICE", valor("CODIGO_INDICE"));
}

// Opens the receivables window for this note, for a new receivable or for the one with the given
// key, and reads the list again when the call returns.
void TF_Nota_Avulsa_Detalhe::usaTitulo(double chave, bool novo)
{
    receivables::UsoTituloReceber uso;
    uso.empresa = valor("CODIGO_EMPRESA");
    uso.chave = chave;
    // For an existing receivable all three state options are set to "S"; for a new one they keep
    // their defaults.
    if (!novo)
        uso.aberto = uso.liquidado = uso.vencido = QStringLiteral("S");
    uso.avulsa = true;
    uso.vSeqNotaSaida = valor("SEQUENCIAL_NOTA_SAIDA").toDouble();
    uso.aoInserir = [this](dataset::Query& t) { inicializarTituloReceberNota(t); };
    uso.novo = novo;
    receivables::UsaTituloReceber(this, uso);
    abreTitulos();
}

void TF_Nota_Avulsa_Detalhe::B_AdicionaTituloClick()
{
    if (!B_AdicionaTitulo->isEnabled())
        return;
    // The note is saved before the receivable is created, because the receivable stores its
    // SEQUENCIAL_NOTA_SAIDA.
    gravaNotaSeEditando();
    if (vObrigatorioTituloReceber == 2) {
        ui::warning(QString::fromUtf8("Atenção! Para esta Categoria de Saída está configurado que não é permitido lançamento de Título a "
                                      "Receber! Verifique!"));
        return;
    }
    // There is no key yet for a new receivable, so -1 is passed along with the flag that says it
    // is new.
    usaTitulo(-1, true);
    Total_Titulo();
}

void TF_Nota_Avulsa_Detalhe::B_ModificaTituloClick()
{
    if (!B_ModificaTitulo->isEnabled())
        return;
    if (!Q_Titulo_Receber->isEmpty()) {
        usaTitulo(Q_Titulo_Receber->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat(), false);
    }
    Total_Titulo();
}

void TF_Nota_Avulsa_Detalhe::B_ExcluiTituloClick()
{
    if (!B_ExcluiTitulo->isEnabled() || Q_Titulo_Receber->isEmpty())
        return;
    // The key is read once, before the question is shown, and serves both the check and the
    // deletion, so the row that was checked is the one deleted.
    const QVariant chave = Q_Titulo_Receber->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
    // Money received on a receivable is kept with it: only an untouched one goes.
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), chave, db::FieldType::Float);
    const db::Result r = sessao().execute(sales_invoices::SqlRecebimentoTitulo(), p);
    // Either sign of a receipt is enough to refuse. Null with 0 may be deleted; null with 50.00
    // may not, nor may a filled first column with 0. When no row comes back, nothing stands
    // against deleting.
    if (r.rowCount() && (!r.value(0, 0).isNull() || r.value(0, 1).toDouble() > 0)) {
        ui::warning(QString::fromUtf8("Este título já possui recebimento ou liquidação e não pode ser excluído."));
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    db::Params e;
    e.set(QStringLiteral("sequencial_titulo_receber"), chave, db::FieldType::Float);
    sessao().execute(sales_invoices::SqlExcluiTitulo(), e);
    // Total_Titulo also reopens the list, but returns before that when vObrigatorioTituloReceber
    // is 2. Without this call the deleted row would then stay on screen.
    abreTitulos();
    Total_Titulo();
}

} // namespace trelm
