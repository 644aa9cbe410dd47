/*
 * Shows the purchase orders of one production line on a calendar and holds the dataset rules for
 * creating, changing and deleting them. The row of Q_Empresa picked in the combo box gives line
 * and company; B_LocalizaClick combines it with the base date into the parameters of MainTable and
 * reopens it. The dataset's signals then rebuild the calendar, whose select, double-click and move
 * callbacks lead back to MainTable. The company's parameter queries have to be open before
 * MainTable, because the item backgrounds depend on them. The record rules hang on MainTable
 * itself, so they run whichever code changes it.
 */
#include "purchase_orders/U_OrdemCompra.h"

#include "framework/forms/U_DetailGrid5.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Planner.h"
#include "purchase_orders/GravacaoOrdem.h"
#include "purchase_orders/U_OrdemCompraFecharPrevisaoEscala.h"
#include "purchase_orders/U_OrdemCompraPesquisa.h"
#include "purchase_orders/ValidacaoOrdem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace trelm {

using namespace purchase_orders;

namespace {

// One reference for the whole program, set by the constructor. QPointer turns null by itself when
// the window is destroyed, so F_OrdemCompra() then returns null and not a dangling pointer. A
// second window would replace the first here.
QPointer<TF_OrdemCompra>& global()
{
    static QPointer<TF_OrdemCompra> janela;
    return janela;
}

QString u(const char* s) { return QString::fromUtf8(s); }

// Fields shown with two decimals by MainTableAfterOpen. The names have to match MainTable's
// columns, accents included, because a name that isn't found is skipped without a message.
const char* const kFormato2[] = {
    "Distância Terra", "Distância Asfalto", "Distância Total", "Valor Total", "ALIQUOTA_ICMS", "REDUCAO_ICMS",
    "VALOR_ICMS", "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL", "KM_FRETE", "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA",
    "VALOR_COMISSAO", "RENDIMENTO_NEGOCIADO", "RENDIMENTO_REAL", "PREJUIZO_LUCRO_LOTE", "AUMENTO_DIMINUICAO_CUSTO",
    "MEDIA_INDICADORES", "PESO_APLICADO_INDICADORES", "MEDIA_HEDGE", "PESO_APLICADO_HEDGE", "VALOR_FAT_BASE",
    "VALOR_FAT_PRAZO", "VALOR_FAT_FUNRURAL", "VALOR_FAT_ACERTO", "VALOR_BASE_MACHO", "AJUSTE_MACHO_PRAZO",
    "PESO_APLICADO_CONTRATO",
};
// The same for three decimals; the mask keeps final zeros, so half a unit shows as 0.500.
const char* const kFormato3[] = {"PESO_ORIGEM", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"};

// Creates a query on the main session with its SQL set but not opened, since parameters may still
// be missing. dono becomes the QObject parent and so deletes it.
dataset::Query* novaConsulta(QObject* dono, const char* nome, const QStringList& sql)
{
    auto* q = new dataset::Query(&Database1(), dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->setSql(sql);
    return q;
}

// The callers pass CorSituacao, the function that also colours the item text in
// AtualizaCalendario, so legend and calendar stay in step.
QLabel* legenda(QWidget* pai, const char* texto, const QColor& cor)
{
    auto* l = new QLabel(QString::fromUtf8(texto), pai);
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(cor.name()));
    return l;
}

} // namespace

TF_OrdemCompra* F_OrdemCompra() { return global().data(); }

TF_OrdemCompra::TF_OrdemCompra(QWidget* parent)
    : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompra"));
    setWindowTitle(u("Ordens de Compra de Matéria Prima"));
    global() = this;

    // The search is the only way to filter this list: its button is offered.
    B_Pesquisa_Principal->setVisible(true);
    B_Filtro->setVisible(false);
    Filtro1->setVisible(false);
    connect(B_Pesquisa_Principal, &QToolButton::clicked, this, ui::guarded([this] { B_Pesquisa_PrincipalClick(); }));

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u("Linha de Produção"), Corpo));
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(280);
    topo->addWidget(DBLookupComboBox1);
    topo->addWidget(new QLabel(u("Data Base"), Corpo));
    E_DataBase = new QDateEdit(Corpo);
    E_DataBase->setObjectName(QStringLiteral("E_DataBase"));
    E_DataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    E_DataBase->setCalendarPopup(true);
    topo->addWidget(E_DataBase);
    topo->addStretch(1);
    corpo->addLayout(topo);

    DBPlanner1 = new ui::Planner(Corpo);
    DBPlanner1->setObjectName(QStringLiteral("DBPlanner1"));
    // An order's CAMPO_RESOURCE picks its position within the day; the slaughter date picks the
    // day.
    DBPlanner1->setPositions(100);
    DBPlanner1->setPositionWidth(90);
    DBPlanner1->setDateFormat(QStringLiteral("dd/MM/yyyy"));
    DBPlanner1->setItemsReadOnly(true);
    // The calendar's current item is the list's current order.
    DBPlanner1->onSelect = [this](const QVariant& ordem) {
        ui::guard([&] { MainTable->locate(u("Número Ordem Compra"), ordem); });
    };
    // Goes through the button and not straight to AbreEditor, so a disabled "&Altera" blocks the
    // double click too.
    DBPlanner1->onDoubleClick = [this](const QVariant&) {
        ui::guard([this] {
            if (B_Altera->isEnabled())
                B_Altera->click();
        });
    };
    // MoveItem rethrows after undoing a failed move, so the exception ends up in this guard.
    DBPlanner1->onMove = [this](const QVariant& ordem, const QDate& data) {
        ui::guard([&] { MoveItem(ordem, data); });
    };
    corpo->addWidget(DBPlanner1, 1);

    auto* baixo = new QHBoxLayout;
    L_Legenda = new QLabel(QStringLiteral("Legenda:"), Corpo);
    baixo->addWidget(L_Legenda);
    baixo->addWidget(legenda(Corpo, "Aprovadas", CorSituacao("AP")));
    baixo->addWidget(legenda(Corpo, "Pendentes", CorSituacao("PE")));
    baixo->addWidget(legenda(Corpo, "Fechadas", CorSituacao("FE")));
    baixo->addWidget(legenda(Corpo, "Recebidas", CorSituacao("RE")));
    baixo->addWidget(legenda(Corpo, "Calculadas", CorSituacao("AC")));
    baixo->addWidget(legenda(Corpo, "Canceladas", CorSituacao("CA")));
    baixo->addStretch(1);
    ToolBar2 = new QWidget(Corpo);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    new QHBoxLayout(ToolBar2);
    ImageFechar = style()->standardIcon(QStyle::SP_DialogApplyButton);
    ImageCancelar = style()->standardIcon(QStyle::SP_DialogCancelButton);
    ImageCalcular = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    ImageAprovar = style()->standardIcon(QStyle::SP_DialogYesButton);
    ImageRetorna = style()->standardIcon(QStyle::SP_ArrowBack);
    B_Fechar = NovoBotao(ToolBar2, QStringLiteral("B_Fechar"), QStringLiteral("&Fechar"), QStringLiteral("Fecha Ordem Compra"),
                         [this] { B_FecharClick(); });
    B_Cancelar = NovoBotao(ToolBar2, QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"), u("Cancela Aprovação"),
                           [this] { B_CancelarClick(); });
    B_Calcular = NovoBotao(ToolBar2, QStringLiteral("B_Calcular"), QStringLiteral("C&alcular"),
                           QStringLiteral("Calcula Ordem Compra"), [this] { B_CalcularClick(); });
    B_Aprovar = NovoBotao(ToolBar2, QStringLiteral("B_Aprovar"), QStringLiteral("A&provar"),
                          QStringLiteral("Aprova Ordem Compra"), [this] { B_AprovarClick(); });
    // Off until an order is selected; "C&alcular" is never switched on by a situation.
    for (QToolButton* b : {B_Fechar, B_Cancelar, B_Calcular, B_Aprovar})
        b->setEnabled(false);
    B_FecharPrevisao = NovoBotao(ToolBar2, QStringLiteral("B_FecharPrevisao"), u("&Fechar Previsão Abate"),
                                 u("Fechar previsão de Escala de Abate por linha"),
                                 [this] { B_FecharPrevisaoClick(); });
    // Stays hidden until AbreParametros finds UTILIZA_FECHAMENTO_PREVISAO equal to 1 for the
    // company.
    B_FecharPrevisao->setVisible(false);
    B_Reprogramar = NovoBotao(ToolBar2, QStringLiteral("B_Reprogramar"), QStringLiteral("&Reprogramar"), QString(),
                              [this] { B_ReprogramarClick(); });
    B_Enviar = NovoBotao(ToolBar2, QStringLiteral("B_Enviar"), QStringLiteral("&Enviar"), QString(),
                         [this] { b_enviarClick(); });
    baixo->addWidget(ToolBar2);
    corpo->addLayout(baixo);

    // These start closed: Q_Empresa is opened when the window is shown or positioned on a line,
    // and the parameter and permission queries by AbreParametros once a company is known.
    Q_Empresa = novaConsulta(this, "Q_Empresa", SqlEmpresa());
    Q_Parametro_Compra = novaConsulta(this, "Q_Parametro_Compra", SqlParametroCompra());
    Q_Parametros = novaConsulta(this, "Q_Parametros", SqlParametros());
    Q_Permissao = novaConsulta(this, "Q_Permissao", SqlPermissao());
    Q_TotalOrdemCompra = novaConsulta(this, "Q_TotalOrdemCompra", SqlTotalOrdemCompra());

    MainTable->setSql(SqlMainTable());
    InstalaGravacao(*MainTable);
    // Until the first search the list has no company: it lists nothing.
    DefineParametros(*MainTable, FiltroOrdens{});
    DefineParametros(*Q_TotalOrdemCompra, FiltroOrdens{});
    MainTable->afterInsert = [this](dataset::Query&) { MainTableAfterInsert(); };
    MainTable->beforePost = [this](dataset::Query&) { MainTableBeforePost(); };
    MainTable->beforeDelete = [this](dataset::Query&) { MainTableBeforeDelete(); };
    MainTable->afterScroll = [this](dataset::Query&) { MainTableAfterScroll(); };
    // Each of these changes rebuilds the whole calendar, so what the editor does on the same
    // dataset appears without the editor calling this window.
    connect(MainTable, &dataset::Query::dataReset, this, [this] { AtualizaCalendario(); });
    connect(MainTable, &dataset::Query::rowChanged, this, [this](int) { AtualizaCalendario(); });
    connect(MainTable, &dataset::Query::rowInserted, this, [this](int) { AtualizaCalendario(); });
    connect(MainTable, &dataset::Query::rowRemoved, this, [this](int) { AtualizaCalendario(); });

    // activated fires on a choice by the user and not on setCurrentIndex, so PosicionaLinha can
    // refill and position the box without starting a search.
    connect(DBLookupComboBox1, &QComboBox::activated, this, ui::guarded([this] { DBLookupComboBox1CloseUp(); }));

    F_OrdemCompraPesquisa = new TF_OrdemCompraPesquisa(this);
    resize(1100, 700);
}

// The search window goes first, while this window is still whole; the QPointer makes the delete
// harmless if it is already gone. The scroll handler and the signals are then cut, because
// MainTable outlives this destructor's body and would otherwise call back into a half-destroyed
// window.
TF_OrdemCompra::~TF_OrdemCompra()
{
    delete F_OrdemCompraPesquisa.data();
    MainTable->afterScroll = nullptr;
    disconnect(MainTable, nullptr, this, nullptr);
}

// Null when the query is closed or has no lines. B_LocalizaClick converts that null with
// toLongLong, so "no line" reaches the filter as 0.
QVariant TF_OrdemCompra::LinhaSelecionada() const
{
    if (!Q_Empresa->isActive() || Q_Empresa->isEmpty())
        return QVariant();
    return Q_Empresa->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value();
}

QVariant TF_OrdemCompra::EmpresaSelecionada() const
{
    if (!Q_Empresa->isActive() || Q_Empresa->isEmpty())
        return QVariant();
    return Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
}

// Tries the line id first, then the company, then settles for the first line. A null or 0 id
// counts as not given: with linha 0 and empresa 5 the first line of company 5 that locate finds is
// taken.
void TF_OrdemCompra::PosicionaLinha(const QVariant& linha, const QVariant& empresa)
{
    if (!Q_Empresa->isActive())
        Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (int i = 0; i < Q_Empresa->recordCount(); ++i)
        DBLookupComboBox1->addItem(Q_Empresa->valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                                   Q_Empresa->valueAt(i, QStringLiteral("ID_LINHA_PRODUCAO")));
    bool achou = false;
    if (!linha.isNull() && linha.toLongLong() != 0)
        achou = Q_Empresa->locate(QStringLiteral("ID_LINHA_PRODUCAO"), linha);
    if (!achou && !empresa.isNull())
        achou = Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), empresa);
    if (!achou)
        Q_Empresa->first();
    // The box was filled in record order, so the record number serves as its index;
    // DBLookupComboBox1CloseUp relies on the same match the other way round. An empty query
    // selects nothing (-1).
    DBLookupComboBox1->setCurrentIndex(Q_Empresa->isEmpty() ? -1 : Q_Empresa->recNo());
}

// Each query is closed before its parameter changes and then opened again, so the rows are read
// anew for this company.
void TF_OrdemCompra::AbreParametros(const QVariant& empresa)
{
    for (dataset::Query* q : {Q_Parametros, Q_Parametro_Compra}) {
        q->close();
        q->setParam(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
        q->open();
    }
    Q_Permissao->close();
    Q_Permissao->setParam(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
    Q_Permissao->setParam(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
    Q_Permissao->open();
    const dataset::Field* previsao =
        Q_Parametro_Compra->isEmpty() ? nullptr : Q_Parametro_Compra->findField(QStringLiteral("UTILIZA_FECHAMENTO_PREVISAO"));
    // A missing parameter row, a missing column or a value other than 1 leaves the button hidden.
    B_FecharPrevisao->setVisible(previsao && previsao->asInteger() == 1);
}

// The steps depend on each other: the line must be positioned before its company is read, and the
// base date set before B_LocalizaClick computes the period from it. The date comes from the
// server, so a wrong workstation clock doesn't shift the calendar.
void TF_OrdemCompra::FormShow()
{
    TF_EntryGrid5::FormShow();
    reposicionar_calendario = true;
    Q_Empresa->close();
    Q_Empresa->open();
    PosicionaLinha(QVariant());
    E_DataBase->setDate(DataServidor().date());
    AbreParametros(EmpresaSelecionada());
    B_LocalizaClick();
    form = QStringLiteral("O");
    EntrouPrevisoes = false;
}

// Moves Q_Empresa to the chosen row before searching, since LinhaSelecionada and
// EmpresaSelecionada read the query and not the box.
void TF_OrdemCompra::DBLookupComboBox1CloseUp()
{
    const int i = DBLookupComboBox1->currentIndex();
    if (i >= 0)
        Q_Empresa->setRecNo(i);
    B_LocalizaClick();
}

// Lists the orders from 14 days before to 14 days after the base date: 15/03 gives 01/03 to 29/03,
// 29 days in all. The planner's period is set first because the filter takes its limits from the
// planner. AbreParametros runs before MainTable opens, as opening it redraws the calendar with
// those parameters.
void TF_OrdemCompra::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    AbreParametros(EmpresaSelecionada());
    const QDate base = E_DataBase->date();
    DBPlanner1->setMonthYear(base.month(), base.year());
    DBPlanner1->setPeriod(base.addDays(-14), base.addDays(14));
    if (reposicionar_calendario)
        ReposicionarCalendario();
    MainTable->close();
    const FiltroOrdens filtro = FiltroCalendario(EmpresaSelecionada(), LinhaSelecionada().toLongLong(),
                                                 DBPlanner1->periodStart(), DBPlanner1->periodEnd());
    DefineParametros(*MainTable, filtro);
    MainTable->open();
    // Done a second time because opening MainTable has replaced the calendar's items.
    if (reposicionar_calendario)
        ReposicionarCalendario();
}

// Sets the period again only if it differs from the wanted 29 days.
void TF_OrdemCompra::ReposicionarCalendario()
{
    const QDate base = E_DataBase->date();
    DBPlanner1->setMonthYear(base.month(), base.year());
    if (DBPlanner1->periodStart() != base.addDays(-14) || DBPlanner1->periodEnd() != base.addDays(14))
        DBPlanner1->setPeriod(base.addDays(-14), base.addDays(14));
    // The period starts 14 days before the base date, so offset 14 is the base date itself: 01/03
    // plus 14 days is 15/03.
    DBPlanner1->scrollToColumn(14);
}

// Builds the full item list from MainTable's rows, read by index, and hands it over in one go.
// With the table closed the list is empty, which clears the calendar.
void TF_OrdemCompra::AtualizaCalendario()
{
    std::vector<ui::PlannerItem> itens;
    if (MainTable->isActive()) {
        // The parameter query may still be closed when a signal arrives; that case is treated like
        // a parameter that is off.
        const dataset::Field* previsao = Q_Parametro_Compra->isActive() && !Q_Parametro_Compra->isEmpty()
                                             ? Q_Parametro_Compra->findField(QStringLiteral("UTILIZA_FECHAMENTO_PREVISAO"))
                                             : nullptr;
        const bool fechamentoPrevisao = previsao && previsao->asInteger() == 1;
        for (int i = 0; i < MainTable->recordCount(); ++i) {
            ui::PlannerItem item;
            // The key is what onSelect, onMove and MoveItem receive, and they use it to locate the
            // row again.
            item.key = MainTable->valueAt(i, u("Número Ordem Compra"));
            item.date = MainTable->valueAt(i, u("Data Abate")).toDateTime().date();
            item.row = MainTable->valueAt(i, QStringLiteral("CAMPO_RESOURCE")).toInt();
            item.text = MainTable->valueAt(i, QStringLiteral("NUMERO_DESCRICAO_OC")).toString();
            item.font = CorSituacao(MainTable->valueAt(i, u("Situação")).toString());
            item.background = FundoItem(fechamentoPrevisao, MainTable->valueAt(i, QStringLiteral("SITUACAO_ESCALA_OC")).toString());
            itens.push_back(std::move(item));
        }
    }
    DBPlanner1->setItems(std::move(itens));
}

// Looks each field up by name and passes over those absent from the result, so a change to the SQL
// can't make the opening fail here.
void TF_OrdemCompra::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    for (const char* campo : kFormato2)
        if (dataset::Field* f = MainTable->findField(u(campo)))
            f->displayFormat = QStringLiteral("##,###,##0.00");
    for (const char* campo : kFormato3)
        if (dataset::Field* f = MainTable->findField(u(campo)))
            f->displayFormat = QStringLiteral("##,###,##0.000");
    if (dataset::Field* f = MainTable->findField(QStringLiteral("PERCENTUAL_ACRESCIMO_FUNRURAL")))
        f->displayFormat = QStringLiteral("##,###,##0.0");
}

// Keeps the forecast button and the state buttons in line with the current row. SITUACAO_ESCALA_OC
// "P" offers closing the forecast; another value, or an empty list, offers reopening it.
void TF_OrdemCompra::MainTableAfterScroll()
{
    const bool temLinha = MainTable->isActive() && !MainTable->isEmpty();
    const bool aberta = temLinha && MainTable->fieldByName(QStringLiteral("SITUACAO_ESCALA_OC")).asString() == QLatin1String("P");
    B_FecharPrevisao->setText(aberta ? u("&Fechar Previsão Abate") : u("&Reabrir Previsão Abate"));
    B_FecharPrevisao->setToolTip(aberta ? u("Fechar previsão de Escala de Abate por linha")
                                        : u("Reabrir previsão de Escala de Abate por linha"));
    AtivaBotoes(*MainTable);
}

// The dialog takes over the caption and hint that MainTableAfterScroll gave the button, so it
// offers closing or reopening to match the current row. The list is read again however the dialog
// ended.
void TF_OrdemCompra::B_FecharPrevisaoClick()
{
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    std::unique_ptr<TF_OrdemCompraFecharPrevisaoEscala> dialogo(new TF_OrdemCompraFecharPrevisaoEscala(this));
    dialogo->vDataAbate = MainTable->fieldByName(QStringLiteral("Data Abate")).value().toDateTime();
    dialogo->vIdLinhaProducao = MainTable->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value().toDouble();
    dialogo->btnFechar->setText(B_FecharPrevisao->text());
    dialogo->btnFechar->setToolTip(B_FecharPrevisao->toolTip());
    ui::showModal(*dialogo);
    // Destroyed before the list is reopened, so no dialog is left when the current row changes.
    dialogo.reset();
    B_LocalizaClick();
}

// Works on the order id of the current row and rereads the list afterwards, whatever the outcome
// of the dialog.
void TF_OrdemCompra::B_ReprogramarClick()
{
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    std::unique_ptr<TF_OrdemCompraReprogramar> dialogo(
        new TF_OrdemCompraReprogramar(this, MainTable->fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).value().toDouble()));
    ui::showModal(*dialogo);
    dialogo.reset();
    B_LocalizaClick();
}

void TF_OrdemCompra::B_Pesquisa_PrincipalClick()
{
    F_OrdemCompraPesquisa->show();
    F_OrdemCompraPesquisa->raise();
}

// Common entry of new, change and delete. Deleting needs a current row and is handled here; the
// other two go to the registered order editor.
void TF_OrdemCompra::AbreEditor(QToolButton* botao)
{
    // The calendar is put back where the user left it after the editor, also after an error.
    struct Reposiciona {
        TF_OrdemCompra* janela;
        ~Reposiciona() { janela->reposicionar_calendario = true; }
    } reposiciona{this};
    if (botao == B_Exclui) {
        if (!MainTable->isActive() || MainTable->isEmpty())
            return;
        // No editor window is shown for a deletion: a plain detail form on the stack runs it on
        // MainTable, whose beforeDelete event clears the modification requests.
        TF_DetailGrid5 editor;
        editor.ExcluiRegistro(*MainTable, true, 0);
        AtualizaCalendario();
        return;
    }
    // The editor is a callable that may be empty; the user then gets a message and nothing is
    // opened.
    const AbreEditorOrdemCompra& abre = EditorOrdemCompra();
    if (!abre) {
        invoicing::JanelaIndisponivel(u(kTituloEditorOrdemCompra));
        return;
    }
    abre(*this, botao == B_Novo ? OperacaoEditor::Novo : OperacaoEditor::Altera);
}

// Gives the order a new slaughter date and writes it at once in its own transaction. The post runs
// MainTableBeforePost, so a move has to pass the same header checks as the editor. An order no
// longer in the list is ignored.
void TF_OrdemCompra::MoveItem(const QVariant& ordem, const QDate& data)
{
    if (!MainTable->locate(u("Número Ordem Compra"), ordem))
        return;
    try {
        db::TransactionScope transacao(*MainTable->session());
        MainTable->edit();
        // An invalid QTime with a valid date gives midnight, so the field holds the bare day.
        MainTable->fieldByName(u("Data Abate")).setValue(QDateTime(data, QTime()));
        MainTable->post();
        MainTable->applyUpdates();
        transacao.commit();
    } catch (...) {
        // A refused or failed move leaves the order where it was.
        if (MainTable->state() == dataset::State::Edit)
            MainTable->cancel();
        // Undoes a change that was posted to the dataset but not stored. The redraw after it puts
        // the item back on its old day, and the exception goes on to the caller.
        MainTable->cancelUpdates();
        AtualizaCalendario();
        throw;
    }
    // The cached changes are dropped only after the database commit; doing it sooner would leave
    // nothing to undo if the commit failed.
    MainTable->commitUpdates();
    AtualizaCalendario();
}

// Fills the list with the single order through FiltroAcerto in place of the calendar's period. The
// parameters are opened for the given company, even if PosicionaLinha had to fall back to another
// line.
void TF_OrdemCompra::AbreParaAcerto(const QVariant& empresa, const QVariant& linha, const QVariant& ordem)
{
    Q_Empresa->close();
    Q_Empresa->open();
    PosicionaLinha(linha, empresa);
    AbreParametros(empresa);
    MainTable->close();
    DefineParametros(*MainTable, FiltroAcerto(empresa, linha.toLongLong(), ordem.toLongLong(), DataServidor().date()));
    MainTable->open();
    // Set before the click, because the click opens the editor straight away. A disabled button
    // would ignore the click.
    form = QStringLiteral("F");
    B_Altera->click();
}

// Fills a new order with its defaults. Line and company come from the current selection, so a line
// has to be selected before inserting.
void TF_OrdemCompra::MainTableAfterInsert()
{
    auto define = [this](const char* campo, const QVariant& valor) { MainTable->fieldByName(u(campo)).setValue(valor); };
    // The same sequence value becomes both order number and id; MainTableBeforeDelete depends on
    // them being equal.
    const QVariant numero = qlonglong(ProximoSequencial("TRELM_PEC.SQ_ORDEM_COMPRA_GADO"));
    define("Número Ordem Compra", numero);
    define("ID_ORDEM_COMPRA_GADO", numero);
    define("Empresa", EmpresaSelecionada());
    define("ID_LINHA_PRODUCAO", LinhaSelecionada());
    define("Situação", QStringLiteral("PE"));
    define("SITUACAO", QStringLiteral("PE"));
    const QDateTime hoje = platform::clock::today();
    for (const char* campo : {"Data", "DATA_EMISSAO", "Data Embarque", "Data Abate"})
        define(campo, hoje);
    define("Comprador", UsuarioAtual());
    define("Peso Morto", 1);
    define("Pesar Balança", 1);
    define("Código Moeda", 1);
    define("VALOR_ICMS", 1);
    for (const char* campo :
         {"Funrural", "ALIQUOTA_FUNRURAL", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "VALOR_FUNRURAL", "Valor Total", "KM_FRETE",
          "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA", "COMPRA_TRANSFERENCIA", "PARTICIPA_PROGRAMA_BONUS",
          "DESCONSIDERA_DESPESA_ACESSORIA", "RASTREADO", "PRIORIDADE_SOLICITACAO", "NEGOCIACAO_MERCADO_FUTURO",
          "IMPRIMIR_ETIQUETA_COURO", "VALOR_BASE_MACHO"})
        define(campo, 0);
    define("Tipo Frete", QStringLiteral("C"));
    define("TIPO_ABATE", QStringLiteral("P"));
    // Clears what the editor may have left from the order edited before.
    Editor.modificacaoPendente = 0;
    db::Params p;
    p.set(QStringLiteral("DATA_ABATE"), QDateTime(hoje.date(), QTime()), db::FieldType::DateTime);
    // Counts today's orders across companies and lines. The range from the day up to, but not
    // including, the next also catches dates stored with a time.
    const db::Result r = Database1().execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_PEC.ORDEM_COMPRA_GADO "
                                                            "WHERE DATA_ABATE >= :DATA_ABATE AND DATA_ABATE < :DATA_ABATE + 1"),
                                             p, QStringLiteral("Q_CampoResource"));
    // The count is the new order's position: with 3 orders already on the day it gets 3, and on an
    // empty day 0.
    define("CAMPO_RESOURCE", r.rowCount() ? r.value(0, 0).toLongLong() : 0);
}

// Runs the header checks and stops the post on the first refusal, after showing its message.
void TF_OrdemCompra::MainTableBeforePost()
{
    ContextoCabecalho contexto{*MainTable, LeParametros(Q_Parametro_Compra, Q_Parametros), EmpresaSelecionada(), Editor};
    if (std::optional<Recusa> recusa = ValidaCabecalho(contexto)) {
        MostraRecusa(*recusa);
        // Editor.foca may be unset, as when the post comes from a move on the calendar; the focus
        // is then left alone.
        if (recusa->foco != CampoCabecalho::Nenhum && Editor.foca)
            Editor.foca(recusa->foco);
        platform::silentAbort();
    }
}

// Removes the order's modification requests before the order itself. The order number is used as
// the id, which holds because both get the same value on insert.
void TF_OrdemCompra::MainTableBeforeDelete()
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), MainTable->fieldByName(u("Número Ordem Compra")).value(),
          db::FieldType::Integer);
    // The item and term rows go before the MODIFICA_OC rows they belong to.
    for (const char* tabela : {"TRELM_PEC.MODIFICA_OC_ITEM", "TRELM_PEC.MODIFICA_OC_PRAZO", "TRELM_PEC.MODIFICA_OC"})
        Database1().execute(QStringLiteral("DELETE FROM %1 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO")
                                .arg(QString::fromLatin1(tabela)),
                            p, QStringLiteral("MainTableBeforeDelete"));
}

} // namespace trelm
