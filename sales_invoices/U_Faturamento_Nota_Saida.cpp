/*
 * Edits an invoice raised from a loading: header, items, transport, discounts, taxes and
 * receivables, all around the Q_Nota_Fiscal row that belongs to the invoiced-notes window. Item
 * commands, discount posts and freight exits end in Atualiza_Totais, which recomputes the totals
 * from stored rows and puts them into the open note. Child rows need a stored note, so
 * gravaNotaSeEditando runs before one is added. FormShow locks the window and then opens what the
 * loading still allows, and hideEvent takes back the full lock. Receivables come from a database
 * package or from the receivables list, and AbreTitulos reads them again after either.
 */
#include "sales_invoices/U_Faturamento_Nota_Saida.h"
#include "sales_invoices/ListasNota.h"

#include "framework/forms/U_EntryGrid2.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Faturamento.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ExceptionGuard.h"
#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/ConsultasFaturamentoNotaSaida.h"
#include "sales_invoices/ConsultasNotaAvulsaDetalhe.h"
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/U_Faturamento_Nota_Saida_Item.h"
#include "sales_invoices/RegrasFaturamentoNotaSaida.h"
#include "sales_invoices/RegrasNotaFaturada.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QHideEvent>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// With no loading window registered the result is empty: the dealer number reads 0 and the
// distribution mark is blank, so the branches for dealer and distributed loadings are not taken.
CarregamentoAtual carregamentoAtual()
{
    return F_Faturamento() ? F_Faturamento()->carregamento() : CarregamentoAtual();
}

} // namespace

// Builds the window once; it is then used for one note after another. The queries are defined here
// but opened by FormShow, when the note is known. The header editors are bound straight to the
// browse's own query, so what is typed changes the very row the browse holds, and the browse must
// outlive this editor.
TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(TF_Nota_Faturada& notas)
    : TF_DetailGrid2(&notas), F_Nota_Faturada(notas)
{
    setObjectName(QStringLiteral("F_Faturamento_Nota_Saida"));
    setWindowTitle(QString::fromUtf8(sales_invoices::kTituloFaturamentoNotaSaida));
    // While this editor lives, the receivables list takes titles of origin "F".
    receivables::RegistraFaturamentoNotaSaida(true);
    resize(760, 560);
    dataset::Query* nota = notas.Q_Nota_Fiscal;
    auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new dataset::Query(&Database1(), this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };
    Q_Item_Saida = consulta("Q_Item_Saida", sales_invoices::SqlItemSaida(false));
    // Posted items are held in the query until applied, and are then written to the one table
    // named below by its key. The joined columns the grid shows, such as descriptions, belong to
    // other tables.
    Q_Item_Saida->setCachedUpdates(true);
    Q_Item_Saida->setUpdateTable(QStringLiteral("TRELM_VEN.ITEM_SAIDA_PRODUTO"), {QStringLiteral("ID_ITEM_SAIDA_PRODUTO")},
                                 sales_invoices::CamposGravadosItemSaida());
    Q_Item_Saida->onNewRecord = [this](dataset::Query& q) { Q_Item_SaidaNewRecord(q); };
    Q_Item_Saida->beforePost = [this](dataset::Query& q) { Q_Item_SaidaBeforePost(q); };
    Q_Item_Saida->afterPost = [this](dataset::Query& q) { Q_Item_SaidaAfterPost(q); };
    Q_Item_Saida->afterDelete = [this](dataset::Query& q) { Q_Item_SaidaAfterDelete(q); };
    Q_Desconto_Nota = consulta("Q_Desconto_Nota", sales_invoices::SqlDescontoNota());
    Q_Desconto_Nota->setCachedUpdates(true);
    // DESCRICAO_TIPO is left out of the written columns: it is the readable form of TIPO, which
    // the before-post handler derives from it.
    Q_Desconto_Nota->setUpdateTable(QStringLiteral("TRELM_MAT.NOTA_SAIDA_DESCONTO"), {QStringLiteral("ID_NOTA_SAIDA_DESCONTO")},
                                    {QStringLiteral("ID_NOTA_SAIDA_DESCONTO"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                                     QStringLiteral("TIPO"), QStringLiteral("VALOR")});
    Q_Desconto_Nota->beforePost = [this](dataset::Query& q) { Q_Desconto_NotaBeforePost(q); };
    Q_Desconto_Nota->afterPost = [this](dataset::Query& q) { Q_Desconto_NotaAfterPost(q); };
    Q_Total_Desconto = consulta("Q_Total_Desconto", sales_invoices::SqlTotalDesconto());
    Q_Tributacao = consulta("Q_Tributacao", sales_invoices::SqlTributacaoNota());
    Q_Titulos = consulta("Q_Titulos", sales_invoices::SqlTitulosNota(false));

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    PanelCabecalho = new QFrame(Corpo);
    PanelCabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    auto* cab = new QGridLayout(PanelCabecalho);
    // Each logical row takes two grid rows, the label above its editor: row 2 uses grid rows 4 and
    // 5. The label is returned too, because the seal fields are hidden together with theirs.
    auto edit = [&](const char* nome, const char* campo, int linha, int coluna, const char* rotulo) {
        auto* e = new QLineEdit(PanelCabecalho);
        e->setObjectName(QString::fromLatin1(nome));
        ui::FieldBinding::lineEdit(e, nota, QString::fromLatin1(campo));
        auto* l = new QLabel(QString::fromUtf8(rotulo), PanelCabecalho);
        cab->addWidget(l, linha * 2, coluna);
        cab->addWidget(e, linha * 2 + 1, coluna);
        return std::pair{e, l};
    };
    auto data = [&](const char* nome, const char* campo, int coluna, const char* rotulo) {
        auto* d = new QDateEdit(PanelCabecalho);
        d->setObjectName(QString::fromLatin1(nome));
        d->setCalendarPopup(true);
        ui::FieldBinding::dateEdit(d, nota, QString::fromLatin1(campo));
        cab->addWidget(new QLabel(QString::fromUtf8(rotulo), PanelCabecalho), 0, coluna);
        cab->addWidget(d, 1, coluna);
        return d;
    };
    auto pesquisa = [&](const char* nome, int linha, int coluna) {
        auto* b = new QToolButton(PanelCabecalho);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        // Sits on the editor's grid row, one below the label, so it lines up with the field it
        // searches for.
        cab->addWidget(b, linha * 2 + 1, coluna);
        return b;
    };
    DBEdit_Nota = edit("DBEdit_Nota", "NOTA_SAIDA", 0, 0, "Número").first;
    DBEdit_Especie = edit("DBEdit_Especie", "ESPECIE", 0, 1, "Espécie").first;
    DBEdit_Serie = edit("DBEdit_Serie", "SERIE", 0, 2, "Série").first;
    DBDate_Emissao = data("DBDate_Emissao", "DATA_EMISSAO", 3, "Emissão");
    DBDate_Saida = data("DBDate_Saida", "DATA_SAIDA", 4, "Saída");
    DBEdit_Pedido = edit("DBEdit_Pedido", "NUMERO_PEDIDO", 1, 0, "Pedido").first;
    b_pedido = pesquisa("b_pedido", 1, 1);
    DBEdit_Cliente = edit("DBEdit_Cliente", "CODIGO_CLIENTE", 1, 2, "Cliente").first;
    b_cliente = pesquisa("b_cliente", 1, 3);
    DBEdit_Categoria = edit("DBEdit_Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", 2, 0, "Categoria Nota").first;
    b_categoria = pesquisa("b_categoria", 2, 1);
    // The client's and the category's names beside their codes, shown only.
    auto nome = [&](const char* nomeEdit, const char* campo, int linha, int coluna, int colunas) {
        // These names are entered in somenteLeitura_ so that FormShow can leave them out when it
        // enables the window's controls for a dealer's loading.
        auto* e = new QLineEdit(PanelCabecalho);
        e->setObjectName(QString::fromLatin1(nomeEdit));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        ui::FieldBinding::lineEdit(e, nota, QString::fromLatin1(campo));
        cab->addWidget(e, linha * 2 + 1, coluna, 1, colunas);
        somenteLeitura_ << e;
        return e;
    };
    DBEdit_RazaoSocial = nome("DBEdit_RazaoSocial", "RAZAO_SOCIAL", 1, 4, 1);
    DBEdit_RazaoSocial->setMinimumWidth(260);
    DBEdit_DescricaoCategoria = nome("DBEdit_DescricaoCategoria", "DESCRICAO_CATEGORIA", 2, 2, 3);
    auto [seloNumero, rotuloSelo] = edit("DBEdit_SeloNumero", "SELO_FISCAL_NUMERO", 3, 0, "Selo Fiscal");
    DBEdit_SeloNumero = seloNumero;
    LabelSelo = rotuloSelo;
    DBEdit_SeloDigito = edit("DBEdit_SeloDigito", "SELO_FISCAL_DIGITO", 3, 1, "").first;
    auto [seloSerie, rotuloSerie] = edit("DBEdit_SeloSerie", "SELO_FISCAL_SERIE", 3, 2, "Série");
    DBEdit_SeloSerie = seloSerie;
    sales_invoices::MaiusculasAoDigitar(DBEdit_SeloSerie);
    LabelSeloSerie = rotuloSerie;
    corpo->addWidget(PanelCabecalho);

    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* itens = new QWidget(PageControl1);
    auto* li = new QVBoxLayout(itens);
    PanelItens = new QFrame(itens);
    PanelItens->setObjectName(QStringLiteral("PanelItens"));
    auto* lbi = new QHBoxLayout(PanelItens);
    auto botao = [](QWidget* pai, QHBoxLayout* l, const char* nome, const char* texto) {
        auto* b = new QToolButton(pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(texto));
        l->addWidget(b);
        return b;
    };
    B_Adiciona = botao(PanelItens, lbi, "B_Adiciona", "&Adiciona");
    B_Modifica = botao(PanelItens, lbi, "B_Modifica", "&Modifica");
    B_Exclui = botao(PanelItens, lbi, "B_Exclui", "&Exclui");
    // The handlers can throw, from a failing statement or a silent abort, and Qt does not support
    // exceptions passing through its event loop, so each slot runs inside the guard.
    connect(B_Adiciona, &QToolButton::clicked, this, ui::guarded([this] { B_AdicionaClick(); }));
    connect(B_Modifica, &QToolButton::clicked, this, ui::guarded([this] { B_ModificaClick(); }));
    connect(B_Exclui, &QToolButton::clicked, this, ui::guarded([this] { B_ExcluiClick(); }));
    lbi->addStretch();
    li->addWidget(PanelItens);
    ModeloItens = new ui::GridModel(Q_Item_Saida, this);
    const std::tuple<const char*, const char*, const char*> colunas[] = {
        {"CODIGO_PRODUTO", "Produto", ""},           {"DESCRICAO_PRODUTO", "Descrição", ""},
        {"QUANTIDADE_LISTADA", "Qtde", ",0.000"},            {"PESO", "Peso", ",0.000"},
        {"DESCRICAO_TIPO_UNIDADE", "Unidade", ""},   {"VALOR_UNITARIO", "Valor Unitário", ",0.000"},
        {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", "0.000"}, {"DESCONTO", "Desc. (%)", "0.00"},
        {"VALOR_TOTAL", "Valor Total", ",0.00"}};
    // The grid is for reading; items change through the item editor, which the three buttons open.
    for (const auto& [campo, titulo, formato] : colunas)
        ModeloItens->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true,
                                .displayFormat = QString::fromLatin1(formato)});
    DBGridItens = new ui::DataGrid(ModeloItens, itens);
    DBGridItens->setObjectName(QStringLiteral("DBGridItens"));
    li->addWidget(DBGridItens, 1);
    // "&Características dos Volumes", the products' total and the body remark.
    auto* volumes = new QGridLayout;
    // Unlike the header's helper this one takes its layout and parent, so the volumes and the
    // totals blocks share it. It returns an editable field; those that must not be typed in are
    // added to somenteLeitura_ by the caller.
    auto campoNota = [&](QGridLayout* l, QWidget* pai, const char* nome, const char* campo, const char* rotulo, int coluna,
                         bool numerico) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        if (numerico)
            ui::FieldBinding::numericEdit(e, nota, QString::fromLatin1(campo));
        else
            ui::FieldBinding::lineEdit(e, nota, QString::fromLatin1(campo));
        l->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), 0, coluna);
        l->addWidget(e, 1, coluna);
        return e;
    };
    campoNota(volumes, itens, "DBEdit_EspecieVolumes", "ESPECIE_VOLUMES", "Espécie", 0, false);
    campoNota(volumes, itens, "DBEdit_QuantidadeVolumes", "QUANTIDADE_VOLUMES", "Quantidade", 1, true);
    campoNota(volumes, itens, "DBEdit_Marca", "MARCA", "Marca", 2, false);
    campoNota(volumes, itens, "DBEdit_PesoLiquido", "PESO_LIQUIDO", "Peso Líquido", 3, true);
    campoNota(volumes, itens, "DBEdit_PesoBruto", "PESO_BRUTO", "Peso Bruto", 4, true);
    // Computed by Atualiza_Totais, hence not typed. The values page has a second editor bound to
    // the same field, so both show the same figure.
    somenteLeitura_ << campoNota(volumes, itens, "DBEdit_TotalProdutos", "TOTAL_PRODUTOS", "Total Produtos", 5, true);
    li->addLayout(volumes);
    auto* corpoNota = new QPlainTextEdit(itens);
    corpoNota->setObjectName(QStringLiteral("DBMemo_ObservacaoCorpo"));
    corpoNota->setMaximumHeight(60);
    ui::FieldBinding::memo(corpoNota, nota, QStringLiteral("OBSERVACOES_CORPO"));
    auto* rotuloCorpo = new QLabel(QString::fromUtf8("&Observação Corpo"), itens);
    // The buddy makes the label's mnemonic put the focus in the memo, which has no caption of its
    // own.
    rotuloCorpo->setBuddy(corpoNota);
    li->addWidget(rotuloCorpo);
    li->addWidget(corpoNota);
    PageControl1->addTab(itens, QStringLiteral("&Itens"));

    auto* transporte = new QWidget(PageControl1);
    auto* lt = new QGridLayout(transporte);
    DBEdit_Frete = new QLineEdit(transporte);
    DBEdit_Frete->setObjectName(QStringLiteral("DBEdit_Frete"));
    ui::FieldBinding::numericEdit(DBEdit_Frete, nota, QStringLiteral("FRETE"));
    DBEdit_AliquotaFrete = new QLineEdit(transporte);
    DBEdit_AliquotaFrete->setObjectName(QStringLiteral("DBEdit_AliquotaFrete"));
    ui::FieldBinding::numericEdit(DBEdit_AliquotaFrete, nota, QStringLiteral("ALIQUOTA_FRETE"));
    lt->addWidget(new QLabel(QStringLiteral("Valor Frete"), transporte), 0, 0);
    lt->addWidget(DBEdit_Frete, 1, 0);
    lt->addWidget(new QLabel(QString::fromUtf8("Alíquota Frete"), transporte), 0, 1);
    lt->addWidget(DBEdit_AliquotaFrete, 1, 1);
    auto* transportadora = DBEdit_Transportadora = new QLineEdit(transporte);
    transportadora->setObjectName(QStringLiteral("DBEdit_Transportadora"));
    ui::FieldBinding::numericEdit(transportadora, nota, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    auto* razaoTransportadora = new QLineEdit(transporte);
    razaoTransportadora->setObjectName(QStringLiteral("DBEdit_RazaoTransportadora"));
    razaoTransportadora->setReadOnly(true);
    somenteLeitura_ << razaoTransportadora;
    ui::FieldBinding::lineEdit(razaoTransportadora, nota, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
    auto* tipoFrete = new QComboBox(transporte);
    tipoFrete->setObjectName(QStringLiteral("DBCombo_TipoFrete"));
    // The user picks CIF or FOB and the note stores C or F; the two lists are paired by position.
    ui::FieldBinding::comboBox(tipoFrete, nota, QStringLiteral("TIPO_FRETE"), {QStringLiteral("CIF"), QStringLiteral("FOB")},
                               {QStringLiteral("C"), QStringLiteral("F")});
    lt->addWidget(new QLabel(QStringLiteral("Transportadora"), transporte), 2, 0);
    lt->addWidget(transportadora, 3, 0);
    lt->addWidget(razaoTransportadora, 3, 1);
    b_transportadora = new QToolButton(transporte);
    b_transportadora->setObjectName(QStringLiteral("b_transportadora"));
    b_transportadora->setText(QStringLiteral("..."));
    lt->addWidget(b_transportadora, 3, 2);
    lt->addWidget(new QLabel(QStringLiteral("Tipo Frete"), transporte), 4, 0);
    lt->addWidget(tipoFrete, 5, 0);
    DefineOnExit(transportadora, [this, nota](QWidget*) {
        defineCampo("RAZAO_SOCIAL_TRANSPORTADORA", BuscaCampo("TRELM_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", "",
                                                              nota->fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).value()));
    });
    lt->setRowStretch(6, 1);
    PageControl1->addTab(transporte, QStringLiteral("Trans&porte"));

    auto* valores = new QWidget(PageControl1);
    auto* lv = new QVBoxLayout(valores);
    PanelDesconto = new QFrame(valores);
    PanelDesconto->setObjectName(QStringLiteral("PanelDesconto"));
    auto* lbd = new QHBoxLayout(PanelDesconto);
    b_adiciona_desconto = botao(PanelDesconto, lbd, "b_adiciona_desconto", "A&diciona");
    b_modifica_desconto = botao(PanelDesconto, lbd, "b_modifica_desconto", "Modi&fica");
    b_exclui_desconto = botao(PanelDesconto, lbd, "b_exclui_desconto", "E&xclui");
    connect(b_adiciona_desconto, &QToolButton::clicked, this, ui::guarded([this] { b_adiciona_descontoClick(); }));
    connect(b_modifica_desconto, &QToolButton::clicked, this, ui::guarded([this] { b_modifica_descontoClick(); }));
    connect(b_exclui_desconto, &QToolButton::clicked, this, ui::guarded([this] { b_exclui_descontoClick(); }));
    lbd->addStretch();
    LabelTotalDesconto = new QLabel(valores);
    LabelTotalDesconto->setObjectName(QStringLiteral("LabelTotalDesconto"));
    lv->addWidget(PanelDesconto);
    ModeloDescontos = new ui::GridModel(Q_Desconto_Nota, this);
    // The clerk picks the description and the before-post handler turns it into the stored code
    // through TipoDescontoDaDescricao. A new word in this list therefore needs its counterpart
    // there.
    ModeloDescontos->addColumn({.fieldName = QStringLiteral("DESCRICAO_TIPO"), .title = QStringLiteral("Tipo"),
                                .kind = ui::GridColumn::PickList,
                                .pickItems = {QStringLiteral("Promocional"), QStringLiteral("Especial"), QStringLiteral("Concedido"),
                                              QStringLiteral("Troca")}});
    ModeloDescontos->addColumn({.fieldName = QStringLiteral("VALOR"), .title = QStringLiteral("Valor"), .displayFormat = QStringLiteral(",0.00")});
    DBGridDescontos = new ui::DataGrid(ModeloDescontos, valores);
    DBGridDescontos->setObjectName(QStringLiteral("DBGridDescontos"));
    lv->addWidget(DBGridDescontos, 1);
    auto* lg = new QHBoxLayout;
    b_gerar = new QToolButton(valores);
    b_gerar->setObjectName(QStringLiteral("b_gerar"));
    b_gerar->setText(QStringLiteral("Gerar"));
    connect(b_gerar, &QToolButton::clicked, this, ui::guarded([this] { b_gerarClick(); }));
    lg->addWidget(b_gerar);
    lg->addStretch();
    lv->addLayout(lg);
    ModeloTributacao = new ui::GridModel(Q_Tributacao, this);
    // Tax rows are not typed here; b_gerarClick has the database package produce them and reads
    // them back.
    ModeloTributacao->setReadOnly(true);
    const std::tuple<const char*, const char*, const char*> colunasTributos[] = {
        {"TIPO_IMPOSTO", "Imposto", ""},          {"TIPO_TRIBUTACAO", "Tributação", ""}, {"CODIGO_NATUREZA_OPERACAO", "Natureza Operação", ""},
        {"BASE_CALCULO", "Base Cálculo", "0.00"}, {"ALIQUOTA", "Alíquota", "0.0000"},   {"IMPOSTO_DEBITADO", "Valor", "0.00"}};
    for (const auto& [campo, titulo, formato] : colunasTributos)
        ModeloTributacao->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true,
                                     .displayFormat = QString::fromLatin1(formato)});
    DBGridTributacao = new ui::DataGrid(ModeloTributacao, valores);
    DBGridTributacao->setObjectName(QStringLiteral("DBGridTributacao"));
    lv->addWidget(DBGridTributacao, 1);
    auto* totais = new QGridLayout;
    somenteLeitura_ << campoNota(totais, valores, "DBEdit_Produtos", "TOTAL_PRODUTOS", "Produtos", 0, true);
    totais->addWidget(new QLabel(QStringLiteral("Descontos"), valores), 0, 1);
    totais->addWidget(LabelTotalDesconto, 1, 1);
    somenteLeitura_ << campoNota(totais, valores, "DBEdit_Total", "VALOR_TOTAL", "Total", 2, true)
                    << campoNota(totais, valores, "DBEdit_Natureza", "CODIGO_NATUREZA_OPERACAO", "Natureza Operação", 3, false)
                    << campoNota(totais, valores, "DBEdit_DescricaoNatureza", "DESCRICAO_NATUREZA_OPERACAO", "", 4, false);
    // The fields made by campoNota become read-only here; the name fields already are. The cast is
    // used without a test, so somenteLeitura_ may hold line edits and nothing else.
    for (QWidget* w : std::as_const(somenteLeitura_))
        qobject_cast<QLineEdit*>(w)->setReadOnly(true);
    lv->addLayout(totais);
    auto* observacoes = new QPlainTextEdit(valores);
    observacoes->setObjectName(QStringLiteral("DBMemo_Observacoes"));
    observacoes->setMaximumHeight(60);
    ui::FieldBinding::memo(observacoes, nota, QStringLiteral("OBSERVACOES"));
    auto* rotuloObservacoes = new QLabel(QString::fromUtf8("&Observações"), valores);
    rotuloObservacoes->setBuddy(observacoes);
    lv->addWidget(rotuloObservacoes);
    lv->addWidget(observacoes);
    PageControl1->addTab(valores, QStringLiteral("&Valores"));

    auto* titulos = new QWidget(PageControl1);
    auto* ltt = new QGridLayout(titulos);
    // These three editors are not bound to the note. They hold the parameters for generating or
    // adding receivables, and the label and button made along with them come back through the
    // reference arguments.
    auto campoTitulo = [&](const char* nome, const char* botaoNome, const char* rotulo, int linha, QLabel*& descricao, QToolButton*& b) {
        auto* e = new QLineEdit(titulos);
        e->setObjectName(QString::fromLatin1(nome));
        b = new QToolButton(titulos);
        b->setObjectName(QString::fromLatin1(botaoNome));
        b->setText(QStringLiteral("..."));
        descricao = new QLabel(titulos);
        ltt->addWidget(new QLabel(QString::fromUtf8(rotulo), titulos), linha, 0);
        ltt->addWidget(e, linha, 1);
        ltt->addWidget(b, linha, 2);
        ltt->addWidget(descricao, linha, 3);
        return e;
    };
    Edit1 = campoTitulo("Edit1", "b_especie_cobranca", "Espécie Cobrança", 0, DescricaoEspecie, b_especie_cobranca);
    Edit2 = campoTitulo("Edit2", "b_agente", "Agente Venda", 1, DescricaoAgente, b_agente);
    Edit3 = campoTitulo("Edit3", "b_condicao", "Condição Pagamento", 2, DescricaoCondicao, b_condicao);
    // Keeps the browse's copy of the condition code current on every change, including the texts
    // set by FormShow and by the condition search.
    connect(Edit3, &QLineEdit::textChanged, this, [this](const QString& t) { F_Nota_Faturada.condicao_editor = t; });
    b_GerarTitulo = new QToolButton(titulos);
    b_GerarTitulo->setObjectName(QStringLiteral("b_GerarTitulo"));
    b_GerarTitulo->setText(QString::fromUtf8("G&erar Títulos "));
    connect(b_GerarTitulo, &QToolButton::clicked, this, ui::guarded([this] { b_GerarTituloClick(); }));
    ltt->addWidget(b_GerarTitulo, 3, 1);
    b_adicionartitulo = new QToolButton(titulos);
    b_adicionartitulo->setObjectName(QStringLiteral("b_adicionartitulo"));
    b_adicionartitulo->setText(QString::fromUtf8("Adiciona&r Títulos"));
    connect(b_adicionartitulo, &QToolButton::clicked, this, ui::guarded([this] { b_adicionartituloClick(); }));
    ltt->addWidget(b_adicionartitulo, 3, 2);
    b_modificartitulo = new QToolButton(titulos);
    b_modificartitulo->setObjectName(QStringLiteral("b_modificartitulo"));
    b_modificartitulo->setText(QString::fromUtf8("&Modificar Títu&los"));
    connect(b_modificartitulo, &QToolButton::clicked, this, ui::guarded([this] { b_modificartituloClick(); }));
    ltt->addWidget(b_modificartitulo, 3, 3);
    ModeloTitulos = new ui::GridModel(Q_Titulos, this);
    ModeloTitulos->setReadOnly(true);
    // Two positions are used elsewhere: AbreTitulos sets the number format of column 4, the value,
    // and FormShow the heading of column 5, the commitment. Inserting a column before them shifts
    // both.
    const std::tuple<const char*, const char*, const char*> colunasTitulos[] = {
        {"CODIGO_BANCO", "Banco", ""},       {"DATA_EMISSAO", "Data Emissão", ""}, {"DATA_VENCIMENTO", "Vencimento", ""},
        {"NUMERO_TITULO", "Número Título", ""}, {"VALOR", "Valor", ""},           {"CODIGO_EMPENHO", "Empenho", ""},
        {"DATA_BAIXA", "Data Baixa", ""},    {"VALOR_RECEBIDO", "Valor Recebido", "0.00"}};
    for (const auto& [campo, titulo, formato] : colunasTitulos)
        ModeloTitulos->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true,
                                  .displayFormat = QString::fromLatin1(formato)});
    DBGridTitulos = new ui::DataGrid(ModeloTitulos, titulos);
    DBGridTitulos->setObjectName(QStringLiteral("DBGridTitulos"));
    connect(DBGridTitulos->view(), &QTableView::doubleClicked, this, ui::guarded([this] { b_modificartituloClick(); }));
    ltt->addWidget(DBGridTitulos, 4, 0, 1, 4);
    ltt->setRowStretch(4, 1);
    PageControl1->addTab(titulos, QString::fromUtf8("Tít&ulos"));
    // Connects keys and menus to buttons and grids by pointer, so it has to come after the last of
    // them has been created.
    ligaAtalhos(transportadora);
    // Blank text, text that is not a number and 0 all convert to 0, and then the description is
    // cleared without a lookup.
    DefineOnExit(Edit1, [this](QWidget*) {
        DescricaoEspecie->setText(Edit1->text().toDouble() != 0
                                      ? BuscaCampo("TRELM_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "", Edit1->text()).toString()
                                      : QString());
    });
    DefineOnExit(Edit2, [this](QWidget*) {
        DescricaoAgente->setText(Edit2->text().toDouble() != 0
                                     ? BuscaCampo("TRELM_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", "", Edit2->text()).toString()
                                     : QString());
    });
    // The condition code is compared as text, since it need not be a number; 0 is the mark for no
    // condition that FormShow puts in.
    DefineOnExit(Edit3, [this](QWidget*) {
        DescricaoCondicao->setText(Edit3->text().trimmed() != QLatin1String("0")
                                       ? BuscaCampo("TRELM_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "CODIGO_CONDICAO_PAGAMENTO", "", Edit3->text()).toString()
                                       : QString());
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guarded([this] {
                // The query stays closed until the first FormShow, and a page change before that
                // has no note to read for.
                if (Q_Total_Desconto->isActive())
                    reabre(*Q_Total_Desconto);
            }));
    // The freight goes into the total, so leaving the field recomputes it from the value now in
    // the note.
    DefineOnExit(DBEdit_Frete, [this](QWidget*) { Atualiza_Totais(); });
    DefineOnExit(DBEdit_AliquotaFrete, [this](QWidget*) { Atualiza_Totais(); });
    const std::pair<QToolButton*, void (TF_Faturamento_Nota_Saida::*)()> pesquisas[] = {
        {b_pedido, &TF_Faturamento_Nota_Saida::b_pedidoClick},
        {b_cliente, &TF_Faturamento_Nota_Saida::b_clienteClick},
        {b_categoria, &TF_Faturamento_Nota_Saida::b_categoriaClick},
        {b_transportadora, &TF_Faturamento_Nota_Saida::b_transportadoraClick},
        {b_especie_cobranca, &TF_Faturamento_Nota_Saida::b_especie_cobrancaClick},
        {b_agente, &TF_Faturamento_Nota_Saida::b_agenteClick},
        {b_condicao, &TF_Faturamento_Nota_Saida::b_condicaoClick}};
    // The member pointer is copied into the lambda because the loop's binding no longer exists
    // when the button is clicked.
    for (const auto& [botaoPesquisa, acao] : pesquisas)
        connect(botaoPesquisa, &QToolButton::clicked, this, ui::guarded([this, acao = acao] { (this->*acao)(); }));
    // One item editor is kept for the window's life and serves adding, changing and deleting.
    F_Faturamento_Nota_Saida_Item = new TF_Faturamento_Nota_Saida_Item(*this);
    corpo->addWidget(PageControl1, 1);
    FirstTabField = DBEdit_Nota;
    DefineOnExit(DBEdit_Pedido, [this](QWidget*) { DBEdit_PedidoExit(); });
    DefineOnExit(DBEdit_Cliente, [this](QWidget*) { DBEdit_ClienteExit(); });
    DefineOnExit(DBEdit_Categoria, [this](QWidget*) { DBEdit_CategoriaExit(); });
    DefineOnExit(DBEdit_Transportadora, [this](QWidget*) { DBEdit_TransportadoraExit(); });
}

// Read from the configuration at each call, not cached, and trimmed so that padding does not spoil
// the comparisons with METODO_B and METODO_C.
QString TF_Faturamento_Nota_Saida::calculoFaturamento() const
{
    return BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("CALCULO_FATURAMENTO"))).toString().trimmed();
}

// Closes the query and opens it for the note that is current now. PEDIDO is set for the
// receivables query alone, so a further query that needs the order must be added to that test.
void TF_Faturamento_Nota_Saida::reabre(dataset::Query& q)
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    q.close();
    q.setParam(QStringLiteral("NOTA"), nota.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value(), db::FieldType::Float);
    if (&q == Q_Titulos)
        q.setParam(QStringLiteral("PEDIDO"), nota.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value(), db::FieldType::Float);
    q.open();
}

// Whether the branch of activity of the note's company is one of the variant ones. The answer
// selects the item and receivables SQL, locks species and series, ties orders to the loading,
// gives lots back on deletion and proposes value and number for a new receivable.
bool TF_Faturamento_Nota_Saida::variante() const
{
    return sales_invoices::RamoVarianteNotaSaida(
        RamoAtividade(F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat()));
}

// Writes one field of the note and first puts the note into edit if it is in neither edit nor
// insert. A call therefore leaves the note with a pending change, which reaches the database with
// the next save.
void TF_Faturamento_Nota_Saida::defineCampo(const char* campo, const QVariant& valor)
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    if (nota.state() != dataset::State::Edit && nota.state() != dataset::State::Insert)
        nota.edit();
    nota.fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

void TF_Faturamento_Nota_Saida::habilitaCategoria(bool habilitar)
{
    DBEdit_Categoria->setEnabled(habilitar);
    b_categoria->setEnabled(habilitar);
}

// Brings the order and its category into the note once the number has been typed or picked. An
// order that is found fixes the category and locks it; with an empty or unknown number the
// category goes to 0 and opens for typing. The company and the loading come from the loading
// window, not from the note.
void TF_Faturamento_Nota_Saida::DBEdit_PedidoExit()
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    const QString numero = nota.fieldByName(QStringLiteral("NUMERO_PEDIDO")).asString().trimmed();
    const CarregamentoAtual c = carregamentoAtual();
    if (numero.isEmpty()) {
        defineCampo("SEQUENCIAL_CATEGORIA_PEDIDO", 0);
        defineCampo("DESCRICAO_CATEGORIA", QString());
        habilitaCategoria(true);
        return;
    }
    // Variant companies may invoice here just the orders of the current loading. A number from
    // elsewhere sends the user back to the field before anything of that order is copied.
    if (variante() &&
        Database1()
                .execute(QStringLiteral("SELECT 1 FROM TRELM_VEN.PEDIDO P, TRELM_VEN.ROMANEIO R\n"
                                        " WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                                        "   AND P.NUMERO_PEDIDO = :NUMERO AND R.SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                         db::Params().set(QStringLiteral("NUMERO"), numero).set(QStringLiteral("ROMANEIO"), c.SEQUENCIAL_ROMANEIO))
                .rowCount() == 0) {
        ui::information(QString::fromUtf8("O Pedido digitado não consta no Romaneio a ser Faturado !!!"));
        DBEdit_Pedido->setFocus();
        return;
    }
    // numero_pedido holds the number the note had when the window was shown. Passing through the
    // field unchanged keeps the category as it is, although the loading check above has still run.
    if (numero == numero_pedido)
        return;
    const db::Result pedido = Database1().execute(
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, C.DESCRICAO DESCRICAO_CATEGORIA\n"
                       "  FROM TRELM_VEN.PEDIDO P\n"
                       "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       " WHERE P.NUMERO_PEDIDO = :NUMERO AND P.CODIGO_EMPRESA = :EMPRESA"),
        db::Params().set(QStringLiteral("NUMERO"), numero).set(QStringLiteral("EMPRESA"), c.CODIGO_EMPRESA));
    // The number is searched within the loading's company, so an equal number in another company
    // is not taken. The outer join still finds an order whose category has no row, with a null
    // description.
    if (pedido.rowCount() > 0) {
        defineCampo("SEQUENCIAL_PEDIDO", pedido.value(0, 0));
        defineCampo("SEQUENCIAL_CATEGORIA_PEDIDO", pedido.value(0, 1));
        defineCampo("DESCRICAO_CATEGORIA", pedido.value(0, 2));
        habilitaCategoria(false);
    } else {
        defineCampo("SEQUENCIAL_PEDIDO", 0);
        defineCampo("SEQUENCIAL_CATEGORIA_PEDIDO", 0);
        defineCampo("DESCRICAO_CATEGORIA", QString());
        habilitaCategoria(true);
    }
}

// Refuses a blocked client before its name is fetched, so the shown name does not change and the
// focus goes back to the code. The client search calls this directly as well, which puts a picked
// client through the same test.
void TF_Faturamento_Nota_Saida::DBEdit_ClienteExit()
{
    const QVariant cliente = F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("CODIGO_CLIENTE")).value();
    if (sales_invoices::ClienteBloqueado(cliente)) {
        ui::error(QString::fromUtf8("Não é possível realizar esta operação com um cliente bloqueado !"));
        DBEdit_Cliente->setFocus();
        return;
    }
    defineCampo("RAZAO_SOCIAL", BuscaCampo("TRELM_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", cliente));
}

// Used by the category and carrier exits. Writing without a comparison would put the note into
// edit each time the user merely tabbed through the field, and closing would then ask about a
// change nobody made.
void TF_Faturamento_Nota_Saida::mostraNome(const char* campoNome, const QVariant& nome)
{
    // Leaving the field as it was leaves the note unchanged.
    const dataset::Field& f = F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QString::fromLatin1(campoNome));
    // Null and empty text both give an empty string, so the null state is compared separately: a
    // stored empty name against a null lookup still counts as a change.
    if (nome.toString() != f.asString() || nome.isNull() != f.isNull())
        defineCampo(campoNome, nome);
}

void TF_Faturamento_Nota_Saida::DBEdit_CategoriaExit()
{
    mostraNome("DESCRICAO_CATEGORIA",
               BuscaCampo("TRELM_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "",
                          F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).value()));
}

void TF_Faturamento_Nota_Saida::DBEdit_TransportadoraExit()
{
    mostraNome("RAZAO_SOCIAL_TRANSPORTADORA",
               BuscaCampo("TRELM_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", "",
                          F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).value()));
}

// Locks header, freight, items and discounts, the state of an ordinary loading's invoice. Remarks,
// volumes, carrier and the receivables page are not in the list and are left as they are.
void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes()
{
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_Frete, DBEdit_AliquotaFrete, PanelItens, B_Adiciona, B_Modifica,
                                                      B_Exclui, DBEdit_Nota, DBDate_Emissao, DBDate_Saida, DBEdit_Pedido, b_pedido,
                                                      DBEdit_Cliente, b_cliente, DBEdit_Categoria, b_categoria, PanelDesconto,
                                                      b_adiciona_desconto, b_modifica_desconto, b_exclui_desconto})
        w->setEnabled(false);
}

// Prepares the window for the note that is current in the browse. The basic lock comes first, then
// the queries with the SQL of the company's branch, then the fields that depend on them, and last
// the dealer rule, which either opens the controls or locks them all. That last step must follow
// AbreTitulos and the branch settings, because it works on the states they leave.
void TF_Faturamento_Nota_Saida::FormShow()
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    FirstTabField = DBEdit_Nota;
    DesabilitaAlteracoes();
    TF_DetailGrid2::FormShow();
    plano_contas_unificado = BuscaConfig(TrechoSQL::doPrograma(QStringLiteral("PLANO_CONTAS_UNIFICADO"))).toInt();

    ModeloTitulos->column(5).title = plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho");
    const bool ramo = variante();
    // The window is used again for other notes, whose company may be of the other branch, so the
    // SQL is chosen at each showing, with the query closed while it is replaced.
    Q_Item_Saida->close();
    Q_Item_Saida->setSql(sales_invoices::SqlItemSaida(ramo));
    Q_Titulos->close();
    Q_Titulos->setSql(sales_invoices::SqlTitulosNota(ramo));
    // The receivables query is missing here on purpose: AbreTitulos opens it further down and sets
    // the controls that depend on its rows.
    for (dataset::Query* q : {Q_Item_Saida, Q_Tributacao, Q_Desconto_Nota, Q_Total_Desconto})
        reabre(*q);
    LabelTotalDesconto->setText(format::formatFloat(QStringLiteral(",0.00"), Q_Total_Desconto->fieldByName(QStringLiteral("TOTAL_DESCONTO")).asFloat()));
    AbreTitulos();
    DBEdit_Especie->setEnabled(!ramo);
    DBEdit_Serie->setEnabled(!ramo);
    // The note stores the condition's sequential number while the editor shows its code, so the
    // number is translated first. A null becomes 0, which b_GerarTituloClick treats as not
    // informed.
    const QVariant condicao = nota.fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).value();
    if (condicao.isNull()) {
        Edit3->setText(QStringLiteral("0"));
        DescricaoCondicao->clear();
    } else {
        Edit3->setText(BuscaCampo("TRELM_VEN.CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "", condicao).toString());
        // Setting the text from code does not leave the field, so its exit handler is called by
        // hand to fill in the description.
        OnExitDe(Edit3)(Edit3);
    }
    // The reference value for DBEdit_PedidoExit, taken before the user can type.
    numero_pedido = nota.fieldByName(QStringLiteral("NUMERO_PEDIDO")).asString();
    PageControl1->setCurrentIndex(0);

    // A dealer's or a distributed loading may still be completed here until its lots are given
    // to invoice items; after that only leaving is allowed.
    const CarregamentoAtual c = carregamentoAtual();
    if (c.MARCHANT.toDouble() > 0 || c.DISTRIBUIR.toString() == QLatin1String("C")) {
        // The query belongs to the browse and may still be open for another loading, so it is
        // closed and opened with this one's number.
        dataset::Query& distribuido = *F_Nota_Faturada.Q_Distribuido;
        distribuido.close();
        distribuido.setParam(QStringLiteral("ROMANEIO"), c.SEQUENCIAL_ROMANEIO, db::FieldType::Float);
        distribuido.open();
        // A count of 0 opens the window for completing the loading; with 1 or more the full lock
        // applies.
        if (distribuido.fieldByName(QStringLiteral("QUANTIDADE")).asInteger() <= 0) {
            // What is only shown stays read-only.
            HabilitaControles(this, true, somenteLeitura_);
            // The item and discount commands are what such a loading is completed with: their
            // panels open with them (a disabled panel would keep its enabled buttons unusable).
            PanelItens->setEnabled(true);
            PanelDesconto->setEnabled(true);
        } else {
            travaMenosSair();
        }
    }

    const db::Result selo = Database1().execute(
        QStringLiteral("SELECT UTILIZA_SELO_FISCAL FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        db::Params().set(QStringLiteral("EMPRESA"), nota.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()));
    // A company without a parameter row counts as one that does not use the fiscal seal.
    const bool usaSelo = selo.rowCount() > 0 && selo.value(0, 0).toInt() == 1;
    // Measured once, before the first hiding below. A layout's size hint leaves out hidden
    // widgets, so measuring at a later showing could give the height without the seal row and the
    // reduction would be applied twice.
    if (alturaCabecalho_ == 0)
        alturaCabecalho_ = PanelCabecalho->sizeHint().height(); // with the seal fields
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_SeloNumero, DBEdit_SeloDigito, DBEdit_SeloSerie, LabelSelo, LabelSeloSerie})
        w->setVisible(usaSelo);
    // Without the seal the header gives up 22 pixels: a measured height of 200 becomes 178.
    PanelCabecalho->setFixedHeight(usaSelo ? alturaCabecalho_ : alturaCabecalho_ - 22);
}

namespace {

// An editor, button, combo, spin box or list: what a user acts on. Its inner parts are its own.
bool ehControle(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

} // namespace

// Locks every control and menu action of this window except the way out, remembering each one's
// state in travados_ for destrava. Containers are walked through but not disabled themselves, so
// the pages and their tabs still work.
void TF_Faturamento_Nota_Saida::travaMenosSair()
{
    // Each control keeps its own flag (not what its panel makes of it), so that giving it back
    // later does not pin a control of a disabled panel.
    const auto trava = [this](QObject* o, bool habilitado) { travados_.push_back({o, habilitado}); };
    // Held in a std::function because the lambda calls itself for each container. It does not
    // descend into a control, so the editor inside a combo box or spin box is covered by its
    // owner.
    std::function<void(QWidget*)> visita = [&](QWidget* pai) {
        for (QObject* o : pai->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Child windows such as the item editor and pop-up menus are separate windows and are
            // left alone.
            if (!w || w->isWindow() || qobject_cast<QTabBar*>(w) || w == B_Sair)
                continue; // the tabs still turn: looking is not changing
            if (ehControle(w)) {
                // Qt sets this attribute when a widget is disabled explicitly, not when it is grey
                // merely because of its parent. A button inside a disabled panel is thus
                // remembered as enabled and works again once the panel does.
                trava(w, !w->testAttribute(Qt::WA_ForceDisabled));
                w->setEnabled(false);
            } else {
                visita(w);
            }
        }
    };
    visita(this);
    // The menus' keys (Grava, Novo, the lists' commands) would act without their buttons. A hidden
    // item takes no key already, and is left as it is.
    for (QAction* a : findChildren<QAction*>()) {
        QObject* dono = a->parent();
        // Climbs from the action through nested menus to the widget that owns them, since asking a
        // menu for its window would return the menu itself.
        while (qobject_cast<QMenu*>(dono)) // a menu pops up as a window of its own
            dono = dono->parent();
        const auto* w = qobject_cast<QWidget*>(dono);
        if (a == Sair1 || a->isSeparator() || !a->isVisible() || (w && w->window() != this))
            continue; // the item editor keeps its own items
        // The action's own state goes into the same list as the widgets, so a single pass gives
        // both back.
        trava(a, a->isEnabled());
        a->setEnabled(false);
    }
    // The walk passes this button by; enabling it makes sure the one remaining way out works,
    // whatever its state was.
    B_Sair->setEnabled(true);
}

void TF_Faturamento_Nota_Saida::destrava()
{
    // Runs backwards so that the oldest record has the last word. Had the lock been applied twice,
    // an enabled button would be listed as true and then false; restoring false first and true
    // last gives the original state.
    for (auto it = travados_.rbegin(); it != travados_.rend(); ++it) {
        // The object may have been destroyed since it was recorded, in which case its pointer
        // reads null.
        if (!it->objeto)
            continue;
        if (auto* w = qobject_cast<QWidget*>(it->objeto.data()))
            w->setEnabled(it->habilitado);
        else if (auto* a = qobject_cast<QAction*>(it->objeto.data()))
            a->setEnabled(it->habilitado);
    }
    // Emptied so that a further hide without a new lock restores nothing and does not undo later
    // changes.
    travados_.clear();
}

// Minimising arrives as a spontaneous hide from the window system and must not unlock a window the
// user will bring back. A hide made by the program, such as closing, ends the showing and releases
// the lock.
void TF_Faturamento_Nota_Saida::hideEvent(QHideEvent* evento)
{
    // The lock is this showing's: the next note starts from the window as it was.
    if (!evento->spontaneous())
        destrava();
    TF_DetailGrid2::hideEvent(evento);
}

// Stores a note that is being inserted or edited and does nothing when it is in browse.
void TF_Faturamento_Nota_Saida::gravaNotaSeEditando()
{
    // The child rows need a saved parent.
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    if (nota.state() == dataset::State::Insert || nota.state() == dataset::State::Edit) {
        Grava();
        // Goes back into edit so that the user continues where he was and the totals written
        // afterwards join the same edit. They are stored with the next save, not by this one.
        nota.edit();
    }
}

// Completes a text that ends in the user label with the user's name and the server's date, so the
// entry does not depend on the workstation's clock.
void TF_Faturamento_Nota_Saida::log(const QString& texto, const QString& acao)
{
    Log_Trelm = texto + UsuarioAtual() + QStringLiteral(" - Data: ") + DataServidor().toString(QStringLiteral("dd/MM/yyyy"));
    GravaLog(Log_Trelm, acao, QStringLiteral("F_Faturamento_Nota_Saida"));
}

// Describes the current item row for the log and ends with the user label that log completes. It
// reads the live row, so a deletion has to be logged before the row is gone.
QString TF_Faturamento_Nota_Saida::pecasItem() const
{
    auto campo = [this](const char* nome) { return Q_Item_Saida->fieldByName(QString::fromLatin1(nome)).asString(); };
    return QStringLiteral("ID Item Saida Produto: %1 - Quantidade: %2 - Peso: %3 - Total: %4 - Usuário: ")
        .arg(campo("ID_ITEM_SAIDA_PRODUTO"), campo("QUANTIDADE"), campo("PESO"), campo("VALOR_TOTAL"));
}

// Under METODO_B the database works out the note's weights from its stored items; under another
// method nothing happens. The note must already be stored, since the package receives just its
// number.
void TF_Faturamento_Nota_Saida::calculaPesoB()
{
    if (calculoFaturamento() != QLatin1String("METODO_B"))
        return;
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    const QVariant sequencial = nota.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
    // The block commits, and in Oracle that ends the session's whole open transaction, not just
    // the package's own work.
    Database1().execute(QStringLiteral("BEGIN TRELM_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:NOTA); COMMIT; END;"),
                        db::Params().set(QStringLiteral("NOTA"), sequencial));
    // The weights the database wrote reach the open note without dropping its pending totals.
    const db::Result pesos = Database1().execute(
        QStringLiteral("SELECT PESO_LIQUIDO, PESO_BRUTO FROM TRELM_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
        db::Params().set(QStringLiteral("NOTA"), sequencial));
    // Written through defineCampo, so the note is in edit afterwards and a later save does not put
    // the old weights back.
    if (pesos.rowCount() > 0) {
        defineCampo("PESO_LIQUIDO", pesos.value(0, 0));
        defineCampo("PESO_BRUTO", pesos.value(0, 1));
    }
}

// Gives a new item its key, its note and its defaults. The key is drawn from the sequence at once,
// so an item that is then cancelled leaves a gap in the numbering.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaNewRecord(dataset::Query& q)
{
    auto poe = [&q](const char* campo, const QVariant& v) { q.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    poe("ID_ITEM_SAIDA_PRODUTO", ProximoSequencial("TRELM_VEN.SQ_ITEM_SAIDA_PRODUTO"));
    poe("SEQUENCIAL_NOTA_SAIDA", F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value());
    poe("VALOR_UNITARIO", 0);
    poe("QUANTIDADE", 0);
    poe("DESCONTO", 0);
    // METODO_B starts an item in units with a weight of 0. The other methods start it by weight
    // and leave the weight null, to be filled in.
    if (calculoFaturamento() == QLatin1String("METODO_B")) {
        poe("PESO", 0);
        poe("TIPO_UNIDADE_MEDIDA", QStringLiteral("U"));
        poe("DESCRICAO_TIPO_UNIDADE", QStringLiteral("Unidade"));
    } else {
        poe("TIPO_UNIDADE_MEDIDA", QStringLiteral("P"));
        poe("DESCRICAO_TIPO_UNIDADE", QStringLiteral("Peso"));
    }
}

// Completes the item before it is posted: product number from the typed code, unit description,
// list price and ICMS data. It runs for new and changed items alike, so what was filled earlier is
// kept by the null tests below.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost(dataset::Query& q)
{
    auto f = [&q](const char* campo) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(campo)); };
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    const QVariant produto = BuscaCampo("TRELM_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "", f("CODIGO_PRODUTO").value());
    f("SEQUENCIAL_PRODUTO").setValue(produto);
    // Any unit other than U is described as weight, including a null one.
    f("DESCRICAO_TIPO_UNIDADE").setValue(f("TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("U") ? QStringLiteral("Unidade")
                                                                                                   : QStringLiteral("Peso"));
    // Looked up just while empty, so a later change of the price table does not alter an item
    // already recorded. A product without a positive price in the table gets 0, which also stops
    // the search from being repeated.
    if (f("VALOR_UNITARIO_PAUTA").isNull()) {
        const db::Result preco = Database1().execute(
            QStringLiteral("SELECT IP.PRECO FROM TRELM_VEN.ITEM_PRECO IP\n"
                           " WHERE IP.SEQUENCIAL_PRODUTO = :PRODUTO AND IP.PRECO > 0\n"
                           "   AND IP.SEQUENCIAL_TABELA_PRECO = (SELECT C.TABELA_PAUTA FROM TRELM.CONFIG_TRELM C)"),
            db::Params().set(QStringLiteral("PRODUTO"), produto));
        f("VALOR_UNITARIO_PAUTA").setValue(preco.rowCount() > 0 ? preco.value(0, 0) : QVariant(0));
    }
    // One missing value is enough to replace all three: an item with a rate of 12 and a null
    // reduction takes rate, reduction and operation nature from the group, so the three come from
    // one row.
    if (f("CODIGO_NATUREZA_OPERACAO").isNull() || f("ALIQUOTA_ICMS").isNull() || f("ALIQUOTA_REDUCAO").isNull()) {
        // The row depends on the product's ICMS group, the note's category and the region of the
        // client's state. DESTINO is text, hence the conversion of the region number. Client and
        // category must therefore be in the note before an item is posted.
        const db::Result grupo = Database1().execute(
            QStringLiteral("SELECT G.CODIGO_NATUREZA_OPERACAO, NVL(G.ALIQUOTA_ICMS, 0), NVL(G.ALIQUOTA_REDUCAO, 0)\n"
                           "  FROM TRELM_VEN.ITEM_GRUPO_ICMS G\n"
                           "  JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS\n"
                           "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :CLIENTE\n"
                           "  JOIN TRELM_MAT.ESTADO E ON E.UF = C.UF\n"
                           " WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO\n"
                           "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA\n"
                           "   AND G.DESTINO = TO_CHAR(E.CODIGO_REGIAO_UF)"),
            db::Params()
                .set(QStringLiteral("CLIENTE"), nota.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value())
                .set(QStringLiteral("PRODUTO"), produto)
                .set(QStringLiteral("CATEGORIA"), nota.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).value()));
        if (grupo.rowCount() == 0) {
            ui::information(QStringLiteral("Grupo Icms não encontrado para o produto!"));
            // Ends the post after the message, so an item without ICMS data is not stored.
            platform::silentAbort();
        }
        f("CODIGO_NATUREZA_OPERACAO").setValue(grupo.value(0, 0));
        f("ALIQUOTA_ICMS").setValue(grupo.value(0, 1));
        f("ALIQUOTA_REDUCAO").setValue(grupo.value(0, 2));
    }
}

// The log entry comes first and describes the row just posted; the weights follow because the new
// quantities may have changed them.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterPost(dataset::Query&)
{
    log(QStringLiteral("(Alteração - Itens NF [Gravação]) - ") + pecasItem(), QStringLiteral("update"));
    calculaPesoB();
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterDelete(dataset::Query&)
{
    // Inside the deletion's transaction: a dealer's or distributed loading gets the lots of the
    // deleted item back, so they can be given to another item.
    if (!variante())
        return;
    const CarregamentoAtual c = carregamentoAtual();
    // Uses the item number saved by B_ExcluiClick, because after the deletion the query no longer
    // stands on that row.
    if (c.MARCHANT.toDouble() > 0 || c.DISTRIBUIR.toString() == QLatin1String("C"))
        sales_invoices::LiberaLotesItem(Database1(), item_saida);
}

// Also reached straight from the category search. The note is saved before the item editor opens,
// since the item refers to it; the totals are computed after the editor returns, from what it
// stored.
void TF_Faturamento_Nota_Saida::B_AdicionaClick()
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    log(QStringLiteral("(Inclusão - Itens NF) - Nota Saída: %1 - Valor Total: %2 - Usuário: ")
            .arg(nota.fieldByName(QStringLiteral("NOTA_SAIDA")).asString(), nota.fieldByName(QStringLiteral("VALOR_TOTAL")).asString()),
        QStringLiteral("insert"));
    gravaNotaSeEditando();
    F_Faturamento_Nota_Saida_Item->NovoRegistro(*Q_Item_Saida);
    Atualiza_Totais();
    calculaPesoB();
}

void TF_Faturamento_Nota_Saida::B_ModificaClick()
{
    if (Q_Item_Saida->isEmpty())
        return;
    log(QStringLiteral("(Alteração - Itens NF) - ") + pecasItem(), QStringLiteral("update"));
    // No save of the note comes first, as a listed item already belongs to a stored note.
    F_Faturamento_Nota_Saida_Item->AlteraRegistro(*Q_Item_Saida);
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::B_ExcluiClick()
{
    if (Q_Item_Saida->isEmpty())
        return;
    log(QStringLiteral("(Exclusão - Itens NF [Antes]) - ") + pecasItem(), QStringLiteral("delete"));
    // Must be taken before the deletion: the after-delete handler needs this number to release the
    // item's lots.
    item_saida = Q_Item_Saida->fieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO")).asFloat();
    F_Faturamento_Nota_Saida_Item->ExcluiRegistro(*Q_Item_Saida);
    Atualiza_Totais();
    calculaPesoB();
}

void TF_Faturamento_Nota_Saida::Q_Desconto_NotaBeforePost(dataset::Query& q)
{
    // Overwrites the code with the one for the description picked in the grid. Otherwise a
    // discount added as PR and changed to another kind would keep PR.
    q.fieldByName(QStringLiteral("TIPO")).setValue(sales_invoices::TipoDescontoDaDescricao(q.fieldByName(QStringLiteral("DESCRICAO_TIPO")).asString()));
}

void TF_Faturamento_Nota_Saida::Q_Desconto_NotaAfterPost(dataset::Query& q)
{
    // Atualiza_Totais reads the discounts from the table with its own SELECT, so the row has to be
    // written there first. Clearing the cached changes afterwards keeps the row from being applied
    // a second time.
    q.applyUpdates();
    q.commitUpdates();
    // The discounts stay open: this runs inside their own post.
    Atualiza_Totais(false);
}

// Starts a discount row in the grid for the user to complete; it is stored when it is posted. The
// note is saved beforehand because the row refers to it.
void TF_Faturamento_Nota_Saida::b_adiciona_descontoClick()
{
    gravaNotaSeEditando();
    // Settles a discount still being typed before the new row begins, which also runs the post
    // handlers for it.
    Q_Desconto_Nota->checkBrowseMode();
    Q_Desconto_Nota->append();
    Q_Desconto_Nota->fieldByName(QStringLiteral("ID_NOTA_SAIDA_DESCONTO")).setValue(ProximoSequencial("TRELM_MAT.SQ_NOTA_SAIDA_DESCONTO"));
    Q_Desconto_Nota->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        .setValue(F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value());
    // Code and description are set as a matching pair, so the row is consistent even if the user
    // types nothing but the value.
    Q_Desconto_Nota->fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("PR"));
    Q_Desconto_Nota->fieldByName(QStringLiteral("DESCRICAO_TIPO")).setValue(QStringLiteral("Promocional"));
    DBGridDescontos->view()->setFocus();
}

void TF_Faturamento_Nota_Saida::b_modifica_descontoClick()
{
    if (Q_Desconto_Nota->isEmpty())
        return;
    Q_Desconto_Nota->edit();
    DBGridDescontos->view()->setFocus();
}

void TF_Faturamento_Nota_Saida::b_exclui_descontoClick()
{
    if (Q_Desconto_Nota->isEmpty() || !ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    // The result is kept until the totals are done. They are recomputed even after a refusal, and
    // the message comes last, when the grids show the stored state again.
    const auto erro = sales_invoices::ExcluiLinhaJa(*Q_Desconto_Nota);
    Atualiza_Totais();
    if (erro)
        ui::error(*erro);
}

// Deletes the current row in the database at once instead of leaving it among the cached changes.
// Returns nothing on success and the error text when the database refuses, for instance because of
// a foreign key; the caller decides when to show it.
std::optional<QString> sales_invoices::ExcluiLinhaJa(dataset::Query& q)
{
    q.remove();
    try {
        q.applyUpdates();
        q.commitUpdates();
        return std::nullopt;
    } catch (const std::exception& e) {
        // The row comes back listed, and the clerk is told why.
        q.cancelUpdates();
        return QString::fromUtf8(e.what());
    }
}

// Has the database compute the note's taxes, then reads back the tax rows and the nature of
// operation they lead to.
void TF_Faturamento_Nota_Saida::b_gerarClick()
{
    // A tool button does not take the focus when clicked, so an editor may still hold unfinished
    // text. Moving the focus to the grid makes that editor's exit run before the note is saved.
    DBGridTributacao->view()->setFocus();
    gravaNotaSeEditando();
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    const QVariant sequencial = nota.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
    // The package works from the stored note and its items, which is why the pending edit was
    // saved just above. Unlike the weight and receivable calls, this block has no commit of its
    // own.
    Database1().execute(QStringLiteral("BEGIN TRELM_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(:NOTA); END;"),
                        db::Params().set(QStringLiteral("NOTA"), sequencial));
    reabre(*Q_Tributacao);
    const db::Result natureza = Database1().execute(
        QStringLiteral("SELECT TRELM_VEN.CODIGO_NATUREZA(:NOTA), TRELM_VEN.DESCRICAO_NATUREZA(:NOTA) FROM DUAL"),
        db::Params().set(QStringLiteral("NOTA"), sequencial));
    // A select from DUAL returns one row, so the values are read without a row test. They go into
    // the open note and wait for its next save.
    defineCampo("CODIGO_NATUREZA_OPERACAO", natureza.value(0, 0));
    defineCampo("DESCRICAO_NATUREZA_OPERACAO", natureza.value(0, 1));
}

// Generates the receivables from the agent, the billing kind and the payment condition. The checks
// run in that order and stop at the first failure, with the focus on the field concerned, so the
// package is not called with an incomplete set.
void TF_Faturamento_Nota_Saida::b_GerarTituloClick()
{
    auto recusa = [](QLineEdit* campo, const char* mensagem) {
        ui::warning(QString::fromUtf8(mensagem));
        campo->setFocus();
    };
    // Blank or non-numeric text converts to 0 and is refused like a typed 0.
    if (Edit2->text().toDouble() == 0)
        return recusa(Edit2, "Agente de Vendas deve ser informado!");
    if (Edit1->text().toDouble() == 0)
        return recusa(Edit1, "Espécie de cobrança deve ser informada!");
    if (Edit3->text().trimmed() == QLatin1String("0") || Edit3->text().trimmed().isEmpty())
        return recusa(Edit3, "Condição de Pagamento deve ser informada!");
    // The package expects the sequential number, not the code the user sees. A null means the code
    // does not exist, and it is refused here.
    const QVariant condicao =
        BuscaCampo("TRELM_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO", "", Edit3->text().trimmed());
    if (condicao.isNull())
        return recusa(Edit3, "Condição de Pagamento não cadastrada!");
    Database1().execute(QStringLiteral("BEGIN TRELM_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:NOTA, :AGENTE, :ESPECIE, :CONDICAO); COMMIT; END;"),
                        db::Params()
                            .set(QStringLiteral("NOTA"), F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value())
                            .set(QStringLiteral("AGENTE"), Edit2->text().toDouble())
                            .set(QStringLiteral("ESPECIE"), Edit1->text().toDouble())
                            .set(QStringLiteral("CONDICAO"), condicao));
    // Besides listing the new receivables this locks the generating controls, so a second run is
    // not offered while there are rows.
    AbreTitulos();
}

// Gives each search button the F3 key in its field and each grid a menu with keys for its buttons.
// The menu actions act on their own, which is why travaMenosSair has to disable them separately.
void TF_Faturamento_Nota_Saida::ligaAtalhos(QLineEdit* transportadora)
{
    sales_invoices::AtalhoF3(DBEdit_Pedido, b_pedido);
    sales_invoices::AtalhoF3(DBEdit_Cliente, b_cliente);
    sales_invoices::AtalhoF3(DBEdit_Categoria, b_categoria);
    sales_invoices::AtalhoF3(transportadora, b_transportadora);
    sales_invoices::AtalhoF3(Edit1, b_especie_cobranca);
    sales_invoices::AtalhoF3(Edit2, b_agente);
    sales_invoices::AtalhoF3(Edit3, b_condicao);
    // Changing an item takes Alt+Return, while the two grids below use plain Return.
    sales_invoices::MenuDaGrade(DBGridItens, {{"Adiciona1", "Adiciona", QKeySequence(Qt::Key_Insert), B_Adiciona},
                              {"Modifica1", "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), B_Modifica},
                              {"Exclui1", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui}});
    sales_invoices::MenuDaGrade(DBGridDescontos, {{"AdicionaDesconto1", "Adiciona", QKeySequence(Qt::Key_Insert), b_adiciona_desconto},
                                  {"ModificaDesconto1", "Modifica", QKeySequence(Qt::Key_Return), b_modifica_desconto},
                                  {"ExcluiDesconto1", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_exclui_desconto}});
    sales_invoices::MenuDaGrade(DBGridTitulos, {{"GerarTitulos1", "Gerar Títulos", QKeySequence(Qt::CTRL | Qt::Key_G), b_GerarTitulo},
                                {"AdicionarTitulos1", "Adicionar Títulos", QKeySequence(Qt::Key_Insert), b_adicionartitulo},
                                {"ModificarTitulos1", "Modificar Títulos", QKeySequence(Qt::Key_Return), b_modificartitulo}});
    // A click on an item-grid column title sorts the items by that column.
    connect(ModeloItens, &ui::GridModel::titleClicked, this,
            ui::guarded([this](int coluna, const QString&) { OrdenaGridPorColuna(DBGridItens, coluna); }));
}

TF_Faturamento_Nota_Saida::~TF_Faturamento_Nota_Saida()
{
    // Counterpart of the registration in the constructor; without it the receivables list would go
    // on accepting origin F after the editor has gone.
    receivables::RegistraFaturamentoNotaSaida(false);
}

// Opens the receivables editor on a new title prefilled from the note. Agent and billing kind are
// required as in b_GerarTituloClick, but the payment condition is not, because a single title is
// entered by hand.
void TF_Faturamento_Nota_Saida::b_adicionartituloClick()
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    // Only a note not stored yet is saved here, since the title has to refer to an existing one. A
    // note in edit exists already and keeps its pending changes.
    if (nota.state() == dataset::State::Insert) {
        Grava();
        nota.edit();
    }
    auto recusa = [](QLineEdit* campo, const char* mensagem) {
        ui::warning(QString::fromUtf8(mensagem));
        campo->setFocus();
    };
    if (Edit2->text().toDouble() == 0)
        return recusa(Edit2, "Agente de Vendas deve ser informado!");
    if (Edit1->text().toDouble() == 0)
        return recusa(Edit1, "Espécie de cobrança deve ser informada!");
    const double especieCobranca = Edit1->text().toDouble();
    // The outer join keeps the billing kind's commitment even when it has no title species. With
    // no row at all daEspecie gives an invalid value, and the fields get nothing.
    const db::Result especie = Database1().execute(
        QStringLiteral("SELECT EC.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE, EC.CODIGO_EMPENHO"
                       "  FROM TRELM_FIN.ESPECIE_COBRANCA EC"
                       "  LEFT JOIN TRELM_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = EC.SEQUENCIAL_ESPECIE_TITULO"
                       " WHERE EC.ID_ESPECIE_COBRANCA = :ESPECIE"),
        db::Params().set(QStringLiteral("ESPECIE"), especieCobranca, db::FieldType::Float));
    auto daEspecie = [&](int coluna) { return especie.rowCount() ? especie.value(0, coluna) : QVariant(); };
    QVariant valor, numero;
    // Variant companies get a proposed value and number. Note 1234 with two receivables listed
    // gives 1234-3, and with a closed list 1234-1. For the others both stay invalid and are left
    // for the user.
    if (variante()) {
        valor = nota.fieldByName(QStringLiteral("VALOR_TOTAL")).value();
        numero = nota.fieldByName(QStringLiteral("NOTA_SAIDA")).asString() + QLatin1Char('-') +
                 QString::number(Q_Titulos->isActive() ? Q_Titulos->recordCount() + 1 : 1);
    }
    receivables::UsoTituloReceber uso;
    uso.novo = true;
    // Captures the local variables by reference, which holds because usaTitulo runs the editor to
    // its end before this method returns. Storing the callback for later use would leave it
    // pointing at dead variables.
    uso.aoInserir = [&, agente = Edit2->text().toDouble()](dataset::Query& t) {
        auto define = [&t](const char* campo, const QVariant& v) {
            // Fields that the receivables query does not have are skipped instead of raising an
            // error.
            if (dataset::Field* f = t.findField(QString::fromLatin1(campo)))
                f->setValue(v);
        };
        define("CODIGO_CLIENTE", nota.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
        // F is the origin that the receivables list accepts while this editor is registered.
        define("ORIGEM", QStringLiteral("F"));
        define("SEQUENCIAL_ESPECIE_TITULO", daEspecie(0));
        define("CODIGO_ESPECIE", daEspecie(1));
        define("CODIGO_EMPRESA", nota.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        define("CODIGO_REPRESENTANTE", agente);
        define("CODIGO_EMPENHO", daEspecie(2));
        define("ID_ESPECIE_COBRANCA", especieCobranca);
        define("DATA_EMISSAO", nota.fieldByName(QStringLiteral("DATA_EMISSAO")).value());
        if (valor.isValid()) {
            define("VALOR", valor);
            define("NUMERO_TITULO", numero);
        }
    };
    usaTitulo(std::move(uso));
}

// Opens the selected title by company and number. All three state filters are set, so it is found
// whether open, settled or overdue.
void TF_Faturamento_Nota_Saida::b_modificartituloClick()
{
    if (!Q_Titulos->isActive() || Q_Titulos->isEmpty())
        return;
    receivables::UsoTituloReceber uso;
    uso.novo = false;
    uso.empresa = Q_Titulos->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    uso.chave = Q_Titulos->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
    uso.aberto = uso.liquidado = uso.vencido = QStringLiteral("S");
    usaTitulo(std::move(uso));
}

// The list is driven unshown with its record editor modal; the editor may not start another
// title, nor change the title's origin. The titles are read again whatever happened.
void TF_Faturamento_Nota_Saida::usaTitulo(receivables::UsoTituloReceber uso)
{
    uso.avulsa = false;
    uso.ajustaDetalhe = [](receivables::TituloReceberDetalhe& detalhe) {
        // The editor is known here through an interface, so this is a cross cast to the widget
        // behind it. If there is none, nothing is adjusted.
        auto* janela = dynamic_cast<QWidget*>(&detalhe);
        if (!janela)
            return;
        // Both ways to start a new title are closed, the button and the menu item; the item is
        // disabled as well as hidden, so its key does nothing.
        if (auto* novo = janela->findChild<QToolButton*>(QStringLiteral("B_Novo")))
            novo->setVisible(false);
        if (auto* item = janela->findChild<QAction*>(QStringLiteral("Novo1"))) {
            item->setVisible(false);
            item->setEnabled(false);
        }
        // Locks origin choices 0 to 9, so a title opened from the note keeps the origin it has.
        for (int item = 0; item < 10; ++item)
            detalhe.habilitaOrigem(item, false);
    };
    // Its destructor reads the titles again on a normal return and on an exception alike. It
    // swallows its own errors because an exception leaving a destructor ends the program.
    struct Reabre {
        TF_Faturamento_Nota_Saida* editor;
        ~Reabre()
        {
            try {
                editor->AbreTitulos();
            } catch (...) {
            }
        }
    } reabre{this};
    receivables::UsaTituloReceber(this, uso);
}

// Reads the note's receivables and sets the page to match. Called when the window is shown, after
// generating, and after each use of the receivables list.
void TF_Faturamento_Nota_Saida::AbreTitulos()
{
    reabre(*Q_Titulos);
    const bool temTitulos = !Q_Titulos->isEmpty();
    if (temTitulos) {
        const QString mascara = Q_Titulos->fieldByName(QStringLiteral("MASCARA")).asString();
        // The first title's mask formats the whole value column, with two decimals when it has
        // none.
        ModeloTitulos->column(4).displayFormat = mascara.isEmpty() ? QStringLiteral(",0.00") : mascara;
        // Kind and agent are taken from the first title, with their names from the same row, so no
        // exit handler has to run. With no titles the editors keep what was typed.
        Edit1->setText(Q_Titulos->fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).asString());
        Edit2->setText(Q_Titulos->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asString());
        DescricaoEspecie->setText(Q_Titulos->fieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA")).asString());
        DescricaoAgente->setText(Q_Titulos->fieldByName(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE")).asString());
    }
    // Generating is meant for a note without receivables. Once there is one, its controls lock,
    // and they open again when the list comes back empty; adding and changing single titles is not
    // affected.
    for (QWidget* w : std::initializer_list<QWidget*>{b_GerarTitulo, Edit1, Edit2, Edit3, b_especie_cobranca, b_agente, b_condicao})
        w->setEnabled(!temTitulos);
}

// Recomputes the note's totals from the stored items, discounts and taxes, refreshes the grids and
// puts the results into the note. Callers must have written their rows beforehand, since pending
// ones are not seen. Passing false leaves the discounts open, which a call from inside their own
// post needs.
void TF_Faturamento_Nota_Saida::Atualiza_Totais(bool reabreDescontos)
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    const QVariant sequencial = nota.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
    sales_invoices::ParametrosTotais p;
    p.variante = variante();
    p.calculoFaturamento = calculoFaturamento();
    p.frete = nota.fieldByName(QStringLiteral("FRETE")).asFloat();
    // An aggregate without grouping returns one row even for a note without taxes, and NVL makes
    // its sums 0. The columns are, in order, tax type 2, tax type 1 with taxation type 5, and the
    // category's fixed-freight flag, matched by position below.
    const db::Result impostos = Database1().execute(
        QStringLiteral("SELECT NVL(SUM(CASE WHEN CODIGO_TIPO_IMPOSTO = 2 THEN IMPOSTO_DEBITADO END), 0),\n"
                       "       NVL(SUM(CASE WHEN CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 5 THEN IMPOSTO_DEBITADO END), 0),\n"
                       "       (SELECT NVL(MAX(CP.FRETE_VALOR_FIXO), 0) FROM TRELM_VEN.CATEGORIA_PEDIDO CP\n"
                       "         WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA)\n"
                       "  FROM TRELM_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
        db::Params().set(QStringLiteral("NOTA"), sequencial).set(QStringLiteral("CATEGORIA"), nota.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).value()));
    p.ipi = impostos.value(0, 0).toDouble();
    p.icmsSubstituicao = impostos.value(0, 1).toDouble();
    p.freteValorFixo = impostos.value(0, 2).toInt() == 1;

    // The items as stored (the grid may list a weighed item by its weighings' sum).
    dataset::Query itens(&Database1());
    // Uses the variant form of the SQL for every company, whatever the grid itself is showing.
    itens.setSql(sales_invoices::SqlItemSaida(true));
    itens.setParam(QStringLiteral("NOTA"), sequencial, db::FieldType::Float);
    itens.open();
    std::vector<sales_invoices::ItemNotaSaida> linhas;
    for (int i = 0; i < itens.recordCount(); ++i) {
        auto v = [&](const char* campo) { return itens.valueAt(i, QString::fromLatin1(campo)); };
        linhas.push_back({.quantidade = v("QUANTIDADE").toDouble(), .peso = v("PESO").toDouble(),
                          .valorUnitario = v("VALOR_UNITARIO").toDouble(), .desconto = v("DESCONTO").toDouble(),
                          .tipoUnidade = v("TIPO_UNIDADE_MEDIDA").toString(), .unidadeItem = v("UNIDADE_ITEM").toString(),
                          .unidadeProduto = v("CODIGO_UNIDADE_MEDIDA").toString(), .pesoBrutoProduto = v("PESO_BRUTO_PRODUTO").toDouble(),
                          .temLotes = v("LOTES").toInt() > 0, .pesoLotes = v("PESO_LOTES").toDouble()});
    }
    // Read from the table, not from the grid's query, which may be in the middle of a post at this
    // point.
    std::vector<sales_invoices::DescontoNotaSaida> descontos;
    const db::Result d = Database1().execute(QStringLiteral("SELECT TIPO, NVL(VALOR, 0) FROM TRELM_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                                             db::Params().set(QStringLiteral("NOTA"), sequencial));
    for (int i = 0; i < d.rowCount(); ++i)
        descontos.push_back({d.value(i, 0).toString(), d.value(i, 1).toDouble()});
    // Computed before the grids are opened again, from copies of the values, so the refresh cannot
    // disturb the result.
    const auto t = sales_invoices::TotaisNota(linhas, descontos, p);

    reabre(*Q_Item_Saida);
    if (reabreDescontos)
        reabre(*Q_Desconto_Nota);
    reabre(*Q_Total_Desconto);
    // Shows the discount total just computed by TotaisNota, the one that went into the note's
    // total.
    LabelTotalDesconto->setText(format::formatFloat(QStringLiteral(",0.00"), t.descontoTotal));
    // These calls put the note into edit if needed, so after an item or discount change the note
    // still has to be saved for its totals to be stored.
    defineCampo("VALOR_TOTAL", t.total);
    defineCampo("TOTAL_PRODUTOS", t.produtos);
    defineCampo("QUANTIDADE_VOLUMES", t.quantidade);
}

namespace {

// The oldest pick list over `sql` (:WordSearch and the given parameters); the chosen value of
// column `coluna`, or Null.
QVariant Escolhe(const QString& sql, int coluna, const QList<QPair<QString, QVariant>>& parametros = {})
{
    return sales_invoices::EscolheNaLista(sql, coluna, true, parametros);
}

} // namespace

// Lists the current loading's orders. A cancelled search changes nothing. After a choice the exit
// handler is called directly, because setting the field from code does not leave the editor, and
// the category would not follow.
void TF_Faturamento_Nota_Saida::b_pedidoClick()
{
    const QVariant numero = F_PesquisaGlobal2().Open(
        sales_invoices::SqlPesquisaPedidosRomaneio(carregamentoAtual().SEQUENCIAL_ROMANEIO.toLongLong()), 1, 3, 1, pgWordSearch);
    if (numero.isNull())
        return;
    defineCampo("NUMERO_PEDIDO", numero);
    DBEdit_PedidoExit();
}

void TF_Faturamento_Nota_Saida::b_clienteClick()
{
    dataset::Query& nota = *F_Nota_Faturada.Q_Nota_Fiscal;
    const qlonglong pedido = nota.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value().toLongLong();
    // The order takes part in the client search when the method is not METODO_C and the note has
    // one; with order 0 or METODO_C the flag is false.
    const bool doRepresentante = calculoFaturamento() != QLatin1String("METODO_C") && pedido > 0;
    const QVariant cliente =
        F_PesquisaGlobal2().Open(sales_invoices::SqlPesquisaClientes(doRepresentante, pedido), 3, 1, 1, pgWordSearch);
    if (cliente.isNull())
        return;
    defineCampo("CODIGO_CLIENTE", cliente);
    DBEdit_ClienteExit();
}

void TF_Faturamento_Nota_Saida::b_categoriaClick()
{
    const QVariant categoria = Escolhe(sales_invoices::SqlPesquisaCategoriaPedido(), 2);
    if (categoria.isNull())
        return;
    defineCampo("SEQUENCIAL_CATEGORIA_PEDIDO", categoria);
    DBEdit_CategoriaExit();
    // Choosing a category leads straight on to adding an item, which also saves the pending note.
    B_AdicionaClick();
}

void TF_Faturamento_Nota_Saida::b_transportadoraClick()
{
    const QVariant transportadora = Escolhe(sales_invoices::SqlPesquisaTransportadora(), 2);
    if (transportadora.isNull())
        return;
    defineCampo("SEQUENCIAL_TRANSPORTADORA", transportadora);
    DBEdit_TransportadoraExit();
}

void TF_Faturamento_Nota_Saida::b_especie_cobrancaClick()
{
    const QVariant especie = Escolhe(sales_invoices::SqlPesquisaEspecieCobranca(), 2);
    if (especie.isNull())
        return;
    Edit1->setText(especie.toString());
    // The search sets the text from code, so the exit handler is run explicitly to show the
    // description; the two searches below do the same.
    OnExitDe(Edit1)(Edit1);
}

void TF_Faturamento_Nota_Saida::b_agenteClick()
{
    const QVariant agente = Escolhe(sales_invoices::SqlPesquisaAgente(), 2);
    if (agente.isNull())
        return;
    Edit2->setText(agente.toString());
    OnExitDe(Edit2)(Edit2);
}

void TF_Faturamento_Nota_Saida::b_condicaoClick()
{
    // The list depends on the note's client, so the client should be chosen before the condition.
    const QVariant condicao = Escolhe(sales_invoices::SqlPesquisaCondicaoCliente(), 2,
                                      {{QStringLiteral("CLIENTE"), F_Nota_Faturada.Q_Nota_Fiscal->fieldByName(QStringLiteral("CODIGO_CLIENTE")).value()}});
    if (condicao.isNull())
        return;
    Edit3->setText(condicao.toString());
    OnExitDe(Edit3)(Edit3);
}

// Posting the discount also recomputes the totals and so puts the note into edit. Done first, the
// base class's question covers those new totals too; the other way round they would arrive after
// the user had answered.
bool TF_Faturamento_Nota_Saida::FormCloseQuery()
{
    // A discount still being typed is written before the note's own question.
    Q_Desconto_Nota->checkBrowseMode();
    return TF_DetailGrid2::FormCloseQuery();
}

namespace {
// The invoiced-notes window's registration with the receivables list, for as long as the window lives.
class RegistroNotaFaturada : public QObject {
public:
    // A child of the notes window, so it is destroyed with it and the reference in the callback
    // does not outlive the window. The callback looks up the current note at each call, so the
    // list gets the row selected at that moment.
    explicit RegistroNotaFaturada(TF_Nota_Faturada& notas) : QObject(&notas)
    {
        receivables::RegistraNotaFaturada(this, [&notas]() -> std::pair<QVariant, QVariant> {
            dataset::Query& n = *notas.Q_Nota_Fiscal;
            // With no open note the pair is two invalid values.
            if (!n.isActive() || n.isEmpty())
                return {};
            return {n.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value(),
                    n.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()};
        });
    }
    ~RegistroNotaFaturada() override { receivables::RetiraNotaFaturada(this); }
};
} // namespace

// Both objects belong to the notes window, which deletes them; that is why the pointers are not
// kept. The editor is found again among the direct children when it is opened.
void sales_invoices::CriaFaturamentoNotaSaida(TF_Nota_Faturada& notas)
{
    new RegistroNotaFaturada(notas);
    new TF_Faturamento_Nota_Saida(notas);
}

// Opens the editor on a new or an existing note and refreshes the loading's total once it returns.
void sales_invoices::AbreFaturamentoNotaSaida(TF_Nota_Faturada& notas, dataset::Query& consulta, ModoEditorNota modo)
{
    // Normally finds the editor made by CriaFaturamentoNotaSaida and uses it again; one is created
    // here only if the window has none.
    auto* editor = notas.findChild<TF_Faturamento_Nota_Saida*>(QString(), Qt::FindDirectChildrenOnly);
    if (!editor)
        editor = new TF_Faturamento_Nota_Saida(notas);
    if (modo == ModoEditorNota::Novo)
        editor->NovoRegistro(consulta);
    else
        editor->AlteraRegistro(consulta);
    notas.novo_registro = 0;
    // The row may belong to a loading other than the selected one, so its own number comes first.
    // An empty list, as after a cancelled first note, falls back on the current loading.
    const QVariant romaneio = consulta.isActive() && !consulta.isEmpty()
                                  ? consulta.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value()
                                  : carregamentoAtual().SEQUENCIAL_ROMANEIO;
    // The edit may have changed the note's value, so the sum is read again instead of adjusted.
    notas.Q_Total->close();
    notas.Q_Total->setParam(QStringLiteral("ROMANEIO"), romaneio, db::FieldType::Float);
    notas.Q_Total->open();
    notas.Label4->setText(format::formatFloat(QStringLiteral("###,###,##0.00"),
                                              notas.Q_Total->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat()));
}

} // namespace trelm
