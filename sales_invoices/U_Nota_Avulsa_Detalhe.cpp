// The manual note editor's window: controls and bindings, the show steps, the category rules,
// the numbering on a change of species or series, the tab change, saving and closing.
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/RegrasNotaAvulsa.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "payables/NumeracaoNota.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "sales_invoices/ConsultasItemNota.h"
#include "sales_invoices/ConsultasNotaAvulsaDetalhe.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Container.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Desconto.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Tributacao.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace trelm {

namespace {

using payables::desenho::edit;
using payables::desenho::leitura;
using payables::desenho::linha;

// A pick button that never takes the focus from its field.
QPushButton* botao(QWidget* pai, const char* nome)
{
    // Qt lets Enter press an auto-default button of a dialog, so autoDefault is cleared here;
    // without that, Enter in an edit field could open a search.
    QPushButton* b = payables::desenho::botao(pai, nome);
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
QDateEdit* editorData(QWidget* pai, const char* nome) { return NovoCampoData(pai, QString::fromLatin1(nome)); }
QLabel* rotulo(QWidget* pai, const char* nome, const char* texto)
{
    auto* l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}
// White and enabled, or disabled and grey.
void pinta(QWidget* w, bool livre)
{
    // Changes the background alone and leaves the enabled state as it is. A caller that wants both
    // has to call setEnabled itself, as travaNumeracao does for the access key.
    w->setStyleSheet(livre ? QStringLiteral("background-color: white;") : QStringLiteral("background-color: #d4d0c8;"));
}
// A null value and a text of blanks both count as empty. A numeric 0 does not: it becomes the text
// "0", so a code of zero passes as filled in.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// First column of the first row, or a null variant when the query found nothing. Callers lean on
// the null: toInt() then gives 0 and toString() gives an empty text, so a count reads as zero and
// a comparison with a letter fails.
QVariant primeiro(const db::Result& r) { return r.rowCount() == 0 ? QVariant() : r.value(0, 0); }

// Serves as both title and object name of the tabs. The order must match the array of page
// pointers in criaControles, since the loop there pairs the two by index; index 0 has to stay the
// first tab because abaAnterior_ uses 0 for it.
const char* const kNomeAba[] = {"Corpo da Nota", "Itens", "Tributação", "Títulos", "Transportador/Volumes",
                                 "Documentos Referenciados", "Container", "Divergências"};

} // namespace

namespace sales_invoices {

// Reads the category's rules from the database on each call, without a cache, so a changed
// category is seen at once but repeated calls cost a query each. When there is no such category
// the result is returned untouched, and existe is set to true only after a row was found.
CategoriaNotaAvulsa LeCategoriaNota(db::Session& s, const QVariant& categoria)
{
    CategoriaNotaAvulsa c;
    db::Params p;
    p.set(QStringLiteral("SEQ"), categoria, db::FieldType::Float);
    const db::Result r = s.execute(SqlCategoriaNota(), p);
    if (r.rowCount() == 0)
        return c;
    // Columns are fetched by name from the single row, so their order in the SQL does not matter.
    // A null column turns into 0 or an empty text through the conversions below, which the callers
    // read as "rule not switched on".
    const auto n = [&](const char* coluna) { return r.value(0, QString::fromLatin1(coluna)); };
    c.existe = true;
    c.descricao = n("DESCRICAO");
    c.nfeTransmitidaForaSistema = n("NFE_TRANSMITIDA_FORA_SISTEMA").toInt();
    c.subOperacao = n("SUB_OPERACAO").toString();
    c.obrigatorioTituloReceber = n("OBRIGATORIO_TITULO_RECEBER").toInt();
    c.notaTransferenciaIcms = n("NOTA_TRANSFERENCIA_ICMS").toDouble();
    c.geraDocSemValidadeFiscal = n("GERA_DOC_SEM_VALIDADE_FISCAL").toInt();
    c.notaServicoEletronica = n("NOTA_SERVICO_ELETRONICA").toDouble();
    c.nfeProdutorRural = n("NFE_PRODUTOR_RURAL").toDouble();
    c.notaComplemento = n("NOTA_COMPLEMENTO").toInt();
    c.cupomFiscalReferenciado = n("CUPOM_FISCAL_REFERENCIADO").toInt();
    // Kept as a variant, unlike the flags around it, so that a null operation stays null when
    // configurarTelaCategoria copies it into the note.
    c.operacao = n("OPERACAO");
    c.informarRefNfe = n("INFORMAR_REF_NFE").toInt();
    c.informarOsTerceiro = n("INFORMAR_OS_TERCEIRO").toInt();
    return c;
}

// Either condition is enough to lock: own numbering, or NFe in use together with environment 1.
// The last argument overrides both. With 0, 1, 1 and false the result is true; the same values
// with true give false, as do 0, 1, 2 and false.
bool NumeracaoBloqueada(int controlaNumeracao, int utilizaNfe, int tipoAmbiente, bool transmitidaForaSistema)
{
    return (controlaNumeracao == 1 || (utilizaNfe == 1 && tipoAmbiente == 1)) && !transmitidaForaSistema;
}

} // namespace sales_invoices

TF_Nota_Avulsa_Detalhe::TF_Nota_Avulsa_Detalhe(TF_Nota_Avulsa& browse, QWidget* parent)
    : TF_DetailGrid2(parent)
    , browse_(browse)
{
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe"));
    setWindowTitle(QString::fromUtf8(sales_invoices::kTituloNotaAvulsaDetalhe));
    resize(980, 660);
    Q_Parametros = new dataset::Query(&Database1(), this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSql(sales_invoices::SqlParametrosNota());
    Q_ModalidadeFrete = new dataset::Query(&Database1(), this);
    Q_ModalidadeFrete->setObjectName(QStringLiteral("Q_ModalidadeFrete"));
    Q_ModalidadeFrete->setSql(sales_invoices::SqlModalidadeFrete());
    Q_Divergencias = new dataset::Query(&Database1(), this);
    Q_Divergencias->setObjectName(QStringLiteral("Q_Divergencias"));
    Q_Divergencias->setSql(sales_invoices::SqlDivergencias());
    Q_Item_Servico = new dataset::Query(&Database1(), this);
    Q_Item_Servico->setObjectName(QStringLiteral("Q_Item_Servico"));
    Q_Item_Servico->setSql(sales_invoices::SqlItemServico());
    Q_Item_Servico->setUpdateSql(sales_invoices::UpdateItemServico());
    Q_Item_Servico->setCachedUpdates(true);
    // Must precede the other cria... calls and the connections: it creates the tab pages and the
    // edit fields, and until then those members point to nothing usable. Whatever is added here
    // and touches a page belongs after this call.
    criaControles();
    F_Nota_Avulsa_Detalhe_Item = new TF_Nota_Avulsa_Detalhe_Item(*this, this);
    criaItens();
    criaTributacao();
    criaTitulos();
    criaDocumentos();
    criaContainer();
    // The header discounts' dialog; the note's discount rows are added up by the totals.
    auto* descontos = new dataset::Query(&Database1(), this);
    descontos->setObjectName(QStringLiteral("Q_Desconto"));
    descontos->setSql(QStringLiteral("SELECT /*PRG# 4488*/ * FROM TRELM_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"));
    descontos->setUpdateSql(dataset::UpdateSql::forTable(QStringLiteral("TRELM_MAT.NOTA_SAIDA_DESCONTO"), {QStringLiteral("ID_NOTA_SAIDA_DESCONTO")}, {}));
    descontos->setCachedUpdates(true);
    // The product total is handed over as a function, not as a number, so the dialog gets the
    // note's current TOTAL_PRODUTOS whenever it calls it. A null total arrives as 0.
    F_Nota_Avulsa_Detalhe_Desconto =
        new TF_Nota_Avulsa_Detalhe_Desconto(*descontos, [this] { return valor("TOTAL_PRODUTOS").toDouble(); }, this);
    // Connected after the tabs exist. QTabWidget emits currentChanged when its first page is
    // added, and an earlier connection would run PageControl1Change, with its checks and saving,
    // while the window is still being built.
    conectaCampos();
    conectaReferencias();
    FirstTabField = DBEdit4;
}

TF_Nota_Avulsa_Detalhe::~TF_Nota_Avulsa_Detalhe() = default;

// Builds the toolbar commands, the header panel and the empty tab pages, then binds the header
// fields to the browse's note query. The window has no note data of its own: editing a bound field
// edits the current row of the browse.
void TF_Nota_Avulsa_Detalhe::criaControles()
{
    dataset::Query* q = browse_.DS_Nota_Saida();
    b_conferir_nota = NovoBotao(ToolBar1, QStringLiteral("b_conferir_nota"), QStringLiteral("Fec&har"),
                                QStringLiteral("Efetua o Fechamento da Nota Fiscal"), [this] { b_conferir_notaClick(); });
    B_Cancela = NovoBotao(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("Cance&la"),
                          QStringLiteral("Efetua o Cancelamento da Nota Fiscal"), [this] { B_CancelaClick(); });
    PopupMenu1->addSeparator();
    // The menu entry is created with b_conferir_nota as its button. AtivaDesativaTela changes the
    // caption of both, so the two have to be kept in step when either is changed.
    Fechar1 = NovoItem(PopupMenu1, QStringLiteral("Fechar1"), QStringLiteral("Fecha&r"), QKeySequence(Qt::CTRL | Qt::Key_R),
                       b_conferir_nota);

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    PanelCabecalho = new QWidget(Corpo);
    PanelCabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    auto* f = new QFormLayout(PanelCabecalho);
    f->setContentsMargins(0, 0, 0, 0);
    QWidget* c = PanelCabecalho;
    DBEdit17 = edit(c, "DBEdit17");
    b_categoria = botao(c, "b_categoria");
    edtDescricaoCategoria = leitura(c, "edtDescricaoCategoria");
    f->addRow(QStringLiteral("Categoria"), linha(c, {DBEdit17, b_categoria, edtDescricaoCategoria}));
    DBEdit4 = edit(c, "DBEdit4");
    DBEdit5 = edit(c, "DBEdit5");
    DBEdit1 = edit(c, "DBEdit1");
    lblComplemento = rotulo(c, "lblComplemento", "a");
    DBEdit2 = edit(c, "DBEdit2");
    DBCheckBox1 = new QCheckBox(QStringLiteral("Nota Impressa Manualmente"), c);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    f->addRow(QString::fromUtf8("Espécie"), linha(c, {DBEdit4, new QLabel(QString::fromUtf8("Série")), DBEdit5,
                                                      new QLabel(QStringLiteral("Nota Fiscal")), DBEdit1, lblComplemento, DBEdit2,
                                                      DBCheckBox1}));
    lblPedido = rotulo(c, "lblPedido", "Pedido");
    edtPedido = edit(c, "edtPedido");
    b_pedido = botao(c, "b_pedido");
    edtEmissaoPedido = leitura(c, "edtEmissaoPedido");
    f->addRow(lblPedido, linha(c, {edtPedido, b_pedido, edtEmissaoPedido}));
    edtCliente = edit(c, "edtCliente");
    b_cliente = botao(c, "b_cliente");
    edtRazaoCliente = leitura(c, "edtRazaoCliente");
    f->addRow(QStringLiteral("Cliente"), linha(c, {edtCliente, b_cliente, edtRazaoCliente}));
    lblPropriedade = rotulo(c, "lblPropriedade", "Propriedade Rural");
    DBEdit13 = edit(c, "DBEdit13");
    b_propriedade = botao(c, "b_propriedade");
    edtDescricaoPropriedade = leitura(c, "edtDescricaoPropriedade");
    DBEdit13->setEnabled(false);
    b_propriedade->setEnabled(false);
    f->addRow(lblPropriedade, linha(c, {DBEdit13, b_propriedade, edtDescricaoPropriedade}));
    edtChaveAcesso = edit(c, "edtChaveAcesso");
    f->addRow(QStringLiteral("Chave de acesso NFe"), edtChaveAcesso);
    pnlAtividade = new QWidget(c);
    pnlAtividade->setObjectName(QStringLiteral("pnlAtividade"));
    edtAtividade = edit(pnlAtividade, "edtAtividade");
    b_atividade = botao(pnlAtividade, "b_atividade");
    edtDescricaoAtividade = leitura(pnlAtividade, "edtDescricaoAtividade");
    auto* la = new QHBoxLayout(pnlAtividade);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(new QLabel(QString::fromUtf8("Código Atividade"), pnlAtividade));
    for (QWidget* w : std::initializer_list<QWidget*>{edtAtividade, b_atividade, edtDescricaoAtividade})
        la->addWidget(w);
    // Starts hidden, and appears when the category has NOTA_SERVICO_ELETRONICA equal to 1;
    // configurarTelaCategoria and DBEdit17Exit both decide this.
    pnlAtividade->setVisible(false);
    f->addRow(pnlAtividade);
    corpo->addWidget(PanelCabecalho);

    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Pointers to the page members, so the loop below can create each page and store it in its
    // member in one go. A new tab needs an entry here, one at the same position in kNomeAba, and a
    // higher loop limit.
    QWidget** abas[] = {&TabSheet1, &tsItens, &tsTributacao, &tsTitulos, &tsTransportador, &tsDocumentos, &tsContainer,
                        &tsDivergencias};
    for (int i = 0; i < 8; ++i) {
        *abas[i] = new QWidget(PageControl1);
        (*abas[i])->setObjectName(QString::fromUtf8(kNomeAba[i]));
        PageControl1->addTab(*abas[i], QString::fromUtf8(kNomeAba[i]));
    }
    corpo->addWidget(PageControl1, 1);
    // Both calls need the pages created by the loop above: criaCorpo fills TabSheet1 and
    // criaTransportador fills tsTransportador.
    criaCorpo();
    criaTransportador();

    auto* ld = new QVBoxLayout(tsDivergencias);
    // The grid stays without rows until the user enters its tab: PageControl1Change sets the
    // note's key on Q_Divergencias and opens it. The columns and the model are read-only because
    // the list just compares two values.
    ModeloDivergencias = new ui::GridModel(Q_Divergencias, this);
    ModeloDivergencias->addColumn({.fieldName = QStringLiteral("DESCRICAO"), .title = QString::fromUtf8("Descrição"), .readOnly = true,
                                   .width = 420});
    ModeloDivergencias->addColumn({.fieldName = QStringLiteral("VALOR_A"), .title = QStringLiteral("Valor A"), .readOnly = true, .width = 150});
    ModeloDivergencias->addColumn({.fieldName = QStringLiteral("VALOR_B"), .title = QStringLiteral("Valor B"), .readOnly = true, .width = 150});
    ModeloDivergencias->setReadOnly(true);
    DBGridDivergencias = new ui::DataGrid(ModeloDivergencias, tsDivergencias);
    DBGridDivergencias->setObjectName(QStringLiteral("DBGridDivergencias"));
    DBGridDivergencias->applyWidths();
    ld->addWidget(DBGridDivergencias);

    using ui::FieldBinding;
    // The descriptions beside the codes are bound to columns of the note query too. A handler that
    // looks up a new description therefore writes the field, as DBEdit17Exit does with
    // DESCRICAO_CATEGORIA, and the box follows through its binding; text set straight on the
    // widget would bypass the row.
    FieldBinding::numericEdit(DBEdit17, q, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    FieldBinding::lineEdit(edtDescricaoCategoria, q, QStringLiteral("DESCRICAO_CATEGORIA"));
    FieldBinding::lineEdit(DBEdit4, q, QStringLiteral("ESPECIE"));
    FieldBinding::lineEdit(DBEdit5, q, QStringLiteral("SERIE"));
    FieldBinding::numericEdit(DBEdit1, q, QStringLiteral("NOTA_SAIDA"));
    FieldBinding::numericEdit(DBEdit2, q, QStringLiteral("NUMERO_COMPLEMENTO"));
    FieldBinding::checkBox(DBCheckBox1, q, QStringLiteral("NOTA_MANUAL"), 1, 0);
    FieldBinding::numericEdit(edtPedido, q, QStringLiteral("NUMERO_PEDIDO"));
    FieldBinding::lineEdit(edtEmissaoPedido, q, QStringLiteral("EMISSAO_PEDIDO"));
    FieldBinding::numericEdit(edtCliente, q, QStringLiteral("CODIGO_CLIENTE"));
    FieldBinding::lineEdit(edtRazaoCliente, q, QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    FieldBinding::numericEdit(DBEdit13, q, QStringLiteral("ID_PROPRIEDADE_RURAL"));
    FieldBinding::lineEdit(edtDescricaoPropriedade, q, QStringLiteral("DESCRICAO"));
    FieldBinding::lineEdit(edtChaveAcesso, q, QStringLiteral("CHAVE_ACESSO_NFE"));
    FieldBinding::lineEdit(edtAtividade, q, QStringLiteral("CODIGO_ATIVIDADE_SERVICO"));
    FieldBinding::lineEdit(edtDescricaoAtividade, q, QStringLiteral("DESCRICAO_COD_ATIVIDADE"));
}

// Fills the first tab. The two group boxes at its end, for a referenced note and for a fiscal
// coupon, are both created here and then shown or hidden by configurarTelaCategoria, so at most
// one of them is on screen after that method has run.
void TF_Nota_Avulsa_Detalhe::criaCorpo()
{
    dataset::Query* q = browse_.DS_Nota_Saida();
    QWidget* t = TabSheet1;
    auto* f = new QFormLayout(t);
    edtIndice = edit(t, "edtIndice");
    b_indice = botao(t, "b_indice");
    edtDescricaoIndice = leitura(t, "edtDescricaoIndice");
    f->addRow(QStringLiteral("Moeda"), linha(t, {edtIndice, b_indice, edtDescricaoIndice}));
    dtSaida = editorData(t, "dtSaida");
    dtEmissao = editorData(t, "dtEmissao");
    f->addRow(QString::fromUtf8("Saída"), linha(t, {dtSaida, new QLabel(QString::fromUtf8("Emissão")), dtEmissao}));
    edtTotalProdutos = edit(t, "edtTotalProdutos");
    edtDespesas = edit(t, "edtDespesas");
    edtValorTotal = edit(t, "edtValorTotal");
    f->addRow(QStringLiteral("Valor Produtos"), linha(t, {edtTotalProdutos, new QLabel(QString::fromUtf8("Despesas Acessórias")),
                                                          edtDespesas, new QLabel(QStringLiteral("Valor Total")), edtValorTotal}));
    edtFrete = edit(t, "edtFrete");
    edtAliquotaFrete = edit(t, "edtAliquotaFrete");
    edtValorIpi = edit(t, "edtValorIpi");
    edtIcmsSt = edit(t, "edtIcmsSt");
    edtValorIpi->setEnabled(false);
    edtIcmsSt->setEnabled(false);
    f->addRow(QStringLiteral("Valor Frete"), linha(t, {edtFrete, new QLabel(QString::fromUtf8("Alíquota Frete")), edtAliquotaFrete,
                                                       new QLabel(QStringLiteral("Valor IPI")), edtValorIpi,
                                                       new QLabel(QStringLiteral("Subst. ICMS")), edtIcmsSt}));
    lblDesconto = rotulo(t, "lblDesconto", "Descontos");
    edtDesconto = edit(t, "edtDesconto");
    lblSelo = rotulo(t, "lblSelo", "Selo Fiscal");
    edtSelo = edit(t, "edtSelo");
    edtSelo->setMaxLength(8);
    f->addRow(lblDesconto, linha(t, {edtDesconto, lblSelo, edtSelo}));
    edtCondicao = edit(t, "edtCondicao");
    b_condicao = botao(t, "b_condicao");
    edtDescricaoCondicao = leitura(t, "edtDescricaoCondicao");
    f->addRow(QString::fromUtf8("Condição Pagamento"), linha(t, {edtCondicao, b_condicao, edtDescricaoCondicao}));
    edtEspecieCobranca = edit(t, "edtEspecieCobranca");
    b_especie_cobranca = botao(t, "b_especie_cobranca");
    edtDescricaoEspecieCobranca = leitura(t, "edtDescricaoEspecieCobranca");
    f->addRow(QString::fromUtf8("Espécie Cobrança"), linha(t, {edtEspecieCobranca, b_especie_cobranca, edtDescricaoEspecieCobranca}));
    memoObservacoes = new QPlainTextEdit(t);
    memoObservacoes->setObjectName(QStringLiteral("memoObservacoes"));
    memoObservacoesAdicionais = new QPlainTextEdit(t);
    memoObservacoesAdicionais->setObjectName(QStringLiteral("memoObservacoesAdicionais"));
    f->addRow(QString::fromUtf8("Observações"), memoObservacoes);
    f->addRow(QString::fromUtf8("Observações Adicionais"), memoObservacoesAdicionais);

    pnlNotaReferenciada = new QGroupBox(QStringLiteral("Nota Referenciada"), t);
    pnlNotaReferenciada->setObjectName(QStringLiteral("pnlNotaReferenciada"));
    auto* lr = new QHBoxLayout(pnlNotaReferenciada);
    edtEspecieRef = edit(pnlNotaReferenciada, "edtEspecieRef");
    edtSerieRef = edit(pnlNotaReferenciada, "edtSerieRef");
    DBEdtNotaRef = edit(pnlNotaReferenciada, "DBEdtNotaRef");
    edtDataRef = leitura(pnlNotaReferenciada, "edtDataRef");
    GroupBox2 = new QGroupBox(QString::fromUtf8("Finalidade Emissão"), pnlNotaReferenciada);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // The buttons get the ids 0 and 1, in the order of the values "2" and "3" given to the binding
    // further down: Complemento stands for "2" and Ajuste for "3". The stored value "1" has no
    // button, which is why DBEdit17Exit turns it into "2" when the group is shown.
    FinalidadeEmissao = new QButtonGroup(GroupBox2);
    auto* lg = new QHBoxLayout(GroupBox2);
    const char* const finalidades[] = {"Complemento", "Ajuste"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(finalidades[i]), GroupBox2);
        r->setObjectName(QStringLiteral("Finalidade") + QString::fromLatin1(finalidades[i]));
        lg->addWidget(r);
        FinalidadeEmissao->addButton(r, i);
    }
    lr->addWidget(new QLabel(QString::fromUtf8("Espécie")));
    lr->addWidget(edtEspecieRef);
    lr->addWidget(new QLabel(QString::fromUtf8("Série")));
    lr->addWidget(edtSerieRef);
    lr->addWidget(new QLabel(QStringLiteral("Nota Fiscal")));
    lr->addWidget(DBEdtNotaRef);
    lr->addWidget(edtDataRef);
    lr->addWidget(GroupBox2);
    f->addRow(pnlNotaReferenciada);

    pnlCupomFiscal = new QGroupBox(QStringLiteral("Cupom Fiscal Referenciado"), t);
    pnlCupomFiscal->setObjectName(QStringLiteral("pnlCupomFiscal"));
    auto* lc = new QHBoxLayout(pnlCupomFiscal);
    DBEdit26 = edit(pnlCupomFiscal, "DBEdit26");
    b_pdv = botao(pnlCupomFiscal, "b_pdv");
    edtNomePdv = leitura(pnlCupomFiscal, "edtNomePdv");
    cxDBDateEdit1 = editorData(pnlCupomFiscal, "cxDBDateEdit1");
    DBEdit25 = edit(pnlCupomFiscal, "DBEdit25");
    lc->addWidget(new QLabel(QStringLiteral("Equipamento ECF")));
    lc->addWidget(DBEdit26);
    lc->addWidget(b_pdv);
    lc->addWidget(edtNomePdv);
    lc->addWidget(new QLabel(QString::fromUtf8("Data Emissão")));
    lc->addWidget(cxDBDateEdit1);
    lc->addWidget(new QLabel(QString::fromUtf8("Número Cupom Fiscal")));
    lc->addWidget(DBEdit25);
    f->addRow(pnlCupomFiscal);

    using ui::FieldBinding;
    FieldBinding::numericEdit(edtIndice, q, QStringLiteral("CODIGO_INDICE"));
    FieldBinding::lineEdit(edtDescricaoIndice, q, QStringLiteral("DESCRICAO_INDICE"));
    FieldBinding::dateEdit(dtSaida, q, QStringLiteral("DATA_SAIDA"));
    FieldBinding::dateEdit(dtEmissao, q, QStringLiteral("DATA_EMISSAO"));
    FieldBinding::numericEdit(edtTotalProdutos, q, QStringLiteral("TOTAL_PRODUTOS"));
    FieldBinding::numericEdit(edtDespesas, q, QStringLiteral("DESPESAS_ACESSORIAS"));
    FieldBinding::numericEdit(edtValorTotal, q, QStringLiteral("VALOR_TOTAL"));
    FieldBinding::numericEdit(edtFrete, q, QStringLiteral("FRETE"));
    FieldBinding::numericEdit(edtAliquotaFrete, q, QStringLiteral("ALIQUOTA_FRETE"));
    FieldBinding::numericEdit(edtValorIpi, q, QStringLiteral("VALOR_IPI"));
    FieldBinding::numericEdit(edtIcmsSt, q, QStringLiteral("VALOR_ICMS_ST"));
    FieldBinding::numericEdit(edtDesconto, q, QStringLiteral("DESCONTO_VALOR"));
    FieldBinding::lineEdit(edtSelo, q, QStringLiteral("SELO_FISCAL"));
    FieldBinding::numericEdit(edtCondicao, q, QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    FieldBinding::lineEdit(edtDescricaoCondicao, q, QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"));
    FieldBinding::numericEdit(edtEspecieCobranca, q, QStringLiteral("ID_ESPECIE_COBRANCA"));
    FieldBinding::lineEdit(edtDescricaoEspecieCobranca, q, QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"));
    FieldBinding::memo(memoObservacoes, q, QStringLiteral("OBSERVACOES_CORPO"));
    FieldBinding::memo(memoObservacoesAdicionais, q, QStringLiteral("OBSERVACOES_ADICIONAIS"));
    FieldBinding::lineEdit(edtEspecieRef, q, QStringLiteral("ESPECIE_REFERENCIADA"));
    FieldBinding::lineEdit(edtSerieRef, q, QStringLiteral("SERIE_REFERENCIADA"));
    FieldBinding::numericEdit(DBEdtNotaRef, q, QStringLiteral("NUMERO_NOTA_REFERENCIADA"));
    FieldBinding::lineEdit(edtDataRef, q, QStringLiteral("DATA_EMISSAO_REFERENCIADA"));
    FieldBinding::radioGroup(FinalidadeEmissao, GroupBox2, q, QStringLiteral("FINALIDADE_EMISSAO"),
                             {QStringLiteral("2"), QStringLiteral("3")});
    // The typed code is CODIGO_PDV, while the row also carries SEQUENCIAL_PDV and the name. Code
    // that empties the coupon must clear all of them, as limpaCupom does, or the row would keep a
    // reference that no longer shows.
    FieldBinding::numericEdit(DBEdit26, q, QStringLiteral("CODIGO_PDV"));
    FieldBinding::lineEdit(edtNomePdv, q, QStringLiteral("NOME_PDV"));
    FieldBinding::dateEdit(cxDBDateEdit1, q, QStringLiteral("DATA_EMISSAO_CUPOM_FISCAL"));
    FieldBinding::numericEdit(DBEdit25, q, QStringLiteral("NUMERO_CUPOM_FISCAL"));
}

void TF_Nota_Avulsa_Detalhe::criaTransportador()
{
    dataset::Query* q = browse_.DS_Nota_Saida();
    QWidget* t = tsTransportador;
    auto* f = new QFormLayout(t);
    edtTransportadora = edit(t, "edtTransportadora");
    b_transportadora = botao(t, "b_transportadora");
    edtRazaoTransportadora = leitura(t, "edtRazaoTransportadora");
    f->addRow(QStringLiteral("Transportadora"), linha(t, {edtTransportadora, b_transportadora, edtRazaoTransportadora}));
    edtPesagem = edit(t, "edtPesagem");
    b_pesagem = botao(t, "b_pesagem");
    f->addRow(QStringLiteral("Pesagem"), linha(t, {edtPesagem, b_pesagem}));
    edtPlaca = edit(t, "edtPlaca");
    edtUfPlaca = edit(t, "edtUfPlaca");
    f->addRow(QString::fromUtf8("Placa Veículo / UF"), linha(t, {edtPlaca, edtUfPlaca}));
    edtEspecieVolumes = edit(t, "edtEspecieVolumes");
    edtQuantidadeVolumes = edit(t, "edtQuantidadeVolumes");
    f->addRow(QString::fromUtf8("Espécie Volumes"), linha(t, {edtEspecieVolumes, new QLabel(QStringLiteral("Quantidade Volumes")),
                                                              edtQuantidadeVolumes}));
    edtPesoLiquido = edit(t, "edtPesoLiquido");
    edtPesoBruto = edit(t, "edtPesoBruto");
    f->addRow(QString::fromUtf8("Peso Líquido"), linha(t, {edtPesoLiquido, new QLabel(QStringLiteral("Peso Bruto")), edtPesoBruto}));
    cbModalidadeFrete = new QComboBox(t);
    cbModalidadeFrete->setObjectName(QStringLiteral("cbModalidadeFrete"));
    f->addRow(QStringLiteral("Modalidade Frete"), cbModalidadeFrete);
    pnlPorto = new QWidget(t);
    pnlPorto->setObjectName(QStringLiteral("pnlPorto"));
    edtPorto = edit(pnlPorto, "edtPorto");
    b_porto = botao(pnlPorto, "b_porto");
    edtDescricaoPorto = leitura(pnlPorto, "edtDescricaoPorto");
    auto* lp = new QHBoxLayout(pnlPorto);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(new QLabel(QStringLiteral("Porto Embarque"), pnlPorto));
    for (QWidget* w : std::initializer_list<QWidget*>{edtPorto, b_porto, edtDescricaoPorto})
        lp->addWidget(w);
    // Hidden until the category's sub-operation is "EXP". FormShow decides this on opening and
    // DBEdit17Exit on a change of category.
    pnlPorto->setVisible(false);
    f->addRow(pnlPorto);

    using ui::FieldBinding;
    FieldBinding::numericEdit(edtTransportadora, q, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    FieldBinding::lineEdit(edtRazaoTransportadora, q, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
    FieldBinding::numericEdit(edtPesagem, q, QStringLiteral("ID_PESAGEM"));
    FieldBinding::lineEdit(edtPlaca, q, QStringLiteral("PLACA_VEICULO"));
    FieldBinding::lineEdit(edtUfPlaca, q, QStringLiteral("UF_PLACA"));
    FieldBinding::lineEdit(edtEspecieVolumes, q, QStringLiteral("ESPECIE_VOLUMES"));
    FieldBinding::numericEdit(edtQuantidadeVolumes, q, QStringLiteral("QUANTIDADE_VOLUMES"));
    FieldBinding::numericEdit(edtPesoLiquido, q, QStringLiteral("PESO_LIQUIDO"));
    FieldBinding::numericEdit(edtPesoBruto, q, QStringLiteral("PESO_BRUTO"));
    // The note stores the CHAVE of the chosen row while the user sees its DESCRICAO. The choices
    // come from Q_ModalidadeFrete, which FormShow reopens for each showing, because the list
    // depends on the company's XML version.
    FieldBinding::lookupCombo(cbModalidadeFrete, q, QStringLiteral("TIPO_FRETE"), Q_ModalidadeFrete, QStringLiteral("CHAVE"),
                              QStringLiteral("DESCRICAO"));
    FieldBinding::numericEdit(edtPorto, q, QStringLiteral("SEQUENCIAL_PORTO"));
    FieldBinding::lineEdit(edtDescricaoPorto, q, QStringLiteral("DESC_PORTO"));
    // Plates are kept in upper case.
    for (QLineEdit* e : {edtPlaca, edtUfPlaca})
        sales_invoices::MaiusculasAoDigitar(e);
}

// ---- small helpers ----

QVariant TF_Nota_Avulsa_Detalhe::valor(const char* campo) const
{
    // A closed query, a missing query and an unknown column all give a null variant instead of an
    // error. Callers can thus read fields before anything is open, but a misspelt column name
    // looks just like an empty field.
    const dataset::Query* q = browse_.Q_Nota_Saida;
    const auto* f = q && q->isActive() ? q->findField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

void TF_Nota_Avulsa_Detalhe::define(const char* campo, const QVariant& v)
{
    // An unknown column is skipped without a message. There is no check here that the row is being
    // edited; code that can also run on a note opened for reading tests editando() first.
    if (auto* f = browse_.Q_Nota_Saida->findField(QString::fromLatin1(campo)))
        f->setValue(v);
}

bool TF_Nota_Avulsa_Detalhe::editando() const
{
    const dataset::Query* q = browse_.Q_Nota_Saida;
    return q->state() == dataset::State::Edit || q->state() == dataset::State::Insert;
}

// These four situations lock the note; a null or other situation leaves it open. The comparison is
// exact, in upper case. FormShow passes the negated result to AtivaDesativaTela, so a new closed
// situation has to be added here for the screen to lock.
bool TF_Nota_Avulsa_Detalhe::notaFechada() const
{
    const QString situacao = valor("SITUACAO").toString();
    return situacao == QLatin1String("G") || situacao == QLatin1String("I") || situacao == QLatin1String("C") ||
           situacao == QLatin1String("R");
}

// The session of the browse's note query, so the queries and commands of this window run on the
// same connection as the note itself and see what it has written there.
db::Session& TF_Nota_Avulsa_Detalhe::sessao() const { return *browse_.Q_Nota_Saida->session(); }

QVariant TF_Nota_Avulsa_Detalhe::parametro(const char* coluna) const
{
    // Null while Q_Parametros is closed or the company has no parameter row. FormShow opens it in
    // step 5, so numbering and seal rules may be read only after that; earlier they would read as
    // 0, which means "not controlled".
    const auto* f = Q_Parametros->isActive() && !Q_Parametros->isEmpty() ? Q_Parametros->findField(QString::fromLatin1(coluna)) : nullptr;
    return f ? f->value() : QVariant();
}

// Locking greys out the access key along with number, species and series. Unlocking frees the key
// only when liberaChave is true: FormShow passes false and leaves the key as it found it, while
// DBEdit17Exit passes true because the new category may let the user type a key.
void TF_Nota_Avulsa_Detalhe::travaNumeracao(bool travada, bool liberaChave)
{
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit4, DBEdit5})
        w->setEnabled(!travada);
    if (travada) {
        edtChaveAcesso->setEnabled(false);
        pinta(edtChaveAcesso, false);
    } else if (liberaChave) {
        edtChaveAcesso->setEnabled(true);
        pinta(edtChaveAcesso, true);
    }
}

// Two different fields decide: SITUACAO_NOTA other than "C" enables the button, while visibility
// needs SITUACAO "I" and a category transmitted outside the system. Each call reads the category
// again, so it must be repeated after a change of category.
void TF_Nota_Avulsa_Detalhe::mostraCancela()
{
    B_Cancela->setEnabled(valor("SITUACAO_NOTA").toString() != QLatin1String("C"));
    B_Cancela->setVisible(NFeTrasmitidaForaSistema() && valor("SITUACAO").toString() == QLatin1String("I"));
}

// Keeps the numbering that belongs to the stored note, which numerarNotaPorEspecieSerie gives back
// when the user returns to the first species and series. It has to be taken again after each save
// that keeps the window open. A note without a number is remembered as 0.
void TF_Nota_Avulsa_Detalhe::lembraNumeracao()
{
    serie_inicial = valor("SERIE").toString();
    especie_inicial = valor("ESPECIE").toString();
    nota_inicial = valor("NOTA_SAIDA").toDouble();
}

// ---- the browse's interface ----

bool TF_Nota_Avulsa_Detalhe::painelNotaReferenciaVisivel() const { return !pnlNotaReferenciada->isHidden(); }
// isHidden() tells whether the box itself was hidden by the code. isVisible() would also be false
// whenever another tab is in front, and the browse would then take a required panel for absent.
// The outer panel is tested too, because hiding it does not mark the group inside as hidden.
bool TF_Nota_Avulsa_Detalhe::grupoReferenciaVisivel() const { return !GroupBox2->isHidden() && !pnlNotaReferenciada->isHidden(); }
bool TF_Nota_Avulsa_Detalhe::painelCupomFiscalVisivel() const { return !pnlCupomFiscal->isHidden(); }
bool TF_Nota_Avulsa_Detalhe::painelEmbarqueVisivel() const { return !pnlPorto->isHidden(); }
// Gives the text in the box, not the field of the row, so what is typed counts even where the
// binding has not passed it on yet. An empty box gives an empty text.
QString TF_Nota_Avulsa_Detalhe::equipamentoECF() const { return DBEdit26->text(); }
QString TF_Nota_Avulsa_Detalhe::numeroCupomFiscal() const { return DBEdit25->text(); }
QString TF_Nota_Avulsa_Detalhe::dataCupomFiscal() const
{
    // A missing date is returned as the blank date mask, ten characters like a real one such as
    // 05/03/2024. A caller testing for "no date" must compare with this mask, since the text is
    // not empty.
    return valor("DATA_EMISSAO_CUPOM_FISCAL").isNull() ? QStringLiteral("  /  /    ")
                                                       : valor("DATA_EMISSAO_CUPOM_FISCAL").toDate().toString(QStringLiteral("dd/MM/yyyy"));
}
QString TF_Nota_Avulsa_Detalhe::propriedadeRural() const { return DBEdit13->text(); }
// setCurrentWidget emits currentChanged before it returns. The flag makes PageControl1Change leave
// at once, so going back to the first tab from code neither changes abaAnterior_ nor calls
// aoMostrarAba.
void TF_Nota_Avulsa_Detalhe::mostraPrimeiraAba()
{
    trocandoAba_ = true;
    PageControl1->setCurrentWidget(TabSheet1);
    trocandoAba_ = false;
}

bool TF_Nota_Avulsa_Detalhe::foca(const QString& controle)
{
    // False when the control is missing, disabled or itself hidden, so the caller can try another.
    // A control on a tab that is not in front still passes, because isHidden() does not look at
    // the parents.
    auto* w = findChild<QWidget*>(controle);
    if (!w || !w->isEnabled() || w->isHidden())
        return false;
    w->setFocus();
    return true;
}

// The leading :: is needed: inside the class the plain name means this method, which would hide
// the free function. Header and tabs are handled, the toolbar is not; habilitaComandos does that
// part.
void TF_Nota_Avulsa_Detalhe::HabilitaControles(bool habilitar)
{
    ::trelm::HabilitaControles(PanelCabecalho, habilitar);
    ::trelm::HabilitaControles(PageControl1, habilitar);
}

// Leaves B_Sair out, so the window can still be closed when the commands are switched off.
void TF_Nota_Avulsa_Detalhe::habilitaComandos(bool habilitar)
{
    for (QToolButton* b : {B_Novo, B_Grava, b_conferir_nota, B_Cancela})
        b->setEnabled(habilitar);
    for (QAction* a : {Novo1, Grava1, Fechar1, Adiciona1, Modifica1, Exclui1})
        a->setEnabled(habilitar);
}

// Locks everything first and then opens the few things a transfer may still change: the note
// number, both remarks, the carrier data, saving and leaving. The order matters, because a field
// opened before the general lock would be closed by it again.
void TF_Nota_Avulsa_Detalhe::modoTransferencia()
{
    HabilitaControles(false);
    habilitaComandos(false);
    for (QLineEdit* e : {DBEdit1})
        e->setReadOnly(false);
    DBEdit1->setEnabled(true);
    for (QPlainTextEdit* m : {memoObservacoes, memoObservacoesAdicionais}) {
        // Enabled and read-only are separate states in Qt, and a field accepts typing only when it
        // is enabled and not read-only. Both are therefore reset here and in
        // habilita_campos_transportadora.
        m->setEnabled(true);
        m->setReadOnly(false);
    }
    B_Grava->setEnabled(true);
    B_Sair->setEnabled(true);
    Grava1->setEnabled(true);
    habilita_campos_transportadora();
}

void TF_Nota_Avulsa_Detalhe::habilita_campos_transportadora()
{
    for (QLineEdit* e : {edtTransportadora, edtEspecieVolumes, edtQuantidadeVolumes, edtPesoLiquido, edtPesoBruto, edtPlaca, edtUfPlaca}) {
        e->setReadOnly(false);
        e->setEnabled(true);
    }
    b_transportadora->setEnabled(true);
}

void TF_Nota_Avulsa_Detalhe::NovoRegistro(dataset::Query& notas) { TF_DetailGrid2::NovoRegistro(notas); }
void TF_Nota_Avulsa_Detalhe::AlteraRegistro(dataset::Query& notas) { TF_DetailGrid2::AlteraRegistro(notas); }
void TF_Nota_Avulsa_Detalhe::ConsultaRegistro(dataset::Query& notas) { TF_DetailGrid2::ConsultaRegistro(notas); }
// Shows the note without going through NovoRegistro or AlteraRegistro. The leaving commands are
// enabled explicitly so that a window locked earlier can still be closed.
void TF_Nota_Avulsa_Detalhe::Visualiza(dataset::Query& notas)
{
    MainTable = &notas;
    B_Sair->setEnabled(true);
    Sair1->setEnabled(true);
    ui::showModal(*this);
}

// ---- operations ----

bool TF_Nota_Avulsa_Detalhe::NFeTrasmitidaForaSistema()
{
    return sales_invoices::LeCategoriaNota(sessao(), valor("SEQUENCIAL_CATEGORIA_PEDIDO")).nfeTransmitidaForaSistema == 1;
}

bool TF_Nota_Avulsa_Detalhe::categoriaInformaOSTerceiro(const QVariant& categoria)
{
    return sales_invoices::LeCategoriaNota(sessao(), categoria).informarOsTerceiro == 1;
}

// Status true means an open note, which can be edited and then closed; false means a closed one,
// where the same button and menu entry offer reopening instead. Both containers are switched as a
// whole, so a field with a rule of its own must be set again after this call, as FormShow does
// with the discount.
void TF_Nota_Avulsa_Detalhe::AtivaDesativaTela(bool Status)
{
    b_conferir_nota->setText(Status ? QStringLiteral("Fec&har") : QStringLiteral("&Reabrir"));
    b_conferir_nota->setToolTip(Status ? QStringLiteral("Efetua o Fechamento da Nota Fiscal") : QStringLiteral("Reabri a Nota Fiscal"));
    Fechar1->setText(Status ? QStringLiteral("Fecha&r") : QStringLiteral("&Reabrir"));
    ::trelm::HabilitaControles(PanelCabecalho, Status);
    ::trelm::HabilitaControles(PageControl1, Status);
    // After the general lock the container grid and its change and delete buttons are disabled by
    // name as well. The pointer test covers the case where the grid has not been created.
    if (!Status && DBGridContainer)
        for (QWidget* w : std::initializer_list<QWidget*>{DBGridContainer, B_AlteraContainer, B_ExcluiContainer})
            w->setEnabled(false);
    // For an open note the general enabling is followed by the rules of the lists themselves. A
    // closed note skips this, since it could hand back buttons that were just locked.
    if (Status)
        estadoDasListas();
}

// Fits the window to the category: one of three layouts, plus the rules other methods read later.
// It runs on opening as well as on a change of category, so fields are written only while the note
// is being edited; a note opened for reading keeps its stored values.
void TF_Nota_Avulsa_Detalhe::configurarTelaCategoria()
{
    const CategoriaNotaAvulsa c = sales_invoices::LeCategoriaNota(sessao(), valor("SEQUENCIAL_CATEGORIA_PEDIDO"));
    NOTA_SERVICO_ELETRONICA = c.notaServicoEletronica;
    vObrigatorioTituloReceber = c.obrigatorioTituloReceber;
    // DBEdit17Exit tests this member in its step 8, so that step depends on this method having run
    // for the new category.
    vCategoria = int(c.nfeProdutorRural);
    // Hidden first in every case; the last branch alone brings it back, and only when
    // INFORMAR_REF_NFE is 1. A tab left over from the previous category thus disappears without
    // each branch having to care.
    PageControl1->setTabVisible(PageControl1->indexOf(tsDocumentos), false);
    if (editando())
        define("OPERACAO", c.operacao);
    pnlAtividade->setVisible(c.notaServicoEletronica == 1);
    // Empties the coupon data when the coupon panel is not shown; otherwise values typed under an
    // earlier category would be saved with the note though nobody can see them. The coupon branch
    // does not call it, so reopening such a note keeps its data.
    const auto limpaCupom = [this] {
        if (editando())
            for (const char* campo : {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
                define(campo, QVariant());
    };
    // The complement comes first. A category with both NOTA_COMPLEMENTO and
    // CUPOM_FISCAL_REFERENCIADO equal to 1 gets the referenced note panel, and its coupon fields
    // are cleared. The two layouts with a panel are 700 high, the plain one 660; the width stays
    // as the user set it.
    if (c.notaComplemento == 1) {
        pnlNotaReferenciada->setVisible(true);
        pnlCupomFiscal->setVisible(false);
        resize(width(), 700);
        limpaCupom();
    } else if (c.cupomFiscalReferenciado == 1) {
        pnlCupomFiscal->setVisible(true);
        pnlNotaReferenciada->setVisible(false);
        resize(width(), 700);
    } else {
        pnlNotaReferenciada->setVisible(false);
        pnlCupomFiscal->setVisible(false);
        resize(width(), 660);
        limpaCupom();
        if (c.informarRefNfe == 1)
            PageControl1->setTabVisible(PageControl1->indexOf(tsDocumentos), true);
    }
}

// The number notice is shown only once the inherited save has returned. If the save throws, the
// notice is dropped, so it cannot turn up after a later save, and the same exception goes on to
// the caller; the tab change relies on that to return to the first tab.
void TF_Nota_Avulsa_Detalhe::Grava()
{
    try {
        TF_DetailGrid2::Grava();
    } catch (...) {
        sales_invoices::DescartaAvisoNumero();
        throw;
    }
    sales_invoices::MostraAvisoNumero();
}

// The numbered steps depend on each other. Parameters are read before the rules that use them, the
// panels are arranged before the coupon check looks at them, and the lock of a closed note comes
// near the end so that the enabling done before it does not survive. Keep new enabling code ahead
// of step 16.
void TF_Nota_Avulsa_Detalhe::FormShow()
{
    db::Session& s = sessao();
    // 1.
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormShow();
    // 2.
    db::Params ps;
    ps.set(QStringLiteral("EMPRESA"), EmpresaAtual());
    const db::Result sessaoPar = s.execute(sales_invoices::SqlParametrosSessao(), ps);
    // Without a settings row both values are 0. NumeracaoBloqueada then has no NFe reason to lock,
    // and the company's own numbering control alone decides.
    utiliza_nfe = sessaoPar.rowCount() ? sessaoPar.value(0, 0).toInt() : 0;
    tipo_ambiente = sessaoPar.rowCount() ? sessaoPar.value(0, 1).toInt() : 0;
    const QVariant exibirPedido = sessaoPar.rowCount() ? sessaoPar.value(0, 2) : QVariant();
    // 3.
    MainTable = browse_.Q_Nota_Saida;
    // Taken before the user can touch anything, so it holds the species, series and number the
    // note was opened with.
    lembraNumeracao();
    // 4.
    const CategoriaNotaAvulsa cat = sales_invoices::LeCategoriaNota(s, valor("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // Read once and used for several steps of this method. Steps that can also run on a change of
    // category, such as configurarTelaCategoria, read it again for themselves.
    if (cat.nfeTransmitidaForaSistema == 1)
        b_conferir_nota->setEnabled(true);
    Fechar1->setEnabled(true);
    pnlPorto->setVisible(cat.subOperacao == QLatin1String("EXP"));
    vObrigatorioTituloReceber = cat.obrigatorioTituloReceber;
    NFE_transferencia_icms = cat.notaTransferenciaIcms;
    // 5.
    mostraPrimeiraAba();
    Q_Item_Servico->close();
    // The key is set while the query is closed, and the rows are read by the open() that follows.
    // Reopening on each showing matters because the same window serves one note after another.
    Q_Item_Servico->setParam(QStringLiteral("sequencial_nota_saida"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    Q_Item_Servico->open();
    Q_Parametros->close();
    Q_Parametros->setParam(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    Q_Parametros->open();
    const QString versao = parametro("VERSAO_XML_NFE").toString();
    Q_ModalidadeFrete->close();
    Q_ModalidadeFrete->setParam(QStringLiteral("TODOS"), !versao.isEmpty() && versao.at(0).isDigit() && versao.at(0).digitValue() > 3 ? 1 : 0,
                                db::FieldType::Integer);
    Q_ModalidadeFrete->open();
    // 6.
    mostraCancela();
    // 7.
    const bool travada = sales_invoices::NumeracaoBloqueada(parametro("CONTROLA_NUMERACAO_NOTA").toInt(), utiliza_nfe, tipo_ambiente, false);
    // The category's exception is not considered on opening, as the fourth argument above is
    // false; it takes effect when the category field is left. Passing false for the key means an
    // unlocked note does not open the access key here.
    travaNumeracao(travada, false);
    // With the numbering locked, the usual first field DBEdit4 is disabled and cannot hold the
    // focus, so the category takes it, provided it can be edited.
    if (travada && DBEdit17->isEnabled() && !DBEdit17->isReadOnly())
        DBEdit17->setFocus();
    // 8.
    const bool selo = parametro("UTILIZA_SELO_FISCAL").toInt() == 1;
    lblSelo->setVisible(selo);
    edtSelo->setVisible(selo);
    edtSelo->setEnabled(selo);
    ui::setEditMask(edtSelo, QStringLiteral("0000000 0"));
    // 9.
    const bool complemento = BuscaConfig("VISUALIZA_NUMERO_COMPLEMENTO").toInt() == 1;
    lblComplemento->setVisible(complemento);
    DBEdit2->setVisible(complemento);
    // 10. The tax lines are read before the lock of step 16: reading them enables their change and
    // delete buttons, which a closed note must not offer.
    Q_Tributacao->close();
    Q_Tributacao->setParam(QStringLiteral("sequencial_nota_saida"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    Q_Tributacao->open();
    ui::setEditMask(edtPlaca, QStringLiteral("aaa 9a99;0;_"));
    // 11.
    const QString calculo = BuscaConfig("calculo_faturamento").toString();
    DBCheckBox1->setVisible(calculo == QLatin1String("METODO_A"));
    // 12.
    if (!exibirPedido.isNull() && (exibirPedido.toInt() == 0 || exibirPedido.toInt() == 1)) {
        // Reached only for a setting of 0 or 1. A null or other value leaves the member and the
        // order fields as they were, so the display before this step is the default.
        exibir_pedido_nota_avulsa = exibirPedido.toInt();
        for (QWidget* w : std::initializer_list<QWidget*>{lblPedido, edtPedido, edtEmissaoPedido, b_pedido})
            w->setVisible(exibir_pedido_nota_avulsa == 1);
    }
    // 13.
    if (calculo == QLatin1String("METODO_E") && browse_.Q_Nota_Saida->state() == dataset::State::Insert)
        define("OBSERVACOES_ADICIONAIS", QStringLiteral("ICMS DIFERIDO NOS TERMOS DO ARTIGO 364 DO RICMS / 00 - DECRETO 45.490/00."));
    // 14. Before the lock of step 16, which has the last word on the client of a closed note.
    habilitarClientePorTitulos();
    // Has to run before step 15, which finds out from the coupon panel's hidden state whether the
    // category uses a coupon.
    configurarTelaCategoria();
    // 15.
    if (!pnlCupomFiscal->isHidden() && browse_.Q_Nota_Saida->state() == dataset::State::Edit) {
        // For a note being changed, the coupon data is frozen once its NFe has situation "A". No
        // row gives an empty text, which counts as not authorised and leaves the fields open. Step
        // 16 can still lock them if the note is closed.
        db::Params pn;
        pn.set(QStringLiteral("ID_NOTA_FISCAL"), valor("ID_NOTA_FISCAL"), db::FieldType::Float);
        const bool autorizada = primeiro(s.execute(sales_invoices::SqlSituacaoNFeNota(), pn)).toString() == QLatin1String("A");
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit26, b_pdv, DBEdit25, cxDBDateEdit1}) {
            w->setEnabled(!autorizada);
            // The search button keeps its normal look; the grey and white backgrounds are for the
            // input fields.
            if (w != b_pdv)
                w->setStyleSheet(autorizada ? QStringLiteral("background-color: #f0f0f0;") : QStringLiteral("background-color: white;"));
        }
    }
    // 16.
    AtivaDesativaTela(!notaFechada());
    // 17.
    valida_cfop = valor("VALIDA_CFOP").toInt();
    // Comes after AtivaDesativaTela, which switches the whole page including this field. Placed
    // earlier, the setting would not hold for an open note.
    edtDesconto->setEnabled(false);
    lblDesconto->setEnabled(false);
    // 18.
    PageControl1->setTabVisible(PageControl1->indexOf(tsContainer), cat.informarOsTerceiro == 1);
    // Index of the first tab, in line with mostraPrimeiraAba above, which does not set it because
    // the change handler is held off during that call.
    abaAnterior_ = 0;
    // The child lists of the note.
    db::Params pais;
    pais.set(QStringLiteral("CODIGO_EMPRESA"), valor("CODIGO_EMPRESA"), db::FieldType::Float);
    // Compared as text. A company without a country row gives an empty text, and the button stays
    // hidden.
    B_Reprocessar->setVisible(primeiro(s.execute(sales_invoices::SqlPaisEmpresa(), pais)).toString() == QLatin1String("55"));
    abreDocumentos();
    abreContainer();
}

// Remembers the category on entry so that DBEdit17Exit can tell a real change from merely passing
// through the field. A null category is stored as 0.
void TF_Nota_Avulsa_Detalhe::DBEdit17Enter() { OldCategoria = valor("SEQUENCIAL_CATEGORIA_PEDIDO").toDouble(); }

// Applies a newly typed category to the whole note: description, validation, numbering lock,
// layout, default values and tabs. An exception from the validation leaves the method at step 3,
// and the later steps then do not run.
void TF_Nota_Avulsa_Detalhe::DBEdit17Exit()
{
    db::Session& s = sessao();
    dataset::Query& q = *browse_.Q_Nota_Saida;
    // 1.
    if (editando())
        define("DESCRICAO_CATEGORIA", BuscaCampo("TRELM_VEN.Categoria_Pedido", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                                 "permite_nota_avulsa = 1 and ativa = 1", valor("SEQUENCIAL_CATEGORIA_PEDIDO")));
    // 2.
    NewCategoria = valor("SEQUENCIAL_CATEGORIA_PEDIDO").toDouble();
    const CategoriaNotaAvulsa c = sales_invoices::LeCategoriaNota(s, valor("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // Refreshed even when the category did not change, so these members describe the category in
    // the field and not the one of the previous note.
    NOTA_SERVICO_ELETRONICA = c.notaServicoEletronica;
    NFE_PRODUTOR_RURAL = c.nfeProdutorRural;
    NFE_transferencia_icms = c.notaTransferenciaIcms;
    vObrigatorioTituloReceber = c.obrigatorioTituloReceber;
    // 3.
    if (q.state() == dataset::State::Insert || (q.state() == dataset::State::Edit && OldCategoria != NewCategoria)) {
        // A new note is validated on every exit, an existing one only after a change: entering
        // with 12 and leaving with 12 does nothing, leaving with 15 validates.
        // GERA_DOC_SEM_VALIDADE_FISCAL chooses which of the browse's two checks runs.
        if (c.geraDocSemValidadeFiscal == 1)
            browse_.ValidarCategoria_SemValidacao();
        else
            browse_.ValidarCategoria_ComValidacao();
    }
    // 4.
    mostraCancela();
    // 5.
    travaNumeracao(sales_invoices::NumeracaoBloqueada(parametro("CONTROLA_NUMERACAO_NOTA").toInt(), utiliza_nfe, tipo_ambiente,
                                                      c.nfeTransmitidaForaSistema == 1),
                   true);
    // 6.
    configurarTelaCategoria();
    // 7.
    if (!pnlNotaReferenciada->isHidden()) {
        // Species and series of the note serve as defaults for the referenced one. Each is filled
        // only when blank, so a reference already typed survives a second pass through the
        // category field.
        if (vazio(valor("ESPECIE_REFERENCIADA")))
            define("ESPECIE_REFERENCIADA", valor("ESPECIE"));
        if (vazio(valor("SERIE_REFERENCIADA")))
            define("SERIE_REFERENCIADA", valor("SERIE"));
        // foca() accepts a control on a tab that is not in front, so the current tab is checked
        // here first.
        if (PageControl1->currentWidget() == TabSheet1)
            foca(QStringLiteral("DBEdtNotaRef"));
        // An empty purpose or "1" has no radio button in the panel, so it becomes "2". An existing
        // "3" is kept.
        const QString finalidade = valor("FINALIDADE_EMISSAO").toString();
        if (finalidade.isEmpty() || finalidade == QLatin1String("1"))
            define("FINALIDADE_EMISSAO", QStringLiteral("2"));
    }
    // 8.
    if (vCategoria == 1) {
        // Uses vCategoria as set in step 6. It overwrites whatever species and series the note
        // had, in contrast to the defaults of step 7, and a company without these parameters gets
        // null in both.
        define("ESPECIE", parametro("ESPECIE_NFE_SAI_PRODUTOR_RURAL"));
        define("SERIE", parametro("SERIE_NFE_SAI_PRODUTOR_RURAL"));
    }
    // 9.
    pnlAtividade->setVisible(c.notaServicoEletronica == 1);
    pnlPorto->setVisible(c.subOperacao == QLatin1String("EXP"));
    PageControl1->setTabVisible(PageControl1->indexOf(tsContainer), c.informarOsTerceiro == 1);
}

// Runs when species or series is left. Without own numbering, or when the note is only being read,
// the number in the field stays as it is.
void TF_Nota_Avulsa_Detalhe::numerarNotaPorEspecieSerie()
{
    if (!editando() || parametro("CONTROLA_NUMERACAO_NOTA").toInt() != 1)
        return;
    // Going back to the original pair restores the original number instead of drawing another. For
    // a note opened as series 1 with number 120, typing series 2 fetches the next number of series
    // 2, and typing 1 again brings back 120. Merely passing through the fields changes nothing
    // either.
    if (valor("SERIE").toString() == serie_inicial && valor("ESPECIE").toString() == especie_inicial) {
        define("NOTA_SAIDA", nota_inicial);
        return;
    }
    // Species differing only in case are numbered apart, as the incoming invoices are.
    define("NOTA_SAIDA", payables::PulaSeisZeros(payables::ProximoNumeroSeriePropria(
                             sessao(), {.empresa = valor("CODIGO_EMPRESA"), .especie = valor("ESPECIE").toString(),
                                        .serie = valor("SERIE").toString(), .especieExata = true})));
}

// Leaving the first tab saves the note, because the other tabs work with rows that need its key in
// the database. The order is: client present, save and resume editing, read what the new tab
// shows, then tell aoMostrarAba. When a check or the save fails, the window returns to the first
// tab.
void TF_Nota_Avulsa_Detalhe::PageControl1Change()
{
    if (trocandoAba_)
        return;
    QWidget* aba = PageControl1->currentWidget();
    // Returns to the first tab with the handler held off; without the flag this change would call
    // the handler again from inside itself.
    const auto volta = [this] {
        trocandoAba_ = true;
        PageControl1->setCurrentWidget(TabSheet1);
        trocandoAba_ = false;
    };
    if (aba == TabSheet1) {
        abaAnterior_ = 0;
        // The callback is optional, and calling an empty std::function would throw, hence the
        // test.
        if (aoMostrarAba)
            aoMostrarAba(aba);
        return;
    }
    // 1.
    if (vazio(valor("CODIGO_CLIENTE"))) {
        // Goes back before the message, so that the tab with the missing client is the one behind
        // it.
        volta();
        ui::information(QString::fromUtf8("Cliente não informado, não é permitido mudar de aba antes de informar o cliente!"));
        return;
    }
    // 2. A note that cannot be saved stays on its first tab.
    if (editando()) {
        // Catches everything, including the silent abort, because the tab has to go back whatever
        // stopped the save. The exception is then passed on so that the guarded connection deals
        // with it.
        try {
            Grava();
        } catch (...) {
            volta();
            throw;
        }
        // The save ended the editing, so it is resumed for the user to go on working. The
        // numbering snapshot must follow: had the note just been saved with series 2 and number
        // 45, the old snapshot of series 1 would make the next pass through the series field fetch
        // a new number.
        Altera();
        lembraNumeracao();
    }
    // Built after the save, so a new note is represented by the key it has once stored.
    db::Params nota;
    nota.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    if (aba == tsTitulos) {
        // 4. Read again on every entry: the receivables may have changed since the last reading.
        abreTitulos();
        // Creates the receivables without asking, unless the category's rule is 2. The count
        // guards against doubles: with one or more titles present nothing is generated, so
        // entering the tab again is harmless. The list is then read once more to show the new
        // rows.
        if (vObrigatorioTituloReceber != 2 && primeiro(sessao().execute(sales_invoices::SqlContaTitulosNota(), nota)).toInt() == 0) {
            sessao().execute(sales_invoices::SqlGeraTitulo(), nota);
            abreTitulos();
        }
    } else if (aba == tsDivergencias) {
        // 5.
        Q_Divergencias->close();
        // Read on each entry, since the save just made may have changed the differences.
        Q_Divergencias->setParam(QStringLiteral("sequencial_nota_saida"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
        Q_Divergencias->open();
    }
    // Reached only when all the steps above succeeded; after a refused change it still holds the
    // earlier tab.
    abaAnterior_ = PageControl1->currentIndex();
    if (aoMostrarAba)
        aoMostrarAba(aba);
}

// A save the user asked for must not fail in silence. The abort is turned into an ordinary
// exception with the same text; other exceptions pass through unchanged.
void TF_Nota_Avulsa_Detalhe::B_GravaClick()
{
    try {
        TF_DetailGrid2::B_GravaClick();
    } catch (const platform::Abort& abort) {
        // The saves of the tab change and the child lists pass the abort on silently.
        throw std::runtime_error(abort.what());
    }
}

// The client field may have been locked for the note shown before. A new note needs it, so both
// the enabled and the read-only state are reset after the inherited steps.
void TF_Nota_Avulsa_Detalhe::B_NovoClick()
{
    TF_DetailGrid2::B_NovoClick();
    edtCliente->setEnabled(true);
    edtCliente->setReadOnly(false);
}

// Offers missing receivables first, then discards unsaved edits and rereads the browse. The key is
// taken at the start because closing the query loses the current row; it is needed at the end to
// put the browse back on the same note.
void TF_Nota_Avulsa_Detalhe::FormClose()
{
    TF_DetailGrid2::FormClose();
    dataset::Query& q = *browse_.Q_Nota_Saida;
    // Only a note that is stored may get receivables.
    const bool gravada = q.isActive() && !q.isEmpty() && q.state() != dataset::State::Insert;
    const QVariant chave = gravada ? valor("SEQUENCIAL_NOTA_SAIDA") : QVariant();
    // Besides the category's rule, payment condition and charge species must both be filled in.
    // Unlike the tab change, this path asks before generating, and the question appears only when
    // the count is 0, because && stops at the first false condition.
    if (gravada && vObrigatorioTituloReceber != 2 && !vazio(valor("CODIGO_CONDICAO_PAGAMENTO")) && !vazio(valor("ID_ESPECIE_COBRANCA"))) {
        db::Params nota;
        nota.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), chave, db::FieldType::Float);
        if (primeiro(sessao().execute(sales_invoices::SqlContaTitulosNota(), nota)).toInt() == 0 &&
            ui::confirm(QString::fromUtf8("Não existe título gerado para esta nota! Deseja gerar um título neste momento?")))
            sessao().execute(sales_invoices::SqlGeraTitulo(), nota);
    }
    // Edits still pending at this point are given up: whatever the user wanted to keep had to be
    // saved before closing.
    if (q.state() == dataset::State::Edit || q.state() == dataset::State::Insert)
        q.cancel();
    // Closing and opening reads the rows again, so the browse shows what was stored, including
    // values set by the database. For a new note that was not stored the key is null, and the
    // browse keeps the position it has after opening.
    q.close();
    q.open();
    if (!chave.isNull())
        q.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), chave);
}

// Ties the events to their handlers, once, at the end of construction. Calling it a second time
// would connect the tab change and the category button twice, and each event would then run its
// handler twice.
void TF_Nota_Avulsa_Detalhe::conectaCampos()
{
    // The handler can throw on purpose, after a failed save for instance, and Qt does not support
    // exceptions leaving a slot. ui::guarded wraps the call for that reason; a new direct
    // connection should be wrapped in the same way.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guarded([this] { PageControl1Change(); }));
    DefineOnExit(DBEdit17, [this](QWidget*) { DBEdit17Exit(); });
    aoSair(edtDespesas, [this] { edtDespesasExit(); });
    // Species and series share one handler, because the number depends on the pair. Leaving either
    // field compares both with the remembered values.
    for (QLineEdit* e : {DBEdit4, DBEdit5})
        DefineOnExit(e, [this](QWidget*) { numerarNotaPorEspecieSerie(); });
    connect(b_categoria, &QPushButton::clicked, this, ui::guarded([this] { b_categoriaClick(); }));
    conectaCamposPesquisa();
}

} // namespace trelm
