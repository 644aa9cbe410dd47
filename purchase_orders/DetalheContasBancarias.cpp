/*
 * Runs the order editor's page of payee accounts: the constructor ties a cached-update query to a
 * read-only grid and two buttons, and the click handlers add or remove the link between the order
 * and an account. Reabre points the query at the order currently selected in the order list and
 * discards whatever was still pending; the add handler ends with it. Changed rows reach the
 * database through grava, which the query calls for each pending row when its updates are applied,
 * so the removal wraps that step in a transaction.
 */
#include "purchase_orders/DetalheContasBancarias.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/Adiantamentos.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraContaFavorecido.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace trelm::purchase_orders {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

// The page is a QObject child of the editor and is deleted with it, so nobody else may delete it;
// editor_ refers back to that same owner.
AbaContasBancarias::AbaContasBancarias(TF_OrdemCompraDetalhe& editor)
    : QObject(&editor)
    , editor_(editor)
{
    setObjectName(QStringLiteral("AbaContasBancarias"));
    Q_AcertoContasBancarias = new dataset::Query(&Database1(), this);
    Q_AcertoContasBancarias->setObjectName(QStringLiteral("Q_AcertoContasBancarias"));
    Q_AcertoContasBancarias->setSql(SqlContasBancarias());
    Q_AcertoContasBancarias->setCachedUpdates(true);
    // Replaces the query's own row writing. Applied is set only after grava returns, so an
    // exception from the statement leaves the row unmarked.
    Q_AcertoContasBancarias->onUpdateRecord = [this](dataset::Query&, dataset::UpdateKind tipo, dataset::UpdateAction& acao) {
        grava(int(tipo));
        acao = dataset::UpdateAction::Applied;
    };

    QWidget* pagina = editor.tabContaBancaria;
    ModeloContasBancarias = new ui::GridModel(Q_AcertoContasBancarias, this);
    const auto coluna = [&](const char* campo, const char* titulo, int largura) {
        ModeloContasBancarias->addColumn({.fieldName = u(campo), .title = u(titulo), .readOnly = true, .width = largura});
    };
    coluna("CODIGO_BANCO", "Banco", 50);
    coluna("DESCRICAO", "Descrição", 160);
    coluna("AGENCIA", "Agência", 60);
    coluna("DIGITO_AGENCIA", "DV", 30);
    coluna("CONTA", "Conta", 100);
    coluna("TIPO_CONTA", "Tipo", 80);
    coluna("FAVORECIDO", "Favorecido", 200);
    coluna("CNPJ_CPF_FAVORECIDO", "CNPJ/CPF", 130);
    ModeloContasBancarias->setReadOnly(true);
    grdContasBancarias = new ui::DataGrid(ModeloContasBancarias, pagina);
    grdContasBancarias->setObjectName(QStringLiteral("grdContasBancarias"));
    const auto botao = [&](const char* nome, const char* texto, const char* dica) {
        auto* b = new QToolButton(pagina);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(u(texto));
        b->setToolTip(u(dica));
        return b;
    };
    btn_NovoContaBancaria = botao("btn_NovoContaBancaria", "Inclui", "Inclui Conta Bancária na Ordem de Compra");
    btn_ExcluiContaBancaria = botao("btn_ExcluiContaBancaria", "Exclui", "Exclui Conta Bancária da Ordem de Compra");
    auto* barra = new QHBoxLayout;
    barra->addWidget(btn_NovoContaBancaria);
    barra->addWidget(btn_ExcluiContaBancaria);
    barra->addStretch();
    // The tab page must already have a QVBoxLayout when this constructor runs; the cast yields
    // null for any other layout type.
    auto* layout = qobject_cast<QVBoxLayout*>(pagina->layout());
    layout->addLayout(barra);
    layout->addWidget(grdContasBancarias);
    connect(btn_NovoContaBancaria, &QToolButton::clicked, this, ui::guarded([this] { btn_NovoContaBancariaClick(); }));
    connect(btn_ExcluiContaBancaria, &QToolButton::clicked, this, ui::guarded([this] { btn_ExcluiContaBancariaClick(); }));
}

// The kind travels as an int and is cast back here, which lets the header get by with a forward
// declaration of dataset::Query.
void AbaContasBancarias::grava(int tipo)
{
    dataset::Query& q = *Q_AcertoContasBancarias;
    db::Params p;
    if (dataset::UpdateKind(tipo) == dataset::UpdateKind::Delete) {
        // A removal is keyed by the id as it was read, hence the old value rather than the current
        // one.
        p.set(QStringLiteral("OLD_ID_ACERTO_CONTA_BANCARIA"), q.fieldByName(QStringLiteral("ID_ACERTO_CONTA_BANCARIA")).oldValue(),
              db::FieldType::Integer);
        Database1().execute(ExcluiContaBancaria(), p, QStringLiteral("Upd_AcertoContasBancarias"));
        return;
    }
    // Links are only added or removed.
    if (dataset::UpdateKind(tipo) != dataset::UpdateKind::Insert)
        return;
    // Each name serves as both field and parameter. The payee name, document and type filled in
    // for a new row are not part of this insert.
    for (const char* c : {"ID_ACERTO_CONTA_BANCARIA", "ID_ORDEM_COMPRA_GADO", "ID_CONTA_CORRENTE_ENTIDADE"})
        p.set(QString::fromLatin1(c), q.fieldByName(QString::fromLatin1(c)).value(), db::FieldType::Integer);
    Database1().execute(InsereContaBancaria(), p, QStringLiteral("Upd_AcertoContasBancarias"));
}

void AbaContasBancarias::Reabre()
{
    dataset::Query& q = *Q_AcertoContasBancarias;
    if (q.isActive()) {
        // A row being edited is cancelled first, then the cached changes are dropped, and only
        // then is the query closed, so nothing pending survives into the next order's list.
        if (q.state() == dataset::State::Edit || q.state() == dataset::State::Insert)
            q.cancel();
        q.cancelUpdates();
        q.close();
    }
    q.setParam(QStringLiteral("id_ordem_compra_gado"),
               editor_.lista().MainTable->fieldByName(u("Número Ordem Compra")).value(), db::FieldType::Integer);
    q.open();
}

void AbaContasBancarias::btn_NovoContaBancariaClick()
{
    if (!btn_NovoContaBancaria->isEnabled())
        return;
    dataset::Query& q = *Q_AcertoContasBancarias;
    if (!q.isActive())
        Reabre();
    // Declared before the dialog, so it is destroyed after it: the dialog holds a reference to the
    // query and must be gone before the query is closed. It runs on normal and exceptional exits
    // alike; the guard is there because an exception leaving a destructor would end the program.
    struct Reler {
        AbaContasBancarias* a;
        ~Reler() { ui::guard([this] { a->Reabre(); }); }
    } reler{this};
    // A row already in edit or insert is handed to the dialog as it stands, without drawing a new
    // id.
    if (q.state() != dataset::State::Edit && q.state() != dataset::State::Insert) {
        const dataset::Query& ordem = *editor_.lista().MainTable;
        q.insert();
        const auto set = [&](const char* campo, const QVariant& v) { q.fieldByName(QString::fromLatin1(campo)).setValue(v); };
        set("ID_ACERTO_CONTA_BANCARIA", ProximoSequencial("TRELM_PEC.SQ_acerto_conta_bancaria"));
        set("ID_ORDEM_COMPRA_GADO", ordem.fieldByName(u("Número Ordem Compra")).value());
        set("FAVORECIDO", ordem.fieldByName(QStringLiteral("Pecuarista")).value());
        set("CNPJ_CPF_FAVORECIDO",
            BuscaCampo("TRELM_VEN.ENTIDADE", "CPF_CNPJ", "CODIGO_ENTIDADE", "", ordem.fieldByName(u("Código Pecuarista")).asString()));
        set("TIPO_CONTA", QStringLiteral("1"));
        set("TIPO_PESSOA_FAVORECIDO", QStringLiteral("J"));
    }
    std::unique_ptr<TF_OrdemCompraContaFavorecido> dialogo(new TF_OrdemCompraContaFavorecido(editor_, q));
    ui::showModal(*dialogo);
}

void AbaContasBancarias::btn_ExcluiContaBancariaClick()
{
    dataset::Query& q = *Q_AcertoContasBancarias;
    if (!q.isActive() || q.isEmpty())
        return;
    if (!ui::confirm(u("Deseja reamlmente excluir a conta bancária do favorecido selecionada?")))
        return;
    // The cached removal is forgotten by commitUpdates only after the database commit; if a
    // statement fails, neither line is reached.
    db::TransactionScope tx(Database1());
    q.remove();
    q.applyUpdates();
    tx.commit();
    q.commitUpdates();
}

} // namespace trelm::purchase_orders
