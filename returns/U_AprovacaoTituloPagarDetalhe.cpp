/*
 * Builds and drives a read-only window on one returned receivable title: a header, three tabs with
 * the title's instructions, the returned items and the commission account, and a line of totals.
 * The constructor creates the queries unopened and connects their reset signals to the labels, so
 * the labels fill themselves when AbreDevolucao binds the keys and opens the queries.
 * AbreDevolucao also keeps the title key, which b_detalheClick later uses to open the title's own
 * window with its editing controls disabled. b_imprimeClick opens the order found by Q_Detalhes.
 * FormShow sets the first tab and the order button from `titulo_historico`, which has to be set
 * before the window is shown.
 */
#include "returns/U_AprovacaoTituloPagarDetalhe.h"

#include "framework/trelm/Controles.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "receivables/JanelasTituloReceber.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Serves the grid columns; the total labels are formatted by moeda instead.
const QString kFormato = QStringLiteral("##,###,##0.00");

// A closed query or one without rows gives an empty text, so the labels can be refreshed at any
// time without reading a field that has no row.
QString valor(const dataset::Query& q, const char* campo)
{
    return q.isActive() && !q.isEmpty() ? q.fieldByName(QLatin1String(campo)).asString() : QString();
}

// A closed or empty query counts as zero and shows "0,00". The Brazilian locale is fixed here, so
// 1234.5 shows as "1.234,50" whatever the language of the machine.
QString moeda(const dataset::Query& q, const char* campo)
{
    const double v = q.isActive() && !q.isEmpty() ? q.fieldByName(QLatin1String(campo)).asFloat() : 0.0;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

} // namespace

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QWidget* parent)
    : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_AprovacaoTituloPagarDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes da Devolução"));
    resize(860, 520);
    // The session stays null when no database is registered, which lets the window be built
    // without one; the queries are opened only in AbreDevolucao.
    db::Session* s = Database1Registrado() ? &Database1() : nullptr;
    const auto consulta = [&](const char* nome, const QString& sql) {
        // The window is the parent, so the queries live as long as it does and need no delete.
        auto* q = new dataset::Query(s, this);
        q->setObjectName(QLatin1String(nome));
        q->setSql(sql);
        return q;
    };
    // The outer select exists because NOTAS_PEDIDO needs the order key that the inner subquery
    // works out. That subquery may return one order at most: DISTINCT folds repeated rows of the
    // same order, but two different orders for one title would make Oracle reject the statement.
    // The left join keeps a title whose representative has no row.
    Q_Detalhes = consulta("Q_Detalhes", QStringLiteral(
        "SELECT X.*, SUBSTR(TRELM_VEN.NOTAS_PEDIDO(X.SEQUENCIAL_PEDIDO), 1, 100) NOTA_SAIDA FROM (\n"
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,\n"
        "       (SELECT DISTINCT R.SEQUENCIAL_PEDIDO FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_PEDIDO IS NOT NULL) SEQUENCIAL_PEDIDO,\n"
        "       TO_CHAR(T.CODIGO_REPRESENTANTE, 'FM00000000') || ' - ' || A.RAZAO_SOCIAL REPRESENTANTE\n"
        "  FROM TRELM_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN TRELM_FIN.REPRESENTANTE A ON A.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER) X"));
    // Remittance and return data are left-joined, so an instruction that was never sent or
    // answered still shows. The grid uses OBSERVACAO_MOSTRAR, cut to 250 characters, while
    // OBSERVACAO keeps the full text. The key in the ordering fixes the sequence of instructions
    // with the same date.
    Q_Instrucao = consulta("Q_Instrucao", QStringLiteral(
        "SELECT I.DATA, I.CODIGO_INSTRUCAO_COBRANCA, I.USUARIO, I.COMPLEMENTO, I.SEQUENCIAL_INSTRUCAO_RECEBER,\n"
        "       I.SEQUENCIAL_TITULO_RECEBER, I.USUARIO_CRIACAO USERNAME, IC.DESCRICAO, RM.NUMERO_REMESSA, RM.DATA DATA_REMESSA,\n"
        "       RT.DATA DATA_RETORNO, RT.SEQUENCIAL_RETORNO, SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, I.OBSERVACAO\n"
        "  FROM TRELM_FIN.INSTRUCAO_TITULO I\n"
        "  JOIN TRELM_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
        "  LEFT JOIN SYS.ALL_USERS AU ON AU.USER_ID = I.USUARIO\n"
        "  LEFT JOIN TRELM_FIN.REMESSA RM ON RM.SEQUENCIAL_REMESSA = I.SEQUENCIAL_REMESSA\n"
        "  LEFT JOIN TRELM_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = I.SEQUENCIAL_RETORNO\n"
        " WHERE I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY I.DATA, I.SEQUENCIAL_INSTRUCAO_RECEBER"));
    // Lists the order's items with a discount other than zero; a null discount counts as zero and
    // drops the item. An item without a commission entry stays, with DESC_COMISSAO 0. Among
    // entries, those of operation D are taken, and a missing operation counts as D.
    Q_Comissao = consulta("Q_Comissao", QStringLiteral(
        "SELECT X.*, SUM(X.DESCONTO) OVER () DESCONTO_TOTAL FROM (\n"
        "SELECT P.DESCRICAO PRODUTO, I.QUANTIDADE_DEVOLVIDA, I.DESCONTO, M.DESCRICAO MOTIVO, NVL(CC.VALOR, 0) DESC_COMISSAO,\n"
        "       DECODE(I.TIPO_DEVOLUCAO, 'D', 'Devolução', 'B', 'Bonificação', 'Q', 'Quebra de Peso', 'R', 'Refaturamento')\n"
        "         TIPO_DEVOLUCAO\n"
        "  FROM TRELM_VEN.ITEM_PEDIDO I\n"
        "  JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN TRELM_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = I.CODIGO_MOTIVO_DEVOLUCAO\n"
        "  LEFT JOIN TRELM_FIN.CONTA_CORRENTE_AGENTE CC ON CC.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN TRELM_FIN.ESPECIE_COMISSAO EC ON EC.ID_ESPECIE_COMISSAO = CC.ID_ESPECIE_COMISSAO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(I.DESCONTO, 0) <> 0\n"
        "   AND (CC.ID_CONTA_CORRENTE_AGENTE IS NULL OR NVL(EC.OPERACAO, 'D') = 'D')) X"));
    // Each total is a sum over the whole result, repeated on each row, so the labels can read it
    // from whichever row is current. A TIPO_LIBERACAO other than D, null included, is treated as
    // C. Entries of 30 and 20 as C and 10 as D give VALOR_COMISSAO 50 and EXTORNO_COMISSAO 10 on
    // all three rows.
    Q_ContaCorrente = consulta("Q_ContaCorrente", QStringLiteral(
        "SELECT CC.*, DECODE(CC.TIPO_LIBERACAO, 'D', 'D', 'C') TIPO,\n"
        "       SUM(DECODE(CC.TIPO_LIBERACAO, 'D', 0, CC.VALOR_BASE)) OVER () VALOR_PEDIDO,\n"
        "       SUM(DECODE(CC.TIPO_LIBERACAO, 'D', 0, CC.VALOR)) OVER () VALOR_COMISSAO,\n"
        "       SUM(DECODE(CC.TIPO_LIBERACAO, 'D', CC.VALOR, 0)) OVER () EXTORNO_COMISSAO\n"
        "  FROM TRELM_FIN.CONTA_CORRENTE_AGENTE CC\n"
        " WHERE CC.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY CC.DATA_CRIACAO, CC.ID_CONTA_CORRENTE_AGENTE"));
    // Set in afterOpen so that the formats are applied again each time AbreDevolucao reopens the
    // query.
    Q_Comissao->afterOpen = [](dataset::Query& q) {
        for (const char* c : {"QUANTIDADE_DEVOLVIDA", "DESCONTO", "DESC_COMISSAO"})
            q.fieldByName(QLatin1String(c)).displayFormat = kFormato;
    };
    Q_ContaCorrente->afterOpen = [](dataset::Query& q) {
        for (const char* c : {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"})
            q.fieldByName(QLatin1String(c)).displayFormat = kFormato;
    };

    auto* raiz = new QVBoxLayout(Corpo);
    auto* cabecalho = new QGridLayout();
    // Takes two grid columns, the caption in `coluna` and the value beside it, which is why the
    // calls below use columns 0 and 2.
    const auto rotulo = [&](const QString& legenda, const char* nome, int linha, int coluna) {
        auto* r = new QLabel(Corpo);
        r->setObjectName(QLatin1String(nome));
        cabecalho->addWidget(new QLabel(legenda, Corpo), linha, coluna);
        cabecalho->addWidget(r, linha, coluna + 1);
        return r;
    };
    L_Pedido = rotulo(QStringLiteral("Pedido"), "L_Pedido", 0, 0);
    L_NotaFiscal = rotulo(QStringLiteral("Nota Fiscal"), "L_NotaFiscal", 0, 2);
    L_Agente = rotulo(QStringLiteral("Agente"), "L_Agente", 1, 0);
    L_Titulo = rotulo(QStringLiteral("Título"), "L_Titulo", 1, 2);
    raiz->addLayout(cabecalho);
    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    // Wraps a query in a read-only model and grid on a page of its own. Tabs appear in the order
    // of the calls, and FormShow relies on the instructions coming first, at index 0. Only the
    // columns listed in the call are given to the model; the rest of the query's fields serve
    // labels and handlers.
    const auto grade = [&](dataset::Query* q, const char* nome, const char* nomeAba, const QString& aba,
                           const std::vector<std::pair<const char*, QString>>& colunas) {
        auto* modelo = new ui::GridModel(q, this);
        for (const auto& [campo, titulo] : colunas)
            modelo->addColumn(QLatin1String(campo), titulo, true);
        modelo->setReadOnly(true);
        auto* pagina = new QWidget(PageControl1);
        pagina->setObjectName(QLatin1String(nomeAba));
        auto* l = new QVBoxLayout(pagina);
        auto* g = new ui::DataGrid(modelo, pagina);
        g->setObjectName(QLatin1String(nome));
        l->addWidget(g);
        PageControl1->addTab(pagina, aba);
        return g;
    };
    GridInstrucoes = grade(Q_Instrucao, "GridInstrucoes", "TabInstrucoes", QStringLiteral("Instruções"),
                           {{"DATA", QStringLiteral("Data")}, {"USERNAME", QStringLiteral("Usuário")}, {"DESCRICAO", QStringLiteral("Descrição")},
                            {"COMPLEMENTO", QStringLiteral("Complemento")}, {"OBSERVACAO_MOSTRAR", QStringLiteral("Observação")}});
    GridItens = grade(Q_Comissao, "GridItens", "TabItens", QStringLiteral("Itens Devolvidos"),
                      {{"PRODUTO", QStringLiteral("Produto")}, {"QUANTIDADE_DEVOLVIDA", QStringLiteral("Qtde Devolvida")},
                       {"DESCONTO", QStringLiteral("Desconto")}, {"MOTIVO", QStringLiteral("Motivo")}, {"TIPO_DEVOLUCAO", QStringLiteral("Tipo")}});
    GridContaCorrente = grade(Q_ContaCorrente, "GridContaCorrente", "TabContaCorrente", QStringLiteral("Conta Corrente"),
                              {{"TIPO", QStringLiteral("Tipo")}, {"DATA_CRIACAO", QStringLiteral("Data Criação")}, {"USUARIO", QStringLiteral("Usuário")},
                               {"DATA", QStringLiteral("Liberação")}, {"DOCUMENTO", QStringLiteral("Documento")}, {"VALOR", QStringLiteral("Comissão")},
                               {"VALOR_BASE", QStringLiteral("Valor Base")}, {"ALIQUOTA_COMISSAO", QStringLiteral("Alíquota")}});
    auto* totais = new QHBoxLayout();
    // Adds caption and value at the end of the row, so the order of the calls is the order on
    // screen.
    const auto total = [&](const QString& legenda, const char* nome) {
        auto* r = new QLabel(Corpo);
        r->setObjectName(QLatin1String(nome));
        totais->addWidget(new QLabel(legenda, Corpo));
        totais->addWidget(r);
        return r;
    };
    // The stretch has to come before the labels: it takes the free width and pushes them to the
    // right.
    totais->addStretch(1);
    L_ValorPedido = total(QStringLiteral("Total Valor Base"), "L_ValorPedido");
    L_ValorComissao = total(QStringLiteral("Comissão"), "L_ValorComissao");
    L_ExtornoComissao = total(QStringLiteral("Extorno Comissão"), "L_ExtornoComissao");
    raiz->addLayout(totais);

    // The inherited form brings these buttons; two are hidden, and the detail and print buttons
    // get captions for what their handlers do in this window.
    B_Localiza->setVisible(false);
    b_grafico->setVisible(false);
    b_detalhe->setText(QStringLiteral("&Título Receber"));
    b_imprime->setText(QStringLiteral("&Pedido"));
    // The grids' menu: "Título Receber" as the button; "Pedido" has no action of its own.
    auto* menu = new QMenu(this);
    auto* titulo = menu->addAction(QStringLiteral("Título Receber"), QKeySequence(Qt::CTRL | Qt::Key_T));
    // The window context makes Ctrl+T work wherever the focus is in this window, not just in a
    // grid.
    titulo->setShortcutContext(Qt::WindowShortcut);
    connect(titulo, &QAction::triggered, this, ui::guarded([this] { b_detalheClick(); }));
    auto* pedido = menu->addAction(QStringLiteral("Pedido"), QKeySequence(Qt::CTRL | Qt::Key_P));
    pedido->setObjectName(QStringLiteral("Pedido1"));
    // The actions are added to the window as well as to the menu, because a shortcut held only by
    // a closed popup menu would not fire.
    addAction(titulo);
    addAction(pedido);
    // The three grids share one menu. It opens at the cursor, so the position sent with the
    // signal, which is relative to the grid, is not needed.
    for (ui::DataGrid* g : {GridInstrucoes, GridItens, GridContaCorrente}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, menu, [menu](const QPoint&) { menu->popup(QCursor::pos()); });
    }
    // The totals are the same on each row, so reading the current one is enough. A title without
    // account entries puts the three labels back to "0,00" rather than leaving the figures of the
    // previous one.
    connect(Q_ContaCorrente, &dataset::Query::dataReset, this, [this] {
        L_ValorPedido->setText(moeda(*Q_ContaCorrente, "VALOR_PEDIDO"));
        L_ValorComissao->setText(moeda(*Q_ContaCorrente, "VALOR_COMISSAO"));
        L_ExtornoComissao->setText(moeda(*Q_ContaCorrente, "EXTORNO_COMISSAO"));
    });
    // Runs on each reset of the query, so texts of an earlier title are replaced, or emptied when
    // the new key finds no row.
    connect(Q_Detalhes, &dataset::Query::dataReset, this, [this] {
        L_Pedido->setText(valor(*Q_Detalhes, "SEQUENCIAL_PEDIDO"));
        L_NotaFiscal->setText(valor(*Q_Detalhes, "NOTA_SAIDA"));
        L_Agente->setText(valor(*Q_Detalhes, "REPRESENTANTE"));
        L_Titulo->setText(valor(*Q_Detalhes, "NUMERO_TITULO"));
    });
}

// The order key comes from the caller and feeds the items and account tabs; the order in the
// header and behind the order button is the one Q_Detalhes finds through the title. The caller has
// to pass a title and an order that belong together, since nothing here compares them.
void TF_AprovacaoTituloPagarDetalhe::AbreDevolucao(double titulo, double pedido)
{
    titulo_ = titulo;
    // Closing first lets the same window be loaded again with another title: the new key is bound
    // while the query is closed and takes effect on the open.
    const auto abre = [](dataset::Query* q, const char* parametro, double chave) {
        q->close();
        q->setParam(QLatin1String(parametro), chave, db::FieldType::Float);
        q->open();
    };
    abre(Q_Detalhes, "SEQUENCIAL_TITULO_RECEBER", titulo);
    abre(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER", titulo);
    abre(Q_Comissao, "SEQUENCIAL_PEDIDO", pedido);
    abre(Q_ContaCorrente, "SEQUENCIAL_PEDIDO", pedido);
}

// Runs on each showing, so a reused window returns to the instructions tab and the order button
// follows the current `titulo_historico`.
void TF_AprovacaoTituloPagarDetalhe::FormShow()
{
    TF_Consult_Form5::FormShow();
    PageControl1->setCurrentIndex(0);
    b_imprime->setEnabled(!titulo_historico);
}

// Opens the title last given to AbreDevolucao. The request carries a callback that adapts the
// title's window for viewing, so the receivables code needs no knowledge of this caller.
void TF_AprovacaoTituloPagarDetalhe::b_detalheClick()
{
    receivables::UsoTituloReceber uso;
    uso.empresa = EmpresaAtual();
    uso.chave = titulo_;
    uso.aberto = uso.liquidado = uso.vencido = QStringLiteral("S");
    uso.novo = false;
    uso.ajustaDetalhe = [](receivables::TituloReceberDetalhe& detalhe) {
        // The callback receives an interface, not a widget, so the cast looks for the window
        // behind it. An implementation that is not a widget is left as it is.
        auto* janela = dynamic_cast<QWidget*>(&detalhe);
        if (!janela)
            return;
        // The order matters: this disables the controls, and the exit button is enabled again
        // afterwards, or the user could not leave by it.
        HabilitaControles(janela, false);
        if (auto* sair = janela->findChild<QToolButton*>(QStringLiteral("B_Sair")))
            sair->setEnabled(true);
        // The lookups go by object name, and a name that is not found is skipped, so renaming one
        // of these objects in the title's window would quietly leave it visible.
        for (const char* nome : {"Novo1", "Grava1"})
            if (auto* item = janela->findChild<QAction*>(QLatin1String(nome)))
                item->setVisible(false);
        if (auto* parcela = janela->findChild<QWidget*>(QStringLiteral("b_parcela")))
            parcela->setVisible(false);
        detalhe.habilitaParcela(false);
        // The radio buttons are disabled one by one, as children of the group, in addition to the
        // general call above.
        if (auto* grupo = janela->findChild<QWidget*>(QStringLiteral("AdrockDBRadioGroup1")))
            for (QRadioButton* r : grupo->findChildren<QRadioButton*>())
                r->setEnabled(false);
    };
    receivables::UsaTituloReceber(this, uso);
}

// The test on `titulo_historico` is repeated here because FormShow sets the button's state only
// when the window is shown. Without an open row in Q_Detalhes there is no order key to pass, so
// the click does nothing.
void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick()
{
    if (titulo_historico || !Q_Detalhes->isActive() || Q_Detalhes->isEmpty())
        return;
    returns::MostraPedidoDevolucao(this, Q_Detalhes->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat(), false, 0);
}

} // namespace trelm
