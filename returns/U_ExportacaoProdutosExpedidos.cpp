/*
 * Moves shipped boxes between two orders, by hand or as a step of an invoice cancellation or its
 * undoing. Leaving an order field validates the order and records which copy of the tables holds
 * it; leaving an item field then opens that side's box list from that copy, so the order has to
 * come before the item. The transfer buttons gather rows from one list, hand them to
 * returns::TransfereCaixas with both sides described, and reopen both lists. Callers with known
 * orders enter through SetarPedidoOrigemDestino or DesfazerTransferenciaPedidoOrigemDestino, whose
 * mode flags change what FormShow, the checks and the confirmations do. On closing, the form
 * records whether the origin was emptied.
 */
#include "returns/U_ExportacaoProdutosExpedidos.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/Database1.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace returns {

// The link goes in twice: it picks the copy to read and fills the TIPO column, so each row still
// tells SifDaCaixa later where it came from. The product filter looks at the product ordered (PI),
// while PRODUTO shows the product in the box (PR), and the two can differ. A :codigo_produto of 0
// lists the whole order. PRODUTO pads the code to eight digits: code 123 shows as "00000123 - "
// and the description.
QStringList SqlCaixasPedido(const QString& link)
{
    // Q_Pedido_Normal and Q_Pedido_DBLink: the same list on either copy. The box's SIF is read
    // here, on the local copy, where the entry batches are (CODIGO_SIF, a calculated field).
    return NaCopia(QStringLiteral(
        "SELECT '%1' TIPO, L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.NUMERO_CAIXA, L.SEQUENCIAL_PRODUTO,\n"
        "       SUBSTR(LPAD(PR.CODIGO_PRODUTO, 8, '0') || ' - ' || PR.DESCRICAO, 1, 250) PRODUTO,\n"
        "       L.PESO, L.DATA_PRODUCAO, L.QUANTIDADE, I.SEQUENCIAL_PRODUTO PRODUTO_PEDIDO,\n"
        "       L.SEQUENCIAL_PRODUTO PRODUTO_EXPEDIDO\n"
        "  FROM TRELM_VEN.ITEM_PEDIDO_LOTE{L} L\n"
        "  JOIN TRELM_VEN.ITEM_PEDIDO{L} I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
        "  LEFT JOIN TRELM_VEN.PRODUTO{L} PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN TRELM_VEN.PRODUTO{L} PI ON PI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
        "   AND (:codigo_produto = 0 OR PI.CODIGO_PRODUTO = :codigo_produto)\n"
        " ORDER BY L.NUMERO_CAIXA, L.ID_ITEM_PEDIDO_LOTE").arg(link), link)
        .split(QLatin1Char('\n'));
}

// The SIF on the batch's ITEM_TABELA_PCP row wins, and the batch's own one is used only where that
// is null. MAX reduces several matching batches to one value, and without a GROUP BY it gives one
// row even when nothing matches, so an unknown box ends up with a null SIF rather than an error.
QVariant SifDaCaixa(const QString& tipo, const QVariant& idCaixa, const QVariant& numeroCaixa)
{
    // A box of the local copy by its key; one of the master by its label (its key is the master's).
    const bool local = tipo == kLocal;
    // The parameter has the same name in both cases, but its type follows the column compared:
    // numeric for the key, text for the label. The WHERE text chosen further down must stay in
    // step with this choice.
    db::Params p;
    if (local)
        p.set(QStringLiteral("caixa"), idCaixa, db::FieldType::Float);
    else
        p.set(QStringLiteral("caixa"), numeroCaixa, db::FieldType::String);
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT MAX(NVL(IT.CODIGO_SIF, LE.CODIGO_SIF)) CODIGO_SIF FROM TRELM_PCP.LOTE_ENTRADA LE\n"
                       "  LEFT JOIN TRELM_PCP.ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = LE.ID_TABELA_PCP\n"
                       " WHERE ") +
            (local ? QStringLiteral("LE.ID_ITEM_PEDIDO_LOTE = :caixa") : QStringLiteral("LE.NUMERO_CAIXA = :caixa")),
        p);
    return r.rowCount() > 0 ? r.value(0, "CODIGO_SIF") : QVariant();
}

} // namespace returns

namespace {

// Binds one named numeric parameter. Order numbers are held as doubles in this form, so they are
// bound as Float.
db::Params numero(const char* nome, const QVariant& v)
{
    return db::Params().set(QLatin1String(nome), v, db::FieldType::Float);
}

} // namespace

// Both queries have to exist before the grids built on them, and neither may be opened in here:
// their afterOpen step reaches HabilitaBotoesTransferencia, which uses both queries and the four
// transfer buttons.
TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget* parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_ExportacaoProdutosExpedidos"));
    setWindowTitle(QStringLiteral("Exportação de Produtos Expedidos"));
    resize(1000, 560);
    setWindowState(Qt::WindowMaximized);
    const auto lista = [&](const char* nome) {
        // With no database registered the query gets a null connection, so the form can still be
        // built. The SQL set here is only a starting text for the local copy; abreLista replaces
        // it before each opening.
        auto* q = new dataset::Query(Database1Registrado() ? &Database1() : nullptr, this);
        q->setObjectName(QLatin1String(nome));
        q->setSql(returns::SqlCaixasPedido(returns::kLocal).join(QLatin1Char('\n')));
        q->addCalculatedField(QStringLiteral("CODIGO_SIF"), db::FieldType::String, 20);
        // CODIGO_SIF is filled by a separate query each time this runs, so long lists cost many
        // small reads. TIPO comes from the row itself, which makes the lookup follow the copy the
        // list was read from.
        q->onCalcFields = [](dataset::Query& l) {
            l.fieldByName(QStringLiteral("CODIGO_SIF"))
                .setValue(returns::SifDaCaixa(l.fieldByName(QStringLiteral("TIPO")).asString(),
                                              l.fieldByName(QStringLiteral("ID_ITEM_PEDIDO_LOTE")).value(),
                                              l.fieldByName(QStringLiteral("NUMERO_CAIXA")).value()));
        };
        // The button states depend on both lists, so opening or scrolling either one works out all
        // four again.
        q->afterOpen = [this](dataset::Query& l) {
            l.fieldByName(QStringLiteral("PESO")).displayFormat = QStringLiteral("##,###,##0.0");
            HabilitaBotoesTransferencia();
        };
        q->afterScroll = [this](dataset::Query&) { HabilitaBotoesTransferencia(); };
        return q;
    };
    Q_Origem = lista("Q_Origem");
    Q_Destino = lista("Q_Destino");

    auto* corpo = new QGridLayout(Corpo);
    const auto edita = [&](const char* nome) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(QLatin1String(nome));
        e->setValidator(new QIntValidator(0, 999999999, e));
        e->installEventFilter(this);
        return e;
    };
    const auto pesquisa = [&](const char* nome) {
        auto* b = new QToolButton(Corpo);
        b->setObjectName(QLatin1String(nome));
        b->setText(QStringLiteral("..."));
        // Clicking the search button leaves the keyboard focus in the field beside it, so the
        // click alone does not count as leaving that field.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    const auto rotulo = [&](const char* nome) {
        auto* l = new QLabel(QStringLiteral("-"), Corpo);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    const auto grade = [&](dataset::Query* q, const char* nome) {
        auto* modelo = new ui::GridModel(q, this);
        modelo->addColumn({QStringLiteral("NUMERO_CAIXA"), QStringLiteral("Número Caixa"), ui::GridColumn::Text, true, 110});
        modelo->addColumn({QStringLiteral("PRODUTO"), QStringLiteral("Produto"), ui::GridColumn::Text, true, 220});
        modelo->addColumn({QStringLiteral("DATA_PRODUCAO"), QStringLiteral("Data Produção"), ui::GridColumn::Text, true, 90});
        modelo->addColumn({QStringLiteral("PESO"), QStringLiteral("Peso"), ui::GridColumn::Text, true, 70});
        modelo->addColumn({QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), ui::GridColumn::Text, true, 50});
        modelo->addColumn({QStringLiteral("CODIGO_SIF"), QStringLiteral("SIF"), ui::GridColumn::Text, true, 50});
        modelo->addColumn({QStringLiteral("ID_ITEM_PEDIDO_LOTE"), QStringLiteral("Seq Item Lote"), ui::GridColumn::Text, true, 80});
        auto* g = new ui::DataGrid(modelo, Corpo);
        g->setObjectName(QLatin1String(nome));
        // Several rows can be picked, always as whole rows. caixas relies on this, because
        // selectedRows only reports a row when all its columns are selected.
        g->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
        return g;
    };
    nedtPedOrigem = edita("nedtPedOrigem");
    nedtPedDestino = edita("nedtPedDestino");
    btnPsqPedOrigem = pesquisa("btnPsqPedOrigem");
    btnPsqPedDestino = pesquisa("btnPsqPedDestino");
    lblClienteOrigem = rotulo("lblClienteOrigem");
    lblClienteDestino = rotulo("lblClienteDestino");
    Edt_ItemOrigem = edita("Edt_ItemOrigem");
    Edt_ItemDestino = edita("Edt_ItemDestino");
    b_item_origem = pesquisa("b_item_origem");
    b_item_destino = pesquisa("b_item_destino");
    lblItemOrigem = rotulo("lblItemOrigem");
    lblItemDestino = rotulo("lblItemDestino");
    DBGrid_Origem = grade(Q_Origem, "DBGrid_Origem");
    DBGrid_Destino = grade(Q_Destino, "DBGrid_Destino");
    const auto linha = [&](int col, const QString& titulo, QLineEdit* e, QToolButton* b, QLabel* l, int row) {
        auto* h = new QHBoxLayout();
        h->addWidget(new QLabel(titulo, Corpo));
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(l, 1);
        corpo->addLayout(h, row, col);
    };
    linha(0, QStringLiteral("Pedido Origem"), nedtPedOrigem, btnPsqPedOrigem, lblClienteOrigem, 0);
    linha(0, QStringLiteral("Item"), Edt_ItemOrigem, b_item_origem, lblItemOrigem, 1);
    linha(2, QStringLiteral("Pedido Destino"), nedtPedDestino, btnPsqPedDestino, lblClienteDestino, 0);
    linha(2, QStringLiteral("Item"), Edt_ItemDestino, b_item_destino, lblItemDestino, 1);
    corpo->addWidget(DBGrid_Origem, 2, 0);
    corpo->addWidget(DBGrid_Destino, 2, 2);
    auto* botoes = new QVBoxLayout();
    const auto botao = [&](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromLatin1(texto), Corpo);
        b->setObjectName(QLatin1String(nome));
        // In a dialog, Qt would otherwise let Enter press one of these buttons, and Enter in a
        // number field could start a transfer.
        b->setAutoDefault(false);
        b->setEnabled(false);
        botoes->addWidget(b);
        return b;
    };
    botoes->addStretch(1);
    btnOrigemDestino = botao("btnOrigemDestino", ">");
    btnOrigemDestinoTodos = botao("btnOrigemDestinoTodos", ">>");
    btnDestinoOrigem = botao("btnDestinoOrigem", "<");
    btnDestinoOrigemTodos = botao("btnDestinoOrigemTodos", "<<");
    botoes->addStretch(1);
    corpo->addLayout(botoes, 2, 1);
    corpo->setColumnStretch(0, 1);
    corpo->setColumnStretch(2, 1);

    // Qt does not support exceptions leaving a slot, and a refused field unwinds through
    // silentAbort, so each click handler is wrapped in ui::guarded.
    connect(btnPsqPedOrigem, &QToolButton::clicked, this, ui::guarded([this] { btnPsqPedOrigemClick(); }));
    connect(btnPsqPedDestino, &QToolButton::clicked, this, ui::guarded([this] { btnPsqPedDestinoClick(); }));
    connect(b_item_origem, &QToolButton::clicked, this, ui::guarded([this] { b_item_origemClick(); }));
    connect(b_item_destino, &QToolButton::clicked, this, ui::guarded([this] { b_item_destinoClick(); }));
    connect(btnOrigemDestino, &QPushButton::clicked, this, ui::guarded([this] { btnOrigemDestinoClick(); }));
    connect(btnOrigemDestinoTodos, &QPushButton::clicked, this, ui::guarded([this] { btnOrigemDestinoTodosClick(); }));
    connect(btnDestinoOrigem, &QPushButton::clicked, this, ui::guarded([this] { btnDestinoOrigemClick(); }));
    connect(btnDestinoOrigemTodos, &QPushButton::clicked, this, ui::guarded([this] { btnDestinoOrigemTodosClick(); }));
    // The exit steps test recusando_ because recusaCampo shows a message and moves the focus, and
    // both can make another field lose focus. Without the test, one refusal could set off a second
    // check and a second message.
    DefineOnExit(nedtPedOrigem, [this](QWidget*) { if (!recusando_) nedtPedOrigemExit(); });
    DefineOnExit(nedtPedDestino, [this](QWidget*) { if (!recusando_) nedtPedDestinoExit(); });
    DefineOnExit(Edt_ItemOrigem, [this](QWidget*) { if (!recusando_) Edt_ItemOrigemExit(); });
    DefineOnExit(Edt_ItemDestino, [this](QWidget*) { if (!recusando_) Edt_ItemDestinoExit(); });
}

// Shows the refusal, returns to the field and then aborts the running step. Callers depend on this
// not returning: validaPedido, for one, reads row 0 of its result right after the call that
// handles an empty result.
void TF_ExportacaoProdutosExpedidos::recusaCampo(QLineEdit* campo, const QString& texto)
{
    // While the refusal shows and the focus goes back, the other fields' exit steps stay quiet.
    recusando_ = true;
    ui::error(texto);
    // The checks also run while the form is not on screen, as when
    // DesfazerTransferenciaPedidoOrigemDestino calls FormShow directly, and then there is no field
    // to go back to.
    if (campo->isVisible())
        campo->setFocus();
    // The flag has to be cleared before the abort, since nothing after it runs; left set, it would
    // silence the exit steps for good.
    recusando_ = false;
    platform::silentAbort();
}

// F3 in one of the four number fields does the same as its search button. The key is consumed
// whatever the search ends in, so it does not travel on to other handlers.
bool TF_ExportacaoProdutosExpedidos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        ui::guard([this, objeto] {
            if (objeto == nedtPedOrigem) btnPsqPedOrigemClick();
            else if (objeto == nedtPedDestino) btnPsqPedDestinoClick();
            else if (objeto == Edt_ItemOrigem) b_item_origemClick();
            else if (objeto == Edt_ItemDestino) b_item_destinoClick();
        });
        return true;
    }
    return TF_Single_Form::eventFilter(objeto, evento);
}

// A transfer needs both lists open and at least one box on the giving side; the receiving list may
// be empty. With three boxes in the origin and an open, empty destination, ">" and ">>" are
// enabled while "<" and "<<" are not.
void TF_ExportacaoProdutosExpedidos::HabilitaBotoesTransferencia()
{
    const bool origem = Q_Origem->isActive(), destino = Q_Destino->isActive();
    const bool paraDestino = origem && !Q_Origem->isEmpty() && destino;
    const bool paraOrigem = destino && !Q_Destino->isEmpty() && origem;
    btnOrigemDestino->setEnabled(paraDestino);
    btnOrigemDestinoTodos->setEnabled(paraDestino);
    btnDestinoOrigem->setEnabled(paraOrigem);
    btnDestinoOrigemTodos->setEnabled(paraOrigem);
}

// Returns true when either test hits, while composto, if given, receives the composite result
// alone; validaItem uses that to choose between its two messages. The similar test accepts an item
// whose product appears in GRUPO_PRODUTO on either side, as the product or as the one substituted.
// The link has to name the copy that holds the order, or both queries find no rows.
bool TF_ExportacaoProdutosExpedidos::OrigemCompostaOuSimilar(double pedido, bool* composto, const QString& link)
{
    // Q_Verifica_Composto / Q_Verifica_Similar, or their _DBLink twins on the master's copy.
    const bool remoto = link == returns::kRemoto;
    const db::Result c = Database1().execute(returns::NaCopia(QStringLiteral(
        "SELECT NVL(PR.ROMANEIO_COMPOSICAO, 0) ROMANEIO_COMPOSICAO, NVL(CV.COMPOSICAO_VIRTUAL, 0) COMPOSICAO_VIRTUAL\n"
        "  FROM TRELM_VEN.ITEM_PEDIDO{L} I JOIN TRELM_VEN.PRODUTO{L} PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN TRELM_MAT.COMPOSICAO_VIRTUAL{L} CV ON CV.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :pedido ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"), link),
        numero("pedido", pedido), !remoto ? QStringLiteral("Q_Verifica_Composto") : QStringLiteral("Q_Verifica_Composto_DBLink"));
    const bool comp = c.rowCount() > 0 && (c.value(0, "ROMANEIO_COMPOSICAO").toInt() == 1 || c.value(0, "COMPOSICAO_VIRTUAL").toInt() == 1);
    const db::Result s = Database1().execute(returns::NaCopia(QStringLiteral(
        "SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM TRELM_VEN.ITEM_PEDIDO{L} I\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :pedido\n"
        "   AND EXISTS (SELECT 1 FROM TRELM_VEN.GRUPO_PRODUTO{L} G\n"
        "                WHERE G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO OR G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO)"), link),
        numero("pedido", pedido), !remoto ? QStringLiteral("Q_Verifica_Similar") : QStringLiteral("Q_Verifica_Similar_DBLink"));
    if (composto)
        *composto = comp;
    return comp || s.rowCount() > 0;
}

// Checks an order once per value: a number equal to the remembered one returns true without a
// query. 0 or an empty field resets the label and the memory and returns false. A new number
// closes that side's list and clears its link before the search, and only a found order sets the
// link and the memory. An order that is not found does not return at all, because recusaCampo
// aborts.
bool TF_ExportacaoProdutosExpedidos::validaPedido(QLineEdit* campo, QLabel* rotulo, bool origem)
{
    const double valor = campo->text().toDouble();
    double& antigo = origem ? pedidoOrigemAntigo : pedidoDestinoAntigo;
    if (valor == 0) {
        rotulo->setText(QStringLiteral("-"));
        antigo = 0;
        return false;
    }
    if (valor == antigo)
        return true;
    dataset::Query* lista = origem ? Q_Origem : Q_Destino;
    lista->close();
    (origem ? link_PedidoOrigem : link_PedidoDestino).clear();
    // This text goes inside NOT IN (...), so it can never be empty; '#' stands in when invoiced
    // orders have to be accepted. A null SITUACAO counts as 'A', because a null compared with NOT
    // IN would drop the order. The destination refuses 'F' and 'C' in every mode.
    QString excluidas = QStringLiteral("'F'");
    // The returned order and the cancelled invoice's order are invoiced ones.
    if (origem && (executandoCancelamentoNFe || executandoDevolucao))
        excluidas = QStringLiteral("'#'");
    if (!origem)
        excluidas = QStringLiteral("'F', 'C'");
    const auto busca = [&](const QString& link) {
        return Database1().execute(returns::NaCopia(QStringLiteral(
            "SELECT C.RAZAO_SOCIAL, P.CODIGO_EMPRESA FROM TRELM_VEN.PEDIDO{L} P LEFT JOIN TRELM_FIN.CLIENTE{L} C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
            " WHERE P.SEQUENCIAL_PEDIDO = :pedido AND NVL(P.SITUACAO, 'A') NOT IN (") + excluidas + QStringLiteral(")"), link),
            numero("pedido", valor));
    };
    QString link = returns::kLocal;
    // The local copy is asked first and wins when both have the order. The remote search runs only
    // when nothing was found and a MASTER link is configured.
    db::Result r = busca(link);
    // Not here: the replication master's copy, where the installation has one.
    if (r.rowCount() == 0 && VinculoConfigurado(QStringLiteral("MASTER"))) {
        link = returns::kRemoto;
        r = busca(link);
    }
    if (r.rowCount() == 0) {
        rotulo->clear();
        recusaCampo(campo, origem ? QStringLiteral("Pedido Inexistente ou já Faturado!")
                                  : QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));
    }
    // From here on the order is accepted. The link stored now is what abreLista reads and what
    // transfere passes on for this side.
    rotulo->setText(r.value(0, "RAZAO_SOCIAL").toString());
    (origem ? link_PedidoOrigem : link_PedidoDestino) = link;
    antigo = valor;
    return true;
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit() { validaPedido(nedtPedOrigem, lblClienteOrigem, true); }

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit()
{
    // The order is checked first; a destination equal to the origin (both empty or 0 included) is
    // then refused, and a refused value is not remembered as validated.
    const double antes = pedidoDestinoAntigo;
    // This call aborts on an unknown order, so the comparison below only sees a number that was
    // found, or 0. Its return value is not needed, as the comparison has to run in either case.
    validaPedido(nedtPedDestino, lblClienteDestino, false);
    if (nedtPedDestino->text().toDouble() == nedtPedOrigem->text().toDouble()) {
        pedidoDestinoAntigo = antes;
        recusaCampo(nedtPedDestino, QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
    }
}

// A blank item and an item of 0 differ: blank does nothing, while 0 asks for every product of the
// order. Once the item is accepted, the matching nSeqItemPedido value is set and the list is
// opened, so the transfer and the list work from the same choice.
void TF_ExportacaoProdutosExpedidos::validaItem(bool origem)
{
    QLineEdit* pedidoCampo = origem ? nedtPedOrigem : nedtPedDestino;
    QLineEdit* campo = origem ? Edt_ItemOrigem : Edt_ItemDestino;
    QLabel* rotulo = origem ? lblItemOrigem : lblItemDestino;
    const double pedido = pedidoCampo->text().toDouble();
    if (pedido == 0 || campo->text().trimmed().isEmpty())
        return;
    const double produto = campo->text().toDouble();
    // Origin: among the order's items. Destination: the items are outer-joined, so an order that
    // has none (or none of that product) still answers, with the product's description.
    const QString sql = origem
        ? QStringLiteral("SELECT I.SEQUENCIAL_ITEM_PEDIDO, PR.DESCRICAO FROM TRELM_VEN.PEDIDO{L} P\n"
                         "  JOIN TRELM_VEN.ITEM_PEDIDO{L} I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                         "  LEFT JOIN TRELM_VEN.PRODUTO{L} PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                         " WHERE P.SEQUENCIAL_PEDIDO = :pedido AND (:produto = 0 OR PR.CODIGO_PRODUTO = :produto)\n"
                         " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO")
        : QStringLiteral("SELECT I.SEQUENCIAL_ITEM_PEDIDO, PR.DESCRICAO FROM TRELM_VEN.PEDIDO{L} P\n"
                         "  LEFT JOIN TRELM_VEN.PRODUTO{L} PR ON PR.CODIGO_PRODUTO = :produto\n"
                         "  LEFT JOIN TRELM_VEN.ITEM_PEDIDO{L} I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                         "   AND (:produto = 0 OR I.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO)\n"
                         " WHERE P.SEQUENCIAL_PEDIDO = :pedido\n"
                         " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    const auto busca = [&](const QString& link) {
        return Database1().execute(returns::NaCopia(sql, link),
            db::Params().set(QStringLiteral("pedido"), pedido, db::FieldType::Float).set(QStringLiteral("produto"), produto, db::FieldType::Float));
    };
    QString link = returns::kLocal;
    db::Result r = busca(link);
    if (r.rowCount() == 0 && VinculoConfigurado(QStringLiteral("MASTER"))) {
        link = returns::kRemoto;
        r = busca(link);
    }
    if (r.rowCount() == 0) {
        rotulo->clear();
        recusaCampo(campo, QStringLiteral("Item Pedido inexistente!"));
    }
    double& item = origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino;
    if (produto != 0) {
        rotulo->setText(r.value(0, "DESCRICAO").toString());
        item = r.value(0, "SEQUENCIAL_ITEM_PEDIDO").toDouble();
    } else {
        // Only the origin is tested, as that is where a transfer of everything would start. The
        // refusal comes before the item and the list are touched, so both keep what they had.
        if (origem) {
            bool composto = false;
            if (OrigemCompostaOuSimilar(pedido, &composto, link)) {
                rotulo->clear();
                recusaCampo(campo, composto ? QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!")
                                            : QStringLiteral("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"));
            }
        }
        rotulo->setText(QStringLiteral("<Todos>"));
        item = 0;
    }
    abreLista(origem);
    // After the origin's item, entry goes on to the destination order, unless FormShow has locked
    // that field because it came filled in.
    if (origem && nedtPedDestino->isVisible() && nedtPedDestino->isEnabled())
        nedtPedDestino->setFocus();
}

// Reopens one list from what the fields hold now, without validating them. Callers that skip
// validaItem must make sure the order was accepted first, since the link comes from validaPedido;
// an empty link falls back to the local copy. An item of 0 or a blank one lists every product,
// while 150 lists only the boxes of items ordered as product 150.
void TF_ExportacaoProdutosExpedidos::abreLista(bool origem)
{
    dataset::Query* q = origem ? Q_Origem : Q_Destino;
    q->close();
    const QString& link = origem ? link_PedidoOrigem : link_PedidoDestino;
    q->setSql(returns::SqlCaixasPedido(link.isEmpty() ? returns::kLocal : link).join(QLatin1Char('\n')));
    q->setParam(QStringLiteral("sequencial_pedido"), (origem ? nedtPedOrigem : nedtPedDestino)->text().toDouble(), db::FieldType::Float);
    q->setParam(QStringLiteral("codigo_produto"), (origem ? Edt_ItemOrigem : Edt_ItemDestino)->text().toDouble(), db::FieldType::Float);
    q->open();
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit() { validaItem(true); }
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit() { validaItem(false); }

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick()
{
    // The list follows validaPedido: in a return or a cancellation invoiced orders are offered
    // too, because the check accepts them there.
    const QString faturados = executandoCancelamentoNFe || executandoDevolucao ? QString() : QStringLiteral("   AND NVL(P.SITUACAO, 'A') <> 'F'\n");
    const QVariant v = F_PesquisaGlobal2().Open(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.NUMERO_PEDIDO \"Nr. Pedido\", P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\"\n"
        "  FROM TRELM_VEN.PEDIDO P LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        " WHERE 1 = 1\n") + faturados, 1, 1, 4, pgWordSearch);
    if (!v.isNull()) {
        nedtPedOrigem->setText(QString::number(v.toLongLong()));
        // Setting the text moves no focus, so the exit step is called by hand to validate the
        // picked order as if it had been typed.
        nedtPedOrigemExit();
    }
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick()
{
    const QVariant v = F_PesquisaGlobal2().Open(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\"\n"
        "  FROM TRELM_VEN.PEDIDO P LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        " WHERE NVL(P.SITUACAO, 'A') <> 'F'"), 1, 1, 4, pgWordSearch);
    if (!v.isNull()) {
        nedtPedDestino->setText(QString::number(v.toLongLong()));
        // The pick goes through the same checks as a typed number, including the ones the list
        // does not make, such as the 'C' status and a destination equal to the origin.
        nedtPedDestinoExit();
    }
}

void TF_ExportacaoProdutosExpedidos::b_item_origemClick()
{
    // The order number enters the statement as a number.
    const QVariant v = F_PesquisaGlobal2().Open(QStringLiteral(
        "SELECT PR.CODIGO_PRODUTO \"Produto\", PR.DESCRICAO \"Descrição\" FROM TRELM_VEN.ITEM_PEDIDO I, TRELM_VEN.PRODUTO PR\n"
        " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = %1")
        .arg(nedtPedOrigem->text().toLongLong()), 1, 2, 1, pgWordSearch);
    if (!v.isNull()) {
        Edt_ItemOrigem->setText(QString::number(v.toLongLong()));
        Edt_ItemOrigemExit();
    }
}

void TF_ExportacaoProdutosExpedidos::b_item_destinoClick()
{
    const QVariant v = F_PesquisaGlobal2().Open(QStringLiteral(
        "SELECT PR.CODIGO_PRODUTO \"Produto\", PR.DESCRICAO \"Descrição\" FROM TRELM_VEN.ITEM_PEDIDO I, TRELM_VEN.PRODUTO PR\n"
        " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = %1")
        .arg(nedtPedDestino->text().toLongLong()), 1, 2, 1, pgWordSearch);
    if (!v.isNull()) {
        Edt_ItemDestino->setText(QString::number(v.toLongLong()));
        Edt_ItemDestinoExit();
    }
}

// Collects boxes from a list, either every row or just the selected ones, and returns nothing when
// the list is closed. A grid row number is used directly as a record number, so the grid has to
// show the records in the query's own order.
std::vector<returns::CaixaPedido> TF_ExportacaoProdutosExpedidos::caixas(dataset::Query& q, ui::DataGrid* grade, bool selecionadas)
{
    std::vector<returns::CaixaPedido> r;
    const auto linha = [&](int i) {
        r.push_back({q.valueAt(i, QStringLiteral("ID_ITEM_PEDIDO_LOTE")).toLongLong(),
                     q.valueAt(i, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).toLongLong(),
                     q.valueAt(i, QStringLiteral("NUMERO_CAIXA")).toString(),
                     q.valueAt(i, QStringLiteral("PRODUTO_EXPEDIDO")).toLongLong(),
                     q.valueAt(i, QStringLiteral("PRODUTO")).toString()});
    };
    if (!q.isActive())
        return r;
    if (!selecionadas) {
        for (int i = 0; i < q.recordCount(); ++i)
            linha(i);
        return r;
    }
    for (const QModelIndex& i : grade->view()->selectionModel()->selectedRows())
        linha(i.row());
    return r;
}

// Asks for confirmation, describes both sides and runs the transfer. nTodos records the kind: 0
// for selected boxes, 1 for everything towards the destination, 2 for everything back to the
// origin.
void TF_ExportacaoProdutosExpedidos::transfere(bool paraDestino, bool todas)
{
    if (!todas) {
        nTodos = 0;
        if (ui::messageBox(QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?"),
                           QStringLiteral(".:: Confirmação ::."), ui::Icon::Question, ui::Yes | ui::No) != ui::mrYes)
            return;
    } else {
        nTodos = paraDestino ? 1 : 2;
        // A cancellation moves everything without asking, since FormShow and the undo start that
        // transfer from code. The question about selected boxes is asked in every mode.
        if (!executandoCancelamentoNFe
            && ui::messageBox(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"),
                              QStringLiteral(".:: Confirmação ::."), ui::Icon::Question, ui::Yes | ui::No) != ui::mrYes)
            return;
    }
    dataset::Query& fonteQ = paraDestino ? *Q_Origem : *Q_Destino;
    ui::DataGrid* fonteG = paraDestino ? DBGrid_Origem : DBGrid_Destino;
    // The two sides are named as they stand on the screen. The direction is applied only in the
    // call, where they are swapped for a transfer back; the two item codes passed after them keep
    // the screen order.
    const returns::LadoTransferencia origem{nedtPedOrigem->text().toDouble(), link_PedidoOrigem, nSeqItemPedidoOrigem,
                                            Edt_ItemOrigem->text().toDouble()};
    const returns::LadoTransferencia destino{nedtPedDestino->text().toDouble(), link_PedidoDestino, nSeqItemPedidoDestino,
                                             Edt_ItemDestino->text().toDouble()};
    const returns::ModoTransferencia modo{executandoDevolucao, executandoCancelamentoNFe, vDesfazerTransferenciaPedido};
    try {
        returns::TransfereCaixas(caixas(fonteQ, fonteG, false), caixas(fonteQ, fonteG, true), todas,
                                 paraDestino ? origem : destino, paraDestino ? destino : origem,
                                 Edt_ItemOrigem->text().toDouble(), Edt_ItemDestino->text().toDouble(), nTodos, modo);
    } catch (...) {
        // After a failure both lists are read again, so the grids show what the database holds
        // rather than the state before the attempt. The error then continues to the caller.
        abreLista(true);
        abreLista(false);
        throw;
    }
    abreLista(true);
    abreLista(false);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick() { transfere(true, false); }
void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick() { transfere(true, true); }
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick() { transfere(false, false); }
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick() { transfere(false, true); }

// Prepares the form for its mode. Orders already filled in are validated and locked; for a
// cancellation that is not being undone, it also transfers every box at once when the origin
// allows that.
void TF_ExportacaoProdutosExpedidos::FormShow()
{
    TF_Single_Form::FormShow();
    for (QPushButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    if (nedtPedOrigem->text().toDouble() != 0) {
        // The check comes before the lock because a refusal puts the focus back in the field,
        // which a disabled field cannot take. A refusal also ends FormShow here, with the field
        // still open for correction.
        nedtPedOrigemExit();
        nedtPedOrigem->setEnabled(false);
    }
    if (nedtPedDestino->text().toDouble() != 0) {
        nedtPedDestinoExit();
        nedtPedDestino->setEnabled(false);
    }
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido)
        return;
    // With no composite or similar products the whole transfer happens here, before the clerk does
    // anything: item 0 opens the full origin list, its boxes are moved without a question, and the
    // destination list is then opened to show the result.
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->setEnabled(true);
        Edt_ItemOrigem->setText(QStringLiteral("0"));
        Edt_ItemOrigemExit();
        btnOrigemDestinoTodos->setEnabled(true);
        if (!Q_Origem->isEmpty())
            btnOrigemDestinoTodosClick();
        Edt_ItemDestino->setEnabled(true);
        Edt_ItemDestino->setText(QStringLiteral("0"));
        Edt_ItemDestinoExit();
    }
    // These controls follow vSimilarComposicao: on when the clerk has to work item by item, off
    // when the block above has already moved the boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino,
                                                       b_item_origem, b_item_destino, DBGrid_Origem, DBGrid_Destino,
                                                       btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        w->setEnabled(vSimilarComposicao);
    // The caller supplied both orders, so searching for others is off in either case.
    btnPsqPedOrigem->setEnabled(false);
    btnPsqPedDestino->setEnabled(false);
}

// vFinalizadaTransferencia tells the caller whether the origin has no boxes left. It stays false
// outside a cancellation or without an origin order.
void TF_ExportacaoProdutosExpedidos::FormClose()
{
    vFinalizadaTransferencia = false;
    const double origem = nedtPedOrigem->text().toDouble();
    if (executandoCancelamentoNFe && origem != 0) {
        if (vSimilarComposicao) {
            const db::Result produtos = Database1().execute(QStringLiteral(
                "SELECT PR.CODIGO_PRODUTO FROM TRELM_VEN.ITEM_PEDIDO I, TRELM_VEN.PRODUTO PR\n"
                " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :pedido"), numero("pedido", origem));
            // validaItem refuses item 0 for such an origin, so its products are tried one by one
            // until a list still has boxes. With products 10 and 20, an empty list for 10 and one
            // box left for 20 give false. An order without products gives false as well. The guard
            // keeps a refused item from stopping the close.
            bool vazio = produtos.rowCount() > 0;
            for (int i = 0; i < produtos.rowCount() && vazio; ++i) {
                Edt_ItemOrigem->setText(QString::number(produtos.value(i, "CODIGO_PRODUTO").toLongLong()));
                ui::guard([this] { Edt_ItemOrigemExit(); });
                vazio = Q_Origem->isActive() && Q_Origem->isEmpty();
            }
            vFinalizadaTransferencia = vazio;
        } else {
            Edt_ItemOrigem->setText(QStringLiteral("0"));
            abreLista(true);
            vFinalizadaTransferencia = Q_Origem->isEmpty();
        }
    }
    TF_Single_Form::FormClose();
}

// Starts the form for a cancellation with both orders known; if either is 0, nothing happens. The
// mode flag, the fields and vSimilarComposicao must all be set before the form is shown, because
// FormShow decides from them whether to transfer at once.
void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino)
{
    if (AOrigem == 0 || ADestino == 0)
        return;
    executandoCancelamentoNFe = true;
    // The cast to an integer matters: QString::number on a double keeps six significant digits, so
    // order 1234567 would become "1.23457e+06".
    nedtPedOrigem->setText(QString::number(qlonglong(AOrigem)));
    nedtPedDestino->setText(QString::number(qlonglong(ADestino)));
    Edt_ItemOrigem->setText(QStringLiteral("0"));
    Edt_ItemDestino->setText(QStringLiteral("0"));
    vSimilarComposicao = OrigemCompostaOuSimilar(AOrigem);
    // An undo only needs the preparation above; its caller goes on without opening the window.
    if (!vDesfazerTransferenciaPedido)
        ui::showModal(*this);
}

// Moves the boxes back from the destination to the origin without showing the form. True means
// that the cancellation may go on, which includes the case where either order is 0 and there is
// nothing to undo.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino)
{
    if (AOrigem == 0 || ADestino == 0)
        return true;
    // Has to be set before the next call, which would otherwise open the window, and before
    // FormShow, which would otherwise transfer towards the destination again.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    for (QLineEdit* e : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino})
        e->setEnabled(true);
    Edt_ItemOrigem->setText(QStringLiteral("0"));
    Edt_ItemDestino->setText(QStringLiteral("0"));
    // Called by hand because the form is not shown. It validates both orders, which sets the links
    // the lists below are read from.
    FormShow();
    // Composite or similar products are not moved back in bulk here. The destination must already
    // be empty: a single box left gives the message and false. COUNT(*) gives a row even with no
    // boxes, so row 0 can be read directly.
    if (vSimilarComposicao) {
        const db::Result r = Database1().execute(QStringLiteral(
            "SELECT COUNT(*) N FROM TRELM_VEN.ITEM_PEDIDO_LOTE L, TRELM_VEN.ITEM_PEDIDO I\n"
            " WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :pedido"), numero("pedido", ADestino));
        if (r.value(0, "N").toInt() > 0) {
            ui::error(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                                     "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\" "
                                     "de todos os Pedidos de Destino"));
            return false;
        }
        return true;
    }
    // Both lists over every product (the origin check of composite products does not apply here).
    nSeqItemPedidoOrigem = nSeqItemPedidoDestino = 0;
    abreLista(true);
    abreLista(false);
    btnDestinoOrigemTodos->setEnabled(true);
    // Runs without a question because executandoCancelamentoNFe is set. An error during the
    // transfer leaves this method as an exception, not as false.
    btnDestinoOrigemTodosClick();
    return true;
}

} // namespace trelm
