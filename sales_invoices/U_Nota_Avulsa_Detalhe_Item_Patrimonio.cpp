// The line editor's stock location (a location of the note's company holding the material) and
// the "Bens" page of its "Patrimônio" tab: assets linked one per unit, written as they are added
// or removed. Also the quantity, weight and price kept when their fields are entered.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "payables/ControlesDesenhados.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/EstoqueBensItemNota.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace trelm {

void TF_Nota_Avulsa_Detalhe_Item::criaPatrimonio()
{
    dataset::Query* q = cabecalho_.Q_Item_Servico;
    // The location, under the line's values.
    QWidget* cab = edtQuantidade->parentWidget()->parentWidget();
    edtAlmoxarifado = payables::desenho::edit(cab, "edtAlmoxarifado");
    edtDescricaoAlmoxarifado = payables::desenho::leitura(cab, "edtDescricaoAlmoxarifado");
    btnAlmoxarifadoEstoque = payables::desenho::botao(cab, "btnAlmoxarifadoEstoque");
    static_cast<QFormLayout*>(cab->layout())
        ->addRow(QStringLiteral("Almoxarifado"),
                 payables::desenho::linha(cab, {edtAlmoxarifado, btnAlmoxarifadoEstoque, edtDescricaoAlmoxarifado}));
    ui::FieldBinding::numericEdit(edtAlmoxarifado, q, QStringLiteral("CODIGO_ALMOXARIFADO"));
    ui::FieldBinding::lineEdit(edtDescricaoAlmoxarifado, q, QStringLiteral("DESCRICAO_ALMOXARIFADO"));
    connect(btnAlmoxarifadoEstoque, &QPushButton::clicked, this, ui::guarded([this] { btnAlmoxarifadoEstoqueClick(); }));
    sales_invoices::TeclaF3(edtAlmoxarifado, btnAlmoxarifadoEstoque, [] { return true; });
    sales_invoices::DefineSaidaCampo(*this, edtAlmoxarifado, [this] { edtAlmoxarifadoExit(); });

    // The values the line arithmetic compares with.
    new sales_invoices::AoEntrar(edtQuantidade, [this] { old_quantidade = valor("QUANTIDADE").toDouble(); });
    new sales_invoices::AoEntrar(edtPeso, [this] { old_peso = valor("PESO").toDouble(); });
    new sales_invoices::AoEntrar(edtValorUnitario, [this] { old_unitario = valor("VALOR_UNITARIO").toDouble(); });

    // "Patrimônio" / "Bens".
    tsPatrimonio = new QWidget(PageControl1);
    tsPatrimonio->setObjectName(QStringLiteral("tsPatrimonio"));
    PageControl1->insertTab(PageControl1->indexOf(tsComplemento), tsPatrimonio, QString::fromUtf8("Patrimônio"));
    PageControl1->setTabVisible(PageControl1->indexOf(tsPatrimonio), false);
    auto* paginas = new QTabWidget(tsPatrimonio);
    paginas->setObjectName(QStringLiteral("pcPatrimonio"));
    (new QVBoxLayout(tsPatrimonio))->addWidget(paginas);
    auto* bens = new QWidget(paginas);
    paginas->addTab(bens, QStringLiteral("Bens"));
    auto* modelo = new ui::GridModel(Q_Bens, this);
    modelo->addColumn({.fieldName = QStringLiteral("CODIGO_BEM"), .title = QString::fromUtf8("Código"), .readOnly = true, .width = 120});
    modelo->addColumn({.fieldName = QStringLiteral("DESCRICAO"), .title = QString::fromUtf8("Descrição"), .readOnly = true, .width = 360});
    modelo->setReadOnly(true);
    B_AdicionaAdiantamento = sales_invoices::BotaoLista(bens, "B_AdicionaAdiantamento", QStringLiteral("+"), QStringLiteral("Inclui Adiantamento"));
    B_ExcluiAdiantamento = sales_invoices::BotaoLista(bens, "B_ExcluiAdiantamento", QStringLiteral("-"), QStringLiteral("Exclui Adiantamento"));
    grdAdiantamento = sales_invoices::GradeComBotoes(bens, modelo, "grdAdiantamento", {B_AdicionaAdiantamento, B_ExcluiAdiantamento});
    connect(B_AdicionaAdiantamento, &QPushButton::clicked, this, ui::guarded([this] { B_AdicionaAdiantamentoClick(); }));
    connect(B_ExcluiAdiantamento, &QPushButton::clicked, this, ui::guarded([this] { B_ExcluiAdiantamentoClick(); }));
}

void TF_Nota_Avulsa_Detalhe_Item::btnAlmoxarifadoEstoqueClick()
{
    if (valor("CODIGO_MATERIAL").isNull() || valor("CODIGO_MATERIAL").toString().trimmed().isEmpty()) {
        ui::warning(QString::fromUtf8(sales_invoices::kMensagemSemMaterial));
        if (edtCodigo->isEnabled() && edtCodigo->isVisible())
            edtCodigo->setFocus();
        platform::silentAbort();
    }
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), nota("CODIGO_EMPRESA").toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_MATERIAL"), valor("CODIGO_MATERIAL").toDouble(), db::FieldType::Float);
    const QVariant escolhido = F_PesquisaGlobal5().Open(sales_invoices::SqlAlmoxarifadosComEstoque(), 1, 2, 1, pgWordSearch, QString(), p);
    if (escolhido.isNull())
        return;
    if (!editando())
        cabecalho_.Q_Item_Servico->edit();
    define("CODIGO_ALMOXARIFADO", escolhido);
    if (edtAlmoxarifado->isVisible())
        edtAlmoxarifado->setFocus();
    edtAlmoxarifadoExit();
}

void TF_Nota_Avulsa_Detalhe_Item::edtAlmoxarifadoExit()
{
    const QVariant codigo = valor("CODIGO_ALMOXARIFADO");
    if (codigo.isNull() || codigo.toDouble() == 0) {
        if (!valor("DESCRICAO_ALMOXARIFADO").isNull())
            define("DESCRICAO_ALMOXARIFADO", QVariant());
        return;
    }
    if (valor("CODIGO_MATERIAL").isNull() || valor("CODIGO_MATERIAL").toString().trimmed().isEmpty()) {
        ui::warning(QString::fromUtf8(sales_invoices::kMensagemSemMaterial));
        if (edtCodigo->isEnabled() && edtCodigo->isVisible())
            edtCodigo->setFocus();
        platform::silentAbort();
    }
    const auto nome = sales_invoices::NomeAlmoxarifadoComEstoque(*cabecalho_.Q_Item_Servico->session(), codigo, nota("CODIGO_EMPRESA"),
                                                                 valor("CODIGO_MATERIAL"));
    if (nome) {
        define("DESCRICAO_ALMOXARIFADO", *nome);
        return;
    }
    ui::messageBox(QString::fromUtf8(sales_invoices::kMensagemAlmoxarifadoNaoLocalizado), QString::fromUtf8(" Atenção "),
                   ui::Icon::Warning, ui::Ok);
    if (!edtAlmoxarifado->hasFocus() && edtAlmoxarifado->isVisible())
        edtAlmoxarifado->setFocus();
    define("DESCRICAO_ALMOXARIFADO", QVariant());
    define("CODIGO_ALMOXARIFADO", QVariant());
}

void TF_Nota_Avulsa_Detalhe_Item::B_AdicionaAdiantamentoClick()
{
    if (editando())
        Grava();
    if (!editando())
        cabecalho_.Q_Item_Servico->edit();
    if (!sales_invoices::CabeOutroBem(Q_Bens->recordCount(), valor("QUANTIDADE").toDouble())) {
        ui::warning(QString::fromUtf8(sales_invoices::kMensagemBensAlemDaQuantidade));
        if (edtQuantidade->isEnabled() && edtQuantidade->isVisible())
            edtQuantidade->setFocus();
        platform::silentAbort();
    }
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), valor("SEQUENCIAL_ITEM_NOTA_SERVICO").toDouble(), db::FieldType::Float);
    const QVariant bem = F_PesquisaGlobal5().Open(sales_invoices::SqlBensDisponiveis(), 3, 1, 1, pgWordSearch, QString(), p);
    if (bem.isNull())
        return;
    sales_invoices::VinculaBem(*cabecalho_.Q_Item_Servico->session(), valor("SEQUENCIAL_ITEM_NOTA_SERVICO"), bem);
    Q_Bens->close();
    Q_Bens->open();
}

void TF_Nota_Avulsa_Detalhe_Item::B_ExcluiAdiantamentoClick()
{
    if (!Q_Bens->isActive() || Q_Bens->isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    sales_invoices::DesvinculaBem(*cabecalho_.Q_Item_Servico->session(), Q_Bens->fieldByName(QStringLiteral("ID_ITEM_NOTA_SERVICO_BEM")).value());
    Q_Bens->close();
    Q_Bens->open();
}

} // namespace trelm
