/*
 * Keeps the bonuses of a company's purchase orders and, below each bonus, those of its slaughter
 * batches. The list window owns a single editor, which shares the list's MainTable and opens the
 * batch rows of the current bonus on every show. Batch rows are written in a transaction of their
 * own as soon as they are posted or deleted, so the bonus above them has to be saved first. That
 * is why both entering the batch grid and adding a batch go through gravaBonusEmAlteracao. One
 * check on the justification guards the posting of both kinds of row.
 */
#include "invoicing/U_Bonus.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/Bonus.h"
#include "invoicing/ConsultasFaturamento.h"
#include "invoicing/Desenho.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using namespace invoicing;

namespace {

// Shared by the bonus memo and the batch grid's column, so both cut a justification at the same
// length.
constexpr int kTamanhoJustificativa = 1024;

// Refuses the post of a row without justification when the rule asks for one.
void exigeJustificativa(dataset::Query& q, bool lote)
{
    // The rule depends on whether the row is new and on whether it is a batch row. Blanks alone
    // count as no justification.
    const bool novo = q.state() == dataset::State::Insert;
    if (bonus::JustificativaExigida(novo, lote) && q.fieldByName(QStringLiteral("JUSTIFICATIVA")).asString().trimmed().isEmpty()) {
        ui::error(QString::fromUtf8(bonus::kJustificativa));
        // The message has been shown by now, so the abort only stops the post and adds no second
        // one.
        platform::silentAbort();
    }
}

void limitaTexto(QPlainTextEdit* memo)
{
    // setPlainText raises textChanged again from inside this handler. It ends there: a text of
    // 1030 characters is cut to 1024, and the second call finds nothing above the limit. The memo
    // is also the connection's context, so the connection goes when the memo does.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString t = memo->toPlainText();
        if (t.size() > kTamanhoJustificativa)
            memo->setPlainText(t.left(kTamanhoJustificativa));
    });
}

} // namespace

// --- the bonus editor --------------------------------------------------------------------------

TF_BonusDetalhe::TF_BonusDetalhe(dataset::Query& bonus, const QVariant& ordemCompra, QWidget* parent)
    : TF_DetailGrid5(parent), bonus_(bonus), ordemCompra_(ordemCompra)
{
    setObjectName(QStringLiteral("F_BonusDetalhe"));
    setWindowTitle(QString::fromUtf8("Detalhes Bônus"));
    resize(760, 520);
    auto* l = new QVBoxLayout(Corpo);
    auto* form = new QFormLayout();
    E_OrdemCompra = new QLineEdit(Corpo);
    E_OrdemCompra->setObjectName(QStringLiteral("E_OrdemCompra"));
    E_OrdemCompra->setReadOnly(true);
    E_OrdemCompra->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Ordem de Compra"), E_OrdemCompra);
    E_BonusFidelidade = new QLineEdit(Corpo);
    E_BonusFidelidade->setObjectName(QStringLiteral("E_BonusFidelidade"));
    E_BonusFidelidade->setMaximumWidth(140);
    form->addRow(QString::fromUtf8("Bônus Fidelidade"), E_BonusFidelidade);
    M_Justificativa = new QPlainTextEdit(Corpo);
    M_Justificativa->setObjectName(QStringLiteral("M_Justificativa"));
    M_Justificativa->setMaximumHeight(70);
    limitaTexto(M_Justificativa);
    form->addRow(QStringLiteral("Justificativa"), M_Justificativa);
    l->addLayout(form);

    Q_BonusLote = NovaConsulta(this, "Q_BonusLote", bonus::Lotes().join('\n'));
    // Changes wait in the query's cache until the escreve hook below applies them.
    Q_BonusLote->setCachedUpdates(true);
    Q_BonusLote->setUpdateSql(bonus::AtualizacaoLote());
    auto* grupo = new QGroupBox(QString::fromUtf8("Bônus Lote"), Corpo);
    auto* gl = new QVBoxLayout(grupo);
    auto* botoes = new QHBoxLayout();
    B_IncluiLote = new QToolButton(grupo);
    B_IncluiLote->setObjectName(QStringLiteral("B_IncluiLote"));
    B_IncluiLote->setText(QStringLiteral("+"));
    B_IncluiLote->setToolTip(QStringLiteral("Inclui Item na Oferta"));
    B_ExcluiLote = new QToolButton(grupo);
    B_ExcluiLote->setObjectName(QStringLiteral("B_ExcluiLote"));
    B_ExcluiLote->setText(QStringLiteral("-"));
    B_ExcluiLote->setToolTip(QStringLiteral("Exclui Item da Oferta"));
    botoes->addWidget(B_IncluiLote);
    botoes->addWidget(B_ExcluiLote);
    botoes->addStretch(1);
    gl->addLayout(botoes);
    ModeloLote = new ui::GridModel(Q_BonusLote, this);
    ModeloLote->addColumn({.fieldName = QStringLiteral("ID_LOTE_ABATE"), .title = QStringLiteral("Lote"),
                           .kind = ui::GridColumn::ButtonEdit, .width = 80,
                           .onButton = [this] { ui::guard([this] { PesquisaLote(); }); }});
    ModeloLote->addColumn({.fieldName = QStringLiteral("BONUS_ACABAMENTO"), .title = QString::fromUtf8("Bônus Acabamento"), .width = 110});
    ModeloLote->addColumn({.fieldName = QStringLiteral("BONUS_PESO"), .title = QString::fromUtf8("Bônus Peso"), .width = 100,
                           .displayFormat = QStringLiteral("##,###,##0.00")});
    ModeloLote->addColumn({.fieldName = QStringLiteral("BONUS_IDADE"), .title = QString::fromUtf8("Bônus Idade"), .width = 100,
                           .displayFormat = QStringLiteral("##,###,##0.00")});
    ModeloLote->addColumn({.fieldName = QStringLiteral("BONUS_UE"), .title = QString::fromUtf8("Bônus U.E."), .width = 100,
                           .displayFormat = QStringLiteral("##,###,##0.00")});
    ModeloLote->addColumn({.fieldName = QStringLiteral("JUSTIFICATIVA"), .title = QStringLiteral("Justificativa"), .width = 220,
                           .maxLength = kTamanhoJustificativa});
    DBGridLote = new ui::DataGrid(ModeloLote, grupo);
    DBGridLote->setObjectName(QStringLiteral("DBGridLote"));
    gl->addWidget(DBGridLote, 1);
    l->addWidget(grupo, 1);

    ui::FieldBinding::lineEdit(E_OrdemCompra, &bonus_, QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    ui::FieldBinding::numericEdit(E_BonusFidelidade, &bonus_, QStringLiteral("BONUS_FIDELIDADE"));
    ui::FieldBinding::memo(M_Justificativa, &bonus_, QStringLiteral("JUSTIFICATIVA"));
    FirstTabField = E_BonusFidelidade;

    // A new batch row gets its own key from the sequence and the key of the bonus being edited.
    // The bonus must have its key by then, which the list's afterInsert provides.
    Q_BonusLote->afterInsert = [this](dataset::Query& q) {
        q.fieldByName(QStringLiteral("ID_BONUS_PECUARISTA_LOTE")).setValue(ProximoSequencial("TRELM_PEC.SQ_BONUS_PECUARISTA_LOTE"));
        q.fieldByName(QStringLiteral("ID_BONUS_PECUARISTA")).setValue(bonus_.fieldByName(QStringLiteral("ID_BONUS_PECUARISTA")).value());
    };
    Q_BonusLote->beforePost = [](dataset::Query& q) { exigeJustificativa(q, true); };
    // Each posted or deleted batch row is written at once, on its own.
    const auto escreve = [this](dataset::Query& q) {
        // The cache is marked as written only after the commit. If applyUpdates fails, neither
        // commit is reached and the change is still pending in the query.
        db::TransactionScope t(Database1());
        q.applyUpdates();
        t.commit();
        q.commitUpdates();
    };
    Q_BonusLote->afterPost = escreve;
    Q_BonusLote->afterDelete = escreve;

    connect(B_IncluiLote, &QToolButton::clicked, this, ui::guarded([this] { B_IncluiLoteClick(); }));
    connect(B_ExcluiLote, &QToolButton::clicked, this, ui::guarded([this] { B_ExcluiLoteClick(); }));
    // The filter watches the view for FocusIn, which is how entering the grid is noticed.
    DBGridLote->view()->installEventFilter(this);
    auto* f3 = new QAction(DBGridLote->view());
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    // A cell being edited has its own widget inside the view. The context with children keeps F3
    // working there too.
    f3->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DBGridLote->view()->addAction(f3);
    connect(f3, &QAction::triggered, this, ui::guarded([this] { PesquisaLote(); }));
}

void TF_BonusDetalhe::abreLotes()
{
    // The same editor object serves every bonus of the list, so the batches must be read again
    // with the current bonus's key.
    Q_BonusLote->close();
    Q_BonusLote->setParam(QStringLiteral("ID_BONUS_PECUARISTA"), bonus_.fieldByName(QStringLiteral("ID_BONUS_PECUARISTA")).value(),
                          db::FieldType::Float);
    Q_BonusLote->open();
}

void TF_BonusDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    abreLotes();
}

void TF_BonusDetalhe::gravaBonusEmAlteracao()
{
    // A new bonus is stored too: its batch rows are written at once and must find it.
    if (bonus_.state() != dataset::State::Edit && bonus_.state() != dataset::State::Insert)
        return;
    ExecutaOnExit();
    Grava();
    // The save leaves the row in Browse. It goes back into editing so that the bonus fields can
    // still be changed while the window stays open.
    if (bonus_.state() == dataset::State::Browse)
        bonus_.edit();
}

bool TF_BonusDetalhe::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering the batch grid (by Tab, a click, or any move of the user's, not the focus coming
    // back from a dialog) saves the bonus and puts the current batch row into editing.
    // The save moves the focus out of the grid and back; that return is no new entry.
    if (objeto == DBGridLote->view() && evento->type() == QEvent::FocusIn && !entrandoGrade_) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            // The flag is set around the whole entry, so the focus changes made by the save do not
            // start a second one. The guarded call sits between the two assignments, which lets
            // the flag be cleared after an error too.
            entrandoGrade_ = true;
            ui::guard([this] { EntraGradeLote(); });
            entrandoGrade_ = false;
        }
    }
    // The event is not consumed: the base class still sees it and the view gets its focus as
    // usual.
    return TF_DetailGrid5::eventFilter(objeto, evento);
}

void TF_BonusDetalhe::EntraGradeLote()
{
    gravaBonusEmAlteracao();
    // Entering an empty grid adds no row. A row already being inserted or edited is left alone,
    // which matters when B_IncluiLoteClick appends a row and then moves the focus here.
    if (!Q_BonusLote->isEmpty() && Q_BonusLote->state() == dataset::State::Browse)
        Q_BonusLote->edit();
}

void TF_BonusDetalhe::B_IncluiLoteClick()
{
    // The order counts: the bonus is stored first, then a batch row still open is posted and
    // written, and only then is a new one appended. If the open row lacks a required
    // justification, its post aborts and nothing is appended.
    gravaBonusEmAlteracao();
    if (Q_BonusLote->state() != dataset::State::Browse)
        Q_BonusLote->post();
    Q_BonusLote->append();
    DBGridLote->view()->setFocus();
    // A new batch row starts on its first cell, "Lote".
    DBGridLote->view()->setCurrentIndex(ModeloLote->index(Q_BonusLote->recNo(), 0));
}

void TF_BonusDetalhe::B_ExcluiLoteClick()
{
    if (Q_BonusLote->isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    // A row still being inserted was never written, so cancelling it is the whole deletion.
    if (Q_BonusLote->state() == dataset::State::Insert) {
        Q_BonusLote->cancel();
        return;
    }
    // Unsaved changes are dropped before the stored row is removed. The afterDelete hook then
    // writes the deletion at once.
    if (Q_BonusLote->state() == dataset::State::Edit)
        Q_BonusLote->cancel();
    Q_BonusLote->remove();
}

void TF_BonusDetalhe::PesquisaLote()
{
    // The search offers the batches of the purchase order this window was opened on.
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordemCompra_, db::FieldType::Float);
    const QVariant escolhido = F_PesquisaGlobal5().Open(bonus::PesquisaLotes(), 1, 2, 1, pgWordSearch, QString(), p);
    // A closed search gives null and an empty choice gives an empty text; both leave the batch row
    // as it was.
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    // A row merely shown goes into editing, and an empty grid gets its first row. If a row is
    // already being inserted or edited, it simply takes the chosen batch.
    if (Q_BonusLote->state() == dataset::State::Browse) {
        if (Q_BonusLote->isEmpty())
            Q_BonusLote->append();
        else
            Q_BonusLote->edit();
    }
    Q_BonusLote->fieldByName(QStringLiteral("ID_LOTE_ABATE")).setValue(escolhido);
}

// The batch query may not be open yet, hence the isActive test. A refused post aborts here, so the
// window stays open and the row can be completed.
bool TF_BonusDetalhe::FormCloseQuery()
{
    // A batch row still in editing is stored before the bonus is asked about.
    if (Q_BonusLote->isActive() && Q_BonusLote->state() != dataset::State::Browse)
        Q_BonusLote->post();
    E_BonusFidelidade->setFocus();
    return TF_DetailGrid5::FormCloseQuery();
}

// --- the bonus list ----------------------------------------------------------------------------

TF_Bonus::TF_Bonus(const QVariant& ordemCompra, QWidget* parent)
    : TF_EntryGrid5(parent), ordemCompra_(ordemCompra.isNull() ? QVariant(0) : ordemCompra)
{
    setObjectName(QStringLiteral("F_Bonus"));
    setWindowTitle(QString::fromUtf8("Bônus"));
    resize(520, 420);
    MainTable->setSql(bonus::Lista());
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateSql(bonus::AtualizacaoBonus());
    auto* modelo = new ui::GridModel(MainTable, this);
    modelo->addColumn({QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("Ordem Compra"), ui::GridColumn::Text, true, 110});
    modelo->addColumn({.fieldName = QStringLiteral("BONUS_FIDELIDADE"), .title = QString::fromUtf8("Bônus Fidelidade"),
                       .readOnly = true, .width = 140, .displayFormat = QStringLiteral("##,###,##0.00")});
    auto* l = new QVBoxLayout(Corpo);
    l->setContentsMargins(0, 0, 0, 0);
    auto* painel = new QHBoxLayout();
    painel->addWidget(new QLabel(QStringLiteral("Empresa"), Corpo));
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    painel->addWidget(DBLookupComboBox1, 1);
    l->addLayout(painel);
    DBGrid1 = new ui::DataGrid(modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Cells are not edited in place; the double click is left free to open the editor.
    DBGrid1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_Pesquisa_Principal->hide();
    B_Print->hide();

    // ordemCompra_ was changed from null to 0 in the constructor, so the order field receives a
    // number even when there is no current order.
    MainTable->afterInsert = [this](dataset::Query& q) {
        q.fieldByName(QStringLiteral("ID_BONUS_PECUARISTA")).setValue(ProximoSequencial("TRELM_PEC.SQ_BONUS_PECUARISTA"));
        q.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(ordemCompra_);
    };
    // The false marks a bonus rather than a batch row for the justification rule.
    MainTable->beforePost = [](dataset::Query& q) { exigeJustificativa(q, false); };
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ui::guard([this] { B_AlteraClick(); }); });
    // Built once and reused for every action, on the same MainTable the grid shows.
    F_BonusDetalhe = new TF_BonusDetalhe(*MainTable, ordemCompra_, this);
}

// The editor holds a reference to the base class's MainTable. Deleting it here, before the base
// class is destroyed, keeps it from outliving that query.
TF_Bonus::~TF_Bonus() { delete F_BonusDetalhe; }

void TF_Bonus::FormShow()
{
    // The company list on the current company; it does not filter again when another is picked.
    // The main window's company list, under this window's tag.
    const db::Result empresas =
        Database1().execute(SqlEmpresas().join('\n').replace(QStringLiteral("/*3320*/"), QStringLiteral("/*PRG# 8411*/")));
    {
        // Filling the list and choosing the company raise index changes, which must not reach
        // listeners while the list is being built.
        const QSignalBlocker quieto(DBLookupComboBox1);
        DBLookupComboBox1->clear();
        for (int i = 0; i < empresas.rowCount(); ++i)
            DBLookupComboBox1->addItem(empresas.value(i, 1).toString(), empresas.value(i, 0));
        // The codes are compared as numbers, so a code that comes as text in one place and as a
        // number in the other still matches. If none matches, the selection stays as the filling
        // left it.
        for (int i = 0; i < DBLookupComboBox1->count(); ++i)
            if (DBLookupComboBox1->itemData(i).toDouble() == EmpresaAtual().toDouble())
                DBLookupComboBox1->setCurrentIndex(i);
    }
    // Both parameters are set before the base class's FormShow and before the query is opened.
    MainTable->setParam(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual(), db::FieldType::Float);
    MainTable->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordemCompra_, db::FieldType::Float);
    TF_EntryGrid5::FormShow();
    // Reads the rows again even if the query was already open, so each show starts from the stored
    // data.
    MainTable->close();
    MainTable->open();
}

void TF_Bonus::B_NovoClick() { F_BonusDetalhe->NovoRegistro(*MainTable); }

void TF_Bonus::B_AlteraClick()
{
    if (!MainTable->isEmpty())
        F_BonusDetalhe->AlteraRegistro(*MainTable);
}

void TF_Bonus::B_ExcluiClick()
{
    if (!MainTable->isEmpty())
        F_BonusDetalhe->ExcluiRegistro(*MainTable, true, ui::mrNone);
}

QDialog* CriaBonus(QWidget* dono)
{
    // The cast gives null when the owner is missing or is another kind of window. The order then
    // becomes 0, which lists every order of the company. The new window is a child of the owner
    // and is destroyed with it.
    auto* cabecalho = qobject_cast<TF_FaturamentoDetalhe*>(dono);
    const QVariant ordem = cabecalho ? cabecalho->OrdemCompra() : QVariant();
    return new TF_Bonus(ordem.isNull() ? QVariant(0) : ordem, dono);
}

} // namespace trelm
