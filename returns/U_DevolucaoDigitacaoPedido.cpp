/*
 * Builds and runs the order-entry window used for a return: a header of code fields, an item grid,
 * notes and discounts, all working on the order query held by the assistant. Leaving a code field
 * runs its exit step, which checks the code in the database and writes the dependent codes and
 * names into the order; the search buttons feed the same steps. The order has to be written before
 * items are added, because the items and the link to the return are stored under its number.
 * Closing keeps or deletes that order and may create its loading, except in view mode, where the
 * controls are locked.
 */
#include "returns/U_DevolucaoDigitacaoPedido.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/Consultas.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "returns/ParametrosNumericos.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "returns/U_AprovacaoTituloPagarDetalhe.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using returns::numeros;

namespace {

db::Session& sessao() { return Database1(); }

// Text made of blanks counts as empty too, so a field holding two spaces is treated like a null
// one.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
bool nuloOuZero(const QVariant& v) { return vazio(v) || v.toDouble() == 0; }

// The button takes no focus, so a click on it leaves the cursor in the field being typed. Pesquisa
// moves the focus to the right field itself.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Formats with the Brazilian separators and two decimals: 1234.5 becomes "1.234,50". A null value
// converts to 0 and shows as "0,00".
QString moeda(const QVariant& v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2); }

// The columns of the item grid that only a company invoicing by criterion shows.
constexpr int kColunasFaturamento = 7;

} // namespace

// The entry keeps a reference to the assistant and works on the assistant's Q_Pedido, so the
// assistant must outlive it. It registers itself there on construction and the destructor takes
// the registration back.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(TF_DevolucaoMercadoriaAssistente& assistente, QWidget* parent)
    : TF_DetailGrid2(parent)
    , assistente_(assistente)
{
    setObjectName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    setWindowTitle(QStringLiteral("Digitação Pedido"));
    resize(900, 640);
    assistente_.DefineEntradaPedido(this);
    dataset::Query* pedido = assistente_.Q_Pedido;
    // Without a registered database the queries get a null session, which lets the window be
    // built; the methods that call sessao() still need the real one.
    db::Session* s = Database1Registrado() ? &Database1() : nullptr;
    // Each query is a child of the window and is deleted with it. The object name equals the
    // member name, as for the controls.
    const auto consulta = [&](const char* nome) {
        auto* q = new dataset::Query(s, this);
        q->setObjectName(QLatin1String(nome));
        return q;
    };
    Q_Item_Pedido = consulta("Q_Item_Pedido");
    returns::ConfiguraItemPedido(*Q_Item_Pedido);
    // The two hooks tie the grid to the database: a row is checked before it is posted, and once
    // posted it is written at once and the list is read again.
    Q_Item_Pedido->beforePost = [this](dataset::Query&) { itemAntesGravar(); };
    Q_Item_Pedido->afterPost = [this](dataset::Query&) { itemDepoisGravar(); };
    Q_Credito_Cliente = consulta("Q_Credito_Cliente");
    // SALDO is the credit limit less the debt and the pending orders: 10000 of limit, 3500 of debt
    // and 1500 pending leave 5000. LIMITE_DEBITO is not a limit but the sum of open receivables
    // and open cheques of the client, and NVL turns each absent sum into 0 so that the subtraction
    // does not become null.
    Q_Credito_Cliente->setSql(QStringLiteral(
        "SELECT /*PRG #5122*/ X.*, X.LIMITE_CREDITO - X.LIMITE_DEBITO - X.PEDIDOS_PENDENTES SALDO FROM (\n"
        "SELECT SC.DESCRICAO, NVL(C.LIMITE_PEDIDO, 0) LIMITE_PEDIDO, NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO,\n"
        "       NVL((SELECT SUM(TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER))\n"
        "              FROM TRELM_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0)\n"
        "     + NVL((SELECT SUM(TRELM_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(CH.SEQUENCIAL_CHEQUE_PRE, SYSDATE))\n"
        "              FROM TRELM_FIN.CHEQUE_PRE CH WHERE CH.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) LIMITE_DEBITO,\n"
        "       NVL(TRELM_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO), 0) PEDIDOS_PENDENTES\n"
        "  FROM TRELM_FIN.CLIENTE C\n"
        "  LEFT JOIN TRELM_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X"));
    Q_Peso = consulta("Q_Peso");
    // An item with unit 'P' counts its quantity as weight; another unit multiplies the quantity by
    // the product's net weight. So 12.5 in 'P' plus 4 pieces of 2.5 give 12.5 + 10 = 22.5. The
    // outer NVL gives 0 for an order without items.
    Q_Peso->setSql(QStringLiteral(
        "SELECT /*PRG #5122*/ NVL(SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE, NVL(P.PESO_LIQUIDO, 0) * I.QUANTIDADE)), 0) PESO_BRUTO\n"
        "  FROM TRELM_VEN.ITEM_PEDIDO I, TRELM_VEN.PRODUTO P\n"
        " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    Q_VerificaPermissao = consulta("Q_VerificaPermissao");
    Q_VerificaPermissao->setSql(QStringLiteral("SELECT /*PRG #5122*/ VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS FROM TRELM_RH.FUNCIONARIO"
                                               " WHERE USERNAME LIKE :USUARIO"));
    Q_Cliente = consulta("Q_Cliente");
    // The left join keeps an entity that is not a client: it returns a row with TEM_SECAO 0. The
    // count decides whether the section row is shown and who supplies the price table.
    Q_Cliente->setSql(QStringLiteral(
        "SELECT /*PRG #5122*/ E.ID_ENTIDADE, C.CGC_MATRIZ,\n"
        "       (SELECT COUNT(*) FROM TRELM_VEN.SECAO_COMERCIAL_CLIENTE S WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO\n"
        "  FROM TRELM_VEN.ENTIDADE E LEFT JOIN TRELM_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
        " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    // Hooked to the opening itself, so that FormShow and DBEdit4Exit both refresh the section row
    // without calling anything more.
    Q_Cliente->afterOpen = [this](dataset::Query&) { aoAbrirCliente(); };

    // Header.
    auto* raiz = new QVBoxLayout(Corpo);
    auto* cabecalho = new QGridLayout();
    raiz->addLayout(cabecalho);
    int linha = 0;
    // Makes one header row: edit, search button and description label. The button and the label
    // come back through the reference parameters, the edit as the result. Each call takes the next
    // grid row through linha, so the order of the calls is the order on screen.
    const auto campoCodigo = [&](const char* nome, const char* coluna, QToolButton*& botao, const char* nomeBotao,
                                 QLabel*& descricao, const QString& legenda, QWidget* painel = nullptr) {
        QWidget* dono = painel ? painel : Corpo;
        auto* e = new QLineEdit(dono);
        e->setObjectName(QLatin1String(nome));
        e->setMaximumWidth(110);
        ui::FieldBinding::lineEdit(e, pedido, QLatin1String(coluna));
        botao = botaoPesquisa(dono, nomeBotao);
        descricao = new QLabel(dono);
        descricao->setObjectName(QStringLiteral("L_") + QLatin1String(nome));
        // With a panel the whole row lives in one widget, which lets FormShow and aoAbrirCliente
        // show or hide caption, edit, button and description together.
        if (painel) {
            auto* l = new QHBoxLayout(painel);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(new QLabel(legenda, painel));
            l->addWidget(e);
            l->addWidget(botao);
            l->addWidget(descricao, 1);
            cabecalho->addWidget(painel, linha++, 0, 1, 4);
        } else {
            cabecalho->addWidget(new QLabel(legenda, Corpo), linha, 0);
            cabecalho->addWidget(e, linha, 1);
            cabecalho->addWidget(botao, linha, 2);
            cabecalho->addWidget(descricao, linha++, 3);
        }
        // Membership in campos_ is what makes eventFilter treat a key as coming from a header
        // field; an edit left out of it would lose F3.
        campos_ << e;
        e->installEventFilter(this);
        return e;
    };
    // The first call, so it takes row 0; the number, date and delivery widgets are placed by hand
    // in columns 4 and 5 beside these rows.
    DBEdit2 = campoCodigo("DBEdit2", "CODIGO_EMPRESA", SpeedButton1, "SpeedButton1", L_Empresa, QStringLiteral("Empresa"));
    L_NumeroPedido = new QLabel(Corpo);
    L_NumeroPedido->setObjectName(QStringLiteral("L_NumeroPedido"));
    L_NumeroPedido->setStyleSheet(QStringLiteral("color: red; font-size: 18pt; font-weight: bold;"));
    cabecalho->addWidget(new QLabel(QStringLiteral("Pedido"), Corpo), 0, 4);
    cabecalho->addWidget(L_NumeroPedido, 0, 5);
    Panel_RegiaoVenda = new QWidget(Corpo);
    Panel_RegiaoVenda->setObjectName(QStringLiteral("Panel_RegiaoVenda"));
    DBEdit7 = campoCodigo("DBEdit7", "SEQUENCIAL_REGIAO_VENDA", SpeedButton2, "SpeedButton2", L_Regiao,
                          QStringLiteral("Região de Venda"), Panel_RegiaoVenda);
    Panel_EquipeVenda = new QWidget(Corpo);
    Panel_EquipeVenda->setObjectName(QStringLiteral("Panel_EquipeVenda"));
    dbEquipeVenda = campoCodigo("dbEquipeVenda", "CODIGO_EQUIPE_VENDA", b_EquipeVenda, "b_EquipeVenda", L_Equipe,
                                QStringLiteral("Equipe de Venda"), Panel_EquipeVenda);
    L_Data = new QLabel(Corpo);
    L_Data->setObjectName(QStringLiteral("L_Data"));
    cabecalho->addWidget(new QLabel(QStringLiteral("Data"), Corpo), 1, 4);
    cabecalho->addWidget(L_Data, 1, 5);
    CheckBox1 = new QCheckBox(QStringLiteral("Data Entrega"), Corpo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    AdrockDBDateTimeEdit1 = new QDateEdit(Corpo);
    AdrockDBDateTimeEdit1->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->setCalendarPopup(true);
    ui::FieldBinding::dateEdit(AdrockDBDateTimeEdit1, pedido, QStringLiteral("DATA_ENTREGA"));
    cabecalho->addWidget(CheckBox1, 2, 4);
    cabecalho->addWidget(AdrockDBDateTimeEdit1, 2, 5);
    DBEdit1 = campoCodigo("DBEdit1", "CODIGO_ENTIDADE_REPRESENTANTE", b_representante, "b_representante", L_Agente, QStringLiteral("Agente"));
    DBEdit4 = campoCodigo("DBEdit4", "CODIGO_ENTIDADE_CLIENTE", B_Cliente, "b_Cliente", L_Cliente, QStringLiteral("Cliente"));
    Panel_Secao = new QWidget(Corpo);
    Panel_Secao->setObjectName(QStringLiteral("Panel_Secao"));
    DBEdit9 = campoCodigo("DBEdit9", "ID_SECAO_COMERCIAL", b_secao, "b_secao", L_Secao, QStringLiteral("Seção"), Panel_Secao);
    DBEdit3 = campoCodigo("DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO", B_Categoria, "B_Categoria", L_Categoria, QStringLiteral("Categoria"));
    b_adiciona = new QToolButton(Corpo);
    b_adiciona->setObjectName(QStringLiteral("b_adiciona"));
    b_adiciona->setText(QStringLiteral("&Adiciona Itens"));
    b_Composicao = new QToolButton(Corpo);
    b_Composicao->setObjectName(QStringLiteral("b_Composicao"));
    b_Composicao->setText(QStringLiteral("&Composição"));
    b_Composicao->setToolTip(QStringLiteral("Inclui Produto Composição"));
    // Off until b_adicionaClick has brought items in, because the composition replaces an existing
    // item.
    b_Composicao->setEnabled(false);
    // Beside the category: its description and the two item buttons.
    cabecalho->removeWidget(L_Categoria);
    auto* aoLadoCategoria = new QWidget(Corpo);
    auto* ladoCategoria = new QHBoxLayout(aoLadoCategoria);
    ladoCategoria->setContentsMargins(0, 0, 0, 0);
    ladoCategoria->addWidget(L_Categoria, 1);
    ladoCategoria->addWidget(b_adiciona);
    ladoCategoria->addWidget(b_Composicao);
    // linha has already moved on, so the category's own row is linha - 1: company 0, region 1,
    // team 2, agent 3, client 4, section 5, category 6, and linha stands at 7 here. Adding a field
    // above moves both together.
    cabecalho->addWidget(aoLadoCategoria, linha - 1, 3);
    DBEdit5 = campoCodigo("DBEdit5", "NUMERO_TABELA", B_TabelaPreco, "B_TabelaPreco", L_Tabela, QStringLiteral("Tabela Preço"));
    DBEdit6 = campoCodigo("DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", B_CondicaoPagamento, "B_CondicaoPagamento", L_Condicao,
                          QStringLiteral("Condição Pagamento"));
    DBEdit11 = campoCodigo("DBEdit11", "ID_ESPECIE_COBRANCA", B_EspeciePagamento, "B_EspeciePagamento", L_Especie,
                           QStringLiteral("Espécie Pagamento"));

    GroupCredito = new QGroupBox(QStringLiteral("Situação do Cliente "), Corpo);
    GroupCredito->setObjectName(QStringLiteral("GroupCredito"));
    auto* credito = new QGridLayout(GroupCredito);
    L_Situacao = new QLabel(GroupCredito);
    L_Situacao->setObjectName(QStringLiteral("L_Situacao"));
    credito->addWidget(L_Situacao, 0, 0, 1, 2);
    const auto valorCredito = [&](const QString& legenda, const char* nome, int l) {
        auto* r = new QLabel(GroupCredito);
        r->setObjectName(QLatin1String(nome));
        r->setAlignment(Qt::AlignRight);
        credito->addWidget(new QLabel(legenda, GroupCredito), l, 0);
        credito->addWidget(r, l, 1);
        return r;
    };
    L_LimitePedido = valorCredito(QStringLiteral("Limite p/ Pedido"), "L_LimitePedido", 1);
    L_LimiteCredito = valorCredito(QStringLiteral("Limite Crédito"), "L_LimiteCredito", 2);
    L_Debito = valorCredito(QStringLiteral("Débito"), "L_Debito", 3);
    L_Saldo = valorCredito(QStringLiteral("Saldo"), "L_Saldo", 4);
    // Starts at row 3, beside the agent, and spans 7 rows and 2 columns, that is rows 3 to 9, down
    // to the kind of payment. A new header row below the agent needs a larger span.
    cabecalho->addWidget(GroupCredito, 3, 4, 7, 2);

    // Tabs.
    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    TabProdutos = new QWidget(PageControl1);
    TabProdutos->setObjectName(QStringLiteral("TabProdutos"));
    auto* produtos = new QVBoxLayout(TabProdutos);
    ModeloItens = new ui::GridModel(Q_Item_Pedido, this);
    // Appends one column to the model. The position of a column is the order of the calls below,
    // and other code uses these positions as plain numbers.
    const auto coluna = [this](const QString& campo, const QString& titulo, bool somenteLeitura, int largura) {
        ui::GridColumn c;
        c.fieldName = campo;
        c.title = titulo;
        c.readOnly = somenteLeitura;
        c.width = largura;
        ModeloItens->addColumn(c);
    };
    // Counting from 0, quantity is column 3, unit 4 and unit price 5; the invoicing columns are 7
    // to 9. The selection handler, eventFilter, FormShow and the setCurrentIndex calls depend on
    // these numbers, so a column inserted before them means changing all of those places.
    coluna(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), true, 70);
    coluna(QStringLiteral("NOME"), QStringLiteral("Descrição"), true, 240);
    coluna(QStringLiteral("DATA_VALIDADE"), QStringLiteral("Validade"), true, 80);
    coluna(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), false, 90);
    // Read-only for typing, yet the unit can still be changed: eventFilter passes keys pressed in
    // this column to TeclaUnidade.
    coluna(QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und"), true, 40);
    coluna(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Unitário"), false, 90);
    coluna(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total"), true, 100);
    coluna(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"), QStringLiteral("Unidade Faturamento"), false, 90);
    coluna(QStringLiteral("QUANTIDADE_FATURAMENTO"), QStringLiteral("Quantidade Faturamento"), false, 90);
    coluna(QStringLiteral("VALOR_UNITARIO_FATURAMENTO"), QStringLiteral("Vr. Unitário Faturamento"), false, 90);
    auto* linhaGrade = new QHBoxLayout();
    DBGrid1 = new ui::DataGrid(ModeloItens, TabProdutos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Lets eventFilter see Ctrl+Del and the unit keys before the table view handles them.
    DBGrid1->view()->installEventFilter(this);
    linhaGrade->addWidget(DBGrid1, 1);
    SpeedButton4 = new QToolButton(TabProdutos);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("Excluir"));
    // As with the search buttons, the click must not take the focus from the grid.
    SpeedButton4->setFocusPolicy(Qt::NoFocus);
    linhaGrade->addWidget(SpeedButton4, 0, Qt::AlignTop);
    produtos->addLayout(linhaGrade);
    auto* totais = new QHBoxLayout();
    L_ValorTotal = new QLabel(TabProdutos);
    L_ValorTotal->setObjectName(QStringLiteral("L_ValorTotal"));
    L_PesoTotal = new QLabel(TabProdutos);
    L_PesoTotal->setObjectName(QStringLiteral("L_PesoTotal"));
    totais->addStretch(1);
    totais->addWidget(new QLabel(QStringLiteral("Valor Total Pedido"), TabProdutos));
    totais->addWidget(L_ValorTotal);
    totais->addWidget(new QLabel(QStringLiteral("Peso Total Pedido"), TabProdutos));
    totais->addWidget(L_PesoTotal);
    produtos->addLayout(totais);
    PageControl1->addTab(TabProdutos, QStringLiteral("&Produtos"));

    TabObservacoes = new QWidget(PageControl1);
    TabObservacoes->setObjectName(QStringLiteral("TabObservacoes"));
    auto* obs = new QHBoxLayout(TabObservacoes);
    const auto memo = [&](const QString& titulo, const char* nome) {
        auto* g = new QGroupBox(titulo, TabObservacoes);
        auto* m = new QPlainTextEdit(g);
        m->setObjectName(QLatin1String(nome));
        (new QVBoxLayout(g))->addWidget(m);
        obs->addWidget(g);
        return m;
    };
    MemoNota = memo(QStringLiteral(" Obs. Faturamento "), "MemoNota");
    ui::FieldBinding::memo(MemoNota, pedido, QStringLiteral("OBSERVACAO_NOTA"));
    MemoExpedicao = memo(QStringLiteral(" Obs. Expedição "), "MemoExpedicao");
    ui::FieldBinding::memo(MemoExpedicao, pedido, QStringLiteral("OBSERVACAO"));
    // Unlike the two memos before it, this one is not bound to a column of the order: its text
    // goes into OBSERVACOES of the loading that FormCloseQuery inserts.
    MemoRomaneio = memo(QStringLiteral(" Obs. Romaneio "), "MemoRomaneio");
    PageControl1->addTab(TabObservacoes, QStringLiteral("&Observações"));

    TabDescontos = new QWidget(PageControl1);
    TabDescontos->setObjectName(QStringLiteral("TabDescontos"));
    auto* descontos = new QVBoxLayout(TabDescontos);
    // Builds one discount row of 0 to 100 percent and links it to its order column by hand. The
    // handler keeps copies of the spin box pointer and of the column name; the name must be a
    // string literal, since the pointer is used long after this call.
    const auto desconto = [&](const QString& legenda, const char* nome, QDoubleSpinBox*& spin, const char* coluna) {
        auto* painel = new QWidget(TabDescontos);
        painel->setObjectName(QStringLiteral("Panel_") + QLatin1String(nome));
        auto* l = new QHBoxLayout(painel);
        l->addWidget(new QLabel(legenda, painel));
        spin = new QDoubleSpinBox(painel);
        spin->setObjectName(QLatin1String(nome));
        spin->setRange(0, 100);
        spin->setDecimals(2);
        l->addWidget(spin);
        l->addWidget(new QLabel(QStringLiteral("%"), painel));
        l->addStretch(1);
        descontos->addWidget(painel);
        connect(spin, &QDoubleSpinBox::editingFinished, this, ui::guarded([this, spin, coluna] {
            // editingFinished also comes when the box merely loses focus. Comparing with the
            // stored value first keeps a walk through the tab from putting the order into editing
            // and marking it as changed.
            dataset::Query* q = assistente_.Q_Pedido;
            if (visualizacao_ || !q->isActive() || q->fieldByName(QLatin1String(coluna)).asFloat() == spin->value())
                return;
            // A value can be set just in an order that is being edited or inserted, so a browsing
            // order is opened first.
            if (q->state() == dataset::State::Browse)
                q->edit();
            q->fieldByName(QLatin1String(coluna)).setValue(spin->value());
        }));
        return painel;
    };
    Panel_Promocional = desconto(QStringLiteral("Desconto Promocional"), "SpinPromocional", SpinPromocional, "DESCONTO_PROMOCIONAL");
    Panel_Especial = desconto(QStringLiteral("Desconto Especial"), "SpinEspecial", SpinEspecial, "DESCONTO_ESPECIAL");
    Panel_Financeiro = desconto(QStringLiteral("Desconto Financeiro"), "SpinFinanceiro", SpinFinanceiro, "DESCONTO_DUPLICATA");
    descontos->addStretch(1);
    PageControl1->addTab(TabDescontos, QStringLiteral("Descontos"));

    b_devolucao = NovoBotao(ToolBar1, QStringLiteral("b_devolucao"), QStringLiteral("&Devolução"), QStringLiteral("Detalhes da Devolução"),
                            [this] { b_devolucaoClick(); });
    // FormShow decides whether the button appears: it is meant for an order opened from the
    // history.
    b_devolucao->setVisible(false);

    // Handlers.
    const auto liga = [this](QToolButton* b, QLineEdit* e) {
        // The property ties the button to its field, so that F3 in eventFilter can find the button
        // from the edit that has the focus. A button linked without it would answer to clicks but
        // not to F3.
        b->setProperty("campo", QVariant::fromValue<QObject*>(e));
        connect(b, &QToolButton::clicked, this, ui::guarded([this, e] { Pesquisa(e); }));
    };
    liga(SpeedButton1, DBEdit2);
    liga(SpeedButton2, DBEdit7);
    liga(b_EquipeVenda, dbEquipeVenda);
    liga(b_representante, DBEdit1);
    liga(B_Cliente, DBEdit4);
    liga(b_secao, DBEdit9);
    liga(B_Categoria, DBEdit3);
    liga(B_TabelaPreco, DBEdit5);
    liga(B_CondicaoPagamento, DBEdit6);
    liga(B_EspeciePagamento, DBEdit11);
    // The exit steps are registered per field rather than wired to a signal, because Pesquisa and
    // the Enter key also fetch them with OnExitDe and run them directly.
    DefineOnExit(DBEdit2, [this](QWidget*) { DBEdit2Exit(); });
    DefineOnExit(DBEdit7, [this](QWidget*) { DBEdit7Exit(); });
    DefineOnExit(dbEquipeVenda, [this](QWidget*) { dbEquipeVendaExit(); });
    DefineOnExit(DBEdit1, [this](QWidget*) { DBEdit1Exit(); });
    DefineOnExit(DBEdit4, [this](QWidget*) { DBEdit4Exit(); });
    DefineOnExit(DBEdit9, [this](QWidget*) { DBEdit9Exit(); });
    DefineOnExit(DBEdit3, [this](QWidget*) { DBEdit3Exit(); });
    DefineOnExit(DBEdit5, [this](QWidget*) { DBEdit5Exit(); });
    DefineOnExit(DBEdit6, [this](QWidget*) { DBEdit6Exit(); });
    DefineOnExit(DBEdit11, [this](QWidget*) { DBEdit11Exit(); });
    // Uses clicked, which setChecked does not emit. FormShow can thus tick the box from the stored
    // date without clearing the date or moving the focus.
    connect(CheckBox1, &QCheckBox::clicked, this, ui::guarded([this] { CheckBox1Click(); }));
    connect(b_adiciona, &QToolButton::clicked, this, ui::guarded([this] { b_adicionaClick(); }));
    connect(b_Composicao, &QToolButton::clicked, this, ui::guarded([this] { b_ComposicaoClick(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton4Click(); }));
    // A click on a column title sorts the items by that column (a typed change is posted first,
    // an item merely opened for editing is left as it was).
    ui::connectGuarded(ModeloItens, &ui::GridModel::titleClicked, this, [this](int, const QString& campo) {
        if (Q_Item_Pedido->state() == dataset::State::Edit) {
            if (Q_Item_Pedido->modified())
                Q_Item_Pedido->post();
            else
                Q_Item_Pedido->cancel();
        }
        OrdenaPorTitulo(*Q_Item_Pedido, campo);
    });
    // Connected to the selection model the view has now; giving the view another model later would
    // replace that object and drop this connection.
    connect(DBGrid1->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                // Leaving "Quantidade" (3) or "Unitário" (5) shows the item's new total.
                if (anterior.isValid() && (anterior.column() == 3 || anterior.column() == 5))
                    ui::guard([this] { RecalculaTotal(); });
                // Stepping onto a cell opens the item for editing, so the user can type at once
                // and TeclaUnidade and RecalculaTotal, which need the Edit state, can work. A view
                // stays in browsing.
                if (atual.isValid() && !visualizacao_ && Q_Item_Pedido->isActive() && !Q_Item_Pedido->isEmpty()
                    && Q_Item_Pedido->state() == dataset::State::Browse)
                    ui::guard([this] { Q_Item_Pedido->edit(); });
            });
    // Copies the names and discounts of the current order row into the labels and spin boxes,
    // which have no field binding of their own. setValue does not emit editingFinished, so filling
    // the boxes does not write back to the order.
    const auto rotulos = [this] {
        dataset::Query* q = assistente_.Q_Pedido;
        if (!q || !q->isActive())
            return;
        const auto texto = [q](const char* c) { return q->fieldByName(QLatin1String(c)).asString(); };
        L_Empresa->setText(texto("RAZAO_SOCIAL"));
        L_NumeroPedido->setText(texto("NUMERO_PEDIDO"));
        L_Regiao->setText(texto("REGIAO_VENDA"));
        L_Equipe->setText(texto("DESCRICAO_EQUIPE_VENDA"));
        L_Agente->setText(texto("NOME_FANTASIA_REPRESENTANTE"));
        L_Cliente->setText(texto("NOME_FANTASIA_CLIENTE"));
        L_Secao->setText(texto("DESCRICAO_SECAO_COMERCIAL"));
        L_Categoria->setText(texto("DESCRICAO_CATEGORIA"));
        L_Tabela->setText(texto("DESCRICAO_TABELA_PRECO"));
        L_Condicao->setText(texto("DESCRICAO_CONDICAO_PAGAMENTO"));
        L_Especie->setText(texto("DESCRICAO_ESPECIE_COBRANCA"));
        const QVariant emissao = q->fieldByName(QStringLiteral("DATA_EMISSAO")).value();
        L_Data->setText(emissao.isNull() ? QString() : emissao.toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        SpinPromocional->setValue(q->fieldByName(QStringLiteral("DESCONTO_PROMOCIONAL")).asFloat());
        SpinEspecial->setValue(q->fieldByName(QStringLiteral("DESCONTO_ESPECIAL")).asFloat());
        SpinFinanceiro->setValue(q->fieldByName(QStringLiteral("DESCONTO_DUPLICATA")).asFloat());
    };
    // The labels follow three events: the query read again, another row, and a change of state,
    // the last covering an insert, an edit, a post or a cancel.
    connect(pedido, &dataset::Query::dataReset, this, rotulos);
    connect(pedido, &dataset::Query::rowChanged, this, rotulos);
    connect(pedido, &dataset::Query::stateChanged, this, rotulos);
    // The order's total is a column of the item rows, so it is read from the current item. Without
    // items there is no row to read, and 0,00 is shown.
    const auto totaisItens = [this] {
        L_ValorTotal->setText(Q_Item_Pedido->isActive() && !Q_Item_Pedido->isEmpty()
                                  ? moeda(Q_Item_Pedido->fieldByName(QStringLiteral("VALOR_TOTAL_GERAL")).value())
                                  : moeda(0));
    };
    connect(Q_Item_Pedido, &dataset::Query::dataReset, this, totaisItens);
    connect(Q_Peso, &dataset::Query::dataReset, this, [this] {
        L_PesoTotal->setText(Q_Peso->isActive() && !Q_Peso->isEmpty() ? moeda(Q_Peso->fieldByName(QStringLiteral("PESO_BRUTO")).value())
                                                                     : moeda(0));
    });
    connect(Q_Credito_Cliente, &dataset::Query::dataReset, this, [this] {
        const bool tem = Q_Credito_Cliente->isActive() && !Q_Credito_Cliente->isEmpty();
        // Without a client row each amount becomes 0 rather than keeping the figures of the
        // previous client.
        const auto v = [&](const char* c) { return tem ? Q_Credito_Cliente->fieldByName(QLatin1String(c)).value() : QVariant(0); };
        L_Situacao->setText(tem ? Q_Credito_Cliente->fieldByName(QStringLiteral("DESCRICAO")).asString() : QString());
        L_LimitePedido->setText(moeda(v("LIMITE_PEDIDO")));
        L_LimiteCredito->setText(moeda(v("LIMITE_CREDITO")));
        L_Debito->setText(moeda(v("LIMITE_DEBITO")));
        L_Saldo->setText(moeda(v("SALDO")));
    });
    FirstTabField = DBEdit2;
    efetivado = false;
    Historico_Pedido = false;
}

// Takes back the registration made in the constructor, so the assistant is not left holding a
// pointer to a deleted window. The assistant must still be alive here.
TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() { assistente_.DefineEntradaPedido(nullptr); }

bool TF_DevolucaoDigitacaoPedido::tabelaPrecoHabilitada() const { return B_TabelaPreco->isEnabled(); }

// Returns 0, the restricted case, while the permission query is closed or has no row for the user.
// FormShow therefore has to open that query before it asks.
int TF_DevolucaoDigitacaoPedido::visualizarPedidos() const
{
    return Q_VerificaPermissao->isActive() && !Q_VerificaPermissao->isEmpty()
               ? int(Q_VerificaPermissao->fieldByName(QStringLiteral("VISUALIZAR_PEDIDOS")).asInteger())
               : 0;
}

void TF_DevolucaoDigitacaoPedido::focaEquipeVenda()
{
    // isVisibleTo tells whether the field is meant to be shown inside the window, even when the
    // window itself is not yet on screen. In the region mode the team row is hidden and the focus
    // stays where it is.
    if (dbEquipeVenda->isVisibleTo(this))
        dbEquipeVenda->setFocus();
}

// Covers a new order as well as a changed one; the exit steps use it to do nothing while the order
// is just being browsed.
bool TF_DevolucaoDigitacaoPedido::editandoPedido() const
{
    const dataset::State s = assistente_.Q_Pedido->state();
    return s == dataset::State::Edit || s == dataset::State::Insert;
}
bool TF_DevolucaoDigitacaoPedido::inserindoPedido() const { return assistente_.Q_Pedido->state() == dataset::State::Insert; }
QVariant TF_DevolucaoDigitacaoPedido::valor(const char* campo) const
{
    return assistente_.Q_Pedido->fieldByName(QLatin1String(campo)).value();
}
// The order must already be in Edit or Insert. The callers see to that with editandoPedido,
// inserindoPedido or a call to edit().
void TF_DevolucaoDigitacaoPedido::define(const char* campo, const QVariant& v)
{
    assistente_.Q_Pedido->fieldByName(QLatin1String(campo)).setValue(v);
}
bool TF_DevolucaoDigitacaoPedido::alterado() const
{
    // The exit steps run while the order has changes (any field, a new order with any value).
    return RegistroAlterado(assistente_.Q_Pedido);
}

// View mode wins over the caller: whatever sim says, the field and its button stay off. The rules
// in FormShow can therefore run unchanged for a view.
void TF_DevolucaoDigitacaoPedido::habilita(QLineEdit* campo, QToolButton* botao, bool sim)
{
    if (visualizacao_)
        sim = false;
    HabilitaCampoCor(campo, sim);
    botao->setEnabled(sim);
}

// Readies the window for an existing order without showing it, so that one caller can show it
// modally and another can hand it on as a dialog.
void TF_DevolucaoDigitacaoPedido::PreparaVisualizacao(dataset::Query& pedido)
{
    // Set before anything else, because habilita, FormShow, aoAbrirCliente and FormCloseQuery all
    // change their behaviour with it.
    visualizacao_ = true;
    HabilitaControles(this, false);
    // The line above turns off every control, including the way out; these two are put back so
    // that the window can be left.
    B_Sair->setEnabled(true);
    Sair1->setEnabled(true);
    Adota(pedido);
    RestauraObjetos();
    SaveObjectsNow = NO_Update;
    Altera();
}

void TF_DevolucaoDigitacaoPedido::Visualiza(dataset::Query& pedido)
{
    PreparaVisualizacao(pedido);
    MostraModal();
}

// Prepares the window for the current order: settings first, then the queries, then the fields
// whose state depends on both. B_NovoClick runs it again for the next order, so each step must
// bear repetition; that is why the queries are closed before they are opened.
void TF_DevolucaoDigitacaoPedido::FormShow()
{
    TF_DetailGrid2::FormShow();
    const returns::ContextoDevolucao& contexto = assistente_.Contexto();
    // A view has no return of its own: its settings are the order's company's.
    const QVariant empresaContexto = visualizacao_ ? valor("CODIGO_EMPRESA") : QVariant(contexto.Empresa);
    const db::Result par = sessao().execute(QStringLiteral(
        "SELECT /*PRG #5122*/ FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
        numeros({{"empresa", empresaContexto}}));
    // A company without a row in PARAMETROS gets 0, which means categories by agent, and an empty
    // entry filter, which shows the region and not the team.
    vFiltroCategoriaVenda = par.rowCount() ? par.value(0, "FILTRO_CATEGORIA_PEDIDO").toInt() : 0;
    vFiltro_digitacao_pedido_ = par.rowCount() ? par.value(0, "FILTRO_DIGITACAO_PEDIDO").toString() : QString();
    Panel_EquipeVenda->setVisible(vFiltro_digitacao_pedido_ == QLatin1String("E"));
    // Exactly one of the two rows is shown: the team with filter "E", the region with anything
    // else.
    Panel_RegiaoVenda->setVisible(!Panel_EquipeVenda->isVisibleTo(this));
    const db::Result desc = sessao().execute(QStringLiteral(
        "SELECT /*PRG #5122*/ TABELA_PRECO_DESCENTRALIZADA, HABILITA_CRITERIO_FATURAMENTO FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
        numeros({{"empresa", DBEdit2->text().toDouble()}}));
    tabela_preco_descentralizada = desc.rowCount() ? desc.value(0, "TABELA_PRECO_DESCENTRALIZADA").toInt() : 0;
    LimiteItensPedido = BuscaConfig("LIMITE_ITENS_PEDIDO").toInt();
    if (assistente_.Q_Pedido->state() == dataset::State::Edit) {
        // The tick mirrors the stored date: with a delivery date the box is on and, outside a
        // view, the date can be edited.
        CheckBox1->setChecked(!valor("DATA_ENTREGA").isNull());
        Visualiza_Descontos();
    } else {
        // An order not in Edit starts without the discounts tab; the exit steps of agent and
        // client bring it back through Visualiza_Descontos once the permissions can be read.
        PageControl1->setTabVisible(PageControl1->indexOf(TabDescontos), false);
    }
    AdrockDBDateTimeEdit1->setEnabled(CheckBox1->isChecked() && !visualizacao_);
    DBEdit2->setFocus();
    // Hidden before Q_Cliente opens, since opening it runs aoAbrirCliente, which shows the row
    // again for a client with sections. In the other order the row would end up hidden.
    Panel_Secao->setVisible(false);
    Q_Cliente->close();
    Q_Cliente->setParam(QStringLiteral("CODIGO_ENTIDADE"), valor("CODIGO_ENTIDADE_CLIENTE"), db::FieldType::Float);
    Q_Cliente->open();
    abreCredito();
    abreItens();
    Q_VerificaPermissao->close();
    Q_VerificaPermissao->setParam(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
    Q_VerificaPermissao->open();
    abrePeso();
    // Has to follow the opening of Q_Cliente: on a new order aoAbrirCliente also sets this field,
    // and the rule here, open when TABELA_CLIENTE is null, is the one that stays.
    habilita(DBEdit5, B_TabelaPreco, valor("TABELA_CLIENTE").isNull());
    // The payment condition is free on a new order; on an existing one it takes VISUALIZAR_PEDIDOS
    // equal to 1, read from the query opened just above.
    habilita(DBEdit6, B_CondicaoPagamento, inserindoPedido() || visualizarPedidos() == 1);
    PageControl1->setCurrentWidget(TabProdutos);
    b_devolucao->setVisible(Historico_Pedido);
    b_devolucao->setEnabled(Historico_Pedido);
    const db::Result crit = sessao().execute(QStringLiteral(
        "SELECT /*PRG# 271*/ HABILITA_CRITERIO_FATURAMENTO FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
        numeros({{"empresa", valor("CODIGO_EMPRESA")}}));
    const bool criterio = crit.rowCount() && crit.value(0, "HABILITA_CRITERIO_FATURAMENTO").toInt() == 1;
    // Covers columns 7, 8 and 9, the invoicing unit, quantity and unit price. Hidden columns keep
    // their index, so the other column numbers still hold.
    for (int c = kColunasFaturamento; c < kColunasFaturamento + 3; ++c)
        DBGrid1->view()->setColumnHidden(c, !criterio);
    // Comes last because it needs the entry filter read above, and it may set the agent and lock
    // the agent field.
    representanteConectado();
}

// Finds out whether the database user is an agent, through the employee's entity, and fits the
// agent field to it. With filter "E" a new order gets that agent; a user who is no agent starts a
// new order with the agent empty and may type one.
void TF_DevolucaoDigitacaoPedido::representanteConectado()
{
    const db::Result r = sessao().execute(QStringLiteral(
        "SELECT /*PRG #5122*/ E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, E.FANTASIA\n"
        "  FROM TRELM_FIN.REPRESENTANTE R, TRELM_VEN.ENTIDADE E, TRELM_RH.FUNCIONARIO F\n"
        " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND F.ID_ENTIDADE = E.ID_ENTIDADE AND UPPER(F.USERNAME) = UPPER(USER)"));
    if (r.rowCount()) {
        const QString tipo = r.value(0, "TIPO_AGENTE").toString();
        if (vFiltro_digitacao_pedido_ == QLatin1String("E")) {
            // Just a new order takes over the connected agent; an existing one keeps the agent it
            // was stored with.
            if (inserindoPedido()) {
                define("CODIGO_ENTIDADE_REPRESENTANTE", r.value(0, "CODIGO_ENTIDADE"));
                define("CODIGO_REPRESENTANTE", r.value(0, "CODIGO_REPRESENTANTE"));
                define("NOME_FANTASIA_REPRESENTANTE", r.value(0, "FANTASIA"));
            }
            // With filter "E", agents of type "S" or "G" may choose another agent; other types are
            // held to their own code.
            habilita(DBEdit1, b_representante, tipo == QLatin1String("S") || tipo == QLatin1String("G"));
        }
        vRepresentanteDigitando_ = true;
        // Receives the entity code, the same kind of code as CODIGO_ENTIDADE_REPRESENTANTE, and
        // not CODIGO_REPRESENTANTE.
        vCodigoRepresentanteConectado_ = r.value(0, "CODIGO_ENTIDADE").toDouble();
        vTipoRepresentante_ = tipo;
    } else {
        // All three are reset, so that a second run of FormShow does not keep the agent found by
        // the first.
        vRepresentanteDigitando_ = false;
        vCodigoRepresentanteConectado_ = 0;
        vTipoRepresentante_.clear();
        if (inserindoPedido()) {
            define("CODIGO_ENTIDADE_REPRESENTANTE", QVariant());
            define("CODIGO_REPRESENTANTE", QVariant());
            define("NOME_FANTASIA_REPRESENTANTE", QVariant());
        }
        habilita(DBEdit1, b_representante, true);
    }
}

// Runs after each opening of Q_Cliente. A client with commercial sections gets the section row,
// and on a new order the price table is then locked, because DBEdit9Exit takes it from the
// section.
void TF_DevolucaoDigitacaoPedido::aoAbrirCliente()
{
    // Outside editing the row stays as FormShow left it, hidden.
    if (!editandoPedido() || visualizacao_)
        return;
    const int temSecao = Q_Cliente->isEmpty() ? 0 : int(Q_Cliente->fieldByName(QStringLiteral("TEM_SECAO")).asInteger());
    Panel_Secao->setVisible(temSecao > 0);
    if (inserindoPedido())
        habilita(DBEdit5, B_TabelaPreco, temSecao <= 0);
}

// Reads the client, company and order number from the order itself, so a new client code must be
// written there before this is called, as DBEdit4Exit does.
void TF_DevolucaoDigitacaoPedido::abreCredito()
{
    Q_Credito_Cliente->close();
    Q_Credito_Cliente->setParam(QStringLiteral("CODIGO_CLIENTE"), valor("CODIGO_CLIENTE"), db::FieldType::Float);
    Q_Credito_Cliente->setParam(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    Q_Credito_Cliente->setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), valor("SEQUENCIAL_PEDIDO"), db::FieldType::Float);
    Q_Credito_Cliente->open();
}

void TF_DevolucaoDigitacaoPedido::abreItens() { abreItens(valor("SEQUENCIAL_PEDIDO")); }

// Takes the order number as a parameter because FormCloseQuery asks for the items of the
// assistant's order, which need not be the row now current in Q_Pedido. Opening also refreshes the
// total label through dataReset.
void TF_DevolucaoDigitacaoPedido::abreItens(const QVariant& pedido)
{
    Q_Item_Pedido->close();
    Q_Item_Pedido->setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido, db::FieldType::Float);
    Q_Item_Pedido->open();
}

// The weight is summed from the stored items, so it follows the writing of an item; run earlier it
// would show the former weight.
void TF_DevolucaoDigitacaoPedido::abrePeso()
{
    Q_Peso->close();
    Q_Peso->setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), valor("SEQUENCIAL_PEDIDO"), db::FieldType::Float);
    Q_Peso->open();
}

// Shows a discount when it is granted: the promotional and the financial one by the agent, the
// special one by client and agent together. Called again whenever the agent or the client changes,
// as either can change the answer.
void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos()
{
    // Selecting from DUAL with a left join gives one row even when the order has no agent; the
    // agent's flags are then 0 through NVL and the client's flag can still be read.
    const db::Result r = sessao().execute(QStringLiteral(
        "SELECT /*PRG #5122*/ NVL(R.DESCONTO_PROMOCIONAL, 0) DESCONTO_PROMOCIONAL, NVL(R.DESCONTO_CONCEDIDO, 0) DESCONTO_CONCEDIDO,\n"
        "       NVL(R.DESCONTO_ESPECIAL, 0) DESCONTO_ESPECIAL,\n"
        "       NVL((SELECT C.PERMITIR_DESCONTO_ESPECIAL FROM TRELM_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente), 0)\n"
        "         CLIENTE_PERMITE_ESPECIAL\n"
        "  FROM DUAL LEFT JOIN TRELM_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = :representante"),
        numeros({{"cliente", valor("CODIGO_CLIENTE")}, {"representante", valor("CODIGO_REPRESENTANTE")}}));
    const auto flag = [&](const char* c) { return r.rowCount() && r.value(0, c).toInt() == 1; };
    const bool promocional = flag("DESCONTO_PROMOCIONAL");
    const bool concedido = flag("DESCONTO_CONCEDIDO");
    // Both sides must agree: with the client at 1 and the agent at 0 the special discount stays
    // hidden.
    const bool especial = flag("CLIENTE_PERMITE_ESPECIAL") && flag("DESCONTO_ESPECIAL");
    const int aba = PageControl1->indexOf(TabDescontos);
    if (!promocional && !concedido && !especial) {
        PageControl1->setTabVisible(aba, false);
        return;
    }
    PageControl1->setTabVisible(aba, true);
    // Hiding a box is not enough, since a percentage stored under the former agent or client would
    // still count. While the order is being edited the hidden discount is therefore set to 0; a
    // view leaves the stored value alone.
    const auto aplica = [&](QWidget* painel, bool mostra, const char* coluna) {
        painel->setVisible(mostra);
        if (!mostra && editandoPedido() && !visualizacao_)
            define(coluna, 0);
    };
    aplica(Panel_Promocional, promocional, "DESCONTO_PROMOCIONAL");
    // The agent's permission DESCONTO_CONCEDIDO governs the order column DESCONTO_DUPLICATA; the
    // two names differ but belong together.
    aplica(Panel_Financeiro, concedido, "DESCONTO_DUPLICATA");
    aplica(Panel_Especial, especial, "DESCONTO_ESPECIAL");
}

void TF_DevolucaoDigitacaoPedido::CheckBox1Click()
{
    if (CheckBox1->isChecked()) {
        AdrockDBDateTimeEdit1->setEnabled(true);
        AdrockDBDateTimeEdit1->setFocus();
        return;
    }
    // Unticking empties the date in the order as well; disabling the edit alone would leave the
    // old date to be stored.
    if (editandoPedido())
        define("DATA_ENTREGA", QVariant());
    AdrockDBDateTimeEdit1->setEnabled(false);
    // The focus goes on to the next field to fill: the agent on a new order, the category on an
    // existing one.
    if (inserindoPedido())
        DBEdit1->setFocus();
    else
        DBEdit3->setFocus();
}

// --- exit steps ----------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::DBEdit2Exit()
{
    // While the order is not being edited there is nothing to check, and define would have no open
    // row to write to. The other exit steps begin with the same test.
    if (!editandoPedido())
        return;
    const db::Result r = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo"),
                                          numeros({{"codigo", valor("CODIGO_EMPRESA")}}));
    // An unknown company clears the name, so no name of the former code is left beside the new
    // one.
    define("RAZAO_SOCIAL", r.rowCount() ? r.value(0, "RAZAO_SOCIAL") : QVariant());
}

void TF_DevolucaoDigitacaoPedido::DBEdit7Exit()
{
    if (!editandoPedido())
        return;
    const QVariant codigo = valor("SEQUENCIAL_REGIAO_VENDA");
    // No region is accepted here: the name is emptied and the user may go on.
    if (nuloOuZero(codigo)) {
        define("REGIAO_VENDA", QVariant());
        return;
    }
    // A user whose VISUALIZAR_PEDIDOS is 0 may use just the regions linked to him in
    // REGIAO_USUARIO. Any other value skips the query, as && stops at the first false.
    if (visualizarPedidos() == 0
        && sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ 1 FROM TRELM_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :regiao"
                                           " AND UPPER(USUARIO) = UPPER(USER)"),
                            numeros({{"regiao", codigo}})).rowCount() == 0) {
        define("REGIAO_VENDA", QVariant());
        DBEdit7->setFocus();
        // Ends the step quietly, with the focus back in the field. The code after such a call
        // relies on it not returning.
        platform::silentAbort();
    }
    const db::Result r = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ NOME FROM TRELM_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :regiao"),
                                          numeros({{"regiao", codigo}}));
    define("REGIAO_VENDA", r.rowCount() ? r.value(0, "NOME") : QVariant());
}

void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit()
{
    if (!editandoPedido() || vazio(valor("CODIGO_EQUIPE_VENDA")) || !alterado())
        return;
    // The team is found just when the connected user belongs to it. Otherwise both the description
    // and ID_EQUIPE_VENDA are emptied, so the order does not keep the id of the former team beside
    // another code.
    const db::Result r = sessao().execute(QStringLiteral(
        "SELECT /*PRG #5122*/ EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM TRELM_VEN.EQUIPE_VENDA EV\n"
        " WHERE EV.CODIGO_EQUIPE_VENDA = :codigo\n"
        "   AND EXISTS (SELECT 1 FROM TRELM_VEN.EQUIPE_VENDA_USUARIO U\n"
        "                WHERE U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND UPPER(U.USERNAME) = UPPER(USER))"),
        numeros({{"codigo", valor("CODIGO_EQUIPE_VENDA")}}));
    define("DESCRICAO_EQUIPE_VENDA", r.rowCount() ? r.value(0, "DESCRICAO") : QVariant());
    define("ID_EQUIPE_VENDA", r.rowCount() ? r.value(0, "ID_EQUIPE_VENDA") : QVariant());
}

// Turns the entity code typed by the user into the agent's own code, which the later checks on
// client, category, price table and kind of payment compare against. Filter "E" demands a shared
// team, filter "R" just looks the agent up.
void TF_DevolucaoDigitacaoPedido::DBEdit1Exit()
{
    if (!editandoPedido() || nuloOuZero(valor("CODIGO_ENTIDADE_REPRESENTANTE")) || !alterado())
        return;
    const QVariant entidade = valor("CODIGO_ENTIDADE_REPRESENTANTE");
    if (vFiltro_digitacao_pedido_ == QLatin1String("E")) {
        const QVariant equipe = valor("CODIGO_EQUIPE_VENDA");
        // A team code of "0" means no team chosen, the same as an empty one; the agent may then
        // belong to any team of the user.
        const bool daEquipe = !vazio(equipe) && equipe.toString() != QLatin1String("0");
        db::Params p = numeros({{"entidade", entidade}});
        // The parameter is added under the same condition as the clause that names it, so that
        // text and parameters match.
        if (daEquipe)
            p.set(QStringLiteral("equipe"), equipe, db::FieldType::Float);
        // DISTINCT folds the rows of an agent who shares several teams with the user into one.
        const db::Result r = sessao().execute(QStringLiteral(
            "SELECT /*PRG #5122*/ DISTINCT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, E.FANTASIA NOME_FANTASIA\n"
            "  FROM TRELM_FIN.REPRESENTANTE R, TRELM_VEN.ENTIDADE E, TRELM_VEN.EQUIPE_VENDA_MEMBRO M, TRELM_VEN.EQUIPE_VENDA EV,\n"
            "       TRELM_VEN.EQUIPE_VENDA_USUARIO U\n"
            " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
            "   AND EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
            "   AND UPPER(U.USERNAME) = UPPER(USER) AND E.CODIGO_ENTIDADE = :entidade")
            + (daEquipe ? QStringLiteral("\n   AND EV.CODIGO_EQUIPE_VENDA = :equipe") : QString()), p);
        if (r.rowCount() == 0) {
            ui::warning(QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"));
            // For a connected agent the field may be locked by representanteConectado, so the
            // focus is sent back just for the other users.
            if (!vRepresentanteDigitando_)
                DBEdit1->setFocus();
            platform::silentAbort();
        }
        define("CODIGO_REPRESENTANTE", r.value(0, "CODIGO_REPRESENTANTE"));
        define("NOME_FANTASIA_REPRESENTANTE", r.value(0, "NOME_FANTASIA"));
    } else if (vFiltro_digitacao_pedido_ == QLatin1String("R")) {
        const db::Result e = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ ID_ENTIDADE, FANTASIA FROM TRELM_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :entidade"),
                                              numeros({{"entidade", entidade}}), QStringLiteral("Q_Entidade"));
        const QVariant id = e.rowCount() ? e.value(0, "ID_ENTIDADE") : QVariant();
        const db::Result r = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ CODIGO_REPRESENTANTE FROM TRELM_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :id"),
                                              numeros({{"id", id}}));
        define("CODIGO_REPRESENTANTE", r.rowCount() ? r.value(0, "CODIGO_REPRESENTANTE") : QVariant());
        define("NOME_FANTASIA_REPRESENTANTE", e.rowCount() ? e.value(0, "FANTASIA") : QVariant());
    }
    // Reads the agent code written just above, so it must stay after both branches. The agent's
    // default sale form becomes that of the order.
    const db::Result v = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ VENDA_PADRAO FROM TRELM_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :rep"),
                                          numeros({{"rep", valor("CODIGO_REPRESENTANTE")}}));
    define("FORMA_PEDIDO", v.rowCount() ? QVariant(v.value(0, "VENDA_PADRAO").toString()) : QVariant());
    // Another agent may grant other discounts, and this reads CODIGO_REPRESENTANTE from the order,
    // so it comes after the code is set.
    Visualiza_Descontos();
}

// Accepts a client for the order: it resolves the entity to a client, runs the checks, writes the
// client, and then fills price table, payment condition and kind of payment where they are still
// empty. Values already in the order are not replaced.
void TF_DevolucaoDigitacaoPedido::DBEdit4Exit()
{
    if (!editandoPedido() || vazio(valor("CODIGO_ENTIDADE_CLIENTE")) || !alterado())
        return;
    const QVariant entidade = valor("CODIGO_ENTIDADE_CLIENTE");
    // Opened again for the new entity; its afterOpen shows or hides the section row, which the end
    // of this method looks at when it places the focus.
    Q_Cliente->close();
    Q_Cliente->setParam(QStringLiteral("CODIGO_ENTIDADE"), entidade, db::FieldType::Float);
    Q_Cliente->open();
    const db::Result e = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ ID_ENTIDADE, FANTASIA FROM TRELM_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :entidade"),
                                          numeros({{"entidade", entidade}}), QStringLiteral("Q_Entidade"));
    const QVariant id = e.rowCount() ? e.value(0, "ID_ENTIDADE") : QVariant();
    const db::Result c = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ CODIGO_CLIENTE FROM TRELM_FIN.CLIENTE WHERE ID_ENTIDADE = :id"),
                                          numeros({{"id", id}}));
    const QVariant cliente = c.rowCount() ? c.value(0, "CODIGO_CLIENTE") : QVariant();
    // The checks run before any column of the order changes.
    db::Params hoje = numeros({{"cliente", cliente}, {"pedido", valor("SEQUENCIAL_PEDIDO")}});
    // The date comes from DataServidor, not from the workstation, and TRUNC on both sides compares
    // days: an order issued at 08:00 and a check at 17:30 fall on the same one.
    hoje.set(QStringLiteral("hoje"), DataServidor(), db::FieldType::DateTime);
    // The order itself is left out by its number, or it would count as its own duplicate. Another
    // order on the same day is not forbidden, it takes a confirmation.
    if (sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ 1 FROM TRELM_VEN.PEDIDO WHERE CODIGO_CLIENTE = :cliente"
                                        " AND SEQUENCIAL_PEDIDO <> :pedido AND TRUNC(DATA_EMISSAO) = TRUNC(:hoje)"),
                         hoje).rowCount() > 0
        && !ui::confirm(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?")))
        platform::silentAbort();
    // Newest entry first, with the id deciding between entries of the same date. Just the first
    // row counts: a "B" followed later by another type means the client is no longer blocked.
    const db::Result b = sessao().execute(QStringLiteral(
        "SELECT /*PRG #5122*/ TIPO FROM TRELM_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :cliente\n"
        " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC"), numeros({{"cliente", cliente}}));
    if (b.rowCount() && b.value(0, "TIPO").toString() == QLatin1String("B")) {
        ui::error(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
        platform::silentAbort();
    }
    // The client must be linked to the order's agent, so the agent has to be settled before the
    // client.
    if (sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ 1 FROM TRELM_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :cliente"
                                        " AND CODIGO_REPRESENTANTE = :rep"),
                         numeros({{"cliente", cliente}, {"rep", valor("CODIGO_REPRESENTANTE")}})).rowCount() == 0) {
        ui::error(QStringLiteral("Esse Cliente não é desse Representante!"));
        platform::silentAbort();
    }
    // Written before the two calls below, which read CODIGO_CLIENTE back from the order to find
    // the discounts and the credit of the new client.
    define("CODIGO_CLIENTE", cliente);
    define("NOME_FANTASIA_CLIENTE", e.rowCount() ? e.value(0, "FANTASIA") : QVariant());
    Visualiza_Descontos();
    abreCredito();
    const int temSecao = Q_Cliente->isEmpty() ? 0 : int(Q_Cliente->fieldByName(QStringLiteral("TEM_SECAO")).asInteger());
    // For a client with sections the price table comes from the section, so it is not proposed
    // here; nor is a table already chosen overwritten.
    if (temSecao == 0 && vazio(valor("NUMERO_TABELA"))) {
        const db::Result t = sessao().execute(QStringLiteral(
            "SELECT /*PRG #5122*/ T.NUMERO_TABELA FROM TRELM_FIN.CLIENTE C, TRELM_VEN.TABELA_PRECO T\n"
            " WHERE T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO AND NVL(T.CANCELADO, 0) <> 1\n"
            "   AND C.CODIGO_CLIENTE = :cliente"), numeros({{"cliente", cliente}}));
        if (t.rowCount()) {
            define("NUMERO_TABELA", t.value(0, "NUMERO_TABELA"));
            const db::Result d = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ DESCRICAO FROM TRELM_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :numero"
                                                                 " AND CODIGO_EMPRESA = :empresa"),
                                                  numeros({{"numero", t.value(0, "NUMERO_TABELA")}, {"empresa", valor("CODIGO_EMPRESA")}}));
            define("DESCRICAO_TABELA_PRECO", d.rowCount() ? d.value(0, "DESCRICAO") : QVariant());
            // The client's own table is fixed: the field is locked once it is taken from the
            // register, and opened when the client has none.
            habilita(DBEdit5, B_TabelaPreco, false);
        } else {
            habilita(DBEdit5, B_TabelaPreco, true);
        }
    }
    if (vazio(valor("CODIGO_CONDICAO_PAGAMENTO"))) {
        const db::Result cp = sessao().execute(QStringLiteral(
            "SELECT /*PRG #5122*/ CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO FROM TRELM_VEN.CONDICAO_PAGAMENTO CP, TRELM_FIN.CONDICAO_SITUACAO CS,\n"
            "       TRELM_FIN.CLIENTE C\n"
            " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
            "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :cliente"),
            numeros({{"cliente", cliente}}));
        // A condition is proposed just when the client's situation allows a single one. With two
        // or more the user has to choose, and DBEdit6Exit checks the choice.
        if (cp.rowCount() == 1) {
            define("CODIGO_CONDICAO_PAGAMENTO", cp.value(0, "CODIGO_CONDICAO_PAGAMENTO"));
            define("DESCRICAO_CONDICAO_PAGAMENTO", cp.value(0, "DESCRICAO"));
        }
    }
    if (vazio(valor("ID_ESPECIE_COBRANCA"))) {
        const db::Result ec = sessao().execute(QStringLiteral(
            "SELECT /*PRG #5122*/ EC.ID_ESPECIE_COBRANCA, E.DESCRICAO, NVL(EC.PADRAO, 0) PADRAO FROM TRELM_FIN.ESPECIE_COBRANCA_CLIENTE EC\n"
            "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA\n"
            " WHERE EC.CODIGO_CLIENTE = :cliente"), numeros({{"cliente", cliente}}));
        // Remembers whether the client has kinds of payment of its own. DBEdit11Exit and the
        // search then use the client's list when this is 1, and the agent's list otherwise.
        especie_pagamento_cliente_ = ec.rowCount() > 0 ? 1 : 0;
        // Counts the defaults and remembers the last one's row. Flags 0, 1, 0 give padroes 1 and
        // padrao 1, so the second row is used; flags 1, 1, 0 give 2 and nothing is proposed.
        int padroes = 0, padrao = -1;
        for (int i = 0; i < ec.rowCount(); ++i)
            if (ec.value(i, "PADRAO").toInt() == 1) {
                ++padroes;
                padrao = i;
            }
        if (especie_pagamento_cliente_ == 1 && padroes == 1) {
            define("ID_ESPECIE_COBRANCA", ec.value(padrao, "ID_ESPECIE_COBRANCA"));
            define("DESCRICAO_ESPECIE_COBRANCA", ec.value(padrao, "DESCRICAO"));
        }
    }
    // The section comes before the category when the client has sections, since it also brings the
    // price table.
    if (Panel_Secao->isVisibleTo(this) && DBEdit9->isEnabled() && !DBEdit9->isReadOnly())
        DBEdit9->setFocus();
    else if (DBEdit3->isEnabled())
        DBEdit3->setFocus();
}

void TF_DevolucaoDigitacaoPedido::DBEdit9Exit()
{
    if (!editandoPedido() || vazio(valor("ID_SECAO_COMERCIAL")) || !alterado())
        return;
    // The section must belong to this client. The price table is joined with a left join, so a
    // section without one is still found and then empties the order's table number and
    // description.
    const db::Result r = sessao().execute(QStringLiteral(
        "SELECT /*PRG #5122*/ S.DESCRICAO DESCRICAO_SECAO_COMERCIAL, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA_PRECO\n"
        "  FROM TRELM_VEN.SECAO_COMERCIAL_CLIENTE SC\n"
        "  JOIN TRELM_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL\n"
        "  LEFT JOIN TRELM_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE SC.ID_SECAO_COMERCIAL = :secao AND SC.CODIGO_CLIENTE = :cliente"),
        numeros({{"secao", valor("ID_SECAO_COMERCIAL")}, {"cliente", valor("CODIGO_CLIENTE")}}));
    if (r.rowCount() == 0)
        return;
    define("DESCRICAO_SECAO_COMERCIAL", r.value(0, "DESCRICAO_SECAO_COMERCIAL"));
    define("NUMERO_TABELA", r.value(0, "NUMERO_TABELA"));
    define("DESCRICAO_TABELA_PRECO", r.value(0, "DESCRICAO_TABELA_PRECO"));
}

void TF_DevolucaoDigitacaoPedido::DBEdit3Exit()
{
    if (!editandoPedido() || nuloOuZero(valor("SEQUENCIAL_CATEGORIA_PEDIDO")) || !alterado())
        return;
    // The two conditions are kept as text because the company's setting decides which of them
    // applies: 0 asks for the agent's link, 1 for the client's, and another value accepts either.
    const QString doAgente = QStringLiteral("EXISTS (SELECT 1 FROM TRELM_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X WHERE"
                                            " X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_REPRESENTANTE = :rep)");
    const QString doCliente = QStringLiteral("EXISTS (SELECT 1 FROM TRELM_VEN.CATEGORIA_PEDIDO_CLIENTE X WHERE"
                                             " X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_CLIENTE = :cliente)");
    const QString lista = vFiltroCategoriaVenda == 0   ? doAgente
                          : vFiltroCategoriaVenda == 1 ? doCliente
                                                       : QStringLiteral("(") + doAgente + QStringLiteral(" OR ") + doCliente + QStringLiteral(")");
    const db::Result r = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ C.DESCRICAO FROM TRELM_VEN.CATEGORIA_PEDIDO C"
                                                         " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria AND ") + lista,
                                          numeros({{"categoria", valor("SEQUENCIAL_CATEGORIA_PEDIDO")},
                                                   {"rep", valor("CODIGO_REPRESENTANTE")}, {"cliente", valor("CODIGO_CLIENTE")}}));
    // A category that exists but has no fitting link ends here too, as the query looks for both at
    // once.
    if (r.rowCount() == 0) {
        ui::warning(QStringLiteral("Essa Categoria não pertence a este Cliente ou Representante!"));
        DBEdit3->setFocus();
        platform::silentAbort();
    }
    define("DESCRICAO_CATEGORIA", r.value(0, "DESCRICAO"));
}

void TF_DevolucaoDigitacaoPedido::DBEdit5Exit()
{
    if (!editandoPedido() || nuloOuZero(valor("NUMERO_TABELA")) || !alterado())
        return;
    // With price tables kept per company, the link between agent and table counts just for a table
    // of the order's company; otherwise a link to the table number is enough.
    const bool daEmpresa = tabela_preco_descentralizada == 1;
    const db::Params p = numeros({{"numero", valor("NUMERO_TABELA")}, {"rep", valor("CODIGO_REPRESENTANTE")},
                                  {"empresa", valor("CODIGO_EMPRESA")}});
    if (sessao().execute(QStringLiteral(
            "SELECT /*PRG #5122*/ 1 FROM TRELM_VEN.TABELA_PRECO_REPRESENTANTE TR, TRELM_VEN.TABELA_PRECO T\n"
            " WHERE T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :numero\n"
            "   AND TR.CODIGO_REPRESENTANTE = :rep") + (daEmpresa ? QStringLiteral(" AND T.CODIGO_EMPRESA = :empresa") : QString()),
                         p).rowCount() == 0) {
        ui::error(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"));
        platform::silentAbort();
    }
    // The description is looked up by number and company in both cases, and emptied when that pair
    // is not found.
    const db::Result d = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ DESCRICAO FROM TRELM_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :numero"
                                                         " AND CODIGO_EMPRESA = :empresa"), p);
    define("DESCRICAO_TABELA_PRECO", d.rowCount() ? d.value(0, "DESCRICAO") : QVariant());
}

void TF_DevolucaoDigitacaoPedido::DBEdit6Exit()
{
    // Unlike the steps of the price table and the kind of payment, this one does not ask
    // alterado(), so the condition is compared with the client's situation on each exit while the
    // order is being edited.
    if (!editandoPedido() || nuloOuZero(valor("CODIGO_CONDICAO_PAGAMENTO")))
        return;
    const db::Result r = sessao().execute(QStringLiteral(
        "SELECT /*PRG #5122*/ CP.DESCRICAO FROM TRELM_VEN.CONDICAO_PAGAMENTO CP, TRELM_FIN.CONDICAO_SITUACAO CS, TRELM_FIN.CLIENTE C\n"
        " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :cliente\n"
        "   AND CP.CODIGO_CONDICAO_PAGAMENTO = :codigo"),
        numeros({{"cliente", valor("CODIGO_CLIENTE")}, {"codigo", valor("CODIGO_CONDICAO_PAGAMENTO")}}));
    if (r.rowCount() == 0) {
        ui::error(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"));
        platform::silentAbort();
    }
    define("DESCRICAO_CONDICAO_PAGAMENTO", r.value(0, "DESCRICAO"));
}

void TF_DevolucaoDigitacaoPedido::DBEdit11Exit()
{
    if (!editandoPedido() || nuloOuZero(valor("ID_ESPECIE_COBRANCA")) || !alterado())
        return;
    const QVariant especie = valor("ID_ESPECIE_COBRANCA");
    // One list replaces the other, they are not added: a client with its own kinds of payment is
    // held to them even if the agent has more.
    if (especie_pagamento_cliente_ == 1) {
        if (sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ 1 FROM TRELM_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :especie"
                                            " AND CODIGO_CLIENTE = :cliente"),
                             numeros({{"especie", especie}, {"cliente", valor("CODIGO_CLIENTE")}})).rowCount() == 0) {
            ui::error(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"));
            platform::silentAbort();
        }
    } else if (sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ 1 FROM TRELM_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :especie"
                                               " AND CODIGO_REPRESENTANTE = :rep"),
                                numeros({{"especie", especie}, {"rep", valor("CODIGO_REPRESENTANTE")}})).rowCount() == 0) {
        ui::error(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"));
        platform::silentAbort();
    }
    const db::Result d = sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ DESCRICAO FROM TRELM_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :especie"),
                                          numeros({{"especie", especie}}));
    define("DESCRICAO_ESPECIE_COBRANCA", d.rowCount() ? d.value(0, "DESCRICAO") : QVariant());
}

// --- search buttons ------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::Pesquisa(QLineEdit* campo)
{
    // Operators of the pick list: 1 "Contendo", 3 "Finalizado".
    struct Busca {
        // The select shown in the pick list. The numbers below count its columns from 1: resultado
        // is the column returned as the code, coluna the one searched, and operador the comparison
        // proposed.
        QString sql;
        int resultado = 1;
        int coluna = 2;
        int operador = 1;
    };
    // Writes a value into the select as a plain whole number. A null gives 0, so the clause
    // remains valid SQL even while the related field is still empty.
    const auto numero = [](const QVariant& v) { return QString::number(v.toLongLong()); };
    // A non-zero VISUALIZAR_PEDIDOS lists all regions, matching DBEdit7Exit; with 0 the list holds
    // the user's own regions, so it does not offer one that the exit step would refuse.
    const bool todas = visualizarPedidos() != 0;
    Busca b;
    const char* coluna = nullptr;
    if (campo == DBEdit2) {
        coluna = "CODIGO_EMPRESA";
        b.sql = QStringLiteral("select /*PRG #5122*/ codigo_empresa \"Código Empresa\", '(' || to_char(codigo_empresa, 'FM09') || ') ' || razao_social"
                               " \"Razão Social\" from trelm_fis.empresa where trelm.permissao_empresa(empresa.codigo_empresa) = 1");
    } else if (campo == DBEdit7) {
        coluna = "SEQUENCIAL_REGIAO_VENDA";
        b.sql = QStringLiteral("select /*PRG #5122*/ distinct r.sequencial_regiao_venda \"Código\", r.nome \"Nome\" from trelm_fin.regiao_venda r")
                + (todas ? QString()
                         : QStringLiteral(" where exists (select 1 from trelm_fin.regiao_usuario u where u.sequencial_regiao_venda ="
                                          " r.sequencial_regiao_venda and upper(u.usuario) = upper(user))"));
    } else if (campo == dbEquipeVenda) {
        coluna = "CODIGO_EQUIPE_VENDA";
        b.sql = QStringLiteral("select /*PRG #5122*/ distinct ev.codigo_equipe_venda \"Código\", ev.descricao \"Descrição\" from trelm_ven.equipe_venda ev,"
                               " trelm_ven.equipe_venda_usuario u where u.id_equipe_venda = ev.id_equipe_venda"
                               " and upper(u.username) = upper(user) order by 2");
    } else if (campo == DBEdit1) {
        coluna = "CODIGO_ENTIDADE_REPRESENTANTE";
        if (vFiltro_digitacao_pedido_ == QLatin1String("R")) {
            // By region: the agents of the region chosen in the order, which must also be assigned
            // to a user, the connected one unless all regions are open to him.
            b.sql = QStringLiteral("select /*PRG #5122*/ distinct e.codigo_entidade \"Código\", e.fantasia \"Nome Fantasia\" from trelm_fin.representante r,"
                                   " trelm_ven.entidade e, trelm_fin.regiao_representante rr where e.id_entidade = r.id_entidade"
                                   " and rr.codigo_representante = r.codigo_representante and rr.sequencial_regiao_venda = ")
                    + numero(valor("SEQUENCIAL_REGIAO_VENDA"))
                    + QStringLiteral(" and exists (select 1 from trelm_fin.regiao_usuario u where u.sequencial_regiao_venda ="
                                     " rr.sequencial_regiao_venda")
                    + (todas ? QString() : QStringLiteral(" and upper(u.usuario) = upper(user)")) + QStringLiteral(")");
        } else {
            const QVariant equipe = valor("CODIGO_EQUIPE_VENDA");
            // By team: the agents who share a team with the connected user, narrowed to the
            // order's team when one is set. DBEdit1Exit applies the same rule with filter "E".
            b.sql = QStringLiteral("select /*PRG #5122*/ distinct e.codigo_entidade \"Código\", e.fantasia \"Nome Fantasia\" from trelm_fin.representante r,"
                                   " trelm_ven.entidade e, trelm_ven.equipe_venda_membro m, trelm_ven.equipe_venda ev,"
                                   " trelm_ven.equipe_venda_usuario u where e.id_entidade = r.id_entidade"
                                   " and m.codigo_representante = r.codigo_representante and ev.id_equipe_venda = m.id_equipe_venda"
                                   " and u.id_equipe_venda = ev.id_equipe_venda and upper(u.username) = upper(user)")
                    + (!vazio(equipe) && equipe.toString() != QLatin1String("0")
                           ? QStringLiteral(" and ev.codigo_equipe_venda = ") + numero(equipe)
                           : QString());
        }
    } else if (campo == DBEdit4) {
        coluna = "CODIGO_ENTIDADE_CLIENTE";
        const QVariant rep = valor("CODIGO_REPRESENTANTE");
        // DISTINCT matters while no agent is set: a client linked to three agents would otherwise
        // be listed three times. With filter "R" the list is also held to the order's region.
        b.sql = QStringLiteral("select /*PRG#270*/ distinct e.codigo_entidade \"Código\", e.fantasia \"Fantasia\", e.nome \"Razão Social\","
                               " e.cpf_cnpj \"CNPJ\" from trelm_fin.cliente c, trelm_ven.entidade e, trelm_fin.cliente_representante cr"
                               " where e.id_entidade = c.id_entidade and cr.codigo_cliente = c.codigo_cliente")
                + (vazio(rep) ? QString() : QStringLiteral(" and cr.codigo_representante = ") + numero(rep))
                + (vFiltro_digitacao_pedido_ == QLatin1String("R")
                       ? QStringLiteral(" and c.sequencial_regiao_venda = ") + numero(valor("SEQUENCIAL_REGIAO_VENDA"))
                       : QString())
                + QStringLiteral(" order by 2");
    } else if (campo == DBEdit9) {
        coluna = "ID_SECAO_COMERCIAL";
        // Here the description is column 1 and the code column 2, so the list returns 2 and
        // searches 1, the reverse of the defaults.
        b = {QStringLiteral("select /*PRG #5122*/ s.descricao \"Descrição\", s.id_secao_comercial \"Código\" from trelm_ven.secao_comercial s,"
                            " trelm_ven.secao_comercial_cliente sc where sc.id_secao_comercial = s.id_secao_comercial"
                            " and sc.codigo_cliente = ") + numero(valor("CODIGO_CLIENTE")),
             2, 1, 3};
    } else if (campo == DBEdit3) {
        coluna = "SEQUENCIAL_CATEGORIA_PEDIDO";
        const QString empresa = numero(valor("CODIGO_EMPRESA"));
        // A category open to all companies (0 or null) is listed as it is; one marked 1 needs a
        // link to the order's company.
        const QString permitida = QStringLiteral(" and (nvl(c.permissao_empresa, 0) = 0 or (c.permissao_empresa = 1 and exists (select 1"
                                                 " from trelm_ven.categoria_pedido_empresa x where x.sequencial_categoria_pedido ="
                                                 " c.sequencial_categoria_pedido and x.codigo_empresa = ") + empresa + QStringLiteral(")))");
        // The %1 leaves room for one more column, the origin of the row. It is filled with nothing
        // when a single list is shown and with a 'R' or 'C' column when both are joined.
        const QString agente = QStringLiteral("select c.sequencial_categoria_pedido \"Código\", c.descricao \"Descrição\","
                                              " c.categoria_default \"Default\"%1 from trelm_ven.categoria_pedido c,"
                                              " trelm_ven.categoria_pedido_representante r where r.sequencial_categoria_pedido ="
                                              " c.sequencial_categoria_pedido and r.codigo_representante = ")
                               + numero(valor("CODIGO_REPRESENTANTE")) + permitida;
        const QString cliente = QStringLiteral("select c.sequencial_categoria_pedido \"Código\", c.descricao \"Descrição\","
                                               " c.categoria_default \"Default\"%1 from trelm_ven.categoria_pedido c,"
                                               " trelm_ven.categoria_pedido_cliente r where r.sequencial_categoria_pedido ="
                                               " c.sequencial_categoria_pedido and r.codigo_cliente = ")
                                + numero(valor("CODIGO_CLIENTE")) + permitida;
        const QString sem;
        // One setting picks both the list and its order. When the lists are joined, 2 sorts the
        // origin descending, so the agent's 'R' rows come before the client's 'C' rows, and a
        // higher value puts 'C' first. As the origin is part of the row, a category in both lists
        // appears twice.
        if (vFiltroCategoriaVenda == 0)
            b.sql = QStringLiteral("/*PRG#270*/ ") + agente.arg(sem) + QStringLiteral(" order by 3 desc");
        else if (vFiltroCategoriaVenda == 1)
            b.sql = QStringLiteral("/*PRG#270*/ ") + cliente.arg(sem) + QStringLiteral(" order by 3 desc");
        else
            b.sql = QStringLiteral("/*PRG#270*/ select distinct * from (") + agente.arg(QStringLiteral(", 'R' \"Tipo\""))
                    + QStringLiteral(" union ") + cliente.arg(QStringLiteral(", 'C' \"Tipo\""))
                    + (vFiltroCategoriaVenda == 2 ? QStringLiteral(") order by 4 desc, 3 desc, 1 desc") : QStringLiteral(") order by 4, 3, 1 desc"));
        b.coluna = 1;
        b.operador = 3;
    } else if (campo == DBEdit5) {
        coluna = "NUMERO_TABELA";
        b = {QStringLiteral("select /*PRG #5122*/ t.descricao \"Descrição\", t.numero_tabela \"Número\" from trelm_ven.tabela_preco t,"
                            " trelm_ven.tabela_preco_representante r where r.sequencial_tabela_preco = t.sequencial_tabela_preco"
                            " and nvl(t.cancelado, 0) <> 1 and r.codigo_representante = ") + numero(valor("CODIGO_REPRESENTANTE"))
                 + (tabela_preco_descentralizada == 1 ? QStringLiteral(" and t.codigo_empresa = ") + numero(valor("CODIGO_EMPRESA")) : QString()),
             2, 1, 1};
    } else if (campo == DBEdit6) {
        coluna = "CODIGO_CONDICAO_PAGAMENTO";
        b = {QStringLiteral("select /*PRG #5122*/ cp.descricao \"Descrição\", cp.codigo_condicao_pagamento \"Código\" from trelm_ven.condicao_pagamento cp,"
                            " trelm_fin.condicao_situacao cs, trelm_fin.cliente c where cs.sequencial_condicao_pagamento ="
                            " cp.sequencial_condicao_pagamento and cs.sequencial_situacao_cliente = c.sequencial_situacao_cliente"
                            " and c.codigo_cliente = ") + numero(valor("CODIGO_CLIENTE")),
             2, 1, 1};
    } else if (campo == DBEdit11) {
        coluna = "ID_ESPECIE_COBRANCA";
        const QString tipo = QStringLiteral("decode(e.tipo, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', e.tipo)");
        // Follows the same switch as DBEdit11Exit, the client's own list or the agent's, so that
        // what is offered is also accepted.
        b = {especie_pagamento_cliente_ == 1
                 ? QStringLiteral("select /*PRG #5122*/ e.descricao \"Descrição\", e.id_especie_cobranca \"Código\", %1 \"Tipo\" from trelm_fin.especie_cobranca e,"
                                  " trelm_fin.especie_cobranca_cliente x where x.id_especie_cobranca = e.id_especie_cobranca"
                                  " and x.codigo_cliente = ").arg(tipo) + numero(valor("CODIGO_CLIENTE"))
                 : QStringLiteral("select /*PRG #5122*/ e.descricao \"Descrição\", e.id_especie_cobranca \"Código\", %1 \"Tipo\" from trelm_fin.especie_cobranca e,"
                                  " trelm_fin.especie_cobranca_repres x where x.id_especie_cobranca = e.id_especie_cobranca"
                                  " and x.codigo_representante = ").arg(tipo) + numero(valor("CODIGO_REPRESENTANTE")),
             2, 1, 1};
    }
    if (!coluna)
        return;
    // The button took no focus, so the cursor may still be in another field; it goes to the one
    // being searched before the list opens.
    campo->setFocus();
    const QVariant escolhido = F_PesquisaGlobal2().Open(b.sql, b.resultado, b.coluna, b.operador, pgWordSearch);
    // Nothing chosen: the order is left as it was and is not put into editing.
    if (escolhido.isNull())
        return;
    if (assistente_.Q_Pedido->state() == dataset::State::Browse)
        assistente_.Q_Pedido->edit();
    define(coluna, escolhido);
    // The chosen code did not come through typing and the cursor is still in the field, so the
    // exit step is run by hand; otherwise the code would stay without its description and checks
    // until the field is left.
    if (TratadorSaida saida = OnExitDe(campo))
        saida(campo);
}

// --- tool bar and closing ------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::gravaPedidoDireto()
{
    // Posts the order and sends the pending change to the database. An order in browsing is opened
    // first, so that post has a row to work on. Afterwards the order is no longer being edited,
    // and callers that go on typing call edit() again.
    dataset::Query& q = *assistente_.Q_Pedido;
    if (!editandoPedido())
        q.edit();
    q.post();
    q.applyUpdates();
    q.commitUpdates();
}

void TF_DevolucaoDigitacaoPedido::B_NovoClick()
{
    // Comes before the write: an exit step that refuses its code aborts here and the order is not
    // stored.
    ExecutaOnExit();
    gravaPedidoDireto();
    assistente_.Q_Pedido->insert();
    // Run again for the inserted order, so that the permissions, the agent, the items and the
    // locked fields fit it and not the order just written.
    FormShow();
    // b_adicionaClick turned the button off for the former order; the new one has no items yet.
    b_adiciona->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick()
{
    ExecutaOnExit();
    gravaPedidoDireto();
    // Only an order that was written gets its loading when the window closes.
    efetivado = true;
    close();
}

// Decides the fate of the order typed for the return: without items it is deleted, with an
// unpriced item it is deleted after a confirmation, and otherwise it stays and, if it was written
// by B_GravaClick, gets a loading. Returning false keeps the window open.
bool TF_DevolucaoDigitacaoPedido::FormCloseQuery()
{
    if (!TF_DetailGrid2::FormCloseQuery())
        return false;
    // A view of an existing order deletes nothing and creates no loading.
    if (visualizacao_)
        return true;
    const returns::ContextoDevolucao& contexto = assistente_.Contexto();
    bool excluido = false;
    // A typed but unposted change to an item is dropped, so the checks below look at the stored
    // items.
    if (Q_Item_Pedido->state() == dataset::State::Edit)
        Q_Item_Pedido->cancel();
    // Only the order typed for the return is checked and may go: an abandoned insert leaves the
    // list on the returned order, which must never be deleted from here.
    abreItens(assistente_.pedido);
    if (Q_Item_Pedido->isEmpty()) {
        // The link to the return goes before the order it points to.
        sessao().execute(QStringLiteral(
            "BEGIN /*PRG #5122*/\n"
            "  DELETE FROM TRELM_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :pedido AND ID_DEVOLUCAO_PEDIDO = :devolucao;\n"
            "  DELETE FROM TRELM_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido;\n"
            "END;"), numeros({{"pedido", assistente_.pedido}, {"devolucao", contexto.IdDevolucao}}));
        excluido = true;
    } else {
        for (Q_Item_Pedido->first(); !Q_Item_Pedido->eof(); Q_Item_Pedido->next()) {
            if (Q_Item_Pedido->fieldByName(QStringLiteral("VALOR_UNITARIO")).asFloat() > 0)
                continue;
            // Answering no returns to the window with nothing deleted, so the price can be filled
            // in.
            if (!ui::confirm(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído."
                                            " Deseja continuar?")))
                return false;
            // The order goes with its items and its link to the return.
            sessao().execute(QStringLiteral(
                "BEGIN /*PRG #5122*/\n"
                "  DELETE FROM TRELM_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido;\n"
                "  DELETE FROM TRELM_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :pedido;\n"
                "  DELETE FROM TRELM_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido;\n"
                "END;"), numeros({{"pedido", assistente_.pedido}}));
            excluido = true;
            // One unpriced item is enough to delete the whole order, so the question is asked
            // once: with prices 10, 0 and 0 the loop stops at the second item.
            break;
        }
    }
    // Both conditions matter: an order left without B_GravaClick gets no loading, nor does one
    // that was written but deleted just above.
    if (efetivado && !excluido) {
        // The number is drawn first because the insert and the update below must carry the same
        // one.
        const double romaneio = ProximoSequencial("Trelm_Ven.SQ_Romaneio");
        db::Params p = numeros({{"romaneio", romaneio}, {"empresa", valor("CODIGO_EMPRESA")},
                                {"regiao", valor("SEQUENCIAL_REGIAO_VENDA")}, {"transportadora", contexto.Transportadora}});
        p.set(QStringLiteral("saida"), valor("DATA_EMISSAO"), db::FieldType::DateTime);
        p.set(QStringLiteral("usuario"), UsuarioAtual(), db::FieldType::String);
        p.set(QStringLiteral("observacoes"), MemoRomaneio->toPlainText(), db::FieldType::String);
        p.set(QStringLiteral("placa"), contexto.Placa, db::FieldType::String);
        p.set(QStringLiteral("lacre"), contexto.Lacre, db::FieldType::String);
        sessao().execute(QStringLiteral(
            "INSERT /*PRG #5122*/ INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA,\n"
            "  USUARIO_VISTO, OBSERVACOES, PLACA_VEICULO, NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA, LIBERADO)\n"
            "VALUES (:romaneio, :empresa, SYSDATE, :saida, :regiao, :usuario, :observacoes, :placa, :lacre, :transportadora, 1)"), p);
        // The orders are taken from the rows of CLAUSULA_IN with CHAVE 0, so the loading reaches
        // the orders listed there at this moment.
        sessao().execute(QStringLiteral(
            "UPDATE /*PRG #5122*/ TRELM_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :romaneio\n"
            " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)"),
            numeros({{"romaneio", romaneio}}));
    }
    return true;
}

void TF_DevolucaoDigitacaoPedido::b_devolucaoClick()
{
    TF_AprovacaoTituloPagarDetalhe detalhe(this);
    // Set before the window is shown: the details then know that the order is already on screen
    // and do not offer to open it again.
    detalhe.titulo_historico = true;
    detalhe.AbreDevolucao(titulo_receber_historico, valor("SEQUENCIAL_PEDIDO").toDouble());
    ui::showModal(detalhe);
}

// --- items -----------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::b_adicionaClick()
{
    // The Enter key in DBEdit11 calls this directly, past the button, so its state is checked
    // here. Without that, items could be added again while the button is off.
    if (!b_adiciona->isEnabled() || !b_adiciona->isVisibleTo(this))
        return;
    const returns::ContextoDevolucao& contexto = assistente_.Contexto();
    if (editandoPedido()) {
        // The exit steps and the write come first, because the link and the items below refer to
        // the order's number in the database.
        ExecutaOnExit();
        gravaPedidoDireto();
        // One link per order and return, however often items are added again.
        const db::Params p = numeros({{"devolucao", contexto.IdDevolucao}, {"pedido", valor("SEQUENCIAL_PEDIDO")}});
        if (sessao().execute(QStringLiteral("SELECT /*PRG #5122*/ 1 FROM TRELM_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE ID_DEVOLUCAO_PEDIDO = :devolucao"
                                            " AND SEQUENCIAL_PEDIDO = :pedido"), p).rowCount() == 0)
            sessao().execute(QStringLiteral(
                "INSERT /*PRG #5122*/ INTO TRELM_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO_REFATURADO, ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO)\n"
                "VALUES (TRELM_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO.NEXTVAL, :devolucao, :pedido)"), p);
        // The write left the order in browsing; it is opened again so that the header can still be
        // changed.
        assistente_.Q_Pedido->edit();
    }
    returns::AdicionaItensDevolucao(sessao(), contexto, valor("SEQUENCIAL_PEDIDO").toDouble());
    abreItens();
    abrePeso();
    // The first item is opened for editing at once, so the quantity can be typed without another
    // key.
    if (!Q_Item_Pedido->isEmpty())
        Q_Item_Pedido->edit();
    DBGrid1->setFocus();
    // Column 3 is the quantity. The row is held at 0 or above, since an empty list may give a
    // negative record number.
    DBGrid1->view()->setCurrentIndex(ModeloItens->index(std::max(Q_Item_Pedido->recNo(), 0), 3));
    // The buttons change places: the return's items are in, so they cannot be added twice, and now
    // there is an item whose composition can be asked for.
    b_adiciona->setEnabled(false);
    b_Composicao->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick()
{
    // Needs a stored item: an item being inserted has no row in the database that could be
    // replaced.
    if (!Q_Item_Pedido->isActive() || Q_Item_Pedido->isEmpty() || Q_Item_Pedido->state() == dataset::State::Insert)
        return;
    if (editandoPedido()) {
        ExecutaOnExit();
        gravaPedidoDireto();
        assistente_.Q_Pedido->edit();
    }
    // Item and product are read now, while the cursor stands on the chosen row; the cancel and the
    // reopening below may move or renew it.
    const double item = Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).asFloat();
    const double produto = Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat();
    const returns::ContextoDevolucao& contexto = assistente_.Contexto();
    // The unit comes from the last item of the return's context, or "P" when the context holds
    // none.
    const QString unidade = contexto.Itens.empty() ? QStringLiteral("P") : contexto.Itens.back().TIPO_UNIDADE_MEDIDA;
    // The row is about to be replaced in the database, so a typed change to it is dropped and not
    // posted.
    if (Q_Item_Pedido->state() == dataset::State::Edit)
        Q_Item_Pedido->cancel();
    // False means the product has no composition. The abort comes before the lists are read again,
    // so the items on screen stay.
    if (!returns::SubstituiPorComposicao(sessao(), valor("SEQUENCIAL_PEDIDO").toDouble(), item, produto, unidade)) {
        ui::information(QStringLiteral("Este produto não possui composição!"));
        platform::silentAbort();
    }
    // With the item replaced by its parts, the return's items may be added again.
    b_adiciona->setEnabled(true);
    abreItens();
    abrePeso();
    if (!Q_Item_Pedido->isEmpty())
        Q_Item_Pedido->edit();
    DBGrid1->setFocus();
    DBGrid1->view()->setCurrentIndex(ModeloItens->index(0, 3));
}

void TF_DevolucaoDigitacaoPedido::SpeedButton4Click()
{
    if (!Q_Item_Pedido->isActive() || Q_Item_Pedido->isEmpty())
        return;
    // The removal works on the stored row, so a pending edit is given up first.
    if (Q_Item_Pedido->state() == dataset::State::Edit)
        Q_Item_Pedido->cancel();
    Q_Item_Pedido->remove();
    // The deletion is sent at once, not kept until the order is saved, and the weight is read
    // after it because it is summed from the stored items.
    Q_Item_Pedido->applyUpdates();
    Q_Item_Pedido->commitUpdates();
    abrePeso();
    // An item removed by mistake can be brought back by adding the return's items again.
    b_adiciona->setEnabled(true);
}

// Shows the total of the item being typed, before it is posted. Runs when the selection leaves the
// quantity or the unit price.
void TF_DevolucaoDigitacaoPedido::RecalculaTotal()
{
    dataset::Query& i = *Q_Item_Pedido;
    if (!i.isActive() || i.isEmpty() || i.state() != dataset::State::Edit)
        return;
    const double quantidade = i.fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
    const double unitario = i.fieldByName(QStringLiteral("VALOR_UNITARIO")).asFloat();
    // By unit the total weighs the net weight, as the stored total does.
    const bool porUnidade = i.fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).asString() == QLatin1String("UN");
    // For "UN" the price applies to the weight: 10 units of 2.5 net at 4.00 give 10 * 2.5 * 4 =
    // 100. For another unit the quantity is multiplied directly, 10 * 4 = 40.
    const double total = porUnidade ? quantidade * i.fieldByName(QStringLiteral("PESO_LIQUIDO")).asFloat() * unitario : quantidade * unitario;
    // Only a changed quantity or price changes the row.
    const double novo = returns::Arredonda2(total);
    if (i.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat() != novo)
        i.fieldByName(QStringLiteral("VALOR_TOTAL")).setValue(novo);
}

// Sets the unit from a single key: G, K or P give "KG", N or U give "UN", and other keys change
// nothing. Needs the item in editing, so it has no effect in a view.
void TF_DevolucaoDigitacaoPedido::TeclaUnidade(int tecla)
{
    if (Q_Item_Pedido->state() != dataset::State::Edit)
        return;
    dataset::Field& unidade = Q_Item_Pedido->fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    switch (tecla) {
    case Qt::Key_G:
    case Qt::Key_K:
    case Qt::Key_P: unidade.setValue(QStringLiteral("KG")); break;
    case Qt::Key_N:
    case Qt::Key_U: unidade.setValue(QStringLiteral("UN")); break;
    default: return;
    }
    // Lets the grid draw the new unit at once.
    QApplication::processEvents();
}

// Checks the item against the order before it is stored, with the item limit from the
// configuration, the current line and the return's kind. It runs inside post(), so a check that
// aborts keeps the item from being written.
void TF_DevolucaoDigitacaoPedido::itemAntesGravar()
{
    returns::VerificaItemPedido(*assistente_.Q_Pedido, *Q_Item_Pedido,
                                {LimiteItensPedido, sequencial_linha, assistente_.Contexto().Modalidade});
}

// Writes the posted item and reads the list again, so that the total comes from the stored rows,
// then returns to the same item and opens it so that typing goes on.
void TF_DevolucaoDigitacaoPedido::itemDepoisGravar()
{
    // The key is kept before the list is closed; afterwards it is the way to find the item again,
    // as its position may have changed.
    const QVariant item = Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).value();
    Q_Item_Pedido->applyUpdates();
    Q_Item_Pedido->commitUpdates();
    abreItens();
    Q_Item_Pedido->locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
    DBGrid1->view()->setCurrentIndex(ModeloItens->index(std::max(Q_Item_Pedido->recNo(), 0), 3));
    Q_Item_Pedido->edit();
    // After applyUpdates, so that the sum includes the item just written.
    abrePeso();
}

// Handles the keys of the header fields and of the grid before the widgets do. Returning true
// consumes the key; everything else goes on to the base class.
bool TF_DevolucaoDigitacaoPedido::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        auto* campo = qobject_cast<QLineEdit*>(objeto);
        if (campo && campos_.contains(campo)) {
            // F3 acts as a click on the field's search button. A locked button is respected, so F3
            // does not open a list for a locked field, and the key is consumed either way.
            if (tecla == Qt::Key_F3) {
                QToolButton* botao = nullptr;
                for (QToolButton* b : {SpeedButton1, SpeedButton2, b_EquipeVenda, b_representante, B_Cliente, b_secao, B_Categoria,
                                       B_TabelaPreco, B_CondicaoPagamento, B_EspeciePagamento})
                    if (b->property("campo").value<QObject*>() == campo)
                        botao = b;
                if (botao && botao->isEnabled())
                    botao->click();
                return true;
            }
            // Escape in the client goes back to the agent, on which the client check depends, and
            // is not passed on to the base class.
            if (tecla == Qt::Key_Escape && campo == DBEdit4) {
                DBEdit1->setFocus();
                return true;
            }
            // The kind of payment is the last header field, so Enter there finishes the header and
            // goes on to the items.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && campo == DBEdit11) {
                ui::guard([this] {
                    // Step and button share one guard: if the step refuses the kind of payment and
                    // aborts, no items are added.
                    if (TratadorSaida saida = OnExitDe(DBEdit11))
                        saida(DBEdit11);
                    b_adicionaClick();
                });
                return true;
            }
        }
        // The grid's own delete (Ctrl+Del) asks first, then deletes as the button does.
        if (objeto == DBGrid1->view() && tecla == Qt::Key_Delete
            && (static_cast<QKeyEvent*>(evento)->modifiers() & Qt::ControlModifier) && !visualizacao_) {
            ui::guard([this] {
                if (Q_Item_Pedido->isActive() && !Q_Item_Pedido->isEmpty() && ui::confirm(QStringLiteral("Deseja excluir registro?")))
                    SpeedButton4Click();
            });
            return true;
        }
        // Column 4 is the unit, which is set by key and not typed as text. Keys other than
        // movement, Tab and Enter end here, so no letter reaches the grid.
        if (objeto == DBGrid1->view() && DBGrid1->view()->currentIndex().column() == 4) {
            ui::guard([this, tecla] { TeclaUnidade(tecla); });
            if (tecla != Qt::Key_Tab && tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Left
                && tecla != Qt::Key_Right && tecla != Qt::Key_Up && tecla != Qt::Key_Down)
                return true;
        }
    }
    return TF_DetailGrid2::eventFilter(objeto, evento);
}

namespace returns {

// Shows a stored order for reading and returns when the window is closed. The assistant and the
// context exist just to satisfy the entry, which always works through them.
void MostraPedidoDevolucao(QWidget* dono, double pedido, bool historico, double tituloReceber)
{
    // The order of these three declarations matters: locals are destroyed in reverse, so the entry
    // goes first and can still unregister from the assistant, which in turn goes before its
    // context.
    ContextoDevolucao contexto;
    TF_DevolucaoMercadoriaAssistente assistente(contexto, dono);
    TF_DevolucaoDigitacaoPedido entrada(assistente, dono);
    // Set before the window is shown, because FormShow reads it to decide on the return button.
    entrada.Historico_Pedido = historico;
    entrada.titulo_receber_historico = tituloReceber;
    assistente.Q_Pedido->close();
    assistente.Q_Pedido->setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido, db::FieldType::Float);
    assistente.Q_Pedido->open();
    entrada.Visualiza(*assistente.Q_Pedido);
}

// Builds the same read-only view without showing it; the caller gets the dialog and shows it.
// Since the call returns while the window lives on, context and assistant are put on the heap and
// tied to the window's life.
QDialog* CriaPedidoDevolucao(QWidget* dono, double pedido, bool historico, double tituloReceber)
{
    auto contexto = std::make_unique<ContextoDevolucao>();
    // Created without a parent, unlike the one in MostraPedidoDevolucao, so that nothing but the
    // handler below deletes it. Until then the unique pointers free both objects if a query fails.
    auto assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>(*contexto);
    assistente->Q_Pedido->close();
    assistente->Q_Pedido->setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido, db::FieldType::Float);
    assistente->Q_Pedido->open();
    dataset::Query* consulta = assistente->Q_Pedido;
    auto* entrada = new TF_DevolucaoDigitacaoPedido(*assistente, dono);
    entrada->Historico_Pedido = historico;
    entrada->titulo_receber_historico = tituloReceber;
    // destroyed is emitted after the entry's own destructor has run, which still calls the
    // assistant; freeing the two earlier would break that call. The assistant is deleted before
    // the context it was built on.
    QObject::connect(entrada, &QObject::destroyed, [a = assistente.release(), c = contexto.release()] {
        delete a;
        delete c;
    });
    entrada->PreparaVisualizacao(*consulta);
    return entrada;
}

} // namespace returns

} // namespace trelm
