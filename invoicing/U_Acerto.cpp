/*
 * Shows the settlements of one purchase order in a modal list and opens one of them in a detail
 * form that the list builds once and reuses. The detail has no settlement query of its own: its
 * read-only boxes and the values it hands to the payment-line editor come from the current row of
 * the list's query. Only the payment lines have a separate query, reloaded each time the detail is
 * shown and after each operation on a line. The order's id must be set before the list is shown,
 * because the queries open at that moment.
 */
#include "invoicing/U_Acerto.h"

#include "framework/trelm/U_TRELM.h"
#include "invoicing/AcertoOrdemSQL.h"
#include "invoicing/Desenho.h"
#include "invoicing/RegrasAcertoReal.h"
#include "invoicing/U_AcertoDetalheItem.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using namespace invoicing;

namespace {

const char* const kValor = "##,###,##0.00";

} // namespace

// --- the settlement's detail -----------------------------------------------------------------

TF_AcertoDetalhe::TF_AcertoDetalhe(TF_Acerto& lista)
    : TF_DetailGrid5(&lista), lista_(lista)
{
    setObjectName(QStringLiteral("F_AcertoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe Acerto"));
    resize(820, 600);
    // The boxes bind to the list's own query, so they follow its current row without any copying.
    // The list must therefore have its MainTable before it builds this form.
    dataset::Query* acertos = lista.MainTable;
    auto* l = new QVBoxLayout(Corpo);
    // Each call takes two grid columns, the label at coluna * 2 and the box right after it: coluna
    // 1 puts them in columns 2 and 3. The box is named after its field, for example E_DATA, and
    // takes no focus because it is for display only.
    const auto mostra = [&](QGridLayout* g, int linha, int coluna, const QString& rotulo, const char* campo) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(QStringLiteral("E_") + QString::fromLatin1(campo));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        ui::FieldBinding::lineEdit(e, acertos, QString::fromLatin1(campo));
        g->addWidget(new QLabel(rotulo, Corpo), linha, coluna * 2);
        g->addWidget(e, linha, coluna * 2 + 1);
        return e;
    };
    auto* cabecalho = new QGridLayout();
    mostra(cabecalho, 0, 0, QStringLiteral("Data"), "DATA");
    mostra(cabecalho, 1, 0, QStringLiteral("Pecuarista"), "CODIGO_ENTIDADE");
    mostra(cabecalho, 1, 1, QString(), "PROPRIETARIO");
    mostra(cabecalho, 2, 0, QStringLiteral("Propriedade Rural"), "ID_PROPRIEDADE_RURAL");
    mostra(cabecalho, 2, 1, QString(), "DESCRICAO");
    l->addLayout(cabecalho);

    auto* faturamento = new QGroupBox(QStringLiteral("Faturamento"), Corpo);
    auto* gf = new QGridLayout(faturamento);
    mostra(gf, 0, 0, QStringLiteral("Valor Bruto"), "VALOR_BRUTO");
    mostra(gf, 0, 1, QStringLiteral("ICMS Origem"), "ICMS_ORIGEM");
    mostra(gf, 1, 0, QStringLiteral("NFP"), "NFP");
    mostra(gf, 1, 1, QStringLiteral("Desconto 2.3 %"), "VALOR_FUNRURAL");
    mostra(gf, 2, 0, QStringLiteral("Adiantamentos"), "VALOR_ADIANTAMENTO");
    mostra(gf, 2, 1, QString::fromUtf8("Líquido"), "VALOR_LIQUIDO");
    mostra(gf, 3, 0, QStringLiteral("IRRF"), "VALOR_IRRF");
    mostra(gf, 3, 1, QStringLiteral("CSLL"), "VALOR_CSLL");
    l->addWidget(faturamento);

    Q_FormaPagamento = NovaConsulta(this, "Q_FormaPagamento", acerto_ordem_sql::FormasPagamento());
    // Posted lines are held in the query's cache, and the statements set on the next line are the
    // ones that carry them to the database.
    Q_FormaPagamento->setCachedUpdates(true);
    Q_FormaPagamento->setUpdateSql(acerto_ordem_sql::AtualizacaoFormaPagamento());
    Q_FormaPagamento->beforePost = [this](dataset::Query&) { Q_FormaPagamentoBeforePost(); };
    // Runs for a new line whichever way it was inserted, so its key and its link to the settlement
    // are in place before the user types anything. IdAcerto reads the list's current row, which
    // must still be the settlement on display.
    Q_FormaPagamento->afterInsert = [this](dataset::Query& q) {
        q.fieldByName(QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO")).setValue(ProximoSequencial("TRELM_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
        q.fieldByName(QStringLiteral("ID_ACERTO")).setValue(IdAcerto());
        q.fieldByName(QStringLiteral("SITUACAO_PAGAMENTO")).setValue(QStringLiteral("C"));
    };
    // Set on every open, since abreFormas closes and reopens the query each time it loads the
    // lines.
    Q_FormaPagamento->afterOpen = [](dataset::Query& q) {
        q.fieldByName(QStringLiteral("PERCENTAGEM")).displayFormat = QString::fromLatin1(kValor);
        q.fieldByName(QStringLiteral("VALOR")).displayFormat = QString::fromLatin1(kValor);
    };
    auto* pagamento = new QGroupBox(QStringLiteral("Pagamento"), Corpo);
    auto* gp = new QVBoxLayout(pagamento);
    auto* botoes = new QHBoxLayout();
    const auto botao = [&](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QToolButton(pagamento);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(dica);
        botoes->addWidget(b);
        return b;
    };
    B_IncluiForma = botao("B_IncluiForma", QStringLiteral("+"), QStringLiteral("Inclui Forma Pagamento"));
    B_AlteraForma = botao("B_AlteraForma", QStringLiteral("..."), QStringLiteral("Altera Forma Pagamento"));
    B_ExcluiForma = botao("B_ExcluiForma", QStringLiteral("-"), QStringLiteral("Exclui Forma Pagamento"));
    botoes->addStretch(1);
    gp->addLayout(botoes);
    auto* modelo = new ui::GridModel(Q_FormaPagamento, this);
    // The first string of a column is the name of the query's result column, spaces and accents
    // included, so it must change together with the SQL; the second is the heading the user sees.
    modelo->addColumn({QStringLiteral("Forma Pagamento"), QStringLiteral("Forma"), ui::GridColumn::Text, true, 200});
    modelo->addColumn({QString::fromUtf8("Descrição Espécie Titulo"), QString::fromUtf8("Espécie"), ui::GridColumn::Text, true, 160});
    modelo->addColumn({QStringLiteral("PERCENTAGEM"), QStringLiteral("Porcentagem"), ui::GridColumn::Text, true, 90});
    modelo->addColumn({QStringLiteral("DATA_TEXTO"), QStringLiteral("Vencimento"), ui::GridColumn::Text, true, 90});
    modelo->addColumn({QStringLiteral("VALOR"), QStringLiteral("Valor"), ui::GridColumn::Text, true, 110});
    DBGridPagamento = new ui::DataGrid(modelo, pagamento);
    DBGridPagamento->setObjectName(QStringLiteral("DBGridPagamento"));
    gp->addWidget(DBGridPagamento, 1);
    l->addWidget(pagamento, 1);

    auto* icms = new QGroupBox(QStringLiteral("Demonstrativo de ICMS"), Corpo);
    auto* gi = new QGridLayout(icms);
    mostra(gi, 0, 0, QStringLiteral("Data"), "DATA_ICMS");
    mostra(gi, 0, 1, QStringLiteral("Cidade"), "CIDADE_ICMS");
    mostra(gi, 1, 0, QString::fromUtf8("Espécie"), "ESPECIE_ICMS");
    mostra(gi, 1, 1, QString::fromUtf8("Série"), "SERIE_ICMS");
    mostra(gi, 2, 0, QStringLiteral("Documentos"), "DOCUMENTO_ICMS");
    l->addWidget(icms);

    // The slots are wrapped because an exception must not escape from a slot into Qt's event loop.
    // The double click below passes an index, so it calls the guard inside its own lambda instead.
    connect(B_IncluiForma, &QToolButton::clicked, this, ui::guarded([this] { OperacaoForma(Operacao::Inclui); }));
    connect(B_AlteraForma, &QToolButton::clicked, this, ui::guarded([this] { OperacaoForma(Operacao::Altera); }));
    connect(B_ExcluiForma, &QToolButton::clicked, this, ui::guarded([this] { OperacaoForma(Operacao::Exclui); }));
    connect(DBGridPagamento->view(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { ui::guard([this] { OperacaoForma(Operacao::Altera); }); });
}

// Reads a field of the settlement on display. With the list's query missing, closed or empty it
// gives a null QVariant, so the readers below fall back to 0 or false instead of touching a field
// without a row.
QVariant TF_AcertoDetalhe::campo(const char* nome) const
{
    dataset::Query* q = lista_.MainTable;
    return q && q->isActive() && !q->isEmpty() ? q->fieldByName(QString::fromLatin1(nome)).value() : QVariant();
}

QVariant TF_AcertoDetalhe::Empresa() const { return campo("Empresa"); }
QVariant TF_AcertoDetalhe::IdAcerto() const { return campo("ID_ACERTO"); }
double TF_AcertoDetalhe::ValorLiquido() const { return campo("VALOR_LIQUIDO").toDouble(); }
bool TF_AcertoDetalhe::CompraTransferencia() const { return campo("COMPRA_TRANSFERENCIA").toDouble() == 1; }

// The transfer account of the list's company parameters.
double TF_AcertoDetalhe::EmpenhoTransferencia() const
{
    const dataset::Query* p = lista_.Q_Parametros;
    // Gives 0 when the parameters are closed, have no row or lack this column. Looking the field
    // up with findField and testing the pointer lets the missing column be handled here.
    const dataset::Field* f = p && p->isActive() && !p->isEmpty() ? p->findField(QStringLiteral("EMPENHO_TRANSFERENCIA")) : nullptr;
    return f ? f->asFloat() : 0;
}

void TF_AcertoDetalhe::abreFormas()
{
    // Closed first so that the open below runs again with the current settlement's id and shows
    // what the database now holds.
    Q_FormaPagamento->close();
    Q_FormaPagamento->setParam(QStringLiteral("ID_ACERTO"), IdAcerto(), db::FieldType::Float);
    Q_FormaPagamento->open();
}

// The same form serves one settlement after another, so the lines are loaded again at every
// showing; otherwise those of the previous settlement would remain.
void TF_AcertoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    abreFormas();
}

// Single entry point for the three buttons and the grid's double click. It checks that the
// operation is allowed, runs the editor on the current line and then reloads the lines.
void TF_AcertoDetalhe::OperacaoForma(Operacao operacao)
{
    QToolButton* botao = operacao == Operacao::Inclui ? B_IncluiForma : operacao == Operacao::Altera ? B_AlteraForma : B_ExcluiForma;
    // A double click does not pass through the button, so the button's disabled state has to be
    // tested here to block that way in too.
    if (!botao->isEnabled())
        return;
    if (operacao != Operacao::Inclui && Q_FormaPagamento->isEmpty())
        return;
    // Set before the editor exists, because the editor reads it from this form through
    // SituacaoPagamento. Deleting a line uses the same value as changing one.
    situacao_pagamento_ = operacao == Operacao::Inclui ? QStringLiteral("N") : QStringLiteral("A");
    {
        // The inner block destroys the editor before abreFormas closes and reopens the query it
        // was working on.
        TF_AcertoDetalheItem editor(Q_FormaPagamento, *this, this);
        switch (operacao) {
        case Operacao::Inclui:
            editor.NovoRegistro(*Q_FormaPagamento);
            break;
        case Operacao::Altera:
            editor.AlteraRegistro(*Q_FormaPagamento);
            break;
        case Operacao::Exclui:
            editor.ExcluiRegistro(*Q_FormaPagamento, true, ui::mrNone);
            break;
        }
    }
    abreFormas();
    // Puts the list's row in edit state after an operation on the lines, although no field of the
    // settlement is changed. The state test avoids a second edit on a row already being edited.
    if (lista_.MainTable->state() == dataset::State::Browse)
        lista_.MainTable->edit();
}

void TF_AcertoDetalhe::Q_FormaPagamentoBeforePost()
{
    const QVariant conta = Q_FormaPagamento->fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
    // The tests run from left to right, so the account is looked up only when the unified chart of
    // accounts is on and the line has an account; a line without one passes.
    if (BuscaConfig("plano_contas_unificado").toInt() == 1 && !conta.isNull() && !ContaContabilDaEmpresa(conta, Empresa())) {
        ui::error(QString::fromUtf8(kContaContabilInvalida));
        // The user has already seen the message, so the abort adds none; it leaves the handler
        // before the line can be posted.
        platform::silentAbort();
    }
}

// Saving the detail cancels a pending edit of the settlement row instead of posting it, which also
// ends the edit state that OperacaoForma starts. The payment lines are in another query and are
// not affected.
void TF_AcertoDetalhe::Grava()
{
    if (MainTable && MainTable->state() != dataset::State::Browse)
        MainTable->cancel();
}

// --- the list ----------------------------------------------------------------------------------

TF_Acerto::TF_Acerto(QWidget* parent)
    : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_Acerto"));
    setWindowTitle(QStringLiteral("Acerto"));
    resize(700, 420);
    MainTable->setSql(acerto_ordem_sql::Acertos());
    // The order's id is read when the query opens, not here: MostraAcertosOrdem fills it in only
    // after this constructor has finished.
    MainTable->beforeOpen = [this](dataset::Query& q) {
        q.setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), FIdOrdemCompraGado, db::FieldType::Float);
    };
    MainTable->afterOpen = [](dataset::Query& q) {
        for (const char* f : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS", "VALOR_FUNRURAL",
                              "VALOR_IRRF", "VALOR_CSLL"})
            q.fieldByName(QString::fromLatin1(f)).displayFormat = QString::fromLatin1(kValor);
        q.fieldByName(QStringLiteral("ALIQUOTA_FUNRURAL")).displayFormat = QStringLiteral("##,###,##0.0000");
    };
    auto* modelo = new ui::GridModel(MainTable, this);
    modelo->addColumn({QStringLiteral("DATA"), QStringLiteral("Data"), ui::GridColumn::Text, true, 90});
    modelo->addColumn({QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("Pecuarista"), ui::GridColumn::Text, true, 80});
    modelo->addColumn({QStringLiteral("PROPRIETARIO"), QStringLiteral("Nome"), ui::GridColumn::Text, true, 220});
    modelo->addColumn({QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("Propriedade Rural"), ui::GridColumn::Text, true, 110});
    modelo->addColumn({QStringLiteral("DESCRICAO"), QStringLiteral("Nome"), ui::GridColumn::Text, true, 200});
    auto* l = new QVBoxLayout(Corpo);
    l->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new ui::DataGrid(modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Without cell editing, a double click is free to open the detail, as connected below.
    DBGrid1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    // Settlements are neither created nor deleted from this list; it only opens existing ones.
    B_Novo->hide();
    B_Exclui->hide();
    Q_Parametros = NovaConsulta(this, "Q_Parametros", acerto_ordem_sql::Parametros());
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ui::guard([this] { B_AlteraClick(); }); });
    // Built last, because its constructor already binds its boxes to this list's MainTable.
    // Q_Parametros is read only later, when an account is proposed.
    F_AcertoDetalhe = new TF_AcertoDetalhe(*this);
}

// Deleted here, while the list is still whole, because the detail keeps a reference to it and to
// its query. Left to Qt's parent clean-up, it would go only after this class's part was destroyed.
// Qt takes a deleted child off its parent's list, so it is not deleted twice.
TF_Acerto::~TF_Acerto() { delete F_AcertoDetalhe; }

void TF_Acerto::FormShow()
{
    TF_EntryGrid5::FormShow();
    // The query has to be open before the parameters are read, since the company comes from its
    // current row; the test avoids opening it again if it is already active.
    if (!MainTable->isActive())
        MainTable->open();
    Q_Parametros->close();
    // An order without settlements gives no company, so the parameter is sent as null.
    Q_Parametros->setParam(QStringLiteral("CODIGO_EMPRESA"),
                           MainTable->isEmpty() ? QVariant() : MainTable->fieldByName(QStringLiteral("Empresa")).value(),
                           db::FieldType::Float);
    Q_Parametros->open();
}

void TF_Acerto::B_AlteraClick()
{
    if (!MainTable->isEmpty())
        F_AcertoDetalhe->AlteraRegistro(*MainTable);
}

// The id is set between construction and showing, as the query's beforeOpen needs. A null order
// converts to 0.
void MostraAcertosOrdem(QWidget* dono, const QVariant& ordemCompra)
{
    TF_Acerto janela(dono);
    janela.FIdOrdemCompraGado = ordemCompra.toDouble();
    ui::showModal(janela);
}

} // namespace trelm
