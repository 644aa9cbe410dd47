/*
 * Builds the detail window of a cattle purchase order: a header of order data, two levels of
 * tabbed pages, the grids of batches, receipts and guides, and the row of state buttons. The
 * constructor does the work in one pass, with small helpers that create, name and place each kind
 * of control. Queries come first because the grid models are built on them, then the widgets, and
 * last the bindings that tie the controls to fields of the order dataset passed in by the caller.
 * That dataset is the state the bound controls share, so a value edited in one place belongs to
 * the same order row as the others. Two steps, montaPaginasItens and montaPaginaLotes, are called
 * midway, when the tabs exist but no control is bound yet.
 */
#include "purchase_orders/C_OrdemCompraDetalhe.h"

#include "framework/trelm/Database1.h"
#include "platform/lang/Language.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/ConsultasDetalhe.h"
#include "purchase_orders/Desenho.h"
#include "purchase_orders/ConsultasItens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace trelm {

using namespace purchase_orders;
using desenho::edit;
using desenho::pesquisa;
using desenho::t;

namespace {


// The caption goes through t() while the object name is taken as Latin-1, so names passed here
// must stay plain ASCII. The box belongs to `pai` but is in no layout yet; the caller has to place
// it.
QCheckBox* marca(QWidget* pai, const char* nome, const char* texto)
{
    auto* c = new QCheckBox(t(texto), pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Appends the page at the end of `abas`, so the order of the calls is the order of the tabs. The
// page comes back without a layout, and whoever fills it must install exactly one, since a QWidget
// refuses a second.
QWidget* pagina(QTabWidget* abas, const char* nome, const char* titulo)
{
    auto* p = new QWidget(abas);
    p->setObjectName(QString::fromLatin1(nome));
    abas->addTab(p, t(titulo));
    return p;
}

// Gives the date fields one format and a calendar popup. In the Qt pattern the capital MM is the
// month; lower-case mm would mean minutes.
QDateEdit* novaData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// A row "label: code [...] name" of a grid layout.
void linhaCodigo(QGridLayout* g, int linha, const char* rotulo, QLineEdit* codigo, QToolButton* botao, QLineEdit* nome)
{
    // The label is created without a parent and gets one when the grid is installed on a widget,
    // so `g` must already belong to its container or be given one later. Columns are fixed: label
    // 0, code 1, button 2, name 3. A null `botao` or `nome` just leaves its column empty, which is
    // how rows with a single field are made.
    g->addWidget(new QLabel(t(rotulo)), linha, 0);
    g->addWidget(codigo, linha, 1);
    if (botao)
        g->addWidget(botao, linha, 2);
    if (nome)
        g->addWidget(nome, linha, 3);
}

} // namespace

// Creates a query on the shared connection, owned by the window through its Qt parent, so nobody
// deletes it by hand. It only stores the statements; opening the query and supplying its
// parameters are left to the code that uses it.
dataset::Query* TCF_OrdemCompraDetalhe::novaConsulta(const char* nome, const QStringList& sql)
{
    auto* q = new dataset::Query(&Database1(), this);
    q->setObjectName(QString::fromLatin1(nome));
    q->setSql(sql);
    return q;
}

// `ordem` is kept as a plain pointer: the window does not create, reparent or delete it here, and
// the bindings at the end all refer to it. The sequence of the body matters: queries before the
// models that take them, containers before their children, and controls and radio groups before
// the bindings that receive their pointers.
TCF_OrdemCompraDetalhe::TCF_OrdemCompraDetalhe(dataset::Query* ordem, QWidget* parent)
    : TF_DetailGrid5(parent)
    , ordem_(ordem)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalhe"));
    setWindowTitle(t("Detalhe das Ordens de Compra de Matéria Prima"));
    resize(1100, 760);

    B_CartaoAssinatura = NovoBotao(ToolBar1, QStringLiteral("B_CartaoAssinatura"), t("&Cartão Assinatura"),
                                   t("Visualizar Cartão de Assinatura"), [] {});
    // Hidden from the start, so the button appears only if later code decides to show it.
    B_CartaoAssinatura->setVisible(false);

    // Has no statement at this point, unlike the queries below. Its SQL must be set before it is
    // opened.
    Q_Parametros = novaConsulta("Q_Parametros", {});
    Q_Funcionario = novaConsulta("Q_Funcionario", SqlFuncionario());
    Q_Tipo_Entidade = novaConsulta("Q_Tipo_Entidade", SqlTipoEntidade());
    Q_Entidade = novaConsulta("Q_Entidade", SqlEntidade());
    Q_PropriedadeRural = novaConsulta("Q_PropriedadeRural", SqlPropriedadeRural());
    Q_Consulta_Acerto = novaConsulta("Q_Consulta_Acerto", SqlConsultaAcerto());
    Q_PecuaristaCartaoAssinatura = novaConsulta("Q_PecuaristaCartaoAssinatura", SqlCartaoAssinatura());
    Q_EspecieGado = novaConsulta("Q_EspecieGado", SqlEspecieGadoNotas());
    Q_EspecieGadoPauta = novaConsulta("Q_EspecieGadoPauta", SqlEspecieGadoPauta());
    Q_Item_Ordem_Compra_Gado = novaConsulta("Q_Item_Ordem_Compra_Gado", SqlItens());
    // Cached updates keep edits of the items in the dataset until they are applied, instead of
    // writing each row as it is posted. Code that saves the order therefore has to apply them
    // explicitly.
    Q_Item_Ordem_Compra_Gado->setCachedUpdates(true);
    Q_Recebimento = novaConsulta("Q_Recebimento", SqlRecebimento());
    Q_GadoRecebido = novaConsulta("Q_GadoRecebido", SqlGadoRecebido());
    Qr_OrdemComprasGuia = novaConsulta("Qr_OrdemComprasGuia", SqlGuiasIcms());
    Q_PesoVivoLote = novaConsulta("Q_PesoVivoLote", SqlPesoVivoLote());
    Q_PesoVivoLote->setCachedUpdates(true);
    // Names the table, the key and the columns to write for a batch. The two columns are exactly
    // the ones left editable in the grid further down, PESO_FAZENDA and RENDIMENTO_NEGOCIADO; the
    // other grid columns are read-only. A column made editable there must be added here as well,
    // or its edits have no declared column to go to.
    Q_PesoVivoLote->setUpdateTable(QStringLiteral("TRELM_PEC.LOTE_ABATE"), {QStringLiteral("ID_LOTE_ABATE")},
                                   {QStringLiteral("PESO_FAZENDA"), QStringLiteral("RENDIMENTO_NEGOCIADO")});

    // Three widgets are stacked in this layout: the header, the tab control and the state buttons.
    // Only the tab control gets a stretch factor, so extra window height goes to the pages.
    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);

    // --- header strip ----------------------------------------------------------------------
    auto* cabecalho = new QGroupBox(Corpo);
    // Grid of the header: row 0 is the strip, row 1 the buyer, rows 2 to 4 the code rows in
    // columns 0 to 3, and rows 5 and 6 the property lines across all six columns. Columns 4 and 5
    // of rows 2 to 4 are left for the Roteiro memo, so a new code row means moving the items below
    // it.
    auto* g = new QGridLayout(cabecalho);
    DBEdit_Numero = edit(cabecalho, "DBEdit_Numero", 90, true);
    DBEdit_Abertura = edit(cabecalho, "DBEdit_Abertura", 90, true);
    DBEdit_Fechamento = edit(cabecalho, "DBEdit_Fechamento", 90, true);
    DBEdit_UsuarioFechamento = edit(cabecalho, "DBEdit_UsuarioFechamento", 100, true);
    DBEdit_Situacao = edit(cabecalho, "DBEdit_Situacao", 110, true);
    DBEdit_CompradorAprovacao = edit(cabecalho, "DBEdit_CompradorAprovacao", 100, true);
    DBEdit_Aprovacao = edit(cabecalho, "DBEdit_Aprovacao", 90, true);
    DBEdit_UsuarioAprovacao = edit(cabecalho, "DBEdit_UsuarioAprovacao", 100, true);
    // The label is a member, unlike the anonymous labels made in the loop below, so it can be
    // handled together with its date field, for example to show or hide both.
    L_Validade = new QLabel(t("Validade"), cabecalho);
    DBDate_Validade = novaData(cabecalho, "DBDate_Validade");
    auto* faixa = new QHBoxLayout;
    // The first entry spells out std::pair with a vector because it alone fixes the element type
    // of the list; the bare braces after it are converted to that type. The vector lets one label
    // introduce several fields: "Aprovação" is followed by the approver, the date and the user.
    for (auto [rotulo, campos] : {std::pair{"Número", std::vector<QWidget*>{DBEdit_Numero}},
                                  {"Abertura", {DBEdit_Abertura}},
                                  {"Fechamento", {DBEdit_Fechamento, DBEdit_UsuarioFechamento}},
                                  {"Situação", {DBEdit_Situacao}},
                                  {"Aprovação", {DBEdit_CompradorAprovacao, DBEdit_Aprovacao, DBEdit_UsuarioAprovacao}}}) {
        faixa->addWidget(new QLabel(t(rotulo), cabecalho));
        for (QWidget* campo : campos)
            faixa->addWidget(campo);
    }
    faixa->addWidget(L_Validade);
    faixa->addWidget(DBDate_Validade);
    faixa->addStretch(1);
    g->addLayout(faixa, 0, 0, 1, 6);

    // Label, code, button and name share one container, so hiding or disabling PanelComprador
    // affects the whole row at once. The assessor, rancher and property rows have no such panel;
    // their widgets sit directly in the header grid.
    PanelComprador = new QWidget(cabecalho);
    PanelComprador->setObjectName(QStringLiteral("PanelComprador"));
    auto* comprador = new QHBoxLayout(PanelComprador);
    // Without the default margins the nested row lines up with the rows placed directly in the
    // grid.
    comprador->setContentsMargins(0, 0, 0, 0);
    DBEdit7 = edit(PanelComprador, "DBEdit7", 80);
    SpeedButton14 = pesquisa(PanelComprador, "SpeedButton14", "Pesquisa Compradores");
    DBEdit_Comprador = edit(PanelComprador, "DBEdit_Comprador", 0, true);
    comprador->addWidget(new QLabel(t("Comprador"), PanelComprador));
    comprador->addWidget(DBEdit7);
    comprador->addWidget(SpeedButton14);
    comprador->addWidget(DBEdit_Comprador, 1);
    g->addWidget(PanelComprador, 1, 0, 1, 4);

    DBEdit1 = edit(cabecalho, "DBEdit1", 80);
    SpeedButton12 = pesquisa(cabecalho, "SpeedButton12", "Pesquisa Acessores");
    DBEdit_Assessor = edit(cabecalho, "DBEdit_Assessor", 0, true);
    linhaCodigo(g, 2, "Assessor Pecuário", DBEdit1, SpeedButton12, DBEdit_Assessor);
    DBEdit2 = edit(cabecalho, "DBEdit2", 80);
    SpeedButton9 = pesquisa(cabecalho, "SpeedButton9", "Pesquisa Proprietários");
    DBEdit_Pecuarista = edit(cabecalho, "DBEdit_Pecuarista", 0, true);
    linhaCodigo(g, 3, "Pecuarista", DBEdit2, SpeedButton9, DBEdit_Pecuarista);
    DBEdit3 = edit(cabecalho, "DBEdit3", 80);
    SpeedButton10 = pesquisa(cabecalho, "SpeedButton10", "Pesquisa Propriedades Rurais");
    DBEdit_Propriedade = edit(cabecalho, "DBEdit_Propriedade", 0, true);
    linhaCodigo(g, 4, "Propriedade Rural", DBEdit3, SpeedButton10, DBEdit_Propriedade);

    auto* local = new QHBoxLayout;
    DBEdit_Cidade = edit(cabecalho, "DBEdit_Cidade", 140, true);
    DBEdit_UF = edit(cabecalho, "DBEdit_UF", 32, true);
    DBEdit_KmAsfalto = edit(cabecalho, "DBEdit_KmAsfalto", 70, true);
    DBEdit_KmTerra = edit(cabecalho, "DBEdit_KmTerra", 70, true);
    DBEdit_KmTotal = edit(cabecalho, "DBEdit_KmTotal", 70, true);
    // Created here but placed only on the second property line, which is why the CAR pair is
    // absent from the loop below.
    L_Car = new QLabel(t("CAR"), cabecalho);
    DBEdit_Car = edit(cabecalho, "DBEdit_Car", 190, true);
    DBEdit_Latitude = edit(cabecalho, "DBEdit_Latitude", 80, true);
    DBEdit_Longitude = edit(cabecalho, "DBEdit_Longitude", 80, true);
    // The cast on the first pair makes the element type hold a QWidget pointer, and the remaining
    // pairs are converted to it. The loop only needs widgets to place, not line edits.
    for (auto [rotulo, campo] : {std::pair{"Cidade", static_cast<QWidget*>(DBEdit_Cidade)}, {"UF", DBEdit_UF},
                                 {"KM Asfalto", DBEdit_KmAsfalto}, {"KM Terra", DBEdit_KmTerra},
                                 {"KM Total", DBEdit_KmTotal}}) {
        local->addWidget(new QLabel(t(rotulo), cabecalho));
        local->addWidget(campo);
    }
    // The property's registry, place and monitoring on a line of their own: the header fits an
    // ordinary screen.
    local->addStretch(1);
    g->addLayout(local, 5, 0, 1, 6);
    // Reusing the variable loses nothing: addLayout has already handed the first row to the grid,
    // which owns it. From here on `local` is the second row.
    local = new QHBoxLayout;
    local->addWidget(L_Car);
    local->addWidget(DBEdit_Car);
    local->addWidget(new QLabel(t("Latitude"), cabecalho));
    local->addWidget(DBEdit_Latitude);
    local->addWidget(new QLabel(t("Longitude"), cabecalho));
    local->addWidget(DBEdit_Longitude);
    // The TAC number and its label are wrapped in a panel so that they can be shown or hidden as a
    // unit without touching the rest of the line.
    PanelMonitoramentoTAC = new QWidget(cabecalho);
    PanelMonitoramentoTAC->setObjectName(QStringLiteral("PanelMonitoramentoTAC"));
    auto* tac = new QHBoxLayout(PanelMonitoramentoTAC);
    tac->setContentsMargins(0, 0, 0, 0);
    DBEdit_MonitTac = edit(PanelMonitoramentoTAC, "DBEdit_MonitTac", 120);
    tac->addWidget(new QLabel(t("Nº Monitoramento TAC"), PanelMonitoramentoTAC));
    tac->addWidget(DBEdit_MonitTac);
    local->addWidget(PanelMonitoramentoTAC);
    local->addStretch(1);
    g->addLayout(local, 6, 0, 1, 6);
    // The memo is read-only and is not among the bindings at the end of the constructor, so its
    // text has to be set separately.
    DBMemo_Roteiro = new QPlainTextEdit(cabecalho);
    DBMemo_Roteiro->setObjectName(QStringLiteral("DBMemo_Roteiro"));
    DBMemo_Roteiro->setReadOnly(true);
    DBMemo_Roteiro->setMaximumHeight(70);
    g->addWidget(new QLabel(t("Roteiro"), cabecalho), 2, 4);
    // Spans rows 3 and 4 and columns 4 and 5, beside the rancher and property rows, with its label
    // just above in row 2. The limited height keeps it from pushing those rows apart.
    g->addWidget(DBMemo_Roteiro, 3, 4, 2, 2);
    corpo->addWidget(cabecalho);

    // --- pages -----------------------------------------------------------------------------
    PageControl2 = new QTabWidget(Corpo);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // These calls fix the tab indexes, from 0 for "Negociação" to 8 for "Guia Recolhimento ICMS".
    // Prefer the page members to numbers when selecting or hiding a tab, since inserting a page
    // shifts the indexes after it.
    TabSheet2 = pagina(PageControl2, "TabSheet2", "Negociação");
    TabSheet5 = pagina(PageControl2, "TabSheet5", "Adiantamentos");
    TabSheet9 = pagina(PageControl2, "TabSheet9", "Recebimento");
    TabSheet12 = pagina(PageControl2, "TabSheet12", "Lotes Abate");
    tabContaBancaria = pagina(PageControl2, "tabContaBancaria", "Contas Bancárias");
    tabApiIntegracao = pagina(PageControl2, "tabApiIntegracao", "API Integração");
    TabSheet3 = pagina(PageControl2, "TabSheet3", "Observação");
    tabMonitoramento = pagina(PageControl2, "tabMonitoramento", "Monitoramento");
    TbS_GuiaRecolhimentoICMS = pagina(PageControl2, "TbS_GuiaRecolhimentoICMS", "Guia Recolhimento ICMS");
    corpo->addWidget(PageControl2, 1);

    auto* negociacao = new QVBoxLayout(TabSheet2);
    PageControl1 = new QTabWidget(TabSheet2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabGeral = pagina(PageControl1, "TabGeral", "Geral");
    TabPesoVivo = pagina(PageControl1, "TabPesoVivo", "Peso Vivo");
    tbPropriedadeRecebimento = pagina(PageControl1, "tbPropriedadeRecebimento", "Propriedade Recebimento");
    // Carries the same title as TabPesoVivo. That page holds the figures of the whole order, bound
    // to its dataset, while this one holds a grid with a row per batch, so the title cannot be
    // used to tell them apart.
    TabPesoVivoLote = pagina(PageControl1, "TabPesoVivoLote", "Peso Vivo");
    // With the 2 given to pageControlItens below, the two inner tab controls share the page height
    // in the ratio 3 to 2.
    negociacao->addWidget(PageControl1, 3);
    pageControlItens = new QTabWidget(TabSheet2);
    pageControlItens->setObjectName(QStringLiteral("pageControlItens"));
    // Of these five pages only "Transporte" is laid out directly in this constructor; the other
    // four get no content in this body.
    TabSheetPrecosNegociados = pagina(pageControlItens, "TabSheetPrecosNegociados", "Preços Negociados");
    tabItens = pagina(pageControlItens, "tabItens", "&Itens");
    tabFormaPagamento = pagina(pageControlItens, "tabFormaPagamento", "Forma de Pagamento");
    tabTransporte = pagina(pageControlItens, "tabTransporte", "Transporte");
    tabTabelaDesconto = pagina(pageControlItens, "tabTabelaDesconto", "&Tabela de Descontos");
    negociacao->addWidget(pageControlItens, 2);

    // "Geral".
    auto* geral = new QGridLayout(TabGeral);
    DBDate_Embarque = novaData(TabGeral, "DBDate_Embarque");
    DBDate_Abate = novaData(TabGeral, "DBDate_Abate");
    geral->addWidget(new QLabel(t("Embarque"), TabGeral), 0, 0);
    geral->addWidget(DBDate_Embarque, 0, 1);
    geral->addWidget(new QLabel(t("Abate"), TabGeral), 0, 2);
    geral->addWidget(DBDate_Abate, 0, 3);
    DBEdit4 = edit(TabGeral, "DBEdit4", 60);
    b_moeda = pesquisa(TabGeral, "b_moeda", "Moeda");
    DBEdit_DescricaoMoeda = edit(TabGeral, "DBEdit_DescricaoMoeda", 0, true);
    linhaCodigo(geral, 1, "Moeda", DBEdit4, b_moeda, DBEdit_DescricaoMoeda);
    DBEdt_Procedencia = edit(TabGeral, "DBEdt_Procedencia", 60);
    b_destino_abate = pesquisa(TabGeral, "b_destino_abate", "Procedência");
    DBEdit_DescricaoProcedencia = edit(TabGeral, "DBEdit_DescricaoProcedencia", 0, true);
    linhaCodigo(geral, 2, "Procedência", DBEdt_Procedencia, b_destino_abate, DBEdit_DescricaoProcedencia);

    // Fills the two pointers passed by reference, so the members are set as a side effect of the
    // call. The position of a text in `itens` becomes the button's id and therefore decides which
    // stored value it stands for in the radioGroup bindings below: reordering the texts without
    // reordering those values would swap their meaning.
    auto radios = [&](QGroupBox*& caixa, QButtonGroup*& grupo, const char* nome, const char* titulo,
                      std::initializer_list<const char*> itens) {
        caixa = new QGroupBox(t(titulo), TabGeral);
        caixa->setObjectName(QString::fromLatin1(nome));
        // The group is a child of the box and goes away with it. It is needed besides the box
        // because it carries the ids.
        grupo = new QButtonGroup(caixa);
        auto* l = new QHBoxLayout(caixa);
        int id = 0;
        for (const char* item : itens) {
            auto* r = new QRadioButton(t(item), caixa);
            // Ids are given explicitly from 0. Left to itself QButtonGroup assigns negative ids,
            // which could not serve as positions in the list of values.
            grupo->addButton(r, id++);
            l->addWidget(r);
        }
    };
    radios(RG_TipoAbate, GrupoTipoAbate, "RG_TipoAbate", "Tipo Abate", {"Próprio", "Terceiros"});
    radios(RG_Negociacao, GrupoNegociacao, "RG_Negociacao", "Negociação", {"Peso de Carcaça (Morto)", "Peso Vivo"});
    geral->addWidget(RG_TipoAbate, 3, 0, 1, 2);
    geral->addWidget(RG_Negociacao, 3, 2, 1, 2);
    // Its own panel again, so the label, code, search button and name of the slaughter's
    // responsible party can be switched as one, for instance according to the slaughter type.
    PanelResponsavelAbate = new QWidget(TabGeral);
    PanelResponsavelAbate->setObjectName(QStringLiteral("PanelResponsavelAbate"));
    auto* responsavel = new QHBoxLayout(PanelResponsavelAbate);
    responsavel->setContentsMargins(0, 0, 0, 0);
    DBEDT_ResponsavelAbate = edit(PanelResponsavelAbate, "DBEDT_ResponsavelAbate", 80);
    BTN_ResponsavelAbate = pesquisa(PanelResponsavelAbate, "BTN_ResponsavelAbate", "Responsável Abate");
    DBEdit_ResponsavelNome = edit(PanelResponsavelAbate, "DBEdit_ResponsavelNome", 0, true);
    responsavel->addWidget(new QLabel(t("Responsável Abate"), PanelResponsavelAbate));
    responsavel->addWidget(DBEDT_ResponsavelAbate);
    responsavel->addWidget(BTN_ResponsavelAbate);
    responsavel->addWidget(DBEdit_ResponsavelNome, 1);
    geral->addWidget(PanelResponsavelAbate, 4, 0, 1, 4);

    auto* marcas = new QGridLayout;
    CB_PesarBalanca = marca(TabGeral, "CB_PesarBalanca", "Pesar no Balanção");
    CB_Funrural = marca(TabGeral, "CB_Funrural", "Funrural Livre");
    CB_Rastreado = marca(TabGeral, "CB_Rastreado", "Rastreado");
    CB_Rastreado->setToolTip(t("Preenchido automaticamente conforme Procedência"));
    CB_DesconsideraDespesas = marca(TabGeral, "CB_DesconsideraDespesas", "Desconsidera Despesas Acessórias");
    CB_DesconsideraDespesas->setToolTip(
        t("Utilizado para considerar ou não o ICMS e ICMS de Frete como despesas acessórias."));
    CB_CompraTransferencia = marca(TabGeral, "CB_CompraTransferencia", "Compra/Transferência");
    CB_ProgramaBonus = marca(TabGeral, "CB_ProgramaBonus", "Participa Programa Bônus Fidelidade/Qualidade");
    CB_EtiquetaCouro = marca(TabGeral, "CB_EtiquetaCouro", "Imprimir Etiqueta do Couro");
    int i = 0;
    for (QCheckBox* c : {CB_PesarBalanca, CB_Funrural, CB_Rastreado, CB_DesconsideraDespesas, CB_CompraTransferencia,
                         CB_ProgramaBonus, CB_EtiquetaCouro}) {
        // Three boxes per row: the fourth, CB_DesconsideraDespesas, has i = 3 and lands in row 1,
        // column 0, and the seventh, CB_EtiquetaCouro, has i = 6 and lands in row 2, column 0. A
        // box added to the list finds its place without other changes.
        marcas->addWidget(c, i / 3, i % 3);
        ++i;
    }
    geral->addLayout(marcas, 5, 0, 1, 4);

    pnlCartaoAssinatura = new QFrame(TabGeral);
    pnlCartaoAssinatura->setObjectName(QStringLiteral("pnlCartaoAssinatura"));
    // A child widget normally lets its parent's background show through; filling it makes a
    // palette colour set on this notice visible.
    pnlCartaoAssinatura->setAutoFillBackground(true);
    auto* cartao = new QHBoxLayout(pnlCartaoAssinatura);
    lblCartaoAssinatura = new QLabel(t("Cartão de Assinatura não anexado ao Cadastro de Pecuarista"), pnlCartaoAssinatura);
    lblCartaoAssinatura->setObjectName(QStringLiteral("lblCartaoAssinatura"));
    cartao->addWidget(lblCartaoAssinatura);
    geral->addWidget(pnlCartaoAssinatura, 6, 0, 1, 4);

    GB_MercadoFuturo = new QGroupBox(t("Mercado Futuro"), TabGeral);
    GB_MercadoFuturo->setObjectName(QStringLiteral("GB_MercadoFuturo"));
    auto* futuro = new QVBoxLayout(GB_MercadoFuturo);
    CB_MercadoFuturo = marca(GB_MercadoFuturo, "CB_MercadoFuturo", "Negociação Mercado Futuro");
    // Starts without text and has no binding below, so the situation has to be written to it by
    // other code. Centred and with a filled background, it can act as a coloured status band.
    L_SituacaoMercadoFuturo = new QLabel(GB_MercadoFuturo);
    L_SituacaoMercadoFuturo->setObjectName(QStringLiteral("L_SituacaoMercadoFuturo"));
    L_SituacaoMercadoFuturo->setAlignment(Qt::AlignCenter);
    L_SituacaoMercadoFuturo->setAutoFillBackground(true);
    DBMemo_JustificaRecusa = new QPlainTextEdit(GB_MercadoFuturo);
    DBMemo_JustificaRecusa->setObjectName(QStringLiteral("DBMemo_JustificaRecusa"));
    DBMemo_JustificaRecusa->setReadOnly(true);
    DBMemo_JustificaRecusa->setMaximumHeight(50);
    futuro->addWidget(CB_MercadoFuturo);
    futuro->addWidget(L_SituacaoMercadoFuturo);
    futuro->addWidget(DBMemo_JustificaRecusa);
    // Occupies rows 0 to 3 in columns 4 and 5, beside the dates, currency, origin and radio boxes.
    // The commission and Funrural labels continue in rows 4 and 5 of the same columns.
    geral->addWidget(GB_MercadoFuturo, 0, 4, 4, 2);

    L_ValorComissao = new QLabel(t("Valor Comissão"), TabGeral);
    DBEdit_ValorComissao = edit(TabGeral, "DBEdit_ValorComissao", 100);
    geral->addWidget(L_ValorComissao, 4, 4);
    geral->addWidget(DBEdit_ValorComissao, 4, 5);
    L_DescricaoFunrural = new QLabel(TabGeral);
    L_DescricaoFunrural->setObjectName(QStringLiteral("L_DescricaoFunrural"));
    // Initial text only: the label is not bound to the order, so it shows this value until
    // something replaces it.
    L_AliquotaFunrural = new QLabel(QStringLiteral("2.3"), TabGeral);
    L_AliquotaFunrural->setObjectName(QStringLiteral("L_AliquotaFunrural"));
    geral->addWidget(L_DescricaoFunrural, 5, 4);
    geral->addWidget(L_AliquotaFunrural, 5, 5);
    // Rows 0 to 6 hold controls, and the empty row 7 takes the spare height, which keeps them
    // packed at the top. Another row added to the page must push this index down.
    geral->setRowStretch(7, 1);

    // "Peso Vivo" of the order.
    auto* vivo = new QGridLayout(TabPesoVivo);
    DBEdit_PesoOrigem = edit(TabPesoVivo, "DBEdit_PesoOrigem", 110);
    DBEdit_PesoLiquidoBalancao = edit(TabPesoVivo, "DBEdit_PesoLiquidoBalancao", 110, true);
    DBEdit_RendimentoNegociado = edit(TabPesoVivo, "DBEdit_RendimentoNegociado", 110);
    DBEdit_RendimentoReal = edit(TabPesoVivo, "DBEdit_RendimentoReal", 110, true);
    DBEdit_QuebraViagem = edit(TabPesoVivo, "DBEdit_QuebraViagem", 110, true);
    DBEdit_QuebraSobra = edit(TabPesoVivo, "DBEdit_QuebraSobra", 110, true);
    DBEdit_PrejuizoLucro = edit(TabPesoVivo, "DBEdit_PrejuizoLucro", 110);
    DBEdit_AumentoCusto = edit(TabPesoVivo, "DBEdit_AumentoCusto", 110);
    // The counter was left at 7 by the check boxes above and must restart, or the first field
    // would begin in row 3.
    i = 0;
    for (auto [rotulo, campo] :
         {std::pair{"Peso Origem", DBEdit_PesoOrigem}, {"Peso Líquido Balanção", DBEdit_PesoLiquidoBalancao},
          {"Rendimento Negociado", DBEdit_RendimentoNegociado}, {"Rendimento Real", DBEdit_RendimentoReal},
          {"Quebra de Peso em Viagem por Cb", DBEdit_QuebraViagem}, {"Quebra / Sobra por Cabeça", DBEdit_QuebraSobra},
          {"Prejuízo / Lucro no Lote", DBEdit_PrejuizoLucro}, {"Aumento / Redução do Custo", DBEdit_AumentoCusto}}) {
        // Two label and field pairs per row: labels go to columns 0 and 2, fields to 1 and 3.
        // "Quebra / Sobra por Cabeça" has i = 5, so its label is at row 2, column 2, and its field
        // at row 2, column 3.
        vivo->addWidget(new QLabel(t(rotulo), TabPesoVivo), i / 2, (i % 2) * 2);
        vivo->addWidget(campo, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    vivo->setRowStretch(4, 1);

    // "Propriedade Recebimento".
    auto* receb = new QGridLayout(tbPropriedadeRecebimento);
    // The rancher and property of the receiving side have their own controls and, below, their own
    // order fields, separate from the rancher and property of the header. Changing one pair here
    // does not change the other.
    edtPecuaristaReceb = edit(tbPropriedadeRecebimento, "edtPecuaristaReceb", 80);
    btnPecuaristaReceb = pesquisa(tbPropriedadeRecebimento, "btnPecuaristaReceb", "Pecuarista");
    DBEdit_NomeReceb = edit(tbPropriedadeRecebimento, "DBEdit_NomeReceb", 0, true);
    linhaCodigo(receb, 0, "Pecuarista", edtPecuaristaReceb, btnPecuaristaReceb, DBEdit_NomeReceb);
    edtPropriedadeReceb = edit(tbPropriedadeRecebimento, "edtPropriedadeReceb", 80);
    btnPropriedadeReceb = pesquisa(tbPropriedadeRecebimento, "btnPropriedadeReceb", "Propriedade Rural");
    DBEdit_PropriedadeRecebDesc = edit(tbPropriedadeRecebimento, "DBEdit_PropriedadeRecebDesc", 0, true);
    linhaCodigo(receb, 1, "Propriedade Rural", edtPropriedadeReceb, btnPropriedadeReceb, DBEdit_PropriedadeRecebDesc);
    DBEdit_MonitTacReceb = edit(tbPropriedadeRecebimento, "DBEdit_MonitTacReceb", 120);
    // The two null arguments leave out the search button and the name, as this number is typed and
    // has no description to look up.
    linhaCodigo(receb, 2, "Nº Monitoramento TAC", DBEdit_MonitTacReceb, nullptr, nullptr);
    receb->setRowStretch(3, 1);

    // "Peso Vivo" per batch: bands, sums and averages.
    auto* vivoLote = new QVBoxLayout(TabPesoVivoLote);
    B_AlterarPesoVivo = new QToolButton(TabPesoVivoLote);
    B_AlterarPesoVivo->setObjectName(QStringLiteral("B_AlterarPesoVivo"));
    B_AlterarPesoVivo->setText(t("Alterar Negociação Peso Vivo"));
    ModeloPesoVivoLote = new ui::GridModel(Q_PesoVivoLote, this);
    const QString numero = QStringLiteral("##,###,##0.00");
    const QString rodape = QStringLiteral("#,##0.00");
    ModeloPesoVivoLote->addColumn({.fieldName = "SEQUENCIA", .title = t("Lote"), .readOnly = true, .width = 50});
    ModeloPesoVivoLote->addColumn({.fieldName = "ESPECIE", .title = t("Espécie"), .readOnly = true, .width = 200});
    // The index returned by addColumn is kept for the bands and footers, so they stay attached to
    // the right column when others are inserted or moved. This column and RENDIMENTO_NEGOCIADO are
    // the only two the user can edit.
    const int fazenda = ModeloPesoVivoLote->addColumn(
        {.fieldName = "PESO_FAZENDA", .title = t("Fazenda"), .width = 90, .displayFormat = numero});
    const int desconto = ModeloPesoVivoLote->addColumn(
        {.fieldName = "DESCONTO_QUILOS", .title = t("Desconto (Kg)"), .readOnly = true, .width = 90, .displayFormat = numero});
    const int liquido = ModeloPesoVivoLote->addColumn(
        {.fieldName = "PESO_FAZENDA_LIQUIDO", .title = t("Líquido"), .readOnly = true, .width = 90, .displayFormat = numero});
    const int abate = ModeloPesoVivoLote->addColumn(
        {.fieldName = "PESO_ABATE", .title = t("Peso"), .readOnly = true, .width = 90, .displayFormat = numero});
    const int negociado = ModeloPesoVivoLote->addColumn(
        {.fieldName = "RENDIMENTO_NEGOCIADO", .title = t("Negociado"), .width = 80, .displayFormat = numero});
    const int real = ModeloPesoVivoLote->addColumn(
        {.fieldName = "RENDIMENTO", .title = t("Real"), .readOnly = true, .width = 80, .displayFormat = numero});
    // A band takes a title, its first column and how many columns it covers. This untitled one
    // uses the literal 0 and covers the batch and species columns; the others start from saved
    // indexes: columns 2 to 4 for the origin weight, 5 for slaughter, 6 and 7 for yield. Together
    // they cover all eight columns without overlap, so a new column needs a band count adjusted
    // too.
    ModeloPesoVivoLote->addBand({QString(), 0, 2});
    ModeloPesoVivoLote->addBand({t("Peso Origem"), fazenda, 3});
    ModeloPesoVivoLote->addBand({t("Abate"), abate, 1});
    ModeloPesoVivoLote->addBand({t("Rendimento (%)"), negociado, 2});
    // This footer has its own pattern, without the thousands grouping and fixed decimals that
    // `rodape` gives the others.
    ModeloPesoVivoLote->setFooter(fazenda, ui::FooterKind::Sum, QStringLiteral("0.##"));
    ModeloPesoVivoLote->setFooter(desconto, ui::FooterKind::Sum, rodape);
    ModeloPesoVivoLote->setFooter(liquido, ui::FooterKind::Sum, rodape);
    ModeloPesoVivoLote->setFooter(abate, ui::FooterKind::Sum, rodape);
    // Both yield columns are percentages, for which a sum over batches would mean nothing; the
    // weight columns are summed instead.
    ModeloPesoVivoLote->setFooter(negociado, ui::FooterKind::Average, rodape);
    ModeloPesoVivoLote->setFooter(real, ui::FooterKind::Average, rodape);
    DBGridPesoVivoLote = new ui::DataGrid(ModeloPesoVivoLote, TabPesoVivoLote);
    DBGridPesoVivoLote->setObjectName(QStringLiteral("DBGridPesoVivoLote"));
    vivoLote->addWidget(B_AlterarPesoVivo, 0, Qt::AlignLeft);
    vivoLote->addWidget(DBGridPesoVivoLote, 1);

    // Called once the item tabs and the item query exist, but before any binding to the order is
    // made, so it cannot count on bound controls holding values. It must also leave tabTransporte
    // without a layout, because the next statement installs one.
    montaPaginasItens();

    // "Transporte".
    auto* transporte = new QGridLayout(tabTransporte);
    // The order of the two texts matters: it has to match the values "C" and "P" in the Tipo Frete
    // binding near the end.
    RG_Frete = desenho::grupoRadio(tabTransporte, "RG_Frete", "Frete a Cargo", {"Comprador", "Produtor"}, GrupoFrete);
    transporte->addWidget(RG_Frete, 0, 0, 1, 4);
    DBEdit6 = edit(tabTransporte, "DBEdit6", 80);
    b_transportadora = pesquisa(tabTransporte, "b_transportadora", "Transportadora");
    DBEdit_Transportadora = edit(tabTransporte, "DBEdit_Transportadora", 0, true);
    linhaCodigo(transporte, 1, "Transportadora", DBEdit6, b_transportadora, DBEdit_Transportadora);
    transporte->setRowStretch(2, 1);

    // "Recebimento".
    auto* recebimento = new QVBoxLayout(TabSheet9);
    // Groups the controls that link a receiving order to this purchase order, so the whole block
    // can be enabled or hidden through one widget. The grids below it are outside the box and
    // unaffected.
    PanelOrdemRecebimento = new QGroupBox(t("Ordem Recebimento"), TabSheet9);
    PanelOrdemRecebimento->setObjectName(QStringLiteral("PanelOrdemRecebimento"));
    auto* vinculo = new QHBoxLayout(PanelOrdemRecebimento);
    edtOrdemRecebimento = edit(PanelOrdemRecebimento, "edtOrdemRecebimento", 90);
    btnPesquisaOrdemRecebimento = pesquisa(PanelOrdemRecebimento, "btnPesquisaOrdemRecebimento", "Pesquisa Ordem Recebimento");
    DBEdit_ProcedenciaRecebimento = edit(PanelOrdemRecebimento, "DBEdit_ProcedenciaRecebimento", 0, true);
    b_vincularOrdemRecebimento = new QToolButton(PanelOrdemRecebimento);
    b_vincularOrdemRecebimento->setObjectName(QStringLiteral("b_vincularOrdemRecebimento"));
    b_vincularOrdemRecebimento->setText(t("Vincular Recebimento"));
    vinculo->addWidget(edtOrdemRecebimento);
    vinculo->addWidget(btnPesquisaOrdemRecebimento);
    vinculo->addWidget(DBEdit_ProcedenciaRecebimento, 1);
    vinculo->addWidget(b_vincularOrdemRecebimento);
    recebimento->addWidget(PanelOrdemRecebimento);
    auto* modeloRecebimento = new ui::GridModel(Q_Recebimento, this);
    // These field names contain accents and are UTF-8 literals, hence fromUtf8: read as Latin-1,
    // "Número" would become a different string and match no field of the query. The names must
    // equal the column aliases of the receipt statement.
    for (const char* c : {"Número", "Data", "Procedência", "Transportadora", "Nome", "Placa", "Conferente", "Observação",
                          "Quantidade"})
        modeloRecebimento->addColumn({.fieldName = QString::fromUtf8(c), .readOnly = true, .width = 100});
    // Closes the whole model to editing in addition to the flag on each column, so a column added
    // later without the flag does not become editable by accident.
    modeloRecebimento->setReadOnly(true);
    DBGridRecebimento = new ui::DataGrid(modeloRecebimento, TabSheet9);
    DBGridRecebimento->setObjectName(QStringLiteral("DBGridRecebimento"));
    auto* modeloGado = new ui::GridModel(Q_GadoRecebido, this);
    for (const char* c : {"Código", "Espécie Gado", "Quantidade"})
        modeloGado->addColumn({.fieldName = QString::fromUtf8(c), .readOnly = true, .width = 120});
    modeloGado->setReadOnly(true);
    DBGridGadoRecebido = new ui::DataGrid(modeloGado, TabSheet9);
    DBGridGadoRecebido->setObjectName(QStringLiteral("DBGridGadoRecebido"));
    // The receipts get twice the height of the list of received cattle under them.
    recebimento->addWidget(DBGridRecebimento, 2);
    recebimento->addWidget(DBGridGadoRecebido, 1);

    // Runs after TabSheet12 has been created and, like the item pages, before the bindings to the
    // order. Work that depends on the current order's values belongs after construction.
    montaPaginaLotes();

    // "API Integração".
    auto* api = new QGridLayout(tabApiIntegracao);
    DBEdit_OrdemIntegracao = edit(tabApiIntegracao, "DBEdit_OrdemIntegracao", 120);
    linhaCodigo(api, 0, "Ordem Compra Origem", DBEdit_OrdemIntegracao, nullptr, nullptr);
    api->setRowStretch(1, 1);

    // "Observação".
    auto* observacao = new QHBoxLayout(TabSheet3);
    // Writes the new memo back through the pointer reference, so the member is set by the call.
    // Each box is appended to the horizontal layout, which makes the call order the left-to-right
    // order on the page.
    auto memo = [&](QPlainTextEdit*& m, const char* nome, const char* titulo) {
        auto* caixa = new QGroupBox(t(titulo), TabSheet3);
        m = new QPlainTextEdit(caixa);
        m->setObjectName(QString::fromLatin1(nome));
        (new QVBoxLayout(caixa))->addWidget(m);
        observacao->addWidget(caixa);
    };
    memo(DBMemo_ObsRecebimento, "DBMemo_ObsRecebimento", "Recebimento");
    memo(DBMemo_Observacao, "DBMemo_Observacao", "Geral");
    memo(DBMemo_ObsTransporte, "DBMemo_ObsTransporte", "Transporte");

    // ICMS payment guides: read-only, with footer sums.
    ModeloGuias = new ui::GridModel(Qr_OrdemComprasGuia, this);
    ModeloGuias->addColumn({.fieldName = "Nota", .readOnly = true, .width = 80});
    ModeloGuias->addColumn({.fieldName = "Pecuarista", .readOnly = true, .width = 70});
    ModeloGuias->addColumn({.fieldName = "Nome", .readOnly = true, .width = 180});
    ModeloGuias->addColumn({.fieldName = "UF", .readOnly = true, .width = 30});
    ModeloGuias->addColumn({.fieldName = "CFOP", .readOnly = true, .width = 50});
    ModeloGuias->addColumn({.fieldName = "Guia", .readOnly = true, .width = 90});
    // For these six amounts the index returned by addColumn goes straight into setFooter, so each
    // column receives its sum as it is created. Another amount only needs its field name in the
    // list; it must be numeric, and in plain ASCII because the name is read as Latin-1.
    for (const char* c : {"VALOR_ICMS", "VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA", "TAXA", "APROVEITAMENTO"})
        ModeloGuias->setFooter(ModeloGuias->addColumn({.fieldName = QString::fromLatin1(c), .readOnly = true, .width = 90,
                                                       .displayFormat = QStringLiteral("##,###,##0.00")}),
                               ui::FooterKind::Sum, QStringLiteral("#,0.00"));
    ModeloGuias->setReadOnly(true);
    DBGridGuias = new ui::DataGrid(ModeloGuias, TbS_GuiaRecolhimentoICMS);
    DBGridGuias->setObjectName(QStringLiteral("DBGridGuias"));
    (new QVBoxLayout(TbS_GuiaRecolhimentoICMS))->addWidget(DBGridGuias);

    // Pages filled by their own units (advances, payment forms, prices, discounts, accounts,
    // monitoring) start empty.
    for (QWidget* p : {TabSheet5, tabContaBancaria, tabMonitoramento})
        new QVBoxLayout(p);

    // --- state buttons -----------------------------------------------------------------------
    ToolBar2 = new QWidget(Corpo);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    // The layout is installed before the buttons are made, and this constructor does not add them
    // to it; NovoBotao receives only the toolbar as the place to put them.
    auto* estados = new QHBoxLayout(ToolBar2);
    estados->setContentsMargins(0, 0, 0, 0);
    B_Fechar = NovoBotao(ToolBar2, QStringLiteral("B_Fechar"), t("&Fechar"), t("Fechar a Ordem de Compra"), [] {});
    B_Cancelar = NovoBotao(ToolBar2, QStringLiteral("B_Cancelar"), t("&Cancelar"), t("Cancelar a Ordem de Compra"), [] {});
    B_Aprovar = NovoBotao(ToolBar2, QStringLiteral("B_Aprovar"), t("A&provar"), t("Aprovar a Ordem de Compra"), [] {});
    B_Modificar = NovoBotao(ToolBar2, QStringLiteral("B_Modificar"), t("&Modificar"),
                            t("Modificar a Ordem de Compra Aprovada"), [] {});
    corpo->addWidget(ToolBar2);

    // --- bindings to the order ---------------------------------------------------------------
    using ui::FieldBinding;
    // Every binding in this block goes through ordem_, and the field name must match the dataset's
    // exactly, with accents and spaces. fromUtf8 keeps names such as "Descrição Situação" intact.
    const auto texto = [&](QLineEdit* e, const char* campo) { FieldBinding::lineEdit(e, ordem_, QString::fromUtf8(campo)); };
    // Same as `texto` but for numeric fields, used for codes, distances, weights and amounts.
    // Choose between the two by the type of the field, not by how the control looks.
    const auto numeroCampo = [&](QLineEdit* e, const char* campo) {
        FieldBinding::numericEdit(e, ordem_, QString::fromUtf8(campo));
    };
    numeroCampo(DBEdit_Numero, "Número Ordem Compra");
    texto(DBEdit_Abertura, "Data");
    texto(DBEdit_Fechamento, "DATA_FECHAMENTO");
    texto(DBEdit_UsuarioFechamento, "USUARIO_FECHAMENTO");
    texto(DBEdit_Situacao, "Descrição Situação");
    // Easy to confuse: "Comprador" feeds the approval group of the strip, while the buyer's name
    // in PanelComprador comes from "Comprador Ordem Compra". Swapping them would show the wrong
    // person without any error.
    texto(DBEdit_CompradorAprovacao, "Comprador");
    texto(DBEdit_Aprovacao, "DATA_APROVACAO");
    texto(DBEdit_UsuarioAprovacao, "USUARIO_APROVACAO");
    FieldBinding::dateEdit(DBDate_Validade, ordem_, QStringLiteral("DATA_VALIDADE"));
    numeroCampo(DBEdit7, "Código Funcionário");
    texto(DBEdit_Comprador, "Comprador Ordem Compra");
    numeroCampo(DBEdit1, "Código Assessor");
    texto(DBEdit_Assessor, "Assessor Pecuário");
    numeroCampo(DBEdit2, "Código Pecuarista");
    texto(DBEdit_Pecuarista, "Pecuarista");
    numeroCampo(DBEdit3, "ID_PROPRIEDADE_RURAL");
    texto(DBEdit_Propriedade, "Propriedade Rural");
    texto(DBEdit_Cidade, "Cidade");
    texto(DBEdit_UF, "UF");
    numeroCampo(DBEdit_KmAsfalto, "Distância Asfalto");
    numeroCampo(DBEdit_KmTerra, "Distância Terra");
    // The total is read from its own field; nothing here adds asphalt and dirt distances together.
    numeroCampo(DBEdit_KmTotal, "Distância Total");
    texto(DBEdit_Car, "NUMERO_CAR");
    texto(DBEdit_MonitTac, "NUMERO_MONITORAMENTO_TAC");
    texto(DBEdit_Latitude, "LATITUDE");
    texto(DBEdit_Longitude, "LONGITUDE");
    FieldBinding::dateEdit(DBDate_Embarque, ordem_, QStringLiteral("Data Embarque"));
    FieldBinding::dateEdit(DBDate_Abate, ordem_, QStringLiteral("Data Abate"));
    numeroCampo(DBEdit4, "Código Moeda");
    texto(DBEdit_DescricaoMoeda, "Descrição Moeda");
    // Unlike the other code fields that have a search button, this one is bound as text, because
    // the value is a SIGLA and not a number.
    texto(DBEdt_Procedencia, "SIGLA");
    texto(DBEdit_DescricaoProcedencia, "DESCRICAO_DESTINO_ABATE");
    // Values are listed in button id order: id 0, "Próprio", stores "P" and id 1, "Terceiros",
    // stores "T".
    FieldBinding::radioGroup(GrupoTipoAbate, RG_TipoAbate, ordem_, QStringLiteral("TIPO_ABATE"), {"P", "T"});
    // The field says whether the deal is by dead weight, so the first button, carcass weight,
    // stores 1 and the second, "Peso Vivo", stores 0. The descending order is intentional to the
    // mapping; writing {0, 1} would invert the negotiation type.
    FieldBinding::radioGroup(GrupoNegociacao, RG_Negociacao, ordem_, QStringLiteral("Peso Morto"), {1, 0});
    numeroCampo(DBEDT_ResponsavelAbate, "CODIGO_RESPONSAVEL_ABATE");
    texto(DBEdit_ResponsavelNome, "RESPONSAVEL_ABATE");
    // The order keeps these flags as numbers: 1 when the box is ticked and 0 when it is not. All
    // eight check boxes of the window share this mapping.
    const auto caixa = [&](QCheckBox* c, const char* campo) {
        FieldBinding::checkBox(c, ordem_, QString::fromUtf8(campo), 1, 0);
    };
    caixa(CB_PesarBalanca, "Pesar Balança");
    caixa(CB_Funrural, "Funrural");
    caixa(CB_Rastreado, "RASTREADO");
    caixa(CB_DesconsideraDespesas, "DESCONSIDERA_DESPESA_ACESSORIA");
    caixa(CB_CompraTransferencia, "COMPRA_TRANSFERENCIA");
    caixa(CB_ProgramaBonus, "PARTICIPA_PROGRAMA_BONUS");
    caixa(CB_EtiquetaCouro, "IMPRIMIR_ETIQUETA_COURO");
    caixa(CB_MercadoFuturo, "NEGOCIACAO_MERCADO_FUTURO");
    FieldBinding::memo(DBMemo_JustificaRecusa, ordem_, QStringLiteral("JUSTIFICA_RECUSA_NEGOCIACAO"));
    numeroCampo(DBEdit_ValorComissao, "VALOR_COMISSAO");
    numeroCampo(DBEdit_PesoOrigem, "PESO_ORIGEM");
    numeroCampo(DBEdit_PesoLiquidoBalancao, "PESO_LIQUIDO_BALANCAO");
    numeroCampo(DBEdit_RendimentoNegociado, "RENDIMENTO_NEGOCIADO");
    numeroCampo(DBEdit_RendimentoReal, "RENDIMENTO_REAL");
    numeroCampo(DBEdit_QuebraViagem, "QUEBRA_PESO_VIAGEM_CB");
    numeroCampo(DBEdit_QuebraSobra, "QUEBRA_SOBRA_CB");
    numeroCampo(DBEdit_PrejuizoLucro, "PREJUIZO_LUCRO_LOTE");
    numeroCampo(DBEdit_AumentoCusto, "AUMENTO_DIMINUICAO_CUSTO");
    numeroCampo(edtPecuaristaReceb, "CODIGO_ENTIDADE_RECEB");
    texto(DBEdit_NomeReceb, "NOME_ENTIDADE_RECEB");
    numeroCampo(edtPropriedadeReceb, "ID_PROPRIEDADE_RURAL_RECEB");
    texto(DBEdit_PropriedadeRecebDesc, "DESC_PROPRIEDADE_RECEBIMENTO");
    texto(DBEdit_MonitTacReceb, "NUMERO_MONIT_TAC_RECEB");
    // Id 0, "Comprador", stores "C" and id 1, "Produtor", stores "P". Here "P" means the producer
    // pays, unrelated to the "P" of TIPO_ABATE.
    FieldBinding::radioGroup(GrupoFrete, RG_Frete, ordem_, QStringLiteral("Tipo Frete"), {"C", "P"});
    numeroCampo(DBEdit6, "Código Transportadora");
    texto(DBEdit_Transportadora, "Razão Social Transportadora");
    numeroCampo(edtOrdemRecebimento, "ID_ORDEM_RECEBIMENTO");
    texto(DBEdit_ProcedenciaRecebimento, "PROCEDENCIA_ORDEM_RECEBIMENTO");
    texto(DBEdit_OrdemIntegracao, "ID_ORDEM_COMPRA_INTEGRACAO");
    FieldBinding::memo(DBMemo_ObsRecebimento, ordem_, QStringLiteral("Observação Recebimento"));
    // The plain "Observação" field belongs to the middle box, titled "Geral"; the receiving and
    // transport notes have separate fields.
    FieldBinding::memo(DBMemo_Observacao, ordem_, QStringLiteral("Observação"));
    FieldBinding::memo(DBMemo_ObsTransporte, ordem_, QStringLiteral("OBSERVACAO_TRANSPORTE"));

    // Points to the assessor's code, not to the buyer's, although the buyer row stands above it on
    // the screen. It must be assigned after DBEdit1 has been created.
    FirstTabField = DBEdit1;
}

} // namespace trelm
