/*
 * Runs the accounts-payable list window: it searches payables, colours and shows them in a grid,
 * and starts editing, deletion, receipts, cheque requests and the printed listing. A search goes
 * from the widgets through Pesquisa, which resets the statement and its parameters, to
 * Q_TituloPagarBeforeOpen, which has the statement rewritten for the search before it is opened.
 * The grid, the optional editor window and the record rules all work on the same query,
 * Q_TituloPagar, so its current row and cached updates are shared state. Search parameters have to
 * be set before the query is prepared, and the company combo has to be filled before the first
 * search reads it. Changes and deletions are logged only after the code has evidence that they
 * were really stored.
 */
#include "payables/U_Titulo_Pagar.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ConsultasTituloPagar.h"
#include "payables/ImpressaoRecibo.h"
#include "platform/report/Printers.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/ListagemTituloPagar.h"
#include "payables/RegrasTituloPagar.h"
#include "payables/U_Titulo_Pagar_DataPagamento.h"
#include "payment_methods/JanelasPagar.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace trelm {

namespace {

// Gives a grid column back its width whenever the mouse is released over the grid.
class LarguraFixa : public QObject {
public:
    LarguraFixa(QTableView* grade, int coluna, int largura) : QObject(grade), grade_(grade), coluna_(coluna), largura_(largura)
    {
        // Mouse events reach a scroll area's viewport, not the view itself, so the filter goes
        // there; parenting this object to the grid makes it die with the grid.
        grade->viewport()->installEventFilter(this);
        // Dragging a column border normally ends with the release over the header, which has a
        // viewport of its own, so the filter on the grid's viewport alone would miss it.
        grade->horizontalHeader()->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease)
            grade_->setColumnWidth(coluna_, largura_);
        // Returning false lets the event continue, so selection, clicks and header handling still
        // see the release.
        return false;
    }

private:
    QTableView* grade_;
    int coluna_, largura_;
};

// Builds a query on Database1 that is still closed; the caller sets any parameters and opens it.
// The object is handed to dono as its parent.
dataset::Query* consulta(QObject* dono, const char* nome, const QString& sql)
{
    auto* q = new dataset::Query(&Database1(), dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->setSql(sql);
    return q;
}

// The text is decoded as UTF-8 because captions may hold accented letters; the object name is
// plain ASCII.
QCheckBox* caixa(QWidget* pai, const char* nome, const char* texto)
{
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QRadioButton* radio(QWidget* pai, const char* nome, const char* texto)
{
    auto* r = new QRadioButton(QString::fromUtf8(texto), pai);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

// Turns a check box into the S or N text that Pesquisa binds to the ABERTO, LIQUIDADO and VENCIDO
// parameters.
QString sn(QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

// Formats an amount for the log with a fixed Brazilian locale, so the text doesn't depend on the
// machine's settings: 1234.5 becomes "1.234,50". A null value converts to 0 and is written as
// "0,00".
QString valor(const QVariant& v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}

// A null date gives empty text, so an unpaid payable leaves the part after "Baixa: " blank in the
// log; 5 March 2024 gives "05/03/2024".
QString textoData(const QVariant& v) { return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

// The list as the payment-method window reads it.
class NavegacaoLista final : public NavegacaoTituloPagar {
public:
    explicit NavegacaoLista(TF_Titulo_Pagar& lista) : lista_(lista) {}
    int utiliza_devolucao() const override { return lista_.utiliza_devolucao; }
    dataset::Query& Q_TituloPagar() override { return *lista_.Q_TituloPagar; }

private:
    // A plain reference: this object must not outlive the window, which holds it in navegacao_.
    TF_Titulo_Pagar& lista_;
};

} // namespace

// Creates the adapter on first use and returns the same one afterwards. The window owns it, so the
// reference is good only while the window exists.
NavegacaoTituloPagar& TF_Titulo_Pagar::Navegacao()
{
    if (!navegacao_)
        navegacao_ = std::make_unique<NavegacaoLista>(*this);
    return *navegacao_;
}

// Builds the widgets, then the queries and grid model, then the record rules and signal
// connections, and last the editor. The order matters: the grid needs the model, the model needs
// the query, and the handlers use widgets created earlier.
TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* parent)
    : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    setWindowTitle(QString::fromUtf8("Título a Pagar"));
    resize(1000, 600);

    B_Recibo = NovoBotao(ToolBar1, QStringLiteral("B_Recibo"), QStringLiteral("&Recibo"),
                         QStringLiteral("Imprime o recibo de pagamento"));
    // Hidden until FormShow reads the setting that allows receipts.
    B_Recibo->setVisible(false);
    connect(B_Recibo, &QToolButton::clicked, this, ui::guarded([this] { B_ReciboClick(true); }));
    // One date dialog is created here and reused by B_ReciboClick for each receipt that asks for a
    // payment date.
    F_Titulo_Pagar_DataPagamento = new TF_Titulo_Pagar_DataPagamento(this);
    b_solicitacao = NovoBotao(ToolBar1, QStringLiteral("b_solicitacao"), QString::fromUtf8("Solicitação de C&heque"),
                              QString());
    b_solicitacao->setVisible(false);
    connect(b_solicitacao, &QToolButton::clicked, this, ui::guarded([this] { b_solicitacaoClick(); }));

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    auto* topo = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("E&mpresa"), Corpo);
    Combo_Empresa = new QComboBox(Corpo);
    Combo_Empresa->setObjectName(QStringLiteral("Combo_Empresa"));
    Combo_Empresa->setMinimumWidth(280);
    rotulo->setBuddy(Combo_Empresa);
    CheckBox1 = caixa(Corpo, "CheckBox1", "Abertos");
    CheckBox2 = caixa(Corpo, "CheckBox2", "Liquidados");
    CheckBox3 = caixa(Corpo, "CheckBox3", "Vencidos");
    CheckBox4 = caixa(Corpo, "CheckBox4", "PagFor");
    CheckBox1->setChecked(true);
    topo->addWidget(rotulo);
    topo->addWidget(Combo_Empresa);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        topo->addWidget(w);
    topo->addStretch(1);
    corpo->addLayout(topo);

    auto* grupo = new QGroupBox(QStringLiteral("Pesquisa"), Corpo);
    auto* linha = new QHBoxLayout(grupo);
    ComboBox1 = new QComboBox(grupo);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The position of an item is what later identifies the field: campoEscolhido and
    // Q_TituloPagarBeforeOpen both pass the combo's index on, so the items must stay in the order
    // of CamposPesquisaTitulo.
    for (const auto& c : payables::CamposPesquisaTitulo())
        ComboBox1->addItem(QString::fromUtf8(c.item));
    ComboBox2 = new QComboBox(grupo);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new QLineEdit(grupo);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = radio(grupo, "RadioMaiuscula", "&Maiúsculas");
    RadioMinuscula = radio(grupo, "RadioMinuscula", "Mi&núsculas");
    RadioIdentico = radio(grupo, "RadioIdentico", "&Idêntico");
    RadioMaiuscula->setChecked(true);
    B_Pesquisa = new QToolButton(grupo);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("Pesquisar"));
    B_Pesquisa->setToolTip(QStringLiteral("Pesquisa (F9)"));
    auto rotulado = [&](const QString& texto, QWidget* campo, int peso) {
        auto* r = new QLabel(texto, grupo);
        r->setBuddy(campo);
        linha->addWidget(r);
        linha->addWidget(campo, peso);
    };
    rotulado(QStringLiteral("&Campo"), ComboBox1, 0);
    rotulado(QStringLiteral("&Operador"), ComboBox2, 0);
    rotulado(QString::fromUtf8("Co&nteúdo"), Word_Search, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioMaiuscula, RadioMinuscula, RadioIdentico, B_Pesquisa})
        linha->addWidget(w);
    corpo->addWidget(grupo);

    // The base class's main table under another name, not a second query: whatever the base does
    // to MainTable happens to the list.
    Q_TituloPagar = MainTable;
    Q_TituloPagar->setObjectName(QStringLiteral("Q_TituloPagar"));
    Q_TituloPagar->setSql(payables::SqlListaTituloPagar());
    Q_TituloPagar->setUpdateSql(payables::UpdateTituloPagar());
    // With cached updates a change or deletion stays in memory until applyUpdates sends it, which
    // is why B_ExcluiClick has to apply and then commit or cancel the cache.
    Q_TituloPagar->setCachedUpdates(true);
    // Keeps the statement as designed. Each search rewrites the query's text, and Pesquisa goes
    // back to this copy before the next one.
    sql_titulo_pagar = Q_TituloPagar->sql();
    Q_Empresa = consulta(this, "Q_Empresa", payables::SqlEmpresaTituloPagar());
    Q_BloqueiaAlteracaoTitulo = consulta(this, "Q_BloqueiaAlteracaoTitulo", payables::SqlBloqueiaAlteracaoTitulo());

    Modelo = new ui::GridModel(Q_TituloPagar, this);
    const QString dinheiro = QStringLiteral(",0.00");
    const QString dia = QStringLiteral("dd/mm/yyyy");
    // Adds a read-only column to the model. The order of these calls fixes the column positions,
    // and the width filter installed on the grid below relies on one of them.
    auto coluna = [&](const char* campo, const char* titulo, int largura, const QString& formato = QString()) {
        Modelo->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true,
                           .width = largura, .displayFormat = formato});
    };
    coluna("CODIGO_EMPRESA", "Empresa", 55);
    coluna("SEQUENCIAL_TITULO_PAGAR", "Chave", 60);
    coluna("CODIGO_ESPECIE", "Espécie", 50);
    coluna("NUMERO_TITULO", "Número", 80);
    coluna("CODIGO_FORNECEDOR", "Fornecedor", 70);
    coluna("RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 220);
    coluna("DATA_VENCIMENTO", "Vencimento", 80, dia);
    coluna("CIFRA", "Moeda", 45);
    coluna("VALOR", "Valor", 95, dinheiro);
    coluna("SITUACAO", "Situação", 85);
    // The electronic-payment mark: a full mark while the bank's return is awaited.
    Modelo->addColumn({.fieldName = QStringLiteral("RETORNO"), .title = QStringLiteral("PagFor"),
                       .kind = ui::GridColumn::PickList, .readOnly = true, .width = 40,
                       .pickItems = {QString::fromUtf8("○"), QString::fromUtf8("●")}, .pickValues = {0, 1}});
    coluna("VALOR_ATUALIZADO", "Valor Atualizado", 100, dinheiro);
    coluna("VALOR_PAGO", "Valor Pago", 95, dinheiro);
    coluna("NUMERO_TITULO_BANCO", "Nº Título Banco", 95);
    coluna("DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 85, dia);
    coluna("DATA_BAIXA", "Liquidação", 80, dia);
    coluna("CODIGO_TIPO_BAIXA", "Tipo Baixa", 60);
    coluna("DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 120);
    coluna("CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 70);
    coluna("CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 70);
    coluna("NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 90);
    coluna("DOCUMENTO_PAGAMENTO", "Documento Pagamento", 120);
    coluna("NUMERO_ORDEM_VENDA", "No. Ordem Venda", 100);
    coluna("NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 120);
    coluna("NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente", 120);
    Modelo->setReadOnly(true);
    // The amounts and rates of the payable as every window on this query shows them.
    Q_TituloPagar->afterOpen = [](dataset::Query& q) {
        // Names that the result lacks are skipped, so this list may be wider than the statement's
        // columns. Running after each opening applies the formats again whenever a search has
        // reopened the query.
        for (const char* campo : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                                  "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                                  "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL",
                                  "VALOR_LIQUIDO_DOLAR"})
            if (dataset::Field* f = q.findField(QString::fromLatin1(campo)))
                f->displayFormat = QStringLiteral(",0.00");
        // Exchange values keep four decimals, where two would lose digits: 5.1234 would show as
        // 5.12.
        for (const char* campo : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
            if (dataset::Field* f = q.findField(QString::fromLatin1(campo)))
                f->displayFormat = QStringLiteral(",0.0000");
    };
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->applyWidths();
    Grid = DBGrid1;
    corpo->addWidget(DBGrid1, 1);

    // Overdue open payables in red, open ones not yet due in blue.
    Modelo->foreground = [this](int linha, int) -> std::optional<QColor> {
        // Tested first so that selected rows in a focused grid get white text whatever their due
        // date. Once the grid loses focus, those rows go back to the colours below.
        if (DBGrid1->view()->hasFocus() && DBGrid1->view()->selectionModel()->isRowSelected(linha, QModelIndex()))
            return QColor(Qt::white);
        // A settlement date means the payable is closed: no colour is returned and the grid's
        // default applies.
        if (!Q_TituloPagar->valueAt(linha, QStringLiteral("DATA_BAIXA")).isNull())
            return std::nullopt;
        const QDate venc = Q_TituloPagar->valueAt(linha, QStringLiteral("DATA_VENCIMENTO")).toDateTime().date();
        // The comparison is strict, so a payable due today is still blue and turns red tomorrow.
        return venc < QDate::currentDate() ? QColor(Qt::red) : QColor(Qt::blue);
    };
    LigaCliqueTitulo(DBGrid1);
    // The 10 is a zero-based position in the column list above: CODIGO_EMPRESA is 0, SITUACAO is 9
    // and RETORNO is 10. Adding, removing or moving a column before it means changing this number
    // too; 40 repeats the width given to the column.
    new LarguraFixa(DBGrid1->view(), 10, 40); // "PagFor"

    // The record rules of every payable.
    Q_TituloPagar->afterInsert = [this](dataset::Query& q) {
        // The general defaults go in first so that the return values below, when they apply, have
        // the last word.
        payables::PadroesNovoTitulo(Database1(), Contexto(), q);
        // In return mode the new payable starts with the company, supplier and amount held in the
        // v_ members, and with the server's date as its issue date.
        if (utiliza_devolucao == 1) {
            q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(v_EmpresaDevolucao);
            q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(v_ClienteDevolucao);
            db::Params p;
            p.set(QStringLiteral("CODIGO_FORNECEDOR"), v_ClienteDevolucao);
            const db::Result r = Database1().execute(
                QStringLiteral("SELECT RAZAO_SOCIAL FROM TRELM_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"), p);
            // If the supplier isn't found, the name field is left as it was.
            if (r.rowCount() > 0)
                q.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).setValue(r.value(0, 0));
            q.fieldByName(QStringLiteral("VALOR")).setValue(v_ValorDevolucao);
            q.fieldByName(QStringLiteral("DATA_EMISSAO")).setValue(DataServidor());
        }
    };
    // These handlers hang on the query, not on a button, so they also run when the editor window
    // works on it. Contexto() is called afresh for each event and so reflects the company chosen
    // at that moment.
    Q_TituloPagar->beforePost = [this](dataset::Query& q) { payables::AntesDeGravarTitulo(Database1(), Contexto(), q); };
    Q_TituloPagar->afterPost = [this](dataset::Query& q) { payables::AposGravarTitulo(Database1(), Contexto(), q); };
    Q_TituloPagar->afterEdit = [this](dataset::Query& q) { payables::AposEditarTitulo(Database1(), Contexto(), q); };
    Q_TituloPagar->beforeDelete = [this](dataset::Query& q) { payables::AntesDeExcluirTitulo(Database1(), Contexto(), q); };
    Q_TituloPagar->afterScroll = [this](dataset::Query& q) {
        // There is nothing to update without an editor, and an empty list has no current row to
        // read.
        if (!F_Titulo_Pagar_Detalhe || q.isEmpty())
            return;
        const QVariant ordem = q.fieldByName(QStringLiteral("ID_ORDEM_VENDA")).value();
        // A payable without a sales order passes empty text, which replaces the description of the
        // row visited before.
        F_Titulo_Pagar_Detalhe->mostraOrdemVenda(
            ordem.isNull() ? QString()
                           : BuscaCampo("TRELM_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", "", ordem).toString());
    };

    connect(DBGrid1->view(), &QTableView::doubleClicked, this, ui::guarded([this] { B_AlteraClick(); }));
    connect(B_Pesquisa, &QToolButton::clicked, this, ui::guarded([this] { B_PesquisaClick(); }));
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(f9, &QShortcut::activated, this, ui::guarded([this] { B_PesquisaClick(); }));
    // The activated signal is sent only for a choice made by the user, so refilling the combo in
    // AbreEmpresas starts no search. This path passes false for restaura and leaves the
    // RETORNO_PAGFOR parameter alone.
    connect(Combo_Empresa, &QComboBox::activated, this, ui::guarded([this] {
                Pesquisa(0, Combo_Empresa->currentData().toDouble(), false);
            }));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { campoEscolhido(); });
    // Ticking CheckBox4 forces open and overdue on and settled off. The two handlers can't call
    // each other endlessly, because each one reacts only to a box being ticked and the box it
    // shares with the other is only unticked.
    connect(CheckBox4, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado) {
            CheckBox1->setChecked(true);
            CheckBox3->setChecked(true);
            CheckBox2->setChecked(false);
        }
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            CheckBox4->setChecked(false);
    });
    // ComboBox1 got its items before its signal was connected, so the operator list must be filled
    // once by hand.
    campoEscolhido();

    // The editor lives as long as the window.
    if (auto fabrica = payables::FabricaDetalheTituloPagar())
        F_Titulo_Pagar_Detalhe = fabrica(*this);
    db::Params p;
    // Opens the query for the current company; AlteraTituloAprovado reopens it for the company of
    // the payable in question.
    Q_BloqueiaAlteracaoTitulo->setParam(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual(), db::FieldType::Float);
    Q_BloqueiaAlteracaoTitulo->open();
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() = default;

// Rebuilds the operator list for the chosen search field and selects its first entry, since the
// operators offered depend on the field and the previous choice may not exist in the new list.
void TF_Titulo_Pagar::campoEscolhido()
{
    ComboBox2->clear();
    ComboBox2->addItems(payables::OperadoresPesquisaTitulo(ComboBox1->currentIndex()));
    ComboBox2->setCurrentIndex(0);
}

// Collects what the record rules need to know about the window. It is a snapshot taken per call;
// empresaLista is 0 when no company is selected, and editor is a non-owning pointer that is null
// when there is no editor.
payables::ContextoTituloPagar TF_Titulo_Pagar::Contexto() const
{
    payables::ContextoTituloPagar c;
    c.empresaLista = Combo_Empresa->currentIndex() >= 0 ? Combo_Empresa->currentData().toDouble() : 0;
    c.v_origem = v_origem;
    c.hoje = QDate::currentDate();
    c.editor = F_Titulo_Pagar_Detalhe.get();
    return c;
}

// True only when the user's employee record holds an explicit 0 in VISUALIZAR_TITULO_PAGAR. No
// matching record, or a null there, means no restriction. User names are compared without regard
// to case.
bool TF_Titulo_Pagar::RestringeTitulosUsuario()
{
    db::Params p;
    p.set(QStringLiteral("USERNAME"), UsuarioAtual().trimmed());
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT VISUALIZAR_TITULO_PAGAR FROM TRELM_RH.FUNCIONARIO WHERE UPPER(USERNAME) = UPPER(:USERNAME)"), p);
    return r.rowCount() > 0 && !r.value(0, 0).isNull() && r.value(0, 0).toInt() == 0;
}

// Tells whether the given company lets approved payables be changed. The query is closed and
// reopened so that the answer belongs to this company and not to the one asked about before; no
// row counts as no.
bool TF_Titulo_Pagar::AlteraTituloAprovado(const QVariant& empresa)
{
    Q_BloqueiaAlteracaoTitulo->close();
    Q_BloqueiaAlteracaoTitulo->setParam(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    Q_BloqueiaAlteracaoTitulo->open();
    return !Q_BloqueiaAlteracaoTitulo->isEmpty()
        && Q_BloqueiaAlteracaoTitulo->fieldByName(QStringLiteral("ALTERA_TITULO_PAGAR")).asInteger() != 0;
}

void TF_Titulo_Pagar::AbreEmpresas()
{
    Q_Empresa->close();
    Q_Empresa->open();
    Combo_Empresa->clear();
    for (int i = 0; i < Q_Empresa->recordCount(); ++i)
        Combo_Empresa->addItem(Q_Empresa->valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                               Q_Empresa->valueAt(i, QStringLiteral("CODIGO_EMPRESA")));
    // Preselects the entry whose code is 0. If there is none, findData returns -1 and the combo
    // has no selection, a case that Contexto and B_PesquisaClick both read as company 0.
    Combo_Empresa->setCurrentIndex(Combo_Empresa->findData(0));
}

// Keeps the two steps together: the statement has to be prepared before it is opened.
void TF_Titulo_Pagar::AbreTitulos(bool comPesquisa)
{
    Q_TituloPagarBeforeOpen(comPesquisa);
    Q_TituloPagar->open();
}

// Gathers the query's current parameters and, if asked, the search widgets, lets
// PreparaTituloPagar adapt the statement, and leaves the query closed and ready to open. The
// values that Pesquisa set are read back from the parameters, so Pesquisa must have run its part
// first.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(bool comPesquisa)
{
    payables::PesquisaTituloPagar p;
    p.hoje = DataServidor().date();
    p.usuario = UsuarioAtual().trimmed();
    p.restringeUsuario = RestringeTitulosUsuario();
    p.aberto = Q_TituloPagar->param(QStringLiteral("ABERTO")).toString();
    p.liquidado = Q_TituloPagar->param(QStringLiteral("LIQUIDADO")).toString();
    p.vencido = Q_TituloPagar->param(QStringLiteral("VENCIDO")).toString();
    p.chave = Q_TituloPagar->param(QStringLiteral("CHAVE")).toDouble();
    p.empresa = Q_TituloPagar->param(QStringLiteral("EMPRESA")).toDouble();
    p.retornoPagfor = Q_TituloPagar->param(QStringLiteral("RETORNO_PAGFOR")).toInt();
    // Without a search, campo, operador, texto and caixa keep the defaults of the structure.
    if (comPesquisa) {
        p.campo = ComboBox1->currentIndex();
        p.operador = ComboBox2->currentText();
        p.texto = Word_Search->text();
        p.caixa = RadioMinuscula->isChecked() ? payables::CaixaPesquisa::Minusculas
            : RadioIdentico->isChecked()      ? payables::CaixaPesquisa::Identico
                                              : payables::CaixaPesquisa::Maiusculas;
    }
    // A copy is edited, not the query's own text: PreparaTituloPagar changes this list in place
    // and returns the values to bind.
    QStringList sql = Q_TituloPagar->sql();
    const db::Params valores = payables::PreparaTituloPagar(sql, p);
    Q_TituloPagar->close();
    Q_TituloPagar->setSql(sql);
    // The values are bound after setSql so that they belong to the new statement, which may have
    // parameters the old one lacked.
    for (const auto& v : valores.items())
        Q_TituloPagar->setParam(v.name, v.value, v.type);
}

// Reloads the list for a key and a company, together with the state boxes and the search field.
// Both callers in this class pass 0 as the key. The parameters must be set before AbreTitulos,
// which reads them back to prepare the statement.
void TF_Titulo_Pagar::Pesquisa(double chave, double empresa, bool restaura)
{
    ui::WaitCursor espera;
    // The search field applies to every opening, the company close-up's too; it is applied to the
    // statement as designed, as an operator written into a line twice would break it.
    Q_TituloPagar->setSql(sql_titulo_pagar);
    Q_TituloPagar->setParam(QStringLiteral("EMPRESA"), empresa, db::FieldType::Float);
    Q_TituloPagar->setParam(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
    Q_TituloPagar->setParam(QStringLiteral("CHAVE"), chave, db::FieldType::Float);
    Q_TituloPagar->setParam(QStringLiteral("ABERTO"), sn(CheckBox1), db::FieldType::String);
    Q_TituloPagar->setParam(QStringLiteral("LIQUIDADO"), sn(CheckBox2), db::FieldType::String);
    Q_TituloPagar->setParam(QStringLiteral("VENCIDO"), sn(CheckBox3), db::FieldType::String);
    // With restaura false this parameter isn't written here, so CheckBox4 takes effect only
    // through the search button or F9.
    if (restaura)
        Q_TituloPagar->setParam(QStringLiteral("RETORNO_PAGFOR"), CheckBox4->isChecked() ? 1 : 0, db::FieldType::Integer);
    AbreTitulos(true);
}

void TF_Titulo_Pagar::B_PesquisaClick()
{
    Pesquisa(0, Combo_Empresa->currentIndex() >= 0 ? Combo_Empresa->currentData().toDouble() : 0, true);
}

// Puts the window into its starting state each time it is shown: companies first, because the
// search reads the selected one, then the search field, then the first search.
void TF_Titulo_Pagar::FormShow()
{
    AbreEmpresas();
    ComboBox1->setCurrentIndex(0);
    // Called explicitly because setting index 0 sends no change signal when the combo is already
    // there.
    campoEscolhido();
    B_PesquisaClick();
    B_Recibo->setVisible(BuscaConfig("Recibo_Titulo_Pagar").toInt() == 1);
    // Ends any return mode left from an earlier use, so that new payables get only the normal
    // defaults.
    titulo = false;
    utiliza_devolucao = 0;
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow();
    // Done after the base class's FormShow, so this is the state that stands.
    B_Print->setEnabled(true);
}

bool TF_Titulo_Pagar::habilitarDataEmissao(dataset::Query& t)
{
    return payables::HabilitarDataEmissao(Database1(), t);
}

// Describes the current row for the audit log, so a row must be current; both callers check for an
// empty list first. With comChave the text starts with the key and ends with the collection
// company; without it, it starts with the payable's number.
QString TF_Titulo_Pagar::textoLog(bool comChave) const
{
    auto c = [this](const char* campo) { return Q_TituloPagar->fieldByName(QString::fromLatin1(campo)).value(); };
    QString t;
    if (comChave)
        t += QStringLiteral("Chave: ") + c("SEQUENCIAL_TITULO_PAGAR").toString();
    else
        t += QString::fromUtf8("Número: ") + c("NUMERO_TITULO").toString();
    t += QStringLiteral("; Emissao: ") + textoData(c("DATA_EMISSAO")) + QStringLiteral("; Vencimento: ") +
         textoData(c("DATA_VENCIMENTO")) + QStringLiteral("; Valor: ") + valor(c("VALOR")) + QStringLiteral("; Baixa: ") +
         textoData(c("DATA_BAIXA")) + QStringLiteral("; Valor Pago: ") + valor(c("VALOR_PAGO"));
    if (comChave)
        t += QString::fromUtf8("; Local de cobrança: ") + c("CODIGO_EMPRESA_LOCAL").toString();
    return t;
}

// Writes the text and then empties it through the reference, whether or not it was written;
// otherwise the next action would append to this one's text.
void TF_Titulo_Pagar::Registra_Log_Trelm(QString& log, const QString& action, const QString& form)
{
    // Payables are audited whenever auditing is on, by any user, the schema owner too. The row
    // commits apart: the caller's work is never committed by the audit.
    const QVariant ativa = BuscaConfig("ativa_log_auditoria");
    // The entry is written when the setting exists and equals 0. A missing setting, or any other
    // number, skips the write.
    if (!ativa.isNull() && ativa.toDouble() == 0)
        EscreveLogTrelm(log, action, form);
    log.clear();
}

void TF_Titulo_Pagar::B_NovoClick()
{
    if (!F_Titulo_Pagar_Detalhe) {
        payables::JanelaIndisponivel(QString::fromUtf8(payables::kTituloPagarDetalhe));
        return;
    }
    // Set before the editor opens, as in the change and delete paths. Instalments are enabled for
    // a new payable and disabled when an existing one is changed.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    F_Titulo_Pagar_Detalhe->habilitaParcela(true);
    F_Titulo_Pagar_Detalhe->NovoRegistro(*Q_TituloPagar);
}

// Opens the current payable for change, or only for viewing if it has been approved or endorsed
// and its company doesn't allow changes to such payables. For example, with EXISTE_APROVACAO 0 and
// EXISTE_VISTO 1 the company's setting decides; with both at 0 it isn't consulted.
void TF_Titulo_Pagar::B_AlteraClick()
{
    if (!Q_TituloPagar->isActive() || Q_TituloPagar->isEmpty())
        return;
    if (!F_Titulo_Pagar_Detalhe) {
        payables::JanelaIndisponivel(QString::fromUtf8(payables::kTituloPagarDetalhe));
        return;
    }
    const bool aprovadoOuVistado = Q_TituloPagar->fieldByName(QStringLiteral("EXISTE_APROVACAO")).asInteger() > 0
        || Q_TituloPagar->fieldByName(QStringLiteral("EXISTE_VISTO")).asInteger() > 0;
    // Read before the editor runs, because the query's current row may be a different one by the
    // time the totals are refreshed.
    const double chave = Q_TituloPagar->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asFloat();
    if (!aprovadoOuVistado || AlteraTituloAprovado(Q_TituloPagar->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value())) {
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        F_Titulo_Pagar_Detalhe->habilitaParcela(false);
        // Logged only when the editor saved the payable: a cancelled change wrote nothing.
        const int gravacoes = F_Titulo_Pagar_Detalhe->Gravacoes();
        // Taken before editing, so the log records the values as they were before the change. The
        // save counter decides whether it is used: if it was 3 and is 4 afterwards, the payable
        // was saved.
        const QString texto = textoLog(true);
        F_Titulo_Pagar_Detalhe->AlteraRegistro(*Q_TituloPagar);
        if (F_Titulo_Pagar_Detalhe->Gravacoes() != gravacoes) {
            Log_Trelm += texto;
            Registra_Log_Trelm(Log_Trelm, QStringLiteral("ALTERAR"), objectName());
        }
    } else {
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 0;
        F_Titulo_Pagar_Detalhe->Visualiza(*Q_TituloPagar);
    }
    F_Titulo_Pagar_Detalhe->atualizaTotais(chave);
}

// Deletes the current payable through the editor if there is one, otherwise directly. Both ways
// end in the same test: the entry is logged only if the list has become shorter, for example from
// 12 rows to 11.
void TF_Titulo_Pagar::B_ExcluiClick()
{
    if (!Q_TituloPagar->isActive() || Q_TituloPagar->isEmpty())
        return;
    // Logged only once the deletion is committed: not after "No", nor after a refusal.
    const QString texto = textoLog(false);
    const int linhas = Q_TituloPagar->recordCount();
    if (F_Titulo_Pagar_Detalhe) {
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        F_Titulo_Pagar_Detalhe->ExcluiRegistro(*Q_TituloPagar);
    } else {
        // Without the editor the list deletes the payable itself, through the same guards.
        if (!ui::confirm(QStringLiteral("Deseja excluir registro?")))
            return;
        try {
            db::TransactionScope transacao(*Q_TituloPagar->session());
            // Only the cache changes here; applyUpdates sends the deletion to the database inside
            // the transaction.
            Q_TituloPagar->remove();
            Q_TituloPagar->applyUpdates();
            transacao.commit();
        } catch (...) {
            // Drops the pending deletion so the row comes back to the list and isn't sent again
            // with a later update; the error then goes on to the caller.
            Q_TituloPagar->cancelUpdates();
            throw;
        }
        // Clears the cache only after the database has committed, since until then cancelUpdates
        // must still be able to restore the row.
        Q_TituloPagar->commitUpdates();
    }
    if (Q_TituloPagar->recordCount() < linhas) {
        Log_Trelm += texto;
        Registra_Log_Trelm(Log_Trelm, QStringLiteral("EXCLUIR"), objectName());
    }
}

// Returns the selected row numbers in ascending order; the selection model doesn't promise any
// order, and receipts and requests should follow the list.
QList<int> TF_Titulo_Pagar::LinhasSelecionadas() const
{
    QList<int> r;
    for (const QModelIndex& i : DBGrid1->view()->selectionModel()->selectedRows())
        r << i.row();
    std::sort(r.begin(), r.end());
    return r;
}

// Prints receipts for the selected payables. The keys go into list 0, the layout setting decides
// whether a payment date is asked for, and the receipts are then built, checked and sent to
// preview or printer.
void TF_Titulo_Pagar::B_ReciboClick(bool tela)
{
    if (!Q_TituloPagar->isActive() || Q_TituloPagar->isEmpty())
        return;
    const QList<int> linhas = LinhasSelecionadas();
    const int atual = Q_TituloPagar->recNo();
    // The current row must be part of the selection, because the company, the number and the last
    // payment date are taken from it. With rows 2 and 4 selected and row 7 current, the user is
    // told to select.
    if (linhas.isEmpty() || !linhas.contains(atual)) {
        ui::information(QString::fromUtf8("ATENÇÃO: É necessário selecionar o(s) Título(s) !"));
        DBGrid1->setFocus();
        return;
    }
    // Emptied first so that keys from an earlier receipt aren't printed again.
    LimpaClausulaIn(0);
    for (int l : linhas)
        InsereClausulaIn(0, Q_TituloPagar->valueAt(l, QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    const QVariant empresa = Q_TituloPagar->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    const double chave = Q_TituloPagar->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asFloat();
    const QString numero = Q_TituloPagar->fieldByName(QStringLiteral("NUMERO_TITULO")).asString();
    const payables::LayoutRecibo layout = payables::LayoutDoRecibo(BuscaConfig("IMPRIME_RECIBO_PAGAR").toString());
    if (payables::PedeDataPagamento(layout)) {
        // The date offered is that of the last payment of the current payable, even when several
        // are selected.
        const QVariant ultima = payables::UltimaDataPagamento(Database1(), chave);
        if (ultima.isNull()) {
            ui::warning(QStringLiteral("Não existe Pagamento nesta data!"));
            return;
        }
        F_Titulo_Pagar_DataPagamento->setData(ultima.toDateTime().date());
        if (ui::showModal(*F_Titulo_Pagar_DataPagamento) != QDialog::Accepted)
            return;
    }
    const QVariant data = payables::DataDoRecibo(F_Titulo_Pagar_DataPagamento->Data(), DataServidor().date());
    std::vector<payables::Recibo> recibos = payables::MontaRecibos(Database1(), layout, data);
    // Layout A is printed without this check. For the others, an empty result or a first receipt
    // with nothing paid stops the printing.
    if (layout != payables::LayoutRecibo::A
        && (recibos.empty() || recibos.front().valorPago <= 0)) {
        ui::warning(QStringLiteral("Não existe pagamento para o título ") + numero + QStringLiteral("!"));
        return;
    }
    const auto relatorio = payables::MontaRelatorioRecibo(std::move(recibos), payables::LeEmpresaRecibo(Database1(), empresa),
                                                          layout, LogotipoEmpresa());
    // From the button the receipts are previewed (and printed from there); any other caller sends
    // them straight to the default printer.
    if (!tela) {
        report::printers().print(relatorio->relatorio.render(), QString());
        return;
    }
    TF_Preview previa(this);
    previa.Execute(relatorio->relatorio);
}

// Marks the selected payables as having a cheque requested. The print dialog serves as the
// confirmation: cancelling it leaves the payables unmarked, and nothing is drawn on the printer it
// returns.
void TF_Titulo_Pagar::b_solicitacaoClick()
{
    if (!Q_TituloPagar->isActive() || Q_TituloPagar->isEmpty())
        return;
    QPrinter impressora;
    if (!ui::dialogs().print(ui::PrintRequest{QString::fromUtf8("Solicitação de Cheque"), &impressora}))
        return;
    const QList<int> linhas = LinhasSelecionadas();
    // An empty selection would give "IN ()", which is not valid SQL.
    if (linhas.isEmpty())
        return;
    // The request's report carries no printed element: the request is the mark on the payables.
    QStringList marcadores;
    db::Params chaves;
    for (int i = 0; i < linhas.size(); ++i) {
        // Each key gets its own bound parameter: two selected rows produce ":CHAVE0, :CHAVE1" in
        // the statement, with the keys passed separately as values.
        const QString nome = QStringLiteral("CHAVE%1").arg(i);
        marcadores << QLatin1Char(':') + nome;
        chaves.set(nome, Q_TituloPagar->valueAt(linhas[i], QStringLiteral("SEQUENCIAL_TITULO_PAGAR")), db::FieldType::Float);
    }
    // One statement in one transaction, so the selected payables are marked together or not at
    // all.
    db::TransactionScope t(Database1());
    Database1().execute(QStringLiteral("UPDATE TRELM_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 WHERE SEQUENCIAL_TITULO_PAGAR IN (%1)")
                            .arg(marcadores.join(QStringLiteral(", "))),
                        chaves);
    t.commit();
}

// Previews the rows now loaded in the list, under a header that shows the filter boxes, company,
// user and server time.
void TF_Titulo_Pagar::B_PrintClick()
{
    payables::CabecalhoListagemTitulos c;
    c.abertos = CheckBox1->isChecked();
    c.liquidados = CheckBox2->isChecked();
    c.vencidos = CheckBox3->isChecked();
    c.pagfor = CheckBox4->isChecked();
    c.empresa = Combo_Empresa->currentIndex() >= 0 ? Combo_Empresa->currentText() : QStringLiteral("<Todas>");
    c.usuario = UsuarioAtual();
    c.emissao = DataServidor();
    c.logotipo = LogotipoEmpresa();
    // The listing is built from the same query the grid shows, so the controls are detached while
    // the report uses it and attached again after the preview, also when the preview throws.
    Q_TituloPagar->disableControls();
    const auto listagem = payables::MontaListagemTitulos(*Q_TituloPagar, c);
    TF_Preview previa(this);
    try {
        previa.Execute(listagem->relatorio);
    } catch (...) {
        Q_TituloPagar->enableControls();
        throw;
    }
    Q_TituloPagar->enableControls();
}

} // namespace trelm
