/*
 * Lists the loadings of one company and acts as the provider of the current loading for the
 * invoicing windows. The constructor registers the window through DefineFaturamento and the
 * destructor withdraws it; in between, carregamento answers from the selected row and
 * empresaSelecionada from the combo. FormShow fills the combo and lists once, and each later
 * change of company lists again. The button or a double click opens the invoiced notes modally
 * over the chosen row.
 */
#include "sales_invoices/U_Faturamento.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {
// The loading list's columns; the first five are what the provider hands over.
const char* const kColunas[] = {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "MARCHANT", "DISTRIBUIR", "FRETE", "DATA", "PLACA_VEICULO"};
} // namespace

TF_Faturamento::TF_Faturamento(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Faturamento"));
    setWindowTitle(QString::fromUtf8("Faturamento de Saída"));
    resize(760, 420);
    B_NotasFaturadas = NovoBotao(ToolBar1, QStringLiteral("B_NotasFaturadas"), QStringLiteral("&Notas Faturadas"),
                                 QStringLiteral("Notas faturadas do romaneio"), [this] { B_NotasFaturadasClick(); });
    auto* corpo = new QVBoxLayout(Corpo);
    auto* filtro = new QHBoxLayout;
    combo_empresas = new QComboBox(Corpo);
    combo_empresas->setObjectName(QStringLiteral("combo_empresas"));
    combo_empresas->setMinimumWidth(260);
    filtro->addWidget(new QLabel(QStringLiteral("Empresa"), Corpo));
    filtro->addWidget(combo_empresas);
    filtro->addStretch(1);
    corpo->addLayout(filtro);
    Romaneios = new QTableWidget(Corpo);
    Romaneios->setObjectName(QStringLiteral("Romaneios"));
    // Headings, SELECT and cells are matched by position. A column added or moved must change in
    // kColunas, in the labels and in the query alike, and the first five must stay in place
    // because carregamento reads them by index.
    Romaneios->setColumnCount(int(std::size(kColunas)));
    Romaneios->setHorizontalHeaderLabels({QStringLiteral("Romaneio"), QStringLiteral("Empresa"), QStringLiteral("Marchant"),
                                          QStringLiteral("Distribuir"), QStringLiteral("Frete"), QStringLiteral("Data"),
                                          QStringLiteral("Placa")});
    Romaneios->setSelectionBehavior(QAbstractItemView::SelectRows);
    Romaneios->setSelectionMode(QAbstractItemView::SingleSelection);
    Romaneios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Romaneios->horizontalHeader()->setStretchLastSection(true);
    corpo->addWidget(Romaneios, 1);
    connect(combo_empresas, &QComboBox::currentIndexChanged, this, ui::guarded([this] { listaRomaneios(); }));
    connect(Romaneios, &QTableWidget::cellDoubleClicked, this, ui::guarded([this] { B_NotasFaturadasClick(); }));
    DefineFaturamento(this);
}

TF_Faturamento::~TF_Faturamento()
{
    // Withdraws the registration only if it is still this window's; another one created later may
    // have taken its place.
    if (F_Faturamento() == this)
        DefineFaturamento(nullptr);
}

void TF_Faturamento::FormShow()
{
    const db::Result empresas = Database1().execute(sales_invoices::SqlEmpresa());
    // Adding the first item to an empty combo makes it current and emits the change signal, and
    // setCurrentIndex may emit it again. Blocked, the filling causes no listing, and the single
    // call at the end does the work.
    const QSignalBlocker semTroca(combo_empresas);
    combo_empresas->clear();
    for (int i = 0; i < empresas.rowCount(); ++i) {
        combo_empresas->addItem(empresas.value(i, QStringLiteral("DESCRICAO")).toString(), empresas.value(i, QStringLiteral("CODIGO_EMPRESA")));
        // Compared as numbers, so the two values match even if one is text and the other numeric.
        // If no company matches, the first one stays selected.
        if (empresas.value(i, QStringLiteral("CODIGO_EMPRESA")).toDouble() == EmpresaAtual().toDouble())
            combo_empresas->setCurrentIndex(i);
    }
    listaRomaneios();
}

// Loadings with an invoice of origin other than M come first, and a null origin counts as other
// than M. Since row 0 is selected afterwards, an invoiced loading is the one offered when there is
// any.
void TF_Faturamento::listaRomaneios()
{
    db::Params p;
    p.set(QStringLiteral("EMPRESA"), empresaSelecionada());
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NVL(MARCHANT, 0) MARCHANT, DISTRIBUIR, FRETE,\n"
                       "       TO_CHAR(DATA, 'DD/MM/YYYY') DATA, PLACA_VEICULO\n"
                       "  FROM TRELM_VEN.ROMANEIO R WHERE CODIGO_EMPRESA = :EMPRESA\n"
                       // The loadings already invoiced first.
                       " ORDER BY CASE WHEN EXISTS (SELECT 1 FROM TRELM_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
                       "                              AND NVL(N.ORIGEM, ' ') <> 'M') THEN 0 ELSE 1 END, SEQUENCIAL_ROMANEIO"),
        p);
    Romaneios->setRowCount(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i)
        for (int c = 0; c < Romaneios->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(r.value(i, c).toString());
            // The typed value is kept beside the shown text, because the text alone would lose the
            // type and turn a null into an empty string.
            item->setData(Qt::UserRole, r.value(i, c));
            Romaneios->setItem(i, c, item);
        }
    if (r.rowCount() > 0)
        Romaneios->selectRow(0);
}

CarregamentoAtual TF_Faturamento::carregamento() const
{
    const int linha = Romaneios->currentRow();
    // Without a selected row the caller gets an empty loading, whose values read as null, zero or
    // empty text.
    if (linha < 0)
        return {};
    auto valor = [&](int c) { return Romaneios->item(linha, c)->data(Qt::UserRole); };
    return {.SEQUENCIAL_ROMANEIO = valor(0), .CODIGO_EMPRESA = valor(1), .MARCHANT = valor(2), .DISTRIBUIR = valor(3), .FRETE = valor(4)};
}

QVariant TF_Faturamento::empresaSelecionada() const
{
    return combo_empresas->currentIndex() >= 0 ? combo_empresas->currentData() : QVariant();
}

void TF_Faturamento::B_NotasFaturadasClick()
{
    // The notes window takes its loading from this list, so it is not opened without a row.
    if (Romaneios->currentRow() < 0) {
        ui::information(QString::fromUtf8("Selecione um romaneio."));
        return;
    }
    // It lives on the stack for the modal run and is gone before this window, its parent. The
    // selection cannot change meanwhile, so the loading it reads stays the same.
    TF_Nota_Faturada notas(this);
    ui::showModal(notas);
}

} // namespace trelm
