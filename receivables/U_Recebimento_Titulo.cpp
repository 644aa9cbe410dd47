/*
 * Lists open receivable titles, lets the user choose some and settles them under a chosen
 * settlement type. Each search criterion ends in abreTitulos, which appends its condition to a
 * base SELECT and remembers it, so that Reativa_Sql can repeat the search after a settlement or a
 * new base date. b_baixarClick checks the type and the titles, writes proposed lines and hands
 * over to the editor or window for that type. PreparaDevolucao switches the same window to return
 * mode, tied to one customer; it must run before FormShow, which then searches at once.
 */
#include "receivables/U_Recebimento_Titulo.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/forms/U_EntryGrid2.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "receivables/JanelasTituloReceber.h"
#include "receivables/RecebimentoTitulo.h"
#include "receivables/U_Recebimento_Titulo_Banco.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/U_Recebimento_Titulo_Cheque.h"
#include "receivables/U_Recebimento_Titulo_Conversao.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace trelm {

namespace {

// The literals hold accented Portuguese text in UTF-8, so they are decoded as such; fromLatin1
// would garble them and is kept for plain ASCII names and captions.
QString u(const char* s) { return QString::fromUtf8(s); }

// The open titles of the companies the session may see, with their values at the base date.
const char* const kSqlTitulosAbertos =
    "SELECT CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER, CODIGO_ESPECIE, NUMERO_TITULO, FAVORECIDO, DATA_VENCIMENTO,\n"
    "       VALOR, VALOR_ABERTO,\n"
    "       TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO,\n"
    "       TRELM_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
    "       TRELM_FIN.PKG_TITULO_RECEBER.VALOR_MORA(SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
    "       DIAS_ATRASO, DATA_DESCONTO, DESCONTO, ABATIMENTO, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE\n"
    "  FROM TRELM_FIN.V_TITULO_RECEBER_ABERTO\n"
    " WHERE (CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
    "   AND (CODIGO_EMPRESA_LOCAL = :LOCAL OR :LOCAL = 0)\n"
    "   AND TRELM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1";

// Column 0 becomes the item data of the company combos and column 1 the text shown. Company 3
// reads "(03) " followed by its name, and the list is sorted by that text.
const char* const kSqlEmpresas =
    "SELECT CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(CODIGO_EMPRESA), 2, '0') || ') ' || RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA "
    "WHERE TRELM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2";

} // namespace

// The parent widget owns the new field, so callers keep a plain pointer and do not delete it.
QLineEdit* receivables::NovoEdit(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

QToolButton* receivables::NovoBotaoTexto(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    return b;
}

// A text button captioned "..."; a caller may replace the caption, as the constructor does for
// b_executa.
QToolButton* receivables::NovoBotaoBusca(QWidget* pai, const char* nome) { return NovoBotaoTexto(pai, nome, QStringLiteral("...")); }

// Read-only rather than disabled, so the text can still be selected and copied. The grey
// background marks the state, and an empty style sheet brings the inherited look back.
void receivables::SomenteLeitura(QLineEdit* e, bool sim)
{
    e->setReadOnly(sim);
    e->setStyleSheet(sim ? QStringLiteral("background-color: #d4d0c8;") : QString());
}

// Makes a key press on `onde` click the button. `contexto` decides where the key counts: with
// Qt::WidgetShortcut `onde` itself must have the focus, which lets two fields use the same key for
// different buttons. The connection has `b` as its receiver, so it ends when the button is
// destroyed.
void receivables::AtalhoBotao(QWidget* onde, const QKeySequence& tecla, QToolButton* b, Qt::ShortcutContext contexto)
{
    auto* a = new QAction(onde);
    a->setShortcut(tecla);
    a->setShortcutContext(contexto);
    onde->addAction(a);
    QObject::connect(a, &QAction::triggered, b, [b] {
        if (b->isEnabled())
            b->click();
    });
}

// Lets the user pick an active account that the settlement type permits and returns its number,
// the first column. A null company leaves the company condition out altogether. `comBanco` adds
// just the bank column; the join to the bank is there either way.
QVariant receivables::PesquisaContaCorrente(QWidget* pai, const QVariant& tipoBaixa, const QVariant& empresaLocal, bool comBanco)
{
    TF_PesquisaGlobal pesquisa(pai);
    QString sql = u("SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", A.NOME \"Agência\"")
                  + (comBanco ? QStringLiteral(", B.NOME \"Banco\"") : QString())
                  + u(" FROM TRELM_FIN.CONTA_CORRENTE C "
                      "LEFT JOIN TRELM_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                      "LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO WHERE C.ATIVA = 'S' "
                      "AND TRELM_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:TIPO, C.SEQUENCIAL_CONTA_CORRENTE) = 1 "
                      "AND UPPER(C.NOME) LIKE '%' || UPPER(:WordSearch) || '%'");
    // Accepts accounts of the company itself and of any company that has it registered as a
    // branch. The parameter is bound further down under the same test, because :EMPRESA exists in
    // the text only when this clause was added.
    if (!empresaLocal.isNull())
        sql += QStringLiteral(" AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
                              "TRELM_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
    pesquisa.Query.setSql(sql + QStringLiteral(" ORDER BY C.NOME"));
    pesquisa.Query.setParam(QStringLiteral("TIPO"), tipoBaixa);
    if (!empresaLocal.isNull())
        pesquisa.Query.setParam(QStringLiteral("EMPRESA"), empresaLocal);
    pesquisa.ResultField = 1;
    pesquisa.WordSearch = true;
    return pesquisa.Open();
}

// Builds the widgets, the query and its grid, and connects the signals last, so that filling the
// widgets here starts no search. No titles are read yet: the query stays closed until a criterion
// is used.
TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo"));
    setWindowTitle(u("Liquidação de Títulos"));
    b_detalhes = NovoBotao(ToolBar1, QStringLiteral("b_detalhes"), QStringLiteral("&Detalhes"),
                           u("Mostra o título"), [this] { b_detalhesClick(); });
    b_baixar = NovoBotao(ToolBar1, QStringLiteral("b_baixar"), QStringLiteral("&Baixar"),
                         u("Liquida os títulos escolhidos"), [this] { b_baixarClick(); });

    auto* g = new QGridLayout;
    DataBase = NovoCampoData(Corpo, QStringLiteral("DataBase"));
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox3 = new QComboBox(Corpo);
    DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
    g->addWidget(new QLabel(QStringLiteral("Data Base"), Corpo), 0, 0);
    g->addWidget(DataBase, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Local"), Corpo), 0, 2);
    g->addWidget(DBLookupComboBox1, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Empresa"), Corpo), 0, 4);
    g->addWidget(DBLookupComboBox3, 0, 5);
    ComboBox1 = new QComboBox(Corpo);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The order of the items must match the criterion constants (Chave, NumeroTitulo, Cliente and
    // so on), since currentIndex() is compared with them throughout.
    ComboBox1->addItems({QStringLiteral("Chave"), u("Número Título"), QStringLiteral("Cliente"), u("Período"),
                         u("Código Barras"), QStringLiteral("Representante")});
    g->addWidget(new QLabel(u("&Critério"), Corpo), 1, 0);
    g->addWidget(ComboBox1, 1, 1);
    Edit1 = receivables::NovoEdit(Corpo, "Edit1");
    Edit1->setToolTip(u("Tecle insert para inserir um título"));
    Edit4 = receivables::NovoEdit(Corpo, "Edit4");
    Edit2 = receivables::NovoEdit(Corpo, "Edit2");
    b_cliente = receivables::NovoBotaoBusca(Corpo, "b_cliente");
    Label2 = new QLabel(Corpo);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit_Mes = receivables::NovoEdit(Corpo, "Edit_Mes");
    lblMes = new QLabel(u("Mês &Vencimento"), Corpo);
    lblMes->setObjectName(QStringLiteral("lblMes"));
    lblMes->setBuddy(Edit_Mes);
    DateEdit1 = NovoCampoData(Corpo, QStringLiteral("DateEdit1"));
    DateEdit2 = NovoCampoData(Corpo, QStringLiteral("DateEdit2"));
    b_executa = receivables::NovoBotaoBusca(Corpo, "b_executa");
    b_executa->setText(QStringLiteral("Executa Consulta"));
    b_executa->setShortcut(QKeySequence(Qt::Key_F9));
    g->addWidget(Edit1, 1, 2);
    g->addWidget(Edit4, 1, 3);
    g->addWidget(Edit2, 1, 4);
    g->addWidget(b_cliente, 1, 5);
    g->addWidget(Label2, 1, 6);
    auto* mes = new QHBoxLayout;
    mes->addWidget(lblMes);
    mes->addWidget(Edit_Mes);
    g->addLayout(mes, 1, 7);
    g->addWidget(DateEdit1, 1, 8);
    g->addWidget(DateEdit2, 1, 9);
    g->addWidget(b_executa, 1, 10);
    Edit3 = receivables::NovoEdit(Corpo, "Edit3");
    b_tipobaixa = receivables::NovoBotaoBusca(Corpo, "b_tipobaixa");
    Label4 = new QLabel(Corpo);
    Label4->setObjectName(QStringLiteral("Label4"));
    g->addWidget(new QLabel(u("T&ipo Baixa"), Corpo), 2, 0);
    g->addWidget(Edit3, 2, 1);
    g->addWidget(b_tipobaixa, 2, 2);
    g->addWidget(Label4, 2, 3, 1, 4);

    Q_Titulo_Aberto = new dataset::Query(&Database1(), this);
    Q_Titulo_Aberto->setObjectName(QStringLiteral("Q_Titulo_Aberto"));
    Q_Titulo_Aberto->setSql(u(kSqlTitulosAbertos));
    modelo_ = new ui::GridModel(Q_Titulo_Aberto, this);
    modelo_->addColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), true);
    modelo_->addColumn(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), true);
    modelo_->addColumn(QStringLiteral("CODIGO_ESPECIE"), u("Espécie"), true);
    modelo_->addColumn(QStringLiteral("NUMERO_TITULO"), u("Título"), true);
    modelo_->addColumn(QStringLiteral("FAVORECIDO"), QStringLiteral("Favorecido"), true);
    modelo_->addColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), true);
    // The three money columns share one display format; addColumn returns the index through which
    // it is set.
    for (const auto& [campo, titulo] : {std::pair{"VALOR", "Valor"}, std::pair{"VALOR_ABERTO", "Valor Aberto"},
                                        std::pair{"VALOR_ATUALIZADO", "Valor Atualizado"}}) {
        const int c = modelo_->addColumn(QString::fromLatin1(campo), QString::fromLatin1(titulo), true);
        modelo_->column(c).displayFormat = QStringLiteral("##,###,##0.00");
    }
    modelo_->setReadOnly(true);
    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBGrid3 = new ui::DataGrid(modelo_, PageControl1);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    PageControl1->addTab(DBGrid3, u("Títulos Pendentes"));
    PageControl1->addTab(criaAbaLiquidados(), u("Títulos Liquidados"));
    // The settled titles are read when their tab is opened, not when the window is.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guarded([this](int aba) {
                if (aba == 1)
                    MostraLiquidados();
            }));
    auto* v = new QVBoxLayout(Corpo);
    v->addLayout(g);
    v->addWidget(PageControl1, 1);

    // `activated` fires on a choice by the user and not on setCurrentIndex. Code that sets the
    // criterion itself must therefore call ComboBox1Change or mostraCriterio, as PreparaDevolucao
    // and FormShow do.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] { ComboBox1Change(); }));
    connect(Edit1, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit1Exit(); }));
    // "Insere Títulos" (Insert) gathers the key or number typed, as leaving the field does.
    for (QLineEdit* campo : {Edit1, Edit4}) {
        // Both fields have an action on the Insert key; the widget context keeps them apart, since
        // with a window-wide context the key would be ambiguous.
        auto* insere = new QAction(u("Insere Títulos"), campo);
        insere->setShortcut(QKeySequence(Qt::Key_Insert));
        insere->setShortcutContext(Qt::WidgetShortcut);
        campo->addAction(insere);
        connect(insere, &QAction::triggered, this, ui::guarded([this, campo] {
                    if (campo == Edit1)
                        Edit1Exit();
                    else
                        Edit4Exit();
                }));
    }
    connect(Edit4, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit4Exit(); }));
    connect(Edit2, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit2Exit(); }));
    connect(b_cliente, &QToolButton::clicked, this, ui::guarded([this] { b_clienteClick(); }));
    connect(Edit_Mes, &QLineEdit::editingFinished, this, ui::guarded([this] { b_executaClick(); }));
    connect(b_executa, &QToolButton::clicked, this, ui::guarded([this] { b_executaClick(); }));
    connect(DataBase, &QDateEdit::editingFinished, this, ui::guarded([this] { DataBaseExit(); }));
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] { LocalEscolhido(); }));
    connect(Edit3, &QLineEdit::editingFinished, this, ui::guarded([this] { Edit3Exit(); }));
    connect(b_tipobaixa, &QToolButton::clicked, this, ui::guarded([this] { b_tipobaixaClick(); }));
    receivables::AtalhoBotao(Edit2, QKeySequence(Qt::Key_F3), b_cliente, Qt::WidgetShortcut);
    receivables::AtalhoBotao(Edit3, QKeySequence(Qt::Key_F3), b_tipobaixa, Qt::WidgetShortcut);
    // A double click does the same as the Detalhes button and respects its disabled state, which
    // covers an empty list.
    connect(DBGrid3->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
                if (b_detalhes->isEnabled())
                    b_detalhesClick();
            }));
    connect(modelo_, &ui::GridModel::titleClicked, this,
            ui::guarded([this](int coluna, const QString&) { OrdenaGridPorColuna(DBGrid3, coluna); }));

    // The base text has to be kept before the first search, because abreTitulos replaces the
    // query's SQL with base plus conditions. Taken later, it would carry an old condition into
    // each new search.
    sql_anterior_titulo = Q_Titulo_Aberto->sqlText();
    // The store starts empty for this window; nothing is committed.
    receivables::PreparaLinhas(sessao());
}

// Defined here, where db::Params is a complete type, as the destruction of `extra_` requires.
TF_Recebimento_Titulo::~TF_Recebimento_Titulo() = default;

db::Session& TF_Recebimento_Titulo::sessao() { return Database1(); }

QTableView* TF_Recebimento_Titulo::gradeTitulos() const { return DBGrid3->view(); }

// Fills the company lists, sets the starting state and reads the user's right to cancel
// settlements. In return mode the criterion, customer and date set by PreparaDevolucao are left
// alone and the search runs straight away.
void TF_Recebimento_Titulo::FormShow()
{
    PageControl1->setCurrentIndex(0);
    const auto empresas = sessao().execute(u(kSqlEmpresas));
    DBLookupComboBox3->clear();
    DBLookupComboBox3->addItem(QStringLiteral("<Todas>"), 0);
    // In return mode this combo keeps the single "<Todas>" item given by PreparaDevolucao, so
    // :LOCAL is bound as 0 and does not filter.
    if (!devolucao)
        DBLookupComboBox1->clear();
    for (int i = 0; i < empresas.rowCount(); ++i) {
        DBLookupComboBox3->addItem(empresas.value(i, 1).toString(), empresas.value(i, 0));
        if (!devolucao)
            DBLookupComboBox1->addItem(empresas.value(i, 1).toString(), empresas.value(i, 0));
    }
    if (devolucao) {
        b_executaClick();
    } else {
        // findData gives -1 when the current company is not in the list of permitted ones; the
        // first item is then selected instead of none.
        DBLookupComboBox1->setCurrentIndex(std::max(0, DBLookupComboBox1->findData(EmpresaAtual().toLongLong())));
        DBLookupComboBox3->setCurrentIndex(0);
        DataBase->setDate(QDate::currentDate());
        ComboBox1->setCurrentIndex(Chave);
        mostraCriterio();
        b_detalhes->setEnabled(false);
        b_baixar->setEnabled(false);
    }
    // Must come after the date is set in either mode: DataBaseExit compares with this value, and a
    // stale one would cause a needless new search the first time the field is left.
    v_data_base = DataBase->date();
    db::Params p;
    p.set(QStringLiteral("USUARIO"), UsuarioAtual().toUpper());
    // MAX without GROUP BY returns one row even when no employee matches, and NVL turns its null
    // into 0. A user without an employee record therefore gets no right to cancel.
    const auto r = sessao().execute(QStringLiteral("SELECT NVL(MAX(CANCELAR_LIQUIDACAO), 0) FROM TRELM_RH.FUNCIONARIO "
                                                   "WHERE UPPER(USERNAME) = :USUARIO"), p);
    permite_cancelar = r.rowCount() ? r.value(0, 0).toInt() : 0;
    // The date field is disabled in return mode and could not take the focus.
    if (!devolucao)
        DataBase->setFocus();
}

// Ties the window to one customer's titles for a return. `sql` replaces the base SELECT, and a
// blank one falls back to the normal list. abreTitulos appends conditions starting with AND, so
// the text supplied must already end inside a WHERE clause. `integral` takes effect later, in
// b_baixarClick, for types that settle a single title.
void TF_Recebimento_Titulo::PreparaDevolucao(const TrechoSQL& sql, bool integral, qlonglong cliente, const QString& razaoSocial)
{
    devolucao = true;
    devolucao_integral = integral;
    sql_devolucao = sql.texto().trimmed().isEmpty() ? sql_anterior_titulo : sql.texto();
    DBLookupComboBox1->clear();
    DBLookupComboBox1->addItem(QStringLiteral("<Todas>"), 0);
    DBLookupComboBox3->clear();
    DBLookupComboBox3->addItem(QStringLiteral("<Todas>"), 0);
    DataBase->setDate(QDate::currentDate());
    ComboBox1->setCurrentIndex(Cliente);
    // Called by hand because setCurrentIndex does not emit `activated`. It also closes the query
    // and drops any keys gathered before.
    ComboBox1Change();
    Edit2->setText(QString::number(cliente));
    Label2->setText(razaoSocial);
    // Locks the fields that decide which titles appear. With the month left empty, b_executaClick
    // takes it as 0 and lists all months.
    for (QWidget* w : std::initializer_list<QWidget*>{DBLookupComboBox1, DBLookupComboBox3, DataBase, ComboBox1, Edit2,
                                                      Edit_Mes, b_cliente})
        w->setEnabled(false);
}

// A combo without a current item gives an invalid value, turned here into 0, which the queries
// read as "all companies".
QVariant TF_Recebimento_Titulo::empresaSelecionada(const QComboBox* c) const
{
    const QVariant v = c->currentData();
    return v.isValid() ? v : QVariant(0);
}

// The company the settlement is made in. In return mode the combo has nothing but "<Todas>", so
// the company comes from the title under the cursor, and the result depends on the query's current
// row. It is null when no title is open; callers must treat that as "unknown" and not as 0.
QVariant TF_Recebimento_Titulo::empresaLocal() const
{
    if (devolucao) {
        if (Q_Titulo_Aberto->isActive() && !Q_Titulo_Aberto->isEmpty())
            return Q_Titulo_Aberto->fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).value();
        return {};
    }
    return empresaSelecionada(DBLookupComboBox1);
}

// Shows the fields of the chosen criterion and hides the rest. The search button appears for
// customer, representative and period; key, number and bar code search as soon as their field is
// left.
void TF_Recebimento_Titulo::mostraCriterio()
{
    const int c = ComboBox1->currentIndex();
    const bool chave = c == Chave, texto = c == NumeroTitulo || c == CodigoBarras, codigo = c == Cliente || c == Representante,
               periodo = c == Periodo;
    Edit1->setVisible(chave);
    Edit4->setVisible(texto);
    Edit2->setVisible(codigo);
    b_cliente->setVisible(codigo);
    Label2->setVisible(codigo);
    Edit_Mes->setVisible(codigo);
    lblMes->setVisible(codigo);
    DateEdit1->setVisible(periodo);
    DateEdit2->setVisible(periodo);
    b_executa->setVisible(codigo || periodo);
}

// Starts a new search from nothing: keys gathered under the old criterion must not slip into the
// next IN list. b_baixar may stay enabled, since b_baixarClick returns when the query is closed.
void TF_Recebimento_Titulo::ComboBox1Change()
{
    clausula_in_titulo.clear();
    Q_Titulo_Aberto->close();
    mostraCriterio();
    b_detalhes->setEnabled(false);
}

// Binds the three parameters of the base SELECT. For the two companies, 0 switches the filter off.
void TF_Recebimento_Titulo::ligaBasicos(db::Params& p) const
{
    p.set(QStringLiteral("EMPRESA"), empresaSelecionada(DBLookupComboBox3), db::FieldType::Float);
    p.set(QStringLiteral("LOCAL"), empresaSelecionada(DBLookupComboBox1), db::FieldType::Float);
    p.set(QStringLiteral("DATA_BASE"), DataBase->date(), db::FieldType::DateTime);
}

// The one place where the list is opened. `condicoes` is added to the end of the base text, so it
// must start with AND, and its own parameters come in `extra`. Both are stored first so that
// Reativa_Sql can run the same search again.
void TF_Recebimento_Titulo::abreTitulos(const TrechoSQL& condicoes, const db::Params& extra)
{
    condicoes_ = condicoes.texto();
    extra_ = std::make_unique<db::Params>(extra);
    Q_Titulo_Aberto->close();
    Q_Titulo_Aberto->setSql((devolucao ? sql_devolucao : sql_anterior_titulo) + condicoes.texto());
    db::Params p;
    ligaBasicos(p);
    for (const auto& item : extra.items())
        p.set(item.name, item.value, item.type);
    // Binds just the parameters the final text contains. The SQL of return mode comes from the
    // caller and need not use :EMPRESA, :LOCAL or :DATA_BASE.
    const QStringList usados = Q_Titulo_Aberto->paramNames();
    for (const auto& item : p.items())
        if (usados.contains(item.name, Qt::CaseInsensitive))
            Q_Titulo_Aberto->setParam(item.name, item.value, item.type);
    Q_Titulo_Aberto->open();
    b_detalhes->setEnabled(PageControl1->currentIndex() == 0 && !Q_Titulo_Aberto->isEmpty());
}

// Looks up one title, adds its key to the gathered list and reopens the grid with the whole list.
// `coluna` becomes part of the SQL text, so it must be a fixed column name; what the user typed
// goes in `valor` and is bound. `semBaixa` refuses titles that already have a settlement date. If
// nothing is found, `mensagem` is shown and the list stays as it was.
void TF_Recebimento_Titulo::acrescentaChave(const TrechoSQL& coluna, const QVariant& valor, bool semBaixa, const char* mensagem)
{
    QString sql = QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM TRELM_FIN.TITULO_RECEBER WHERE ") + coluna.texto()
                  + QStringLiteral(" = :VALOR AND (CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)");
    db::Params p;
    p.set(QStringLiteral("VALOR"), valor);
    p.set(QStringLiteral("EMPRESA"), empresaSelecionada(DBLookupComboBox3), db::FieldType::Float);
    // In return mode with no title open yet there is no local company to compare, so the filter is
    // left out; binding a null would match no title.
    if (!devolucao || !empresaLocal().isNull()) {
        sql += QStringLiteral(" AND (CODIGO_EMPRESA_LOCAL = :LOCAL OR :LOCAL = 0)");
        p.set(QStringLiteral("LOCAL"), devolucao ? empresaLocal() : empresaSelecionada(DBLookupComboBox1), db::FieldType::Float);
    }
    if (semBaixa)
        sql += QStringLiteral(" AND DATA_BAIXA IS NULL");
    // When several titles have the same number, the order makes the one with the lowest key the
    // one taken.
    const auto r = sessao().execute(sql + QStringLiteral(" ORDER BY SEQUENCIAL_TITULO_RECEBER"), p);
    QLineEdit* campo = ComboBox1->currentIndex() == Chave ? Edit1 : Edit4;
    if (r.rowCount() == 0) {
        ui::error(u(mensagem));
        campo->setFocus();
        return;
    }
    // Only numbers read back from the database enter the list.
    const qlonglong chave = r.value(0, 0).toLongLong();
    // With 15 already gathered and 27 found, the list becomes "15,27" and the condition IN
    // (15,27). A key entered twice is repeated in the list, but IN still returns its row once.
    clausula_in_titulo += (clausula_in_titulo.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(chave);
    abreTitulos(TrechoSQL::doPrograma(QStringLiteral("\n   AND SEQUENCIAL_TITULO_RECEBER IN (") + clausula_in_titulo + QStringLiteral(")")), {});
    // Emptying the field matters: editingFinished fires again when the focus leaves, and Edit1Exit
    // and Edit4Exit ignore an empty text, so the same title is not added once more.
    campo->clear();
    campo->setFocus();
}

// Empty text, text that is not a number and 0 are passed over silently, because this also runs
// whenever the user merely leaves the field.
void TF_Recebimento_Titulo::Edit1Exit()
{
    bool ok = false;
    const qlonglong chave = Edit1->text().trimmed().toLongLong(&ok);
    if (!ok || chave == 0)
        return;
    acrescentaChave("SEQUENCIAL_TITULO_RECEBER", chave, true,
                    "Título receber inexistente nesta empresa ou já liquidado !");
}

// Serves two criteria with one field. A bar code is compared with the bank's number for the title
// and may find one with a settlement date; a title number must belong to one without.
void TF_Recebimento_Titulo::Edit4Exit()
{
    const QString texto = Edit4->text().trimmed();
    if (texto.isEmpty())
        return;
    if (ComboBox1->currentIndex() == CodigoBarras)
        acrescentaChave("NUMERO_TITULO_BANCO", texto, false, "Título receber inexistente nesta empresa!");
    else
        acrescentaChave("NUMERO_TITULO", texto, true, "Título receber inexistente nesta empresa ou já liquidado!");
}

// Shows the name that belongs to the code typed. The field is visible for two criteria, so
// whatever is not Cliente is looked up as a representative.
void TF_Recebimento_Titulo::Edit2Exit()
{
    const bool cliente = ComboBox1->currentIndex() == Cliente;
    Label2->setText(BuscaCampo(cliente ? TrechoSQL("TRELM_FIN.CLIENTE") : TrechoSQL("TRELM_FIN.REPRESENTANTE"),
                               "RAZAO_SOCIAL", cliente ? TrechoSQL("CODIGO_CLIENTE") : TrechoSQL("CODIGO_REPRESENTANTE"),
                               "", Edit2->text().trimmed())
                        .toString());
}

// Searches customers or representatives according to the criterion; cancelling leaves the field
// unchanged. The search itself is not run here, just the code and name filled in.
void TF_Recebimento_Titulo::b_clienteClick()
{
    const bool cliente = ComboBox1->currentIndex() == Cliente;
    TF_PesquisaGlobal2 pesquisa(this);
    const QVariant escolhido = pesquisa.Open(
        cliente ? u("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Fantasia\" "
                    "FROM TRELM_FIN.CLIENTE")
                : u("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\" FROM TRELM_FIN.REPRESENTANTE"),
        2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit2->setText(escolhido.toString());
    // setText does not emit editingFinished, so the name has to be looked up explicitly.
    Edit2Exit();
}

// Runs the search for period, customer or representative. Other criteria return at the end without
// touching the list, as they search when their field is left.
void TF_Recebimento_Titulo::b_executaClick()
{
    const int c = ComboBox1->currentIndex();
    if (c == Periodo) {
        // Equal dates are accepted and give a single day, since BETWEEN includes both ends.
        if (DateEdit2->date() < DateEdit1->date()) {
            ui::error(u("Data Inicial não pode ser maior que Data Final !"));
            DateEdit1->clear();
            DateEdit1->setFocus();
            return;
        }
        db::Params p;
        p.set(QStringLiteral("INICIAL"), DateEdit1->date(), db::FieldType::DateTime);
        p.set(QStringLiteral("FINAL"), DateEdit2->date(), db::FieldType::DateTime);
        abreTitulos("\n   AND DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL", p);
    } else if (c == Cliente || c == Representante) {
        bool ok = false;
        const qlonglong codigo = Edit2->text().trimmed().toLongLong(&ok);
        if (!ok || codigo == 0)
            return;
        // An empty or non-numeric month becomes 0, which stands for "all months"; 13 or -1 is
        // refused.
        const int mes = Edit_Mes->text().trimmed().toInt();
        if (mes < 0 || mes > 12) {
            ui::error(u("Mês de vencimento inválido !"));
            Edit_Mes->setFocus();
            return;
        }
        db::Params p;
        p.set(QStringLiteral("CODIGO"), codigo);
        // Padded to two digits to match TO_CHAR(..., 'MM'): 3 becomes "03", and 0 becomes "00",
        // the value that switches the condition off. The year is not compared, so "03" finds March
        // of every year.
        p.set(QStringLiteral("MES"), QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
        abreTitulos(c == Cliente ? TrechoSQL("\n   AND CODIGO_CLIENTE = :CODIGO\n   AND (:MES = '00' OR TO_CHAR(DATA_VENCIMENTO, 'MM') = :MES)")
                                 : TrechoSQL("\n   AND CODIGO_REPRESENTANTE = :CODIGO\n   AND (:MES = '00' OR TO_CHAR(DATA_VENCIMENTO, 'MM') = :MES)"),
                    p);
    } else {
        return;
    }
    PageControl1->setCurrentIndex(0);
}

// Repeats the last search with the same conditions, so that settled titles drop out and values are
// worked out afresh. It does nothing when the query is closed and no condition was stored.
void TF_Recebimento_Titulo::Reativa_Sql()
{
    if (!Q_Titulo_Aberto->isActive() && condicoes_.isEmpty())
        return;
    // The conditional expression yields a copy of the stored parameters. That copy is needed:
    // abreTitulos replaces `extra_` before it has finished reading its argument, and a reference
    // to the old object would dangle.
    abreTitulos(TrechoSQL::doPrograma(condicoes_), extra_ ? *extra_ : db::Params());
}

// editingFinished also fires when nothing was changed, hence the comparison. A new date needs a
// new query because the updated value, fine and interest are computed in the SELECT from
// :DATA_BASE.
void TF_Recebimento_Titulo::DataBaseExit()
{
    if (DataBase->date() == v_data_base)
        return;
    v_data_base = DataBase->date();
    if (Q_Titulo_Aberto->isActive())
        Reativa_Sql();
}

// Choosing a local company also picks it as the company filter; if the other combo does not have
// it, that filter stays as it is.
void TF_Recebimento_Titulo::LocalEscolhido()
{
    const int i = DBLookupComboBox3->findData(DBLookupComboBox1->currentData());
    if (i >= 0)
        DBLookupComboBox3->setCurrentIndex(i);
}

// Reads the settlement type behind the code and returns whether it can be used. Along the way it
// sets `v_tipo_baixa`, the description, the grid's selection mode and the state of b_baixar.
// b_baixarClick relies on the result, so each failing path must return false and disable the
// button.
bool TF_Recebimento_Titulo::Edit3Exit()
{
    bool ok = false;
    const qlonglong codigo = Edit3->text().trimmed().toLongLong(&ok);
    if (!ok || codigo == 0) {
        b_baixar->setEnabled(false);
        return false;
    }
    const auto tipo = receivables::LeTipoBaixa(sessao(), codigo);
    if (!tipo) {
        Label4->clear();
        v_tipo_baixa.clear();
        b_baixar->setEnabled(false);
        return false;
    }
    Label4->setText(tipo->descricao);
    v_tipo_baixa = tipo->tipo;
    // An empty name means the type exists but is not one this window can settle.
    if (receivables::NomeTipoBaixa(v_tipo_baixa).isEmpty()) {
        ui::information(u(receivables::kTipoBaixaInvalida) + QLatin1Char('\n') + u(receivables::kTiposBaixaPermitidos));
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return false;
    }
    // Types that settle one title at a time allow one selected row; the others allow several.
    gradeTitulos()->setSelectionMode(receivables::TipoBaixaTituloUnico(v_tipo_baixa) ? QAbstractItemView::SingleSelection
                                                                                     : QAbstractItemView::ExtendedSelection);
    b_baixar->setEnabled(true);
    return true;
}

// Offers receivable types of the kinds this window handles, limited to those the user has
// permission for. The chosen code goes through Edit3Exit, as if it had been typed.
void TF_Recebimento_Titulo::b_tipobaixaClick()
{
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(u(
        "SELECT DESCRICAO \"Descrição\", CODIGO_TIPO_BAIXA \"Código\", DECODE(TIPO, 'B', 'Banco', 'C', 'Cheque Pré-Datado', "
        "'V', 'Conversão', 'D', 'A Vista', 'F', 'Desconto Folha', 'N', 'Cancelamento') \"Tipo\" FROM TRELM_FIN.TIPO_BAIXA "
        "WHERE RECEBER = 1 AND TIPO IN ('B', 'C', 'V', 'D', 'F', 'N') "
        "AND TRELM_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) = 1 "
        "AND UPPER(DESCRICAO) LIKE '%' || UPPER(:WordSearch) || '%' ORDER BY DESCRICAO"));
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    Edit3->setText(escolhido.toString());
    Edit3Exit();
}

// selectedRows() does not promise row order, so the rows are sorted to have the titles processed
// in the order of the grid.
QList<int> TF_Recebimento_Titulo::linhasSelecionadas() const
{
    QList<int> linhas;
    for (const QModelIndex& i : gradeTitulos()->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Settles the chosen titles in fixed steps: check the type, collect the rows, check species and
// company parameters, write the proposed lines, then open the editor or window for the type. Each
// check returns before GravaPropostas, so a refusal leaves no proposals behind.
void TF_Recebimento_Titulo::b_baixarClick()
{
    bool ok = false;
    if (Edit3->text().trimmed().toLongLong(&ok) == 0 || !ok) {
        ui::information(u(receivables::kTipoBaixaInvalida));
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return;
    }
    // The type is read again so that `v_tipo_baixa` and the button agree with the code now in the
    // field, whatever was validated earlier.
    if (!Edit3Exit())
        return;
    if (!Q_Titulo_Aberto->isActive() || Q_Titulo_Aberto->isEmpty())
        return;
    db::Session& s = sessao();
    const QVariant tipoBaixa = Edit3->text().trimmed().toLongLong();
    const bool unico = receivables::TipoBaixaTituloUnico(v_tipo_baixa);
    // Remembers the cursor's row, since it is both a candidate for settlement and the position to
    // return to.
    const int atual = std::max(0, Q_Titulo_Aberto->recNo());
    receivables::PreparaLinhas(s);
    QList<int> linhas = unico ? QList<int>{atual} : linhasSelecionadas();
    // With the key criteria the title under the cursor counts as chosen; with nothing chosen, the
    // current title is the one settled (and is checked like a chosen one).
    const int c = ComboBox1->currentIndex();
    // For example, with rows 1 and 2 selected and the cursor on row 4, a search by key settles 1,
    // 2 and 4, while a search by customer settles 1 and 2. With no row selected, both settle row
    // 4. For single-title types the list already holds the current row.
    if ((!unico && (c == Chave || c == NumeroTitulo || c == CodigoBarras) && !linhas.contains(atual)) || linhas.isEmpty()) {
        linhas << atual;
        std::sort(linhas.begin(), linhas.end());
    }
    QList<qlonglong> titulos;
    // The keys go into key list 1 before the species check, which is given the session and the
    // type but not the titles. Clearing the list first keeps keys of an earlier attempt out.
    LimpaClausulaIn(1);
    for (int linha : linhas) {
        const qlonglong t = Q_Titulo_Aberto->valueAt(linha, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).toLongLong();
        titulos << t;
        InsereClausulaIn(1, t);
    }
    // Puts the cursor back on the starting row before empresaLocal() is called, which in return
    // mode reads the company from the current row.
    Q_Titulo_Aberto->setRecNo(atual);
    const QStringList proibidos = receivables::TitulosEspecieProibida(s, tipoBaixa);
    if (!proibidos.isEmpty()) {
        ui::information(receivables::MensagemEspecieProibida(proibidos));
        return;
    }
    const QVariant empresa = empresaLocal();
    const auto parametros = receivables::LeParametrosRecebimento(s, empresa);
    if (!parametros) {
        ui::warning(u(receivables::kFaltaParametros));
        return;
    }
    // The values are taken from the rows as listed, so they belong to the base date of the last
    // search.
    std::vector<receivables::TituloAberto> abertos;
    for (int linha : linhas) {
        auto v = [&](const char* campo) { return Q_Titulo_Aberto->valueAt(linha, QString::fromLatin1(campo)); };
        receivables::TituloAberto t;
        t.chave = v("SEQUENCIAL_TITULO_RECEBER").toLongLong();
        t.valorAberto = v("VALOR_ABERTO").toDouble();
        t.valorAtualizado = v("VALOR_ATUALIZADO").toDouble();
        t.valorMulta = v("VALOR_MULTA").toDouble();
        t.valorMora = v("VALOR_MORA").toDouble();
        t.diasAtraso = v("DIAS_ATRASO").toInt();
        t.dataDesconto = v("DATA_DESCONTO").toDate();
        t.desconto = v("DESCONTO").toDouble();
        t.abatimento = v("ABATIMENTO").toDouble();
        abertos.push_back(t);
    }
    // A full return is passed on just for types that settle a single title; for the others the
    // flag is false even in return mode.
    receivables::GravaPropostas(s, abertos, *parametros, tipoBaixa, DataBase->date(), unico && devolucao_integral, empresa);
    gradeTitulos()->clearSelection();
    // Single-title types are tested first and go to the line editor; of the rest, "B" opens the
    // bank window, "V" the conversion window and what remains the cheque window.
    if (unico) {
        baixaTituloUnico(titulos.first());
    } else if (v_tipo_baixa == QLatin1String("B")) {
        baixaBanco(titulos);
    } else if (v_tipo_baixa == QLatin1String("V")) {
        // Counts over the work table, so the proposals must already be written. Three titles of
        // customers 10, 10 and 12 give 2, and the conversion is refused.
        const auto r = s.execute(QStringLiteral(
            "SELECT COUNT(DISTINCT T.CODIGO_CLIENTE) FROM TRELM_FIN.TITULO_RECEBER T, TRELM_FIN.WORK_RECEBIMENTO W "
            "WHERE T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"));
        if (r.value(0, 0).toInt() > 1) {
            ui::error(u("ATENÇÃO: Os titulos devem ser do mesmo cliente !"));
            return;
        }
        TF_Recebimento_Titulo_Conversao conversao(*this, s, this);
        conversao.Prepara();
        ui::showModal(conversao);
    } else {
        TF_Recebimento_Titulo_Cheque cheque(*this, s, this);
        cheque.Prepara(DataBase->date(), empresaLocal());
        ui::showModal(cheque);
    }
    // Runs once the editor or window has closed, even if it was cancelled, so the list shows what
    // is really still open.
    Reativa_Sql();
}

// Settles one title through the line editor, with no list window in between. It returns without
// recording anything if the title has no proposed line or the editor answers other than 1.
void TF_Recebimento_Titulo::baixaTituloUnico(qlonglong titulo)
{
    db::Session& s = sessao();
    auto linhas = receivables::LeLinhas(s, {titulo});
    if (linhas.empty())
        return;
    TF_Recebimento_Titulo_Banco_Detalhe editor(s, this);
    editor.devolucao = devolucao;
    editor.empresaLocal = empresaLocal();
    editor.AdrockDBDateTimeEdit1->setEnabled(true);
    // The editor works on a copy. What gets recorded is the line read back from the store
    // afterwards, not this variable.
    receivables::LinhaRecebimento linha = linhas.front();
    if (editor.AlteraRegistro(linha) != 1)
        return;
    // The line as the editor stored it.
    linhas = receivables::LeLinhas(s, {titulo});
    // Opened after the editor has closed, so no transaction of this method waits on the user. If
    // the recording throws, commit() is not reached.
    db::TransactionScope tx(s);
    receivables::GravaRecebimentoFatura(s, linhas.front());
    tx.commit();
}

// Hands the titles, base date and company to the bank window; this method itself records nothing.
void TF_Recebimento_Titulo::baixaBanco(const QList<qlonglong>& titulos)
{
    TF_Recebimento_Titulo_Banco banco(*this, sessao(), this);
    banco.Prepara(titulos, DataBase->date(), empresaLocal());
    ui::showModal(banco);
}

// Opens the title under the cursor, which need not be among the selected rows, with the editor set
// to consultation.
void TF_Recebimento_Titulo::b_detalhesClick()
{
    if (!Q_Titulo_Aberto->isActive() || Q_Titulo_Aberto->isEmpty())
        return;
    receivables::UsoTituloReceber uso;
    uso.empresa = Q_Titulo_Aberto->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    uso.chave = Q_Titulo_Aberto->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
    uso.aberto = uso.liquidado = uso.vencido = QStringLiteral("S");
    uso.novo = false;
    // The title is only looked at: the editor locks itself once its show has set its fields.
    uso.ajustaDetalhe = [](receivables::TituloReceberDetalhe& d) { d.somenteConsulta(); };
    receivables::UsaTituloReceber(this, uso);
}

} // namespace trelm
