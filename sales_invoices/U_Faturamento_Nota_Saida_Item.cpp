/*
 * Edits one item of an outgoing invoice together with its weighings: the item sits on a query held
 * by the calling editor, the weighings on a cached query created here. Leaving a value field or
 * clicking a unit recalculates the item's total, while posting or deleting a weighing also moves
 * the note's net weight by the difference. FormShow has to run before weighings can be handled,
 * because it opens their query for the current item. Starting another item, and closing under some
 * billing methods, depends on a check of the stored weighings against the item.
 */
#include "sales_invoices/U_Faturamento_Nota_Saida_Item.h"

#include "sales_invoices/Auxiliares.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ConsultasFaturamentoNotaSaida.h"
#include "sales_invoices/RegrasFaturamentoNotaSaida.h"
#include "sales_invoices/U_Faturamento_Nota_Saida.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

// Widgets are bound to the editor's own item query, so typing here changes the record the editor
// holds, not a copy. The weighing query only gets its SQL and update table here; FormShow opens it
// once the item is known.
TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(TF_Faturamento_Nota_Saida& editor)
    : TF_DetailGrid2(&editor), F_Faturamento_Nota_Saida(editor)
{
    setObjectName(QStringLiteral("F_Faturamento_Nota_Saida_Item"));
    setWindowTitle(QStringLiteral("Detalhes Item"));
    resize(560, 460);
    dataset::Query* itens = editor.Q_Item_Saida;
    Q_Item_Lote = new dataset::Query(&Database1(), this);
    Q_Item_Lote->setObjectName(QStringLiteral("Q_Item_Lote"));
    Q_Item_Lote->setSql(sales_invoices::SqlItemLote());
    Q_Item_Lote->setCachedUpdates(true);
    // The columns are named here: the query has no fields until it is opened.
    Q_Item_Lote->setUpdateTable(QStringLiteral("TRELM_VEN.ITEM_SAIDA_PRODUTO_LOTE"), {QStringLiteral("ID_ITEM_SAIDA_PRODUTO_LOTE")},
                                {QStringLiteral("ID_ITEM_SAIDA_PRODUTO_LOTE"), QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), QStringLiteral("ID_LOTE"),
                                 QStringLiteral("PESO"), QStringLiteral("NUMERO_CAIXA"), QStringLiteral("DATA_PRODUCAO")});
    Q_Item_Lote->beforePost = [this](dataset::Query& q) {
        // The note's net weight follows its weighings: a changed weighing counts by its change.
        const dataset::Field& peso = q.fieldByName(QStringLiteral("PESO"));
        // Only an edited weighing has an earlier weight to take off. Changing 10 to 12.5 adds 2.5
        // to the note, while a new weighing of 8 adds the full 8 because antes stays 0.
        const double antes = q.state() == dataset::State::Edit ? peso.oldValue().toDouble() : 0;
        somaPesoLiquido(peso.asFloat() - antes);
    };
    // Cached changes are written right after each post, so the SQL count in Verifica_Pesagens sees
    // the weighing without a separate save.
    Q_Item_Lote->afterPost = [](dataset::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };

    auto* corpo = new QVBoxLayout(Corpo);
    auto* campos = new QGridLayout;
    // Each logical row takes two grid rows, the label above its field: linha 1 puts the label in
    // grid row 2 and the field in row 3. That is why the "%" label further down goes to row 3,
    // beside the discount. The label is returned too, since FormShow hides the one of the
    // discount.
    auto edit = [&](const char* nome, const char* campo, const char* rotulo, int linha, int coluna, bool numerico = true) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(QString::fromLatin1(nome));
        if (numerico)
            ui::FieldBinding::numericEdit(e, itens, QString::fromLatin1(campo));
        else
            ui::FieldBinding::lineEdit(e, itens, QString::fromLatin1(campo));
        auto* l = new QLabel(QString::fromUtf8(rotulo), Corpo);
        campos->addWidget(l, linha * 2, coluna);
        campos->addWidget(e, linha * 2 + 1, coluna);
        return std::pair{e, l};
    };
    DBEdit_Produto = edit("DBEdit_Produto", "CODIGO_PRODUTO", "Produto", 0, 0, false).first;
    b_produto = new QToolButton(Corpo);
    b_produto->setObjectName(QStringLiteral("b_produto"));
    b_produto->setText(QStringLiteral("..."));
    campos->addWidget(b_produto, 1, 1);
    DescricaoProduto = new QLabel(Corpo);
    DescricaoProduto->setObjectName(QStringLiteral("DescricaoProduto"));
    campos->addWidget(DescricaoProduto, 1, 2, 1, 2);
    DBEdit_Quantidade = edit("DBEdit_Quantidade", "QUANTIDADE", "Quantidade", 1, 0).first;
    DBEdit_ValorUnitario = edit("DBEdit_ValorUnitario", "VALOR_UNITARIO", "Valor Unitário", 1, 1).first;
    auto [desconto, rotuloDesconto] = edit("DBEdit_Desconto", "DESCONTO", "Desconto", 1, 2);
    DBEdit_Desconto = desconto;
    LabelDesconto = rotuloDesconto;
    LabelPercentual = new QLabel(QStringLiteral("%"), Corpo);
    campos->addWidget(LabelPercentual, 3, 3);
    DBEdit_Peso = edit("DBEdit_Peso", "PESO", "Peso", 2, 0).first;
    // Weight stays locked unless FormShow finds the "FRIG" branch.
    DBEdit_Peso->setEnabled(false);
    DBEdit_Pauta = edit("DBEdit_Pauta", "VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 2, 1).first;
    DBEdit_Pauta->setReadOnly(true);
    DBEdit_ValorTotal = edit("DBEdit_ValorTotal", "VALOR_TOTAL", "Valor Total", 2, 2).first;
    DBEdit_ValorTotal->setReadOnly(true);
    auto* unidade = new QGroupBox(Corpo);
    auto* lu = new QHBoxLayout(unidade);
    RadioUnidade = new QButtonGroup(unidade);
    // Ids follow the order of the texts, 0 for "Peso" and 1 for "Unidade", and the binding below
    // pairs them by position with "P" and "U". Valor_Total and Verifica_Pesagens test for id 1, so
    // reordering the texts would change what they calculate.
    int id = 0;
    for (const char* texto : {"Peso", "Unidade"}) {
        auto* r = new QRadioButton(QString::fromLatin1(texto), unidade);
        r->setObjectName(QStringLiteral("Radio") + QString::fromLatin1(texto));
        RadioUnidade->addButton(r, id++);
        lu->addWidget(r);
    }
    ui::FieldBinding::radioGroup(RadioUnidade, unidade, itens, QStringLiteral("TIPO_UNIDADE_MEDIDA"),
                                 {QStringLiteral("P"), QStringLiteral("U")});
    campos->addWidget(unidade, 5, 0, 1, 3);
    corpo->addLayout(campos);

    Pesagens = new QGroupBox(QStringLiteral("Pesagens"), Corpo);
    Pesagens->setObjectName(QStringLiteral("Pesagens"));
    auto* lp = new QVBoxLayout(Pesagens);
    auto* botoes = new QHBoxLayout;
    // Takes the click handler as a member pointer and runs it inside ui::guarded, so the three
    // weighing buttons are wired the same way.
    auto botao = [&](const char* nome, const char* texto, void (TF_Faturamento_Nota_Saida_Item::*acao)()) {
        auto* b = new QToolButton(Pesagens);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(texto));
        connect(b, &QToolButton::clicked, this, ui::guarded([this, acao] { (this->*acao)(); }));
        botoes->addWidget(b);
        return b;
    };
    B_Adiciona = botao("B_Adiciona", "Adiciona", &TF_Faturamento_Nota_Saida_Item::B_AdicionaClick);
    B_Modifica = botao("B_Modifica", "Modifica", &TF_Faturamento_Nota_Saida_Item::B_ModificaClick);
    B_Exclui = botao("B_Exclui", "Exclui", &TF_Faturamento_Nota_Saida_Item::B_ExcluiClick);
    botoes->addStretch();
    lp->addLayout(botoes);
    ModeloPesagens = new ui::GridModel(Q_Item_Lote, this);
    ModeloPesagens->addColumn({.fieldName = QStringLiteral("ID_LOTE"), .title = QStringLiteral("Lote")});
    ModeloPesagens->addColumn({.fieldName = QStringLiteral("PESO"), .title = QStringLiteral("Peso"), .displayFormat = QStringLiteral(",0.000")});
    DBGridPesagens = new ui::DataGrid(ModeloPesagens, Pesagens);
    DBGridPesagens->setObjectName(QStringLiteral("DBGridPesagens"));
    lp->addWidget(DBGridPesagens, 1);
    corpo->addWidget(Pesagens, 1);

    for (QLineEdit* e : {DBEdit_Quantidade, DBEdit_ValorUnitario, DBEdit_Desconto})
        DefineOnExit(e, [this](QWidget*) { Valor_Total(); });
    // Looks up the description by product code and puts it both in the item's record and on the
    // label, which is not bound to the field. The product picker below reuses this handler.
    DefineOnExit(DBEdit_Produto, [this](QWidget*) {
        item().fieldByName(QStringLiteral("DESCRICAO_PRODUTO"))
            .setValue(BuscaCampo("TRELM_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", "", item().fieldByName(QStringLiteral("CODIGO_PRODUTO")).value()));
        DescricaoProduto->setText(item().fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).asString());
    });
    // Qt emits idClicked for clicks and not for setChecked, so merely showing a stored item does
    // not recalculate its total.
    connect(RadioUnidade, &QButtonGroup::idClicked, this, ui::guarded([this] { Valor_Total(); }));
    sales_invoices::AtalhoF3(DBEdit_Produto, b_produto);
    // "Modifica" has no menu item: only its button changes a weighing.
    sales_invoices::MenuDaGrade(DBGridPesagens, {{"Adiciona1", "Adiciona", QKeySequence(Qt::Key_Insert), B_Adiciona},
                                                 {"Exclui1", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui}});
    connect(b_produto, &QToolButton::clicked, this, ui::guarded([this] {
                // Without "METODO_C" a note of an order lists only that order's products.
                const QVariant pedido =
                    F_Faturamento_Nota_Saida.F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value();
                // A null order number converts to 0 and so leaves the search open to all products.
                // Order 1234 restricts it, unless the method is "METODO_C".
                const bool soDoPedido = F_Faturamento_Nota_Saida.calculoFaturamento() != QLatin1String("METODO_C") &&
                                        pedido.toDouble() > 0;
                TF_PesquisaGlobal& pesquisa = F_PesquisaGlobal();
                pesquisa.Query.close();
                pesquisa.Query.setSql(sales_invoices::SqlPesquisaProduto(soDoPedido));
                // The order is bound only for the restricted search, matching the flag given to
                // SqlPesquisaProduto.
                if (soDoPedido)
                    pesquisa.Query.setParam(QStringLiteral("PEDIDO"), pedido, db::FieldType::Float);
                pesquisa.ResultField = 2;
                pesquisa.WordSearch = true;
                const QVariant produto = pesquisa.Open();
                // A null result means nothing was picked; returning here leaves the item and its
                // state untouched.
                if (produto.isNull())
                    return;
                // The record must be in edit or insert before a field is assigned, and a picker
                // click can come while it is only being browsed.
                if (item().state() != dataset::State::Edit && item().state() != dataset::State::Insert)
                    item().edit();
                item().fieldByName(QStringLiteral("CODIGO_PRODUTO")).setValue(produto);
                // Assigning the field from code does not move the focus out of the edit, so its
                // exit handler is called by hand to refresh the description.
                OnExitDe(DBEdit_Produto)(DBEdit_Produto);
            }));
}

// Single access point to the editor's item query; changes made through it are seen by the editor
// as well.
dataset::Query& TF_Faturamento_Nota_Saida_Item::item() const { return *F_Faturamento_Nota_Saida.Q_Item_Saida; }

// Adds a signed difference to the invoice's net weight: with 100 stored, removing a weighing of 8
// passes -8 and leaves 92. The note is put in edit if needed and is not posted here, so the new
// weight stays pending in the note's query.
void TF_Faturamento_Nota_Saida_Item::somaPesoLiquido(double diferenca)
{
    dataset::Query& nota = *F_Faturamento_Nota_Saida.F_Nota_Faturada.Q_Nota_Fiscal;
    if (nota.state() != dataset::State::Edit && nota.state() != dataset::State::Insert)
        nota.edit();
    dataset::Field& liquido = nota.fieldByName(QStringLiteral("PESO_LIQUIDO"));
    liquido.setValue(liquido.asFloat() + diferenca);
}

// The branch comes from the company on the note, not from the item; FormShow and Valor_Total both
// depend on it.
QString TF_Faturamento_Nota_Saida_Item::ramo() const
{
    return RamoAtividade(F_Faturamento_Nota_Saida.F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
}

// Prepares the window for the current item: what may be typed, where the focus starts and which
// weighings are listed.
void TF_Faturamento_Nota_Saida_Item::FormShow()
{
    if (ramo() == QLatin1String("FRIG")) {
        resize(width(), 218);
        DBEdit_Peso->setEnabled(true);
    }
    // The product can be chosen only while the item is not in edit. The first field is picked to
    // match, before the base FormShow runs, so it does not point at the disabled product field.
    const bool alterando = item().state() == dataset::State::Edit;
    DBEdit_Produto->setEnabled(!alterando);
    b_produto->setEnabled(!alterando);
    FirstTabField = alterando ? DBEdit_Quantidade : DBEdit_Produto;
    TF_DetailGrid2::FormShow();
    DescricaoProduto->setText(item().fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).asString());
    // The list may still hold the previous item's weighings, so it is closed, given the new item's
    // ID and opened again.
    Q_Item_Lote->close();
    Q_Item_Lote->setParam(QStringLiteral("ITEM"), item().fieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO")).value(), db::FieldType::Float);
    Q_Item_Lote->open();
    // Only the widgets are hidden: a value stored in DESCONTO still enters the calculation in
    // Valor_Total.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelDesconto, LabelPercentual, DBEdit_Desconto})
        w->setVisible(false);
}

// Gathers branch, unit, quantity, weight, price and discount, leaves the arithmetic to
// ValorTotalItemEditor and stores the result in VALOR_TOTAL. The unit is passed twice, as the
// stored letter and as the selected button.
void TF_Faturamento_Nota_Saida_Item::Valor_Total()
{
    dataset::Query& i = item();
    auto v = [&i](const char* campo) { return i.fieldByName(QString::fromLatin1(campo)).asFloat(); };
    const double valor = sales_invoices::ValorTotalItemEditor(ramo(), i.fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).asString(),
                                                              RadioUnidade->checkedId() == 1, v("QUANTIDADE"), v("PESO"),
                                                              v("VALOR_UNITARIO"), v("DESCONTO"));
    if (i.state() != dataset::State::Edit && i.state() != dataset::State::Insert)
        i.edit();
    i.fieldByName(QStringLiteral("VALOR_TOTAL")).setValue(valor);
}

// Compares the item with what the database holds, not with the grid, so callers must first settle
// a weighing still being typed. On disagreement the item returns to edit and the caller has to
// stop.
bool TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens()
{
    if (DBEdit_Produto->isEnabled())
        DBEdit_Produto->setFocus();
    dataset::Query& i = item();
    // An aggregate without GROUP BY gives one row even when there are no weighings, and NVL turns
    // the null sum into 0, so the values read are then 0 and 0.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT COUNT(1), NVL(SUM(PESO), 0) FROM TRELM_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :ITEM"),
        db::Params().set(QStringLiteral("ITEM"), i.fieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO")).value()));
    const auto erro = sales_invoices::ConfereItemPesagens(RadioUnidade->checkedId() == 1, r.value(0, 0).toInt(), r.value(0, 1).toDouble(),
                                                          i.fieldByName(QStringLiteral("QUANTIDADE")).value());
    if (!erro)
        return true;
    ui::error(*erro);
    if (i.state() != dataset::State::Edit && i.state() != dataset::State::Insert)
        i.edit();
    return false;
}

// The open weighing is settled first because the check reads stored rows; a failed check keeps the
// user on the current item.
void TF_Faturamento_Nota_Saida_Item::B_NovoClick()
{
    Q_Item_Lote->checkBrowseMode();
    if (!Verifica_Pesagens())
        return;
    TF_DetailGrid2::B_NovoClick();
}

void TF_Faturamento_Nota_Saida_Item::B_AdicionaClick()
{
    DBGridPesagens->view()->setFocus();
    dataset::Query& i = item();
    // An item still being entered goes through Grava before a weighing is attached to it, then
    // back to edit so the user can carry on with it.
    if (i.state() == dataset::State::Insert || i.state() == dataset::State::Edit) {
        Grava();
        i.edit();
    }
    Q_Item_Lote->checkBrowseMode();
    Q_Item_Lote->append();
    // The key comes from a sequence and the second field links the weighing to its item; lot and
    // weight are left for the user.
    Q_Item_Lote->fieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO_LOTE")).setValue(ProximoSequencial("TRELM_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE"));
    Q_Item_Lote->fieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO")).setValue(i.fieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO")).value());
}

// With no weighings there is no row to edit, so the click does nothing. Otherwise the later post
// finds the Edit state and counts only the change in weight.
void TF_Faturamento_Nota_Saida_Item::B_ModificaClick()
{
    DBGridPesagens->view()->setFocus();
    if (!Q_Item_Lote->isEmpty())
        Q_Item_Lote->edit();
}

void TF_Faturamento_Nota_Saida_Item::B_ExcluiClick()
{
    if (Q_Item_Lote->isEmpty() || !ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    // The weight is read before the deletion, since the row is gone afterwards. If the deletion
    // fails the method returns early and the note keeps its net weight.
    const double peso = Q_Item_Lote->fieldByName(QStringLiteral("PESO")).asFloat();
    if (const auto erro = sales_invoices::ExcluiLinhaJa(*Q_Item_Lote)) {
        ui::error(*erro);
        return;
    }
    // A weighing taken away leaves the note's net weight as it joined it.
    somaPesoLiquido(-peso);
}

// Closing goes on only if the base form agrees. The open weighing is then settled before the
// check, and a failed check keeps the window open.
bool TF_Faturamento_Nota_Saida_Item::FormCloseQuery()
{
    if (!TF_DetailGrid2::FormCloseQuery())
        return false;
    Q_Item_Lote->checkBrowseMode();
    const QString perfil = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("CALCULO_FATURAMENTO"))).toString().trimmed();
    // Under "METODO_C" the weighings are not compared at closing, because the first test already
    // ends the condition.
    if (perfil != QLatin1String("METODO_C") && !Verifica_Pesagens())
        return false;
    dataset::Query& i = item();
    // Item changes still open at this point are dropped, and the query is reopened to read the
    // rows again from the database.
    if (i.state() == dataset::State::Insert || i.state() == dataset::State::Edit)
        i.cancel();
    i.close();
    i.open();
    return true;
}

} // namespace trelm
