/*
 * Shows the items of one order in a grid and writes the shipped quantity and weight typed there
 * straight to the database. FormShow picks the first order listed in CLAUSULA_IN under key 0,
 * while the search button and the number field can bring another. All these paths end in
 * nedtPedidoExit, which posts a row still being edited and then reloads the query for the new
 * order. The dataset caches updates, and its afterPost hook sends them, so a post is what stores a
 * row.
 */
#include "returns/U_DevolucaoExportacaoProdutosManual.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/Database1.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace returns {

// SEQUENCIAL_ITEM_PEDIDO has no grid column, but it must stay in the list: the update statement
// finds its row by the OLD_ value of that field.
QStringList SqlItensManual()
{
    return {QStringLiteral("SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE_EXPEDIDO,"),
            QStringLiteral("       I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR"),
            QStringLiteral("  FROM TRELM_VEN.ITEM_PEDIDO I, TRELM_VEN.PRODUTO PR"),
            QStringLiteral(" WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
            QStringLiteral("   AND I.SEQUENCIAL_PEDIDO = :sequencial_pedido"),
            QStringLiteral(" ORDER BY PR.CODIGO_PRODUTO")};
}

// QUANTIDADE_FATURAR is set from the :QUANTIDADE_EXPEDIDO parameter, so an item changed from 10 to
// 12 shipped is stored with 12 in both columns. The weight has its own parameter and does not
// affect them.
dataset::UpdateSql AtualizacaoItemManual()
{
    dataset::UpdateSql u;
    // The quantity to invoice follows the shipped quantity.
    u.modifySql = {QStringLiteral("UPDATE TRELM_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,"),
                   QStringLiteral("       QUANTIDADE_PESO = :QUANTIDADE_PESO, QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO"),
                   QStringLiteral(" WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO")};
    // Only an SQL comment: it names no table, and the beforeInsert hook set in the constructor
    // stops a new row earlier.
    u.insertSql = {QStringLiteral("/* no new items here */")};
    u.deleteSql = {QStringLiteral("/* no item is deleted here */")};
    return u;
}

} // namespace returns

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QWidget* parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_DevolucaoExportacaoProdutosManual"));
    setWindowTitle(QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    resize(640, 420);
    // The window can be built without a registered database, but FormShow and nedtPedidoExit call
    // Database1() directly and so need one.
    Q_Item_Pedido = new dataset::Query(Database1Registrado() ? &Database1() : nullptr, this);
    Q_Item_Pedido->setObjectName(QStringLiteral("Q_Item_Pedido"));
    Q_Item_Pedido->setSql(returns::SqlItensManual());
    Q_Item_Pedido->setCachedUpdates(true);
    Q_Item_Pedido->setUpdateSql(returns::AtualizacaoItemManual());
    // Declares the parameter and its type; nedtPedidoExit puts the real order number in before the
    // query is opened.
    Q_Item_Pedido->setParam(QStringLiteral("sequencial_pedido"), 0, db::FieldType::Float);
    Q_Item_Pedido->afterOpen = [](dataset::Query& q) {
        q.fieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).displayFormat = QStringLiteral(",0.00");
        q.fieldByName(QStringLiteral("QUANTIDADE_PESO")).displayFormat = QStringLiteral(",0.00");
    };
    // The list holds the order's items only: a new row never starts.
    Q_Item_Pedido->beforeInsert = [](dataset::Query&) { platform::silentAbort(); };
    // Each row is written as soon as it is posted.
    Q_Item_Pedido->afterPost = [](dataset::Query& q) {
        // With cached updates a post alone reaches only the cache, so the row is applied here. If
        // applyUpdates throws, commitUpdates does not run.
        q.applyUpdates();
        q.commitUpdates();
    };

    auto* corpo = new QVBoxLayout(Corpo);
    auto* linha = new QHBoxLayout();
    linha->addWidget(new QLabel(QStringLiteral("Pedido"), Corpo));
    nedtPedido = new QLineEdit(Corpo);
    nedtPedido->setObjectName(QStringLiteral("nedtPedido"));
    // Limits typing to whole numbers from 0 to 999999999; 0 stands for "no order" and loads
    // nothing.
    nedtPedido->setValidator(new QIntValidator(0, 999999999, nedtPedido));
    nedtPedido->setText(QStringLiteral("0"));
    btnPsqPedido = new QToolButton(Corpo);
    btnPsqPedido->setObjectName(QStringLiteral("btnPsqPedido"));
    btnPsqPedido->setText(QStringLiteral("..."));
    // The button takes no focus, so a click on it does not count as leaving nedtPedido and does
    // not run the exit step before the search.
    btnPsqPedido->setFocusPolicy(Qt::NoFocus);
    lblCliente = new QLabel(Corpo);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    linha->addWidget(nedtPedido);
    linha->addWidget(btnPsqPedido);
    linha->addWidget(lblCliente, 1);
    corpo->addLayout(linha);
    auto* modelo = new ui::GridModel(Q_Item_Pedido, this);
    modelo->addColumn({QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), ui::GridColumn::Text, true, 80});
    modelo->addColumn({QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), ui::GridColumn::Text, true, 280});
    modelo->addColumn({QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Quantidade"), ui::GridColumn::Text, false, 100});
    modelo->addColumn({QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Peso"), ui::GridColumn::Text, false, 100});
    // The two editable columns stand out on a light yellow.
    modelo->background = [](int, int coluna) -> std::optional<QColor> {
        // 2 and 3 are the positions of QUANTIDADE_EXPEDIDO and QUANTIDADE_PESO in the order of the
        // addColumn calls; a column put before them shifts these numbers.
        return coluna == 2 || coluna == 3 ? std::optional<QColor>(QColor(255, 255, 210)) : std::nullopt;
    };
    DBGrid1 = new ui::DataGrid(modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    corpo->addWidget(DBGrid1, 1);

    connect(btnPsqPedido, &QToolButton::clicked, this, ui::guarded([this] { btnPsqPedidoClick(); }));
    DefineOnExit(nedtPedido, [this](QWidget*) { nedtPedidoExit(); });
}

void TF_DevolucaoExportacaoProdutosManual::FormShow()
{
    TF_Single_Form::FormShow();
    // The sort makes the choice predictable when several orders are listed: with 5021 and 5030
    // under key 0 the window starts on 5021.
    const db::Result r = Database1().execute(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO FROM TRELM_VEN.PEDIDO P\n"
        " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 0)\n"
        " ORDER BY P.SEQUENCIAL_PEDIDO"));
    // Setting the text from code moves no focus, so the exit step is called by hand below. Without
    // a listed order the field shows 0 and the item query stays closed.
    nedtPedido->setText(r.rowCount() ? QString::number(r.value(0, "SEQUENCIAL_PEDIDO").toLongLong()) : QStringLiteral("0"));
    if (r.rowCount())
        nedtPedidoExit();
}

void TF_DevolucaoExportacaoProdutosManual::FormClose()
{
    // A row still in edit would be lost with the window. Posting it runs afterPost, which writes
    // it, and this must come before the base class closes the form.
    if (Q_Item_Pedido->state() == dataset::State::Edit)
        Q_Item_Pedido->post();
    TF_Single_Form::FormClose();
}

void TF_DevolucaoExportacaoProdutosManual::btnPsqPedidoClick()
{
    // Offers the orders under the same key 0 that FormShow reads. The left join keeps an order
    // whose customer is not found, and a null answer leaves the current order in place.
    const QVariant escolhido = F_PesquisaGlobal2().Open(QStringLiteral(
        "select p.sequencial_pedido \"Pedido\", p.data_emissao \"Data Emissão\", c.razao_social \"Cliente\"\n"
        "  from trelm_ven.pedido p left join trelm_fin.cliente c on c.codigo_cliente = p.codigo_cliente\n"
        " where p.sequencial_pedido in (select x.numero from trelm.clausula_in x where x.chave = 0)"),
        1, 1, 4, pgWordSearch);
    if (!escolhido.isNull()) {
        nedtPedido->setText(QString::number(escolhido.toLongLong()));
        nedtPedidoExit();
    }
}

void TF_DevolucaoExportacaoProdutosManual::nedtPedidoExit()
{
    // Comes before everything else because the reload below closes the dataset; the pending row
    // still belongs to the order loaded until now.
    if (Q_Item_Pedido->state() == dataset::State::Edit)
        Q_Item_Pedido->post();
    const qlonglong pedido = nedtPedido->text().toLongLong();
    if (pedido == 0)
        return;
    const db::Result r = Database1().execute(QStringLiteral(
        "SELECT C.RAZAO_SOCIAL FROM TRELM_VEN.PEDIDO P LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :pedido"),
        db::Params().set(QStringLiteral("pedido"), pedido, db::FieldType::Float));
    // A number that matches no order stops here, before the dataset is touched. An order without a
    // customer row still passes, with an empty name, because of the left join.
    if (r.rowCount() == 0)
        return;
    lblCliente->setText(r.value(0, "RAZAO_SOCIAL").toString());
    // The query runs with the parameter it has at open, so it is closed, given the new order and
    // opened again, in that sequence.
    Q_Item_Pedido->close();
    Q_Item_Pedido->setParam(QStringLiteral("sequencial_pedido"), pedido, db::FieldType::Float);
    Q_Item_Pedido->open();
}

} // namespace trelm
