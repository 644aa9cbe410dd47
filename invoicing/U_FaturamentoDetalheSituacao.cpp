/*
 * Lists and maintains the real settlements of the main window's current order by giving the
 * inherited window's queries other statements and hiding what does not apply. Order values come
 * through CampoOrdem from the main window's table. Adding and changing go through a detail window
 * that works on Q_OutroAcerto: the insert handler fills the new row, and the post handler writes
 * payment forms and advances, choosing its path by situacao_outroacerto, which must be set before
 * the detail opens. GravaAcerto wraps such a post in a transaction. AtivaQueryAcerto reads the
 * list again after operations and refreshes the buttons.
 */
#include "invoicing/U_FaturamentoDetalheSituacao.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/AcertoRealSQL.h"
#include "invoicing/AcertoSQL.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/RegrasAcertoReal.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace trelm {

using namespace invoicing;

namespace {

// Holds the window that Aberto() hands out. It returns a reference so that the constructor and
// destructor can write to it, and the QPointer becomes null by itself when the window object is
// destroyed.
QPointer<TF_FaturamentoDetalheSituacao>& aberta()
{
    static QPointer<TF_FaturamentoDetalheSituacao> janela;
    return janela;
}

} // namespace

TF_FaturamentoDetalheSituacao* TF_FaturamentoDetalheSituacao::Aberto()
{
    return aberta().data();
}

TF_FaturamentoDetalheSituacao::TF_FaturamentoDetalheSituacao(TF_FaturamentoEntrada* principal, QWidget* parent)
    : TCF_FaturamentoDetalhe(parent)
    , principal_(principal)
{
    setObjectName(QStringLiteral("F_FaturamentoDetalheSituacao"));
    // The window registers itself on construction; a second one built while the first lives takes
    // its place here.
    aberta() = this;
    // The shared layout without what belongs to settlements with invoices.
    for (QToolButton* b : {B_NovoAcerto, B_AlteraAcerto, B_ExcluiAcerto, B_DocumentosFinanceiros, B_Email, B_Encerrar, B_eDoc, B_Bonus})
        b->setVisible(false);
    // These two have no member to reach them by, so they are looked up by object name. If the
    // shared layout renames them, nothing fails: they just stay visible.
    if (auto* entrada = findChild<QGroupBox*>(QStringLiteral("GB_Entrada")))
        entrada->setVisible(false);
    if (auto* titulo = findChild<QLabel*>(QStringLiteral("L_NotasFiscais")))
        titulo->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{DBGridDevolucoes, L_LegendaNF, L_NaoEmitidas, L_Emitidas, L_Canceladas, L_Denegadas})
        w->setVisible(false);
    L_NaoEncerrados->setText(QStringLiteral("Não Encerrados"));
    L_Encerrados->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    L_Cancelados->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* devolvidos = new QLabel(QStringLiteral("Devolvidos"), Corpo);
    devolvidos->setObjectName(QStringLiteral("L_Devolvidos"));
    devolvidos->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    // Relies on the legend row being the layout item right after DBGrid1. The label goes in front
    // of the row's last item: in a row of 5 items it gets index 4 and the former last one moves to
    // 5.
    if (auto* legenda = L_Legenda->parentWidget()->layout())
        if (auto* linha = qobject_cast<QBoxLayout*>(legenda->itemAt(legenda->indexOf(DBGrid1) + 1)->layout()))
            linha->insertWidget(linha->count() - 1, devolvidos);

    // The designed settlement query, on the real settlements.
    Q_OutroAcerto = Q_Acerto;
    Q_OutroAcerto->setObjectName(QStringLiteral("Q_OutroAcerto"));
    // Q_OutroAcerto and the inherited Q_Acerto are one and the same object, so whatever the base
    // class does through Q_Acerto also works on these statements.
    Q_OutroAcerto->setSql(acerto_real_sql::OutroAcerto());
    Q_OutroAcerto->setUpdateSql(acerto_real_sql::AtualizacaoOutroAcerto());
    // Runs after each opening, when the fields exist to be formatted. A column dropped from the
    // statement has to be dropped here as well.
    Q_OutroAcerto->afterOpen = [this](dataset::Query& q) {
        for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS"})
            q.fieldByName(QString::fromLatin1(c)).displayFormat = QStringLiteral("##,###,##0.00");
        // The rate keeps four decimals where the amounts above show two.
        q.fieldByName(QStringLiteral("ALIQUOTA_FUNRURAL")).displayFormat = QStringLiteral("##,###,##0.0000");
        HabilitaBotoes();
    };
    Q_OutroAcerto->afterScroll = [this](dataset::Query&) { HabilitaBotoes(); };
    Q_OutroAcerto->afterInsert = [this](dataset::Query&) { Q_OutroAcertoAfterInsert(); };
    Q_OutroAcerto->afterPost = [this](dataset::Query&) { Q_OutroAcertoAfterPost(); };
    Q_Parametros->setSql(acerto_real_sql::Parametros());
    Q_FormaPagamentoOC->setSql(acerto_real_sql::FormaPagamentoOC());
    Q_Entidade->setSql(acerto_real_sql::Entidade());
    // Without a registered database the query is built with no session, so that the window can
    // still be constructed; the query belongs to the window and goes with it.
    Q_Especie_Titulo = new dataset::Query(Database1Registrado() ? &Database1() : nullptr, this);
    Q_Especie_Titulo->setObjectName(QStringLiteral("Q_Especie_Titulo"));
    Q_Especie_Titulo->setSql(acerto_real_sql::EspecieTitulo());

    // Buttons beside the grid.
    auto* botoes = new QHBoxLayout;
    // Creates a named button, appends it to the row and returns it for its member. Buttons appear
    // in the order of the calls below.
    const auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, Corpo);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
        return b;
    };
    B_IncluiAcerto = botao("B_IncluiAcerto", QStringLiteral("Inclui Acerto"));
    B_AlteraAcertoReal = botao("B_AlteraAcertoReal", QStringLiteral("Altera Acerto"));
    B_ExcluiAcertoReal = botao("B_ExcluiAcertoReal", QStringLiteral("Exclui Acerto"));
    B_ImprimirDocumentos = botao("B_ImprimirDocumentos", QStringLiteral("Imprimir Documentos"));
    B_LiberarAcerto = botao("B_LiberarAcerto", QStringLiteral("Liberar Acerto"));
    botoes->addStretch(1);
    // Inserting at the grid's own index pushes the grid down one place, so the buttons stand
    // directly above it.
    if (auto* corpo = qobject_cast<QBoxLayout*>(Corpo->layout()))
        corpo->insertLayout(corpo->indexOf(DBGrid1), botoes);

    // Grid colours: a closed settlement in red.
    ModeloAcerto->foreground = [this](int linha, int) -> std::optional<QColor> {
        // Tested before the closed state, so the current row of a focused grid is white even when
        // the settlement is closed. Rows that match neither test return no colour and keep the
        // grid's default.
        if (DBGrid1->view()->hasFocus() && linha == Q_OutroAcerto->recNo())
            return QColor(Qt::white);
        if (Q_OutroAcerto->valueAt(linha, QStringLiteral("ENCERRADO")).toDouble() == 1)
            return QColor(Qt::red);
        return std::nullopt;
    };

    connect(B_IncluiAcerto, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton4Click(Operacao::Inclui); }));
    connect(B_AlteraAcertoReal, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton4Click(Operacao::Altera); }));
    connect(B_ExcluiAcertoReal, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton4Click(Operacao::Exclui); }));
    connect(DBGrid1->view(), &QTableView::doubleClicked, this, ui::guarded([this] { SpeedButton4Click(Operacao::Altera); }));
    connect(B_ImprimirDocumentos, &QPushButton::clicked, this, ui::guarded([this] { ImprimirDocumentosClick(); }));
    connect(B_LiberarAcerto, &QPushButton::clicked, this, ui::guarded([this] { LiberarAcertoClick(); }));
    connect(B_Detalhes, &QToolButton::clicked, this, ui::guarded([this] { B_DetalhesClick(); }));
    // Ctrl+S of the window's menu: the base gives it to its save, which this window hides.
    Detalhes1 = NovoItem(PopupMenu1, QStringLiteral("Detalhes1"), QStringLiteral("&Detalhes"), QKeySequence(Qt::CTRL | Qt::Key_S),
                         B_Detalhes);
    // Clicks on a column without a field name, or while the list is closed, are ignored.
    ui::connectGuarded(ModeloAcerto, &ui::GridModel::titleClicked, this, [this](int, const QString& campo) {
        if (!campo.isEmpty() && Q_OutroAcerto->isActive())
            CliqueTitulo(*Q_OutroAcerto, campo);
    });
    // Builds one entry that serves both as context menu item and as shortcut. With the window
    // context the key works wherever the focus is in this window, not just in the grid.
    const auto entrada = [this](const char* nome, const QString& texto, const QKeySequence& tecla, std::function<void()> acao) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        DBGrid1->view()->addAction(a);
        connect(a, &QAction::triggered, this, ui::guarded(std::move(acao)));
    };
    // With this policy Qt builds the context menu from the actions added to the view, in the order
    // they were added.
    DBGrid1->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    entrada("Adiciona1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert), [this] { SpeedButton4Click(Operacao::Inclui); });
    entrada("Modifica1", QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return), [this] { SpeedButton4Click(Operacao::Altera); });
    entrada("Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { SpeedButton4Click(Operacao::Exclui); });
    entrada("Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_I), [this] { ImprimirDocumentosClick(); });
    entrada("Parametros1", QStringLiteral("Parametros"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { ParametrosClick(); });

    // Only creates the empty fields; mostraOrdem fills them each time the window is shown.
    criaPainelOrdem();

    // Creation: the parameters and the order's payment forms.
    Q_Parametros->setParam(QStringLiteral("CODIGO_EMPRESA"), CampoOrdem(QStringLiteral("Empresa")), db::FieldType::Integer);
    Q_Parametros->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), CampoOrdem(QStringLiteral("Número Ordem Compra")),
                           db::FieldType::Integer);
    // Must be open before DATA_FATURAMENTO is set below: DataFaturamento reads
    // FORMA_CALCULO_VENCIMENTO from it and would otherwise fall back to the server's date whatever
    // the parameter says.
    Q_Parametros->open();
    Q_FormaPagamentoOC->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), CampoOrdem(QStringLiteral("Número Ordem Compra")),
                                 db::FieldType::Integer);
    // The date goes in without a time of day, as the start of that day.
    Q_FormaPagamentoOC->setParam(QStringLiteral("DATA_FATURAMENTO"), QDateTime(DataFaturamento(), QTime()), db::FieldType::DateTime);
    Q_FormaPagamentoOC->open();
}

TF_FaturamentoDetalheSituacao::~TF_FaturamentoDetalheSituacao()
{
    // Clears the entry only if it still names this window, so a window opened later stays
    // registered. Done here, Aberto() already answers null while the rest of this object is being
    // destroyed.
    if (aberta() == this)
        aberta() = nullptr;
}

// Gives an invalid QVariant when there is no main window, its table is closed or empty, or the
// column does not exist. The value is read live, so it changes when the main list moves to another
// order.
QVariant TF_FaturamentoDetalheSituacao::CampoOrdem(const QString& campo) const
{
    if (!principal_ || !principal_->MainTable->isActive() || principal_->MainTable->isEmpty())
        return QVariant();
    dataset::Field* f = principal_->MainTable->findField(campo);
    return f ? f->value() : QVariant();
}

// The base date for the payment forms: the order's slaughter date when FORMA_CALCULO_VENCIMENTO is
// \"A\", today's server date for any other value or without parameters. With \"A\" and no
// slaughter date on the order, the result is an invalid date.
QDate TF_FaturamentoDetalheSituacao::DataFaturamento() const
{
    const bool abate = Q_Parametros->isActive() && !Q_Parametros->isEmpty() &&
                       Q_Parametros->fieldByName(QStringLiteral("FORMA_CALCULO_VENCIMENTO")).asString() == QLatin1String("A");
    return abate ? CampoOrdem(QStringLiteral("Data Abate")).toDateTime().date() : DataServidor().date();
}

QVariant TF_FaturamentoDetalheSituacao::acertoAtual(const QString& campo) const
{
    if (!Q_OutroAcerto->isActive() || Q_OutroAcerto->isEmpty())
        return QVariant();
    return Q_OutroAcerto->fieldByName(campo).value();
}

namespace {

// The order panel: caption and the main list's columns shown beside it.
struct CampoPainel {
    const char* rotulo;
    // Refers to the names without owning them. They last because the table below is a constant of
    // the whole program; a CampoPainel copied out of a shorter-lived one would point to nothing.
    std::initializer_list<const char*> colunas;
};
// The order of the entries decides their place: the first seven fill the left side and the other
// six the right. The column names must match the main list's exactly, since each one is later
// looked up there.
const CampoPainel kPainelOrdem[] = {
    {"Número", {"Número Ordem Compra"}},
    {"Assessor Pecuário", {"Código Assessor", "Assessor Pecuário"}},
    {"Pecuarista", {"Código Pecuarista", "Pecuarista"}},
    {"Propriedade Rural", {"ID_PROPRIEDADE_RURAL", "Propriedade Rural"}},
    {"Cidade", {"Cidade"}},
    {"UF", {"UF"}},
    {"KM Asfalto", {"Distância Asfalto"}},
    {"KM Terra", {"Distância Terra"}},
    {"KM Total", {"Distância Total"}},
    {"Abertura", {"Data"}},
    {"Fechamento", {"DATA_FECHAMENTO", "USUARIO_FECHAMENTO"}},
    {"Situação", {"Descrição Situação"}},
    {"Aprovação", {"Comprador", "DATA_APROVACAO", "USUARIO_APROVACAO"}},
};

} // namespace

void TF_FaturamentoDetalheSituacao::criaPainelOrdem()
{
    GB_OrdemCompra = new QGroupBox(QStringLiteral("Ordem de Compra"), Corpo);
    GB_OrdemCompra->setObjectName(QStringLiteral("GB_OrdemCompra"));
    auto* grade = new QGridLayout(GB_OrdemCompra);
    int linha = 0, coluna = 0;
    for (const CampoPainel& c : kPainelOrdem) {
        grade->addWidget(new QLabel(QString::fromUtf8(c.rotulo), GB_OrdemCompra), linha, coluna);
        auto* campos = new QHBoxLayout;
        for (const char* col : c.colunas) {
            auto* e = new QLineEdit(GB_OrdemCompra);
            // The object name doubles as the key: mostraOrdem cuts off the two characters of the
            // prefix and asks CampoOrdem for the rest.
            e->setObjectName(QStringLiteral("E_") + QString::fromUtf8(col));
            e->setReadOnly(true);
            CamposOrdem << e;
            campos->addWidget(e);
        }
        // The searches of the order's people and property do not apply here.
        if (coluna == 0 && linha >= 1 && linha <= 3) {
            // Rows 1 to 3 on the left are Assessor Pecuário, Pecuarista and Propriedade Rural. The
            // condition goes by position, so reordering kPainelOrdem would put these buttons
            // beside other fields.
            auto* pesquisa = new QToolButton(GB_OrdemCompra);
            pesquisa->setText(QStringLiteral("..."));
            pesquisa->setEnabled(false);
            campos->addWidget(pesquisa);
        }
        grade->addLayout(campos, linha, coluna + 1);
        // Each entry takes two grid columns, caption and fields. After row 6 the count returns to
        // 0 and the column moves on by 2, so the eighth entry, \"KM Terra\", lands in row 0,
        // columns 2 and 3.
        if (++linha == 7) {
            linha = 0;
            coluna += 2;
        }
    }
    if (auto* corpo = qobject_cast<QBoxLayout*>(Corpo->layout()))
        corpo->insertWidget(0, GB_OrdemCompra);
}

void TF_FaturamentoDetalheSituacao::mostraOrdem()
{
    for (QLineEdit* e : CamposOrdem) {
        // \"E_Pecuarista\" becomes \"Pecuarista\", the column to read. Dates are shown without
        // their time, and a missing value leaves the field empty.
        const QVariant v = CampoOrdem(e->objectName().mid(2));
        e->setText(v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate
                       ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                       : v.toString());
    }
}

// Loads everything that depends on the order at the moment of showing, since the main list may
// stand on another order than at construction.
void TF_FaturamentoDetalheSituacao::FormShow()
{
    TCF_FaturamentoDetalhe::FormShow();
    mostraOrdem();
    AtivaQueryAcerto();
    desconto_pf = 0;
    Q_Entidade->close();
    // Looks up the order's owner as an entity of this type. The result is kept open because
    // SpeedButton4Click refuses a new settlement when it is empty.
    Q_Entidade->setParam(QStringLiteral("ID_ENTIDADE"), CampoOrdem(QStringLiteral("ID_ENTIDADE_PROPRIETARIO")), db::FieldType::Float);
    Q_Entidade->setParam(QStringLiteral("CODIGO_TIPO_ENTIDADE"), 3, db::FieldType::Integer);
    Q_Entidade->open();
    HabilitaBotoes();
    Q_Especie_Titulo->close();
    // Its current row supplies the title type for the payment forms of a new settlement in
    // Q_OutroAcertoAfterPost.
    Q_Especie_Titulo->open();
}

void TF_FaturamentoDetalheSituacao::FormClose()
{
    TCF_FaturamentoDetalhe::FormClose();
    Database1().execute(acerto_real_sql::LimpaTempAdiantamento());
}

void TF_FaturamentoDetalheSituacao::AtivaQueryAcerto()
{
    // Must be read before the close, as acertoAtual gives nothing on a closed query. After the
    // reopening it brings the list back to the same settlement; with no row before, the list stays
    // where the opening puts it.
    const QVariant id = acertoAtual(QStringLiteral("ID_ACERTO"));
    Q_OutroAcerto->close();
    Q_OutroAcerto->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), CampoOrdem(QStringLiteral("Número Ordem Compra")),
                            db::FieldType::Integer);
    Q_OutroAcerto->open();
    if (!id.isNull())
        Q_OutroAcerto->locate(QStringLiteral("ID_ACERTO"), id);
    HabilitaBotoes();
}

// Also called from the query's open and scroll handlers, which are attached in the constructor
// before these buttons exist. Q_OutroAcerto must therefore not be opened until the constructor has
// created them.
void TF_FaturamentoDetalheSituacao::HabilitaBotoes()
{
    const bool comAcerto = Q_OutroAcerto->isActive() && !Q_OutroAcerto->isEmpty();
    for (QPushButton* b : {B_AlteraAcertoReal, B_ExcluiAcertoReal, B_ImprimirDocumentos})
        b->setEnabled(comAcerto);
    // Only a closed settlement can be released, so this needs both a row and ENCERRADO at 1.
    B_LiberarAcerto->setEnabled(comAcerto && acertoAtual(QStringLiteral("ENCERRADO")).toDouble() == 1);
    B_IncluiAcerto->setEnabled(true);
}

// --- the settlement operations ------------------------------------------------------------

void TF_FaturamentoDetalheSituacao::SpeedButton4Click(Operacao operacao)
{
    // The destructor reads the list again on each way out: early return, normal end or exception.
    // It is declared before the detail window, so it runs after that window is destroyed.
    struct Relista {
        TF_FaturamentoDetalheSituacao* janela;
        // An exception leaving a destructor would end the program, so the re-read goes through
        // ui::guard.
        ~Relista() { ui::guard([this] { janela->AtivaQueryAcerto(); }); }
    } relista{this};
    if (operacao == Operacao::Exclui) {
        // Shortcuts and the double click arrive here without passing through the buttons, so a
        // disabled button does not replace this test.
        if (!Q_OutroAcerto->isActive() || Q_OutroAcerto->isEmpty())
            return;
        // The settlement goes with what hangs on it, or not at all, whether closed or open.
        if (ui::messageBox(IDS_0(), QString(), ui::Icon::Question, ui::Yes | ui::No) != ui::mrYes)
            return;
        ExcluiAcertoReal(acertoAtual(QStringLiteral("ID_ACERTO")));
        return;
    }
    // Applies to new settlements only; existing ones can still be changed when the rancher has no
    // supplier record.
    if (operacao == Operacao::Inclui && Q_Entidade->isEmpty()) {
        ui::information(QStringLiteral("É necessário cadastrar o Pecuarista como Fornecedor! "));
        return;
    }
    const auto& fabrica = Janelas_Acerto().itemFaturamentoDetalheSituacao;
    if (!fabrica) {
        JanelaIndisponivel(QString::fromUtf8(kTituloItemFaturamentoDetalhe));
        return;
    }
    std::unique_ptr<TF_DetailGrid5> detalhe(fabrica(this));
    if (operacao == Operacao::Inclui) {
        // Set before the detail opens, because the post inside it makes Q_OutroAcertoAfterPost
        // choose by this value: \"N\" creates the payment forms, anything else recalculates them.
        situacao_outroacerto = QStringLiteral("N");
        detalhe->NovoRegistro(*Q_OutroAcerto);
    } else {
        if (!Q_OutroAcerto->isActive() || Q_OutroAcerto->isEmpty())
            return;
        situacao_outroacerto = QStringLiteral("A");
        detalhe->AlteraRegistro(*Q_OutroAcerto);
    }
}

void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterInsert()
{
    dataset::Query& q = *Q_OutroAcerto;
    // The id is assigned at insertion, not at the post, because the payment forms written in
    // Q_OutroAcertoAfterPost need it.
    q.fieldByName(QStringLiteral("ID_ACERTO")).setValue(ProximoSequencial("TRELM_PEC.SQ_ACERTO"));
    q.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(CampoOrdem(QStringLiteral("Número Ordem Compra")));
    q.fieldByName(QStringLiteral("DATA")).setValue(QDateTime(DataServidor().date(), QTime()));
    q.fieldByName(QStringLiteral("USUARIO")).setValue(UsuarioAtual());
    q.fieldByName(QStringLiteral("SITUACAO_ACERTO")).setValue(QStringLiteral("R"));
    q.fieldByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(CampoOrdem(QStringLiteral("Código Pecuarista")));
    q.fieldByName(QStringLiteral("PROPRIETARIO")).setValue(CampoOrdem(QStringLiteral("Pecuarista")));
    q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).setValue(CampoOrdem(QStringLiteral("ID_PROPRIEDADE_RURAL")));
    q.fieldByName(QStringLiteral("DESCRICAO")).setValue(CampoOrdem(QStringLiteral("Propriedade Rural")));
    // A new settlement starts open, so the release button stays off for it.
    q.fieldByName(QStringLiteral("ENCERRADO")).setValue(0);
    q.fieldByName(QStringLiteral("ADIANTAMENTO_COMPRA")).setValue(0);
}

// Runs inside q->post(), so when the post comes from GravaAcerto everything here belongs to its
// transaction, and an exception undoes the row together with its forms and advances.
void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterPost()
{
    const QVariant id = acertoAtual(QStringLiteral("ID_ACERTO"));
    const QVariant ordem = CampoOrdem(QStringLiteral("Número Ordem Compra"));
    const double liquido = acertoAtual(QStringLiteral("VALOR_LIQUIDO")).toDouble();
    // The path for a settlement already stored: the advances are carried over first, then the
    // forms are recalculated on the net value just posted. The row's own change is not written
    // here but by the applyUpdates that follows in GravaAcerto.
    if (situacao_outroacerto != QLatin1String("N")) {
        LevaAdiantamentosReal(id, ordem);
        RecalculaFormasPagamentoReal(id, liquido);
        return;
    }
    // The first post: the row is written at once, with the order's payment forms. The list takes
    // it as stored only once both are written: should the forms fail, the save's rollback takes
    // the row away again, and the next save has to insert it, not update it.
    Q_OutroAcerto->applyUpdates();
    // The first title type is taken; without one a null value goes to the payment forms.
    const QVariant especie = Q_Especie_Titulo->isActive() && !Q_Especie_Titulo->isEmpty()
                                 ? Q_Especie_Titulo->fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).value()
                                 : QVariant();
    GeraFormasPagamentoReal(id, ordem, DataFaturamento(), especie, liquido);
    Q_OutroAcerto->commitUpdates();
    // Later posts from the same detail window now take the change path, so the forms are not
    // created twice. If creating them threw, this line is not reached and the next post again
    // counts as the first.
    situacao_outroacerto = QStringLiteral("A");
}

// --- the other buttons --------------------------------------------------------------------

void TF_FaturamentoDetalheSituacao::LiberarAcertoClick()
{
    if (acertoAtual(QStringLiteral("ENCERRADO")).toDouble() != 1)
        return;
    if (!ui::confirm(QStringLiteral("Deseja liberar o Acerto selecionado? ")))
        return;
    // If this throws, the success message and the re-read below are both skipped.
    LiberaAcertoReal(acertoAtual(QStringLiteral("ID_ACERTO")));
    ui::information(QStringLiteral("Acerto Liberado! "));
    AtivaQueryAcerto();
}

void TF_FaturamentoDetalheSituacao::ImprimirDocumentosClick()
{
    const auto& fabrica = Janelas_Acerto().rFaturamentoEntradaSituacao;
    if (!fabrica) {
        JanelaIndisponivel(QString::fromUtf8(kTituloRFaturamentoEntrada));
        return;
    }
    std::unique_ptr<QDialog> janela(fabrica(this));
    ui::showModal(*janela);
    // The dialog ran modally, so the list is refreshed only after the user has closed it.
    AtivaQueryAcerto();
}

void TF_FaturamentoDetalheSituacao::ParametrosClick()
{
    const auto& fabrica = Janelas_Acerto().faturamentoDetalheDesconto;
    if (!fabrica) {
        JanelaIndisponivel(QStringLiteral("Parâmetros para o Acerto"));
        return;
    }
    // The dialog works on the current settlement and leaves it in editing: the list is read again.
    struct Relista {
        TF_FaturamentoDetalheSituacao* janela;
        ~Relista() { ui::guard([this] { janela->AtivaQueryAcerto(); }); }
    } relista{this};
    // Declared after relista and so destroyed first: the dialog is gone before the list it worked
    // on is read again. A factory that returns null shows nothing, but the re-read still happens.
    std::unique_ptr<QDialog> janela(fabrica(this));
    if (janela)
        ui::showModal(*janela);
}

// Saves the current row while the detail window goes on using it. The database commit comes first,
// then the query's own record of what is stored, then editing again.
void TF_FaturamentoDetalheSituacao::GravaAcerto()
{
    dataset::Query* q = Q_OutroAcerto;
    // A row in plain browsing is put into editing so that there is something to post; one already
    // being inserted or edited is left as it is.
    if (q->state() == dataset::State::Browse)
        q->edit();
    try {
        // Left without commit(), the scope rolls back. It opens before the post because the post
        // handler already writes to the database.
        db::TransactionScope transacao(Database1());
        q->post();
        q->applyUpdates();
        transacao.commit();
    } catch (...) {
        // The row's change stays pending and the row goes back into editing.
        if (q->isActive() && q->state() == dataset::State::Browse && !q->isEmpty())
            q->edit();
        // The row has been put back into editing, but the caller still has to learn that nothing
        // was saved.
        throw;
    }
    // Comes after the database commit on purpose: marking the changes as stored earlier would lose
    // them for the next save if the commit failed.
    q->commitUpdates();
    q->edit();
}

void TF_FaturamentoDetalheSituacao::B_DetalhesClick()
{
    // The order window is reached through a hook in Janelas_Acerto; when none is set, the user
    // gets a message and nothing opens.
    const auto& abre = Janelas_Acerto().abreOrdemCompra;
    if (!abre) {
        JanelaIndisponivel(QString::fromUtf8(kTituloOrdemCompraDetalhe));
        return;
    }
    abre(this, CampoOrdem(QStringLiteral("Empresa")), CampoOrdem(QStringLiteral("ID_LINHA_PRODUCAO")),
         CampoOrdem(QStringLiteral("Número Ordem Compra")));
}

} // namespace trelm
