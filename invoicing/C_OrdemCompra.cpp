/*
 * Builds the purchase-order window's tool bars, list, footer and queries, and writes the totals
 * into their labels. The constructor runs once from top to bottom: it adapts what the base class
 * already made, fills the body, appends the lower bar to the window and creates the queries. It
 * gives most queries their statement but opens none of them. MostraTotais is the second half: it
 * only reads the total queries as they stand, so they have to be opened before it is called.
 */
#include "invoicing/C_OrdemCompra.h"

#include "framework/trelm/Database1.h"
#include "invoicing/ConsultasFaturamento.h"
#include "invoicing/Desenho.h"
#include "invoicing/ListaFaturamento.h"
#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// One pattern for the two value columns and the two money totals, so the list and the footer show
// amounts alike, with two fixed decimals.
constexpr const char* kFormatoValor = "##,###,##0.00";

} // namespace

// Everything created here has a Qt parent (the window, Corpo or ToolBar2) or is placed in a
// layout, so the class needs no destructor of its own for the widgets.
TCF_OrdemCompra::TCF_OrdemCompra(QWidget* parent)
    : TF_EntryGrid5(parent)
{
    // The object name differs from the class name; a lookup or style rule that goes by object name
    // has to use this one.
    setObjectName(QStringLiteral("F_FaturamentoEntrada"));
    setWindowTitle(QStringLiteral("Faturamento de Entrada"));
    resize(1000, 620);

    // Tool bar: "&Detalhe" is the base's change button, "&Carcaças" its print button.
    B_Altera->setText(QStringLiteral("&Detalhe"));
    B_Altera->setToolTip(QStringLiteral("Detalhes do faturamento da ordem de compra"));
    B_Pesquisa_Principal->setVisible(true);
    B_Pesquisa_Principal->setToolTip(QStringLiteral("Pesquisa ordens de compra"));
    B_Print->setText(QString::fromUtf8("&Carcaças"));
    B_Print->setToolTip(QString::fromUtf8("Consulta classificação das carcaças"));
    // Starts disabled, and nothing in this class enables it again.
    B_Print->setEnabled(false);
    // The buttons and the menu actions are separate objects, so each set is hidden by its own
    // loop; hiding only one would leave the other way in visible.
    for (QToolButton* b : {B_Novo, B_Exclui, B_Localiza})
        b->setVisible(false);
    for (QAction* a : {Novo1, Exclui1, Imprime1})
        a->setVisible(false);
    Atalhos1 = invoicing::NovaEntradaOculta(this, QStringLiteral("Atalhos1"), QStringLiteral("Atalhos"));

    // Installs the layout of Corpo itself. Qt accepts one layout per widget, so the base must not
    // have given Corpo one before this point.
    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);

    // Above the list.
    auto* topo = new QHBoxLayout;
    Label_Empresa = new QLabel(QStringLiteral("Empresa"), Corpo);
    Label_Empresa->setObjectName(QStringLiteral("Label_Empresa"));
    DBLookupComboBox1 = new QComboBox(Corpo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(380);
    CB_VisualizarTodos = new QCheckBox(QStringLiteral("Visualizar Todos"), Corpo);
    CB_VisualizarTodos->setObjectName(QStringLiteral("CB_VisualizarTodos"));
    CB_VisualizarTodos->setVisible(false);
    topo->addWidget(Label_Empresa);
    topo->addWidget(DBLookupComboBox1);
    topo->addWidget(CB_VisualizarTodos);
    topo->addStretch(1);
    corpo->addLayout(topo);

    // The list.
    MainTable->setSql(invoicing::SqlMainTableOld());
    // The model reads MainTable, which starts with the same statement that MainTableOld receives
    // further down. Another statement put into MainTable must keep the column names listed here,
    // spaces and accents included, because the columns find their data by them.
    Modelo = new ui::GridModel(MainTable, this);
    const QString valor = QString::fromLatin1(kFormatoValor);
    Modelo->addColumn({.fieldName = "Número Ordem Compra", .title = "Nº OC", .readOnly = true, .width = 70});
    Modelo->addColumn({.fieldName = "Data", .readOnly = true, .width = 80, .displayFormat = "dd/mm/yyyy"});
    Modelo->addColumn({.fieldName = "Pecuarista", .readOnly = true, .width = 260});
    Modelo->addColumn({.fieldName = "Comprador", .readOnly = true, .width = 165});
    Modelo->addColumn({.fieldName = "Valor Total Compra", .readOnly = true, .width = 130, .displayFormat = valor});
    Modelo->addColumn({.fieldName = "Valor Total Acerto", .readOnly = true, .width = 130, .displayFormat = valor});
    Modelo->addColumn({.fieldName = "Data Abate", .readOnly = true, .width = 80, .displayFormat = "dd/mm/yyyy"});
    Modelo->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Grid is inherited: the base gets the same widget as DBGrid1, so both names must go on
    // pointing to one grid.
    Grid = DBGrid1;
    // The stretch of 1 hands spare height to the grid; the rows above and below it keep their
    // natural height.
    corpo->addWidget(DBGrid1, 1);

    // Under the list.
    auto* rodape = new QHBoxLayout;
    auto* legenda = new QVBoxLayout;
    const QColor marinho(0, 0, 128);
    L_Legenda = invoicing::NovoRotulo(Corpo, "L_Legenda", "Legenda", marinho, true, true);
    using invoicing::CorDaLegenda;
    using invoicing::SituacaoLegenda;
    // The four status colours come from CorDaLegenda rather than from constants here, so a colour
    // is changed in that function and the label follows.
    L_Pendente = invoicing::NovoRotulo(Corpo, "L_Pendente", "Pendente", CorDaLegenda(SituacaoLegenda::Pendente), true);
    L_Faturada = invoicing::NovoRotulo(Corpo, "L_Faturada", "Faturada", CorDaLegenda(SituacaoLegenda::Faturada), true);
    L_Impressa = invoicing::NovoRotulo(Corpo, "L_Impressa", "Impressa", CorDaLegenda(SituacaoLegenda::Impressa), true);
    L_Cancelada = invoicing::NovoRotulo(Corpo, "L_Cancelada", "Cancelada/Denegada", CorDaLegenda(SituacaoLegenda::Cancelada), true);
    for (QLabel* l : {L_Legenda, L_Pendente, L_Faturada, L_Impressa, L_Cancelada})
        legenda->addWidget(l);
    rodape->addLayout(legenda);
    rodape->addStretch(1);
    auto* totais = new QGridLayout;
    // Adds one footer row, caption in column 0 and value in column 1, and returns only the value
    // label, since the caption never changes. It captures locals by reference, so it must not
    // outlive the constructor.
    auto total = [&](int linha, const QString& texto, const char* nome, bool destaque) {
        auto* t = new QLabel(texto, Corpo);
        auto* v = invoicing::NovoRotulo(Corpo, nome, QString(), destaque ? marinho : QColor(Qt::black), destaque);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(130);
        v->setFrameShape(QFrame::StyledPanel);
        totais->addWidget(t, linha, 0);
        totais->addWidget(v, linha, 1);
        return v;
    };
    // The first argument is the grid row. A new total needs a row of its own, or its labels would
    // lie on top of existing ones.
    L_Quantidade = total(0, QStringLiteral("Total Ordem de Compra"), "L_Quantidade", false);
    L_TotalBoi = total(1, QStringLiteral("Bois"), "L_TotalBoi", false);
    L_TotalVaca = total(2, QStringLiteral("Vacas"), "L_TotalVaca", false);
    L_ValorTotalCompra = total(3, QStringLiteral("Valor Total Compra"), "L_ValorTotalCompra", false);
    L_ValorTotalAcerto = total(4, QStringLiteral("Valor Total Acerto"), "L_ValorTotalAcerto", true);
    rodape->addLayout(totais);
    corpo->addLayout(rodape);

    // Bottom tool bar.
    ToolBar2 = new QWidget(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    auto* barra2 = new QHBoxLayout(ToolBar2);
    barra2->setContentsMargins(4, 2, 4, 2);
    barra2->setAlignment(Qt::AlignLeft);
    B_Fechar = NovoBotao(ToolBar2, QStringLiteral("B_Fechar"), QStringLiteral("&Fechar"), QString());
    B_Cancelar = NovoBotao(ToolBar2, QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"), QString());
    B_Calcular = NovoBotao(ToolBar2, QStringLiteral("B_Calcular"), QStringLiteral("C&alcular"), QString());
    B_Aprovar = NovoBotao(ToolBar2, QStringLiteral("B_Aprovar"), QStringLiteral("A&provar"), QString());
    for (QToolButton* b : {B_Fechar, B_Cancelar, B_Calcular, B_Aprovar})
        b->setEnabled(false);
    // Appended to the window's own layout, not to that of Corpo, so the bar stays outside the
    // body. The base constructor must have installed that layout, as layout() is used without a
    // null check.
    layout()->addWidget(ToolBar2);

    // Queries.
    Q_Empresa = invoicing::NovaConsulta(this, "Q_Empresa");
    Q_Empresa->setSql(invoicing::SqlEmpresas());
    Q_Parametros = invoicing::NovaConsulta(this, "Q_Parametros");
    Q_Parametros->setSql(invoicing::SqlParametros());
    Q_ParametrosMateriais = invoicing::NovaConsulta(this, "Q_ParametrosMateriais");
    Q_ParametrosMateriais->setSql(invoicing::SqlParametrosMateriais());
    MainTableOld = invoicing::NovaConsulta(this, "MainTableOld");
    MainTableOld->setSql(invoicing::SqlMainTableOld());
    // This query and Q_TotalGeral get no statement here, unlike their "Old" counterparts. They
    // need one before they are opened, and they are the two that MostraTotais reads.
    Q_TotalOrdemCompra = invoicing::NovaConsulta(this, "Q_TotalOrdemCompra");
    Q_TotalOrdemCompraOld = invoicing::NovaConsulta(this, "Q_TotalOrdemCompraOld");
    Q_TotalOrdemCompraOld->setSql(invoicing::SqlTotalOrdemCompraOld());
    Q_TotalGeral = invoicing::NovaConsulta(this, "Q_TotalGeral");
    Q_TotalGeralOld = invoicing::NovaConsulta(this, "Q_TotalGeralOld");
    Q_TotalGeralOld->setSql(invoicing::SqlTotalGeralOld());
    Q_NotasProdutor = invoicing::NovaConsulta(this, "Q_NotasProdutor");
    Q_NotasProdutor->setSql(invoicing::SqlNotasProdutor());
}

// Neither opens nor refreshes a query, so call it again after reopening either one. It sets all
// five labels each time, which clears the figures of a query closed in the meantime.
void TCF_OrdemCompra::MostraTotais()
{
    // Gives blank text for a closed query, an empty result or a null field, while a real zero is
    // still shown. The tests come first because a field can only be read from an open query with a
    // row. A null `formato` means the field's own text.
    auto texto = [](dataset::Query* q, const char* campo, const char* formato) {
        if (!q->isActive() || q->isEmpty())
            return QString();
        const dataset::Field& f = q->fieldByName(QString::fromLatin1(campo));
        if (f.isNull())
            return QString();
        return formato ? format::formatFloat(QString::fromLatin1(formato), f.asFloat()) : f.asString();
    };
    L_Quantidade->setText(texto(Q_TotalOrdemCompra, "QUANTIDADE", nullptr));
    L_TotalBoi->setText(texto(Q_TotalOrdemCompra, "TOTAL BOI", nullptr));
    L_TotalVaca->setText(texto(Q_TotalOrdemCompra, "TOTAL VACA", nullptr));
    // The money comes from a different query than the counts, so one group can be blank while the
    // other shows figures.
    L_ValorTotalCompra->setText(texto(Q_TotalGeral, "VALOR_TOTAL_COMPRA", kFormatoValor));
    L_ValorTotalAcerto->setText(texto(Q_TotalGeral, "VALOR_TOTAL_ACERTO", kFormatoValor));
}

} // namespace trelm
