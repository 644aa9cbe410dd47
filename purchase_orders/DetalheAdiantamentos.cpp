/*
 * Lists the advances of a purchase order with their totals, and lets the user add, change or
 * delete them, raise a payable and print a receipt. Buttons, double click and grid shortcuts meet
 * in ExecutaComando, which checks the order and hands the work to a dialog; cached changes reach
 * the database through grava. The payable and receipt buttons work on the grid's current row. The
 * order itself is the current row of the editor's list, and Ativa_Adiantamento rereads rows,
 * totals and button states after a command or a newly linked payable.
 */
#include "purchase_orders/DetalheAdiantamentos.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/utils/Utils.h"
#include "invoicing/JanelasAcerto.h"
#include "payables/JanelasTituloPagar.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/Adiantamentos.h"
#include "purchase_orders/Desenho.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraAdiantamento.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "purchase_orders/ValidacaoOrdem.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm::purchase_orders {

using desenho::t;

namespace {

// Column names such as "Número Ordem Compra" carry accents, so literals are decoded as UTF-8; a
// wrong decoding would make the lookup by name miss.
QString u(const char* s) { return QString::fromUtf8(s); }

QToolButton* botao(QWidget* pai, const char* nome, const char* texto, const char* dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(u(texto));
    b->setToolTip(u(dica));
    return b;
}

// A column the query does not have gives an empty text, so the receipt can be filled from whatever
// columns the order list carries.
QString texto(const dataset::Query& q, const char* nome)
{
    const dataset::Field* f = q.findField(u(nome));
    return f ? f->asString() : QString();
}

} // namespace

// The tab is a child of the editor and keeps a reference to it, so it must not outlive it. The
// queries and the grid model are children of the tab, the widgets children of the page.
AbaAdiantamentos::AbaAdiantamentos(TF_OrdemCompraDetalhe& editor)
    : QObject(&editor)
    , editor_(editor)
{
    setObjectName(QStringLiteral("AbaAdiantamentos"));
    Q_Adiantamento = new dataset::Query(&Database1(), this);
    Q_Adiantamento->setObjectName(QStringLiteral("Q_Adiantamento"));
    Q_Adiantamento->setSql(SqlAdiantamento());
    // Changes stay in the dataset's cache until they are applied; then onUpdateRecord below sends
    // each row to grava, which picks the statement.
    Q_Adiantamento->setCachedUpdates(true);
    Q_Total_Adiantamento = new dataset::Query(&Database1(), this);
    Q_Total_Adiantamento->setObjectName(QStringLiteral("Q_Total_Adiantamento"));
    Q_Total_Adiantamento->setSql(SqlTotalAdiantamento());

    QWidget* pagina = editor.TabSheet5;
    ModeloAdiantamento = new ui::GridModel(Q_Adiantamento, this);
    // The field names are the query's column aliases, accents and spaces included, so renaming an
    // alias in the SQL means changing it here and in grava too.
    const auto coluna = [&](const char* campo, const char* titulo, int largura, const char* formato = "") {
        ModeloAdiantamento->addColumn({.fieldName = u(campo), .title = u(titulo), .readOnly = true, .width = largura,
                                       .displayFormat = u(formato)});
    };
    coluna("Data Pagamento", "Data", 80);
    coluna("Tipo", "Tipo", 90);
    coluna("Favorecido", "Favorecido", 200);
    coluna("Banco", "Banco", 50);
    coluna("Agência", "Agência", 60);
    coluna("Conta Corrente", "Conta Corrente", 100);
    coluna("Valor", "Valor", 100, "##,###,##0.00");
    coluna("Deduzir", "Deduzir", 50);
    coluna("SEQUENCIAL_TITULO_PAGAR", "Chave", 70);
    // Cells are not edited in place. Changes go through the dialog, so they pass the order checks
    // in ExecutaComando first.
    ModeloAdiantamento->setReadOnly(true);
    DBGrid15 = new ui::DataGrid(ModeloAdiantamento, pagina);
    DBGrid15->setObjectName(QStringLiteral("DBGrid15"));
    DBGrid15->view()->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The tool panel: the editor switches it alone by the order's slaughter schedule, so the
    // advances can always be browsed.
    PanelAdiantamento = new QWidget(pagina);
    PanelAdiantamento->setObjectName(QStringLiteral("PanelAdiantamento"));
    auto* barra = new QHBoxLayout(PanelAdiantamento);
    barra->setContentsMargins(0, 0, 0, 0);
    SpeedButton18 = botao(PanelAdiantamento, "SpeedButton18", "Inclui", "Inclui Adiantamento na Ordem de Compra");
    SpeedButton19 = botao(PanelAdiantamento, "SpeedButton19", "Altera", "Altera Adiantamento da Ordem de Compra");
    SpeedButton20 = botao(PanelAdiantamento, "SpeedButton20", "Exclui", "Exclui Adiantamento da Ordem de Compra");
    SpeedButton7 = botao(PanelAdiantamento, "SpeedButton7", "Título", "Gera Título");
    SpeedButton8 = botao(PanelAdiantamento, "SpeedButton8", "Recibo", "Imprimir Recibo");
    for (QToolButton* b : {SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton7, SpeedButton8})
        barra->addWidget(b);
    barra->addStretch();
    lblValorTotal = new QLabel(pagina);
    lblValorTotal->setObjectName(QStringLiteral("lblValorTotal"));
    lblDeducao = new QLabel(pagina);
    lblDeducao->setObjectName(QStringLiteral("lblDeducao"));
    auto* totais = new QHBoxLayout;
    totais->addStretch();
    totais->addWidget(new QLabel(t("Valor Total"), pagina));
    totais->addWidget(lblValorTotal);
    totais->addWidget(new QLabel(t("Dedução no Acerto"), pagina));
    totais->addWidget(lblDeducao);
    // The editor must have given the page a QVBoxLayout before it builds this tab; the tool panel,
    // the grid and the totals are appended to it in that order.
    auto* layout = qobject_cast<QVBoxLayout*>(pagina->layout());
    layout->addWidget(PanelAdiantamento);
    layout->addWidget(DBGrid15);
    layout->addLayout(totais);

    // The command is captured by value because the slot runs long after this constructor has
    // returned. The guard wraps each slot because Qt does not support exceptions passing out
    // through a signal's emission.
    const auto liga = [this](QToolButton* b, Comando c) {
        connect(b, &QToolButton::clicked, this, ui::guarded([this, c] { ExecutaComando(c); }));
    };
    liga(SpeedButton18, Comando::Adiciona);
    liga(SpeedButton19, Comando::Modifica);
    liga(SpeedButton20, Comando::Exclui);
    connect(DBGrid15->view(), &QAbstractItemView::doubleClicked, this,
            ui::guarded([this] { ExecutaComando(Comando::Modifica); }));
    // A click on a column title sorts the advances by it.
    connect(ModeloAdiantamento, &ui::GridModel::titleClicked, this,
            ui::guarded([this](int, const QString& campo) { editor_.CliqueTitulo(*Q_Adiantamento, campo); }));
    // With this policy the actions added to the view serve twice, as its context menu and as its
    // keyboard shortcuts.
    DBGrid15->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto item = [&](const char* nome, const char* rotulo, const QKeySequence& atalho, Comando c) {
        auto* a = new QAction(t(rotulo), DBGrid15->view());
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        // The keys act only while the focus is in the grid or one of its children, so Insert,
        // Return and Ctrl+Delete keep their usual meaning in the editor's other fields.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, ui::guarded([this, c] { ExecutaComando(c); }));
        DBGrid15->view()->addAction(a);
    };
    item("Adiciona2", "&Adiciona", QKeySequence(Qt::Key_Insert), Comando::Adiciona);
    item("Modifica2", "&Modifica", QKeySequence(Qt::Key_Return), Comando::Modifica);
    item("Exclui2", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), Comando::Exclui);
    connect(SpeedButton7, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton7Click(); }));
    connect(SpeedButton8, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton8Click(); }));

    // The hint of the payable button depends on the current advance, so it is refreshed at each
    // move to another row.
    Q_Adiantamento->afterScroll = [this](dataset::Query&) { dicaTitulo(); };
    // An advance whose payable is already settled must stay. TituloPagarBaixado gives null when
    // nothing stands in the way; otherwise its value is shown as the payable's key and the silent
    // abort stops the deletion before the row leaves the dataset.
    Q_Adiantamento->beforeDelete = [](dataset::Query& q) {
        const QVariant baixado = TituloPagarBaixado(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).value());
        if (!baixado.isNull()) {
            ui::warning(u("Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar "
                          "Baixado(Liquidado).") +
                            QStringLiteral("\n") + u("Titulo a Pagar Chave: ") + baixado.toString(),
                        u("Atenção"));
            platform::silentAbort();
        }
    };
    // Replaces the dataset's own write. The row is marked as applied only after grava returns, so
    // a statement that throws never reaches that mark.
    Q_Adiantamento->onUpdateRecord = [this](dataset::Query&, dataset::UpdateKind tipo, dataset::UpdateAction& acao) {
        grava(int(tipo));
        acao = dataset::UpdateAction::Applied;
    };
    // The editor refreshes this page through the hook and needs no knowledge of the tab's queries.
    editor.OnAtivaAdiantamento = [this](TF_OrdemCompraDetalhe&) { Ativa_Adiantamento(); };
}

AbaAdiantamentos::~AbaAdiantamentos() = default;

// The dialog is created at the first command and reused afterwards. It is bound to this tab's
// query, which therefore has to be the same object for the whole life of the tab.
TF_OrdemCompraAdiantamento& AbaAdiantamentos::Dialogo()
{
    if (!dialogo_)
        dialogo_ = new TF_OrdemCompraAdiantamento(editor_, *Q_Adiantamento);
    return *dialogo_;
}

// Writes one cached row with the statement for its update kind. The kind arrives as an int and is
// turned back into UpdateKind here. Binds are by name, so each p.set must match a parameter of the
// statements in Adiantamentos.
void AbaAdiantamentos::grava(int tipo)
{
    dataset::Query& q = *Q_Adiantamento;
    db::Params p;
    const auto f = [&](const char* nome) { return q.fieldByName(u(nome)).value(); };
    if (dataset::UpdateKind(tipo) == dataset::UpdateKind::Delete) {
        // Deletion needs nothing but the key, taken from the old value so that it names the row as
        // it was read, whatever the cache holds now.
        p.set(QStringLiteral("OLD_ID_ADIANTAMENTO_COMPRA_GADO"),
              q.fieldByName(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO")).oldValue(), db::FieldType::Integer);
        Database1().execute(ExcluiAdiantamento(), p, QStringLiteral("Upd_Adiantamento"));
        return;
    }
    // These binds serve both the insert and the update; what only one of them needs is added in
    // its own branch.
    p.set(QStringLiteral("DATA_PAGAMENTO"), f("Data Pagamento"), db::FieldType::DateTime);
    p.set(QStringLiteral("VALOR"), f("Valor"), db::FieldType::Float);
    p.set(QStringLiteral("TIPO"), f("Tipo"), db::FieldType::String);
    p.set(QStringLiteral("FAVORECIDO"), f("Favorecido"), db::FieldType::String);
    p.set(QStringLiteral("CNPJ_CPF_FAVORECIDO"), f("CNPJ_CPF_FAVORECIDO"), db::FieldType::String);
    p.set(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), f("TIPO_PESSOA_FAVORECIDO"), db::FieldType::String);
    p.set(QStringLiteral("CODIGO_BANCO"), f("Banco"), db::FieldType::Integer);
    p.set(QStringLiteral("AGENCIA"), f("Agência"), db::FieldType::String);
    p.set(QStringLiteral("DIGITO_AGENCIA"), f("DIGITO_AGENCIA"), db::FieldType::String);
    p.set(QStringLiteral("CONTA_CORRENTE"), f("Conta Corrente"), db::FieldType::String);
    p.set(QStringLiteral("DIGITO_CONTA_CORRENTE"), f("DIGITO_CONTA_CORRENTE"), db::FieldType::String);
    p.set(QStringLiteral("DEDUZ_ACERTO_FINAL"), f("DEDUZ_ACERTO_FINAL"), db::FieldType::Integer);
    p.set(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), f("SEQUENCIAL_ESPECIE_TITULO"), db::FieldType::Integer);
    p.set(QStringLiteral("CODIGO_EMPENHO"), f("CODIGO_EMPENHO"), db::FieldType::Integer);
    p.set(QStringLiteral("CODIGO_EMPRESA_LOCAL"), f("CODIGO_EMPRESA_LOCAL"), db::FieldType::Integer);
    // The advance's own key, its order and the account type are bound only when the row is
    // created. An update does not bind them as new values, so it cannot move an advance to another
    // order through these parameters.
    if (dataset::UpdateKind(tipo) == dataset::UpdateKind::Insert) {
        p.set(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"), f("ID_ADIANTAMENTO_COMPRA_GADO"), db::FieldType::Integer);
        p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), f("ID_ORDEM_COMPRA_GADO"), db::FieldType::Integer);
        p.set(QStringLiteral("TIPO_CONTA"), f("TIPO_CONTA"), db::FieldType::Integer);
        Database1().execute(InsereAdiantamento(), p, QStringLiteral("Upd_Adiantamento"));
        return;
    }
    // The link to the payable is bound on update only, so a saved change carries the payable key
    // that the dataset holds. The old key selects the row.
    p.set(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), f("SEQUENCIAL_TITULO_PAGAR"), db::FieldType::Integer);
    p.set(QStringLiteral("OLD_ID_ADIANTAMENTO_COMPRA_GADO"),
          q.fieldByName(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO")).oldValue(), db::FieldType::Integer);
    Database1().execute(AlteraAdiantamento(), p, QStringLiteral("Upd_Adiantamento"));
}

// Reloads the page for the order that is current in the editor's list. Rows and totals come from
// two queries with the same parameter, so both are closed, bound and opened together; refreshing
// just one would let the totals disagree with the grid.
void AbaAdiantamentos::Ativa_Adiantamento()
{
    const dataset::Query& ordem = *editor_.lista().MainTable;
    const QVariant numero = ordem.fieldByName(u("Número Ordem Compra")).value();
    for (dataset::Query* q : {Q_Adiantamento, Q_Total_Adiantamento}) {
        q->close();
        q->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer);
        q->open();
    }
    // The situation is trimmed before the test, so padding blanks in the column do not change the
    // outcome.
    const bool habilita =
        BotoesAdiantamentoHabilitados(ordem.fieldByName(u("Situação")).asString().trimmed(),
                                      editor_.parametroLista("APROVACAO_ORDEM_COMPRA"));
    // ExecutaComando reads the state of SpeedButton18 as its permission, so this loop also decides
    // whether double click and shortcuts work.
    for (QToolButton* b : {SpeedButton18, SpeedButton19, SpeedButton20})
        b->setEnabled(habilita);
    // Payable and receipt need an existing advance but do not follow the order's situation here;
    // SpeedButton7Click checks that itself.
    const bool possui = !Q_Adiantamento->isEmpty();
    SpeedButton7->setEnabled(possui);
    SpeedButton8->setEnabled(possui);
    // The labels use Brazilian separators whatever the interface language: 1234.5 is shown as
    // 1.234,50.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    lblValorTotal->setText(br.toString(Q_Total_Adiantamento->fieldByName(u("Valor Total")).asFloat(), 'f', 2));
    lblDeducao->setText(br.toString(Q_Total_Adiantamento->fieldByName(u("TOTAL SIM")).asFloat(), 'f', 2));
    dicaTitulo();
}

void AbaAdiantamentos::dicaTitulo()
{
    // The tests run from left to right, so the field is read only when the query is open and has a
    // row.
    const bool temTitulo = Q_Adiantamento->isActive() && !Q_Adiantamento->isEmpty() &&
                           !Q_Adiantamento->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).isNull();
    SpeedButton7->setToolTip(temTitulo ? u("Modifica Título") : u("Gera Título"));
}

void AbaAdiantamentos::ExecutaComando(Comando comando)
{
    // Double click and grid shortcuts stay connected when the buttons are disabled, so the
    // permission has to be tested again here.
    if (!SpeedButton18->isEnabled())
        return;
    dataset::Query& ordem = *editor_.lista().MainTable;
    if (!VerificaSituacao(ordem.fieldByName(u("Número Ordem Compra")).value(), false, editor_.habilitaBotaoInclui()))
        return;
    // Rereads the page on every way out from here on, including an abort or an error in the
    // dialog. The reread has its own guard because an exception leaving a destructor would end the
    // program. The refusals above return before this point and leave the page untouched.
    struct Reler {
        AbaAdiantamentos* a;
        ~Reler() { ui::guard([this] { a->Ativa_Adiantamento(); }); }
    } reler{this};
    // An advance stores its order's number, so a new order is saved before any advance is added.
    // The order then goes back to editing, and the user can carry on with it.
    if (ordem.state() == dataset::State::Insert) {
        editor_.Grava();
        ordem.edit();
    }
    if (!Q_Adiantamento->isActive())
        Ativa_Adiantamento();
    TF_OrdemCompraAdiantamento& d = Dialogo();
    switch (comando) {
    case Comando::Adiciona:
        d.NovoRegistro(*Q_Adiantamento);
        break;
    // Changing and deleting need a current row; on an empty list they do nothing beyond the reread
    // at exit.
    case Comando::Modifica:
        if (!Q_Adiantamento->isEmpty())
            d.AlteraRegistro(*Q_Adiantamento);
        break;
    case Comando::Exclui:
        if (!Q_Adiantamento->isEmpty())
            d.ExcluiRegistro(*Q_Adiantamento, true, 0);
        break;
    }
}

// Opens the payable of the current advance or, when it has none, creates one from the order and
// the advance and links the two.
void AbaAdiantamentos::SpeedButton7Click()
{
    dataset::Query& ordem = *editor_.lista().MainTable;
    dataset::Query& q = *Q_Adiantamento;
    if (!q.isActive() || q.isEmpty())
        return;
    if (!VerificaSituacao(ordem.fieldByName(u("Número Ordem Compra")).value(), false, editor_.habilitaBotaoInclui()))
        return;
    const QVariant chaveAtual = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).value();
    // An advance has one payable link, so an existing key leads to that payable and never to a
    // second one. When AbreTituloPagar returns false, the user is told that the right is lacking.
    if (!chaveAtual.isNull()) {
        if (!payables::AbreTituloPagar(&editor_, chaveAtual.toDouble(),
                                       [](payables::TituloPagarDetalhe& d) { d.restringeNovo(); }))
            ui::information(u(payables::kSemDireitoTitulo));
        return;
    }
    // 1: the rancher's supplier code.
    db::Params pe;
    pe.set(QStringLiteral("ID_ENTIDADE"), ordem.fieldByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO")).value(),
           db::FieldType::Integer);
    // When the rancher has several supplier records, the lowest code is taken: of 120 and 345, the
    // payable gets 120.
    const db::Result fornecedor = Database1().execute(
        u("SELECT /*PRG# 3362*/ CODIGO_FORNECEDOR, RAZAO_SOCIAL FROM TRELM_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE "
          "ORDER BY CODIGO_FORNECEDOR FETCH FIRST 1 ROWS ONLY"),
        pe, QStringLiteral("Q_FornecedorPecuarista"));
    // 2: the species must be the user's.
    const QVariant especie = q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).value();
    db::Params ps;
    ps.set(QStringLiteral("ID_ESPECIE_TITULO"), especie, db::FieldType::Integer);
    ps.set(QStringLiteral("USUARIO"), UsuarioAtual().trimmed().toUpper(), db::FieldType::String);
    // Checked before the payables' editor opens, so the user does not fill in a payable of a
    // forbidden species. An advance without a species matches no row and gets the same warning.
    const db::Result permitida = Database1().execute(
        u("SELECT /*PRG# 3362*/ E.CODIGO_ESPECIE, E.DESCRICAO FROM TRELM_FIN.ESPECIE_TITULO E\n"
          "  JOIN TRELM_FIN.ESPECIE_TITULO_USUARIO U ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO\n"
          " WHERE E.SEQUENCIAL_ESPECIE_TITULO = :ID_ESPECIE_TITULO AND U.USUARIO = :USUARIO"),
        ps, QStringLiteral("Q_EspecieUsuario"));
    if (!permitida.rowCount()) {
        ui::warning(u("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
        return;
    }
    // 3-4: the payable typed in the payables' own editor.
    const int aprovacao = editor_.parametroLista("APROVACAO_ORDEM_COMPRA");
    const QDateTime servidor = DataServidor();
    payables::NovoTituloPagar pedido;
    pedido.titulo = true;
    // Inside this lambda t is the payable's dataset, not the caption function. It captures locals
    // by reference, so it must run before this method returns. Both due dates take the advance's
    // payment date, and COMPRA_GADO_APROVADA is 0 when the approval parameter is 1, otherwise 1.
    pedido.preenche = [&](dataset::Query& t) {
        const auto set = [&](const char* nome, const QVariant& v) {
            // A column that the payable's dataset lacks is skipped without an error.
            if (dataset::Field* f = t.findField(u(nome)))
                f->setValue(v);
        };
        set("CODIGO_EMPRESA", ordem.fieldByName(QStringLiteral("Empresa")).value());
        set("CODIGO_EMPRESA_LOCAL", q.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).value());
        if (fornecedor.rowCount()) {
            set("CODIGO_FORNECEDOR", fornecedor.value(0, 0));
            set("Razao_Social_Fornecedor", fornecedor.value(0, 1));
        }
        set("DATA_EMISSAO", servidor);
        set("DATA_VENCIMENTO_ORIGINAL", q.fieldByName(u("Data Pagamento")).value());
        set("DATA_VENCIMENTO", q.fieldByName(u("Data Pagamento")).value());
        set("CODIGO_INDICE", 1);
        set("ORIGEM", QStringLiteral("A"));
        set("VALOR", q.fieldByName(u("Valor")).value());
        set("NUMERO_TITULO", ordem.fieldByName(u("Número Ordem Compra")).asString());
        set("NUMERO_TITULO_BANCO", QStringLiteral("."));
        set("Codigo_Empenho", q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value());
        set("SEQUENCIAL_ESPECIE_TITULO", especie);
        set("COMPRA_GADO_APROVADA", aprovacao != 1 ? 1 : 0);
        set("Descricao_Especie_Titulo", permitida.value(0, 1));
        set("codigo_especie", permitida.value(0, 0));
    };
    pedido.ajusta = [](payables::TituloPagarDetalhe& d) {
        d.AtivaOuDesativa = 1;
        d.restringeNovo();
        // The payable pays this advance: its value is the advance's, its supplier the order's
        // rancher.
        d.travaValor();
        d.travaFornecedor();
    };
    // A key of zero or less means there is no payable to link, and the advance stays as it was.
    const double chave = payables::CriaTituloPagar(&editor_, pedido);
    if (chave <= 0)
        return;
    // 5-6: the advance takes its payable, and the payable its supplier advance.
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave, db::FieldType::Float);
    // The key is looked up in the table before anything is linked, so the advance never takes the
    // key of a payable that is not found there.
    if (!Database1()
             .execute(u("SELECT /*PRG# 3362*/ 1 FROM TRELM_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"), p,
                      QStringLiteral("Q_TituloPagar"))
             .rowCount())
        return;
    {
        // Both updates are committed together. If either throws, the commit is not reached, so the
        // advance is not linked while the payable's side is left undone.
        db::TransactionScope tx(Database1());
        db::Params a = p;
        a.set(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"), q.fieldByName(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO")).value(),
              db::FieldType::Integer);
        Database1().execute(AtualizaTituloAdiantamento(), a, QStringLiteral("Q_AtualizaAdiantamento"));
        // MIN picks one supplier advance if the payable has several, for example 41 out of 41 and
        // 57. With none, MIN would give null, and EXISTS keeps that null from overwriting the
        // column.
        Database1().execute(u("UPDATE /*PRG# 3362*/ TRELM_FIN.TITULO_PAGAR T SET ID_ADIANTAMENTO_FORNECEDOR =\n"
                              "  (SELECT MIN(A.ID_ADIANTAMENTO_FORNECEDOR) FROM TRELM_FIN.ADIANTAMENTO_FORNECEDOR A\n"
                              "    WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                              " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                              "   AND EXISTS (SELECT 1 FROM TRELM_FIN.ADIANTAMENTO_FORNECEDOR A\n"
                              "                WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"),
                            p, QStringLiteral("Q_AdiantamentoFornecedor"));
        tx.commit();
    }
    // The link was written straight to the database, past the dataset's cache, so only a reread
    // brings the new key into the grid and changes the button's hint.
    Ativa_Adiantamento();
}

// Gathers the receipt's data from the company, the order and the current advance, and passes it to
// the invoicing window. Nothing is written to the database.
void AbaAdiantamentos::SpeedButton8Click()
{
    const dataset::Query& ordem = *editor_.lista().MainTable;
    const dataset::Query& q = *Q_Adiantamento;
    if (!q.isActive() || q.isEmpty())
        return;
    invoicing::ReciboAdiantamentoOrdem r;
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), ordem.fieldByName(QStringLiteral("Empresa")).value(), db::FieldType::Integer);
    const db::Result empresa = Database1().execute(
        // "Filial" is the address and number, "Endereço" the city and postal code.
        u("SELECT /*PRG# 3362*/ RAZAO_SOCIAL, ENDERECO || ', ' || NUMERO, CIDADE || '-' || CEP, CIDADE, FAX, CGC, INSCRICAO_ESTADUAL\n"
          "  FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        p, QStringLiteral("Q_Empresa"));
    if (empresa.rowCount()) {
        // Values are taken by position, so the indexes 0 to 6 must follow the order of the SELECT
        // list above. Without a company row these fields keep their defaults.
        r.razaoSocial = empresa.value(0, 0).toString();
        r.filial = empresa.value(0, 1).toString();
        r.endereco = empresa.value(0, 2).toString();
        r.cidade = empresa.value(0, 3).toString();
        r.fax = empresa.value(0, 4).toString();
        r.cgc = empresa.value(0, 5).toString();
        r.inscricaoEstadual = empresa.value(0, 6).toString();
    }
    r.valor = q.fieldByName(u("Valor")).asFloat();
    r.pecuarista = texto(ordem, "Pecuarista");
    r.rgInscricao = texto(ordem, "RG_INSCRICAO");
    r.uf = texto(ordem, "UF");
    r.propriedadeRural = texto(ordem, "Propriedade Rural");
    r.cidadePropriedade = texto(ordem, "Cidade");
    r.cpfCnpj = texto(ordem, "CPF_CNPJ");
    const QDate hoje = QDate::currentDate();
    // The day is padded to two digits, so the 7th is printed as 07, followed by the month's name
    // and the year.
    r.emissao = QStringLiteral("%1 de %2 de %3")
                    .arg(hoje.day(), 2, 10, QLatin1Char('0'))
                    .arg(utils::NomeMesExtenso(hoje.month()))
                    .arg(hoje.year());
    // The receipt window is reached through a hook that can be empty; then the user is told that
    // it is unavailable instead of the call being made.
    const auto& recibo = invoicing::Janelas_Acerto().reciboAdiantamento;
    if (!recibo) {
        invoicing::JanelaIndisponivel(u("Recibo de Adiantamento"));
        return;
    }
    recibo(&editor_, r);
}

} // namespace trelm::purchase_orders
