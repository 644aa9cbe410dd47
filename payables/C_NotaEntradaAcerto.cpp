#include "payables/C_NotaEntradaAcerto.h"

#include "framework/trelm/Database1.h"
#include "payables/ControlesDesenhados.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

using payables::desenho::botao;
using payables::desenho::edit;
using payables::desenho::leitura;
using payables::desenho::linha;

TCF_NotaEntradaAcerto::TCF_NotaEntradaAcerto(QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_NotaEntradaAcerto"));
    setWindowTitle(QStringLiteral("Detalhes do Acerto"));
    auto* raiz = new QVBoxLayout(Corpo);
    auto* topo = new QHBoxLayout;
    L_Data = new QLabel(Corpo);
    L_Data->setObjectName(QStringLiteral("L_Data"));
    L_Usuario = new QLabel(Corpo);
    L_Usuario->setObjectName(QStringLiteral("L_Usuario"));
    topo->addWidget(L_Data);
    topo->addWidget(L_Usuario);
    topo->addStretch();
    raiz->addLayout(topo);
    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    TabGeral = new QWidget(PageControl1);
    auto* f = new QFormLayout(TabGeral);
    E_OrdemCompra = edit(TabGeral, "E_OrdemCompra");
    B_OrdemCompra = botao(TabGeral, "B_OrdemCompra");
    f->addRow(QStringLiteral("Ordem de Compra"), linha(TabGeral, {E_OrdemCompra, B_OrdemCompra}));
    E_Propriedade = edit(TabGeral, "E_Propriedade");
    B_Propriedade = botao(TabGeral, "B_Propriedade");
    E_DescricaoPropriedade = leitura(TabGeral, "E_DescricaoPropriedade");
    f->addRow(QStringLiteral("Propriedade Rural"), linha(TabGeral, {E_Propriedade, B_Propriedade, E_DescricaoPropriedade}));
    E_ValorBruto = edit(TabGeral, "E_ValorBruto");
    f->addRow(QStringLiteral("Subtotal"), E_ValorBruto);
    E_IcmsOrigem = edit(TabGeral, "E_IcmsOrigem");
    f->addRow(QStringLiteral("Despesas Acessorias - Adicional de Custo"), E_IcmsOrigem);
    L_AliquotaFunrural = new QLabel(QStringLiteral("Alíquota Funrural"), TabGeral);
    E_AliquotaFunrural = edit(TabGeral, "E_AliquotaFunrural");
    f->addRow(L_AliquotaFunrural, E_AliquotaFunrural);
    L_ValorFunrural = new QLabel(QStringLiteral("Funrural"), TabGeral);
    E_ValorFunrural = edit(TabGeral, "E_ValorFunrural");
    f->addRow(L_ValorFunrural, E_ValorFunrural);
    E_Adiantamento = edit(TabGeral, "E_Adiantamento");
    f->addRow(QStringLiteral("Adiantamento"), E_Adiantamento);
    L_Despesa = new QLabel(QStringLiteral("Despesa"), TabGeral);
    E_Despesas = edit(TabGeral, "E_Despesas");
    f->addRow(L_Despesa, E_Despesas);
    E_ValorLiquido = edit(TabGeral, "E_ValorLiquido");
    f->addRow(QStringLiteral("Total Líquido"), E_ValorLiquido);
    E_NotaFiscalProdutor = edit(TabGeral, "E_NotaFiscalProdutor");
    B_NotaFiscalProdutor = botao(TabGeral, "B_NotaFiscalProdutor");
    B_LimpaNotaFiscalProdutor = botao(TabGeral, "B_LimpaNotaFiscalProdutor", QStringLiteral("Limpa"));
    f->addRow(QStringLiteral("Nota Fiscal do Produtor"),
              linha(TabGeral, {E_NotaFiscalProdutor, B_NotaFiscalProdutor, B_LimpaNotaFiscalProdutor}));
    GB_Icms = new QGroupBox(QStringLiteral("&Demonstrativo de Crédito de ICMS - Gado"), TabGeral);
    GB_Icms->setObjectName(QStringLiteral("GB_Icms"));
    auto* fi = new QFormLayout(GB_Icms);
    E_DataIcms = new QDateEdit(GB_Icms);
    E_DataIcms->setObjectName(QStringLiteral("E_DataIcms"));
    E_DataIcms->setCalendarPopup(true);
    E_DataIcms->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    E_EspecieIcms = edit(GB_Icms, "E_EspecieIcms");
    E_CidadeIcms = edit(GB_Icms, "E_CidadeIcms");
    fi->addRow(QStringLiteral("Data"), E_DataIcms);
    fi->addRow(QStringLiteral("Espécie"), E_EspecieIcms);
    fi->addRow(QStringLiteral("Município"), E_CidadeIcms);
    f->addRow(GB_Icms);
    PageControl1->addTab(TabGeral, QStringLiteral("G&eral"));

    TabLotes = new QWidget(PageControl1);
    auto* ll = new QHBoxLayout(TabLotes);
    Q_AcertoLote = new dataset::Query(&Database1(), this);
    Q_AcertoLote->setObjectName(QStringLiteral("Q_AcertoLote"));
    Q_AcertoLote->setSql(QStringList{
        QStringLiteral("SELECT AL.ID_ACERTO_LOTE, AL.ID_LOTE_ABATE, L.NUMERO_LOTE, L.SEQUENCIA, L.DATA"),
        QStringLiteral("  FROM TRELM_PEC.ACERTO_LOTE AL JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE"),
        QStringLiteral(" WHERE AL.ID_ACERTO = :ID_ACERTO ORDER BY L.DATA, L.SEQUENCIA")});
    ModeloLotes = new ui::GridModel(Q_AcertoLote, TabLotes);
    ModeloLotes->addColumn(QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("Lote"), true);
    ModeloLotes->addColumn(QStringLiteral("NUMERO_LOTE"), QStringLiteral("Número Lote"), true);
    ModeloLotes->addColumn(QStringLiteral("SEQUENCIA"), QStringLiteral("Sequencia"), true);
    ModeloLotes->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), true);
    DBGridLotes = new ui::DataGrid(ModeloLotes, TabLotes);
    DBGridLotes->setObjectName(QStringLiteral("DBGridLotes"));
    ll->addWidget(DBGridLotes, 1);
    auto* cl = new QVBoxLayout;
    B_IncluirLote = botao(TabLotes, "B_IncluirLote", QStringLiteral("Incluir Lote"));
    B_ExcluirLote = botao(TabLotes, "B_ExcluirLote", QStringLiteral("Excluir Lote"));
    cl->addWidget(B_IncluirLote);
    cl->addWidget(B_ExcluirLote);
    cl->addStretch();
    ll->addLayout(cl);
    PageControl1->addTab(TabLotes, QStringLiteral("&Lotes"));

    VisualizaDadosReais = new QAction(QStringLiteral("Visualiza dados Reais"), this);
    VisualizaDadosReais->setObjectName(QStringLiteral("VisualizaDadosReais"));
    VisualizaDadosReais->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    VisualizaDadosReais->setShortcutContext(Qt::WindowShortcut);
    // On the window only, in no menu: it shows nowhere and answers its shortcut.
    addAction(VisualizaDadosReais);
}

} // namespace trelm
