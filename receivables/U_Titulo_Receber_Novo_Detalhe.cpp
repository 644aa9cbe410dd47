// The receivable editor's window: its controls, bindings, showing, locks, saving and closing.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "receivables/ConsultasTituloReceberCampos.h"
#include "receivables/ConsultasTituloReceberDetalhe.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"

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
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace trelm {

namespace {

// The object name repeats the member's name, so a control can be found by it through Qt's object
// tree.
QLineEdit* edit(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}
// For values the user may read but not type. With no focus policy, neither Tab nor a click lands
// on it, so keyboard entry runs from one writable field to the next.
QLineEdit* leitura(QWidget* pai, const char* nome)
{
    auto* e = edit(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
QPushButton* botao(QWidget* pai, const char* nome)
{
    auto* b = new QPushButton(QStringLiteral("..."), pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Inside a dialog a push button is auto-default, and Enter pressed in a line edit would click
    // it. Turning that off keeps Enter from opening a lookup.
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}
QDateEdit* editorData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}
// Puts the controls side by side in one borderless widget that can stand as a single form field.
// Each child is moved under the new widget, so labels made inline without a parent gain an owner,
// and hiding the returned widget hides the whole group, as pnlNotaEntrada relies on.
QWidget* linha(QWidget* pai, std::initializer_list<QWidget*> filhos)
{
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* f : filhos) {
        f->setParent(w);
        l->addWidget(f);
    }
    return w;
}
// The read-only name shown beside a code, from the list's row.
QLineEdit* nome(QWidget* pai, dataset::Query* q, const char* campo)
{
    auto* e = leitura(pai, campo);
    // Replaces the name that leitura gave, so that RAZAO_SOCIAL_CLIENTE becomes
    // nome_RAZAO_SOCIAL_CLIENTE and the shown name can be told from an editor of the same field.
    e->setObjectName(QStringLiteral("nome_") + QString::fromLatin1(campo));
    ui::FieldBinding::lineEdit(e, q, QString::fromLatin1(campo));
    return e;
}
// Writable and white, or read-only and grey.
void escrita(QWidget* w, bool livre)
{
    // Changes the read-only flag and leaves the enabled flag alone. The two locks are independent:
    // a field is open to typing when it is enabled and not read-only, which is why some callers
    // set both. A widget of another type gets just the colour.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(!livre);
    else if (auto* d = qobject_cast<QDateEdit*>(w))
        d->setReadOnly(!livre);
    w->setStyleSheet(livre ? QStringLiteral("background-color: white;") : QStringLiteral("background-color: #d4d0c8;"));
}

// One radio button of the origin group: the letter stored in ORIGEM and the caption shown for it.
struct ItemOrigem {
    const char* valor;
    const char* legenda;
};
// The order matters: FormShow lets a new title choose among the positions below 2, which are "D"
// and "P". An entry put before them would change which origins can be chosen by hand.
const ItemOrigem kOrigens[] = {{"D", "Diversos"}, {"P", "Previsões"}, {"F", "Faturamento"}, {"T", "Contrato"},
                               {"A", "Adiantamento"}, {"M", "Mensalidades"}, {"O", "Conversão"}};

// The tabs are fetched by position after they are made (0, 3 and 8 in criaControles, 7 in
// criaLucrosPerdas). Inserting or moving a caption means changing those numbers too.
const char* const kAbas[] = {"Documento", "Instruções", "Boleto", "Negociação", "Histórico Recebimento", "Conversão",
                             "Serasa/PEFIN", "Lucros e Perdas", "Observações", "Comentários", "Comissão",
                             "Hist. Cancelamento Baixa"};

} // namespace

// The list must already have created Q_Titulo_Receber, because criaControles binds the controls to
// it and the installments dialog receives the same pointer. The dialog saves through the callback
// to Grava, so both windows store the title by one path. The dialog is made with this window as
// its argument and captures it, so it must not outlive it.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo& lista, QWidget* parent)
    : TF_DetailGrid2(parent)
    , lista_(lista)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    setWindowTitle(QString::fromUtf8("Detalhes do Título a Receber"));
    resize(900, 640);
    criaControles();
    F_GerarParcelasContasReceber = new TF_GerarParcelasContasReceber(this);
    F_GerarParcelasContasReceber->titulo = lista.Q_Titulo_Receber;
    F_GerarParcelasContasReceber->grava = [this] { Grava(); };
    FirstTabField = DBEdit11;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    vErroHomologacao = false;
}

// FormClose releases the slip details as well; this call covers a window destroyed without having
// been closed, so LiberaDetalheBoletos has to bear being called twice.
TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() { LiberaDetalheBoletos(); }

// Builds in an order that later steps depend on: the header, then the tabs, then the contents of
// the tabs, then the field bindings, and the signal connections at the end. The helpers called
// from here take their page from PageControl1, so they cannot run before the tabs exist.
void TF_Titulo_Receber_Novo_Detalhe::criaControles()
{
    // The controls are bound to the list's own query, so what is typed here changes the list's
    // current row directly; there is no copy of the title in this window.
    dataset::Query* q = lista_.Q_Titulo_Receber;
    b_parcela = NovoBotao(ToolBar1, QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"),
                          QStringLiteral("Gera as parcelas do Título"), [this] { b_parcelaClick(); });
    b_EnviarAprovacao = NovoBotao(ToolBar1, QStringLiteral("b_EnviarAprovacao"), QString::fromUtf8("Enviar Aprovação"),
                                  QString::fromUtf8("Envia o título para aprovação"), [this] { b_EnviarAprovacaoClick(); });

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    pnlSituacaoAprovacao = new QLabel(Corpo);
    pnlSituacaoAprovacao->setObjectName(QStringLiteral("pnlSituacaoAprovacao"));
    pnlSituacaoAprovacao->setAlignment(Qt::AlignCenter);
    pnlSituacaoAprovacao->setAutoFillBackground(true);
    corpo->addWidget(pnlSituacaoAprovacao);

    auto* cab = new QWidget(Corpo);
    auto* topo = new QHBoxLayout(cab);
    topo->setContentsMargins(0, 0, 0, 0);
    auto* f = new QFormLayout;
    formCabecalho = f;
    topo->addLayout(f, 1);
    DBTextChave = leitura(cab, "DBTextChave");
    f->addRow(QStringLiteral("Chave"), DBTextChave);
    DBEdit11 = edit(cab, "DBEdit11");
    b_EmpresaLocal = botao(cab, "b_EmpresaLocal");
    f->addRow(QStringLiteral("Local"), linha(cab, {DBEdit11, b_EmpresaLocal, nome(cab, q, "RAZAO_SOCIAL_EMPRESA_ORIGEM")}));
    edtEmpresa = edit(cab, "edtEmpresa");
    b_Empresa = botao(cab, "b_Empresa");
    f->addRow(QStringLiteral("Empresa"), linha(cab, {edtEmpresa, b_Empresa, nome(cab, q, "RAZAO_SOCIAL_EMPRESA")}));
    edtEspecie = edit(cab, "edtEspecie");
    b_Especie = botao(cab, "b_Especie");
    edtNumero = edit(cab, "edtNumero");
    f->addRow(QString::fromUtf8("Espécie"), linha(cab, {edtEspecie, b_Especie, nome(cab, q, "DESCRICAO_ESPECIE_TITULO"), new QLabel(QString::fromUtf8("Número")), edtNumero}));
    edtCliente = edit(cab, "edtCliente");
    b_Cliente = botao(cab, "b_Cliente");
    lblCNPJ = new QLabel(cab);
    lblCNPJ->setObjectName(QStringLiteral("lblCNPJ"));
    f->addRow(QStringLiteral("Cliente"), linha(cab, {edtCliente, b_Cliente, nome(cab, q, "RAZAO_SOCIAL_CLIENTE"), lblCNPJ}));
    edtCedente = edit(cab, "edtCedente");
    b_Cedente = botao(cab, "b_Cedente");
    f->addRow(QStringLiteral("Cedente"), linha(cab, {edtCedente, b_Cedente, nome(cab, q, "RAZAO_SOCIAL_CEDENTE")}));
    edtEmitente = edit(cab, "edtEmitente");
    b_Emitente = botao(cab, "b_Emitente");
    f->addRow(QStringLiteral("Emitente"), linha(cab, {edtEmitente, b_Emitente, nome(cab, q, "EMITENTE")}));
    edtAgente = edit(cab, "edtAgente");
    b_Agente = botao(cab, "b_Agente");
    f->addRow(QStringLiteral("Agente"), linha(cab, {edtAgente, b_Agente, nome(cab, q, "RAZAO_SOCIAL_REPRESENTANTE")}));
    lblEmpenho = new QLabel(QStringLiteral("Empenho"), cab);
    lblEmpenho->setObjectName(QStringLiteral("lblEmpenho"));
    edtEmpenho = edit(cab, "edtEmpenho");
    b_Empenho = botao(cab, "b_Empenho");
    f->addRow(lblEmpenho, linha(cab, {edtEmpenho, b_Empenho, nome(cab, q, "DESCRICAO_EMPENHO")}));
    edtObjetoCusto = edit(cab, "edtObjetoCusto");
    b_ObjetoCusto = botao(cab, "b_ObjetoCusto");
    f->addRow(QStringLiteral("Objeto Custo"), linha(cab, {edtObjetoCusto, b_ObjetoCusto, nome(cab, q, "DESCRICAO_OBJETO_CUSTO")}));
    edtEspecieCobranca = edit(cab, "edtEspecieCobranca");
    b_EspecieCobranca = botao(cab, "b_EspecieCobranca");
    f->addRow(QString::fromUtf8("Espécie Cobrança"), linha(cab, {edtEspecieCobranca, b_EspecieCobranca, nome(cab, q, "DESCRICAO_ESPECIE_COBRANCA")}));
    edtBanco = edit(cab, "edtBanco");
    b_Banco = botao(cab, "b_Banco");
    edtConta = edit(cab, "edtConta");
    b_Conta = botao(cab, "b_Conta");
    lblConta = new QLabel(QStringLiteral("Conta Corrente"), cab);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    edtNomeConta = nome(cab, q, "NOME_CONTA_CORRENTE");
    f->addRow(QStringLiteral("Banco"), linha(cab, {edtBanco, b_Banco, nome(cab, q, "NOME_BANCO"), lblConta, edtConta, b_Conta, edtNomeConta}));
    // Bank and account of the correspondent share one panel, so that FormShow and
    // mostraPainelCorrespondente show or hide them with a single call.
    pnlCorrespondente = new QWidget(cab);
    pnlCorrespondente->setObjectName(QStringLiteral("pnlCorrespondente"));
    edtBancoCorrespondente = leitura(pnlCorrespondente, "edtBancoCorrespondente");
    edtContaCorrespondente = leitura(pnlCorrespondente, "edtContaCorrespondente");
    auto* lc = new QHBoxLayout(pnlCorrespondente);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new QLabel(QStringLiteral("Banco Correspondente")));
    lc->addWidget(edtBancoCorrespondente);
    lc->addWidget(nome(pnlCorrespondente, q, "NOME_BANCO_CORRESPONDENTE"));
    lc->addWidget(new QLabel(QStringLiteral("Conta")));
    lc->addWidget(edtContaCorrespondente);
    lc->addWidget(nome(pnlCorrespondente, q, "NOME_CONTA_CORRES"));
    f->addRow(pnlCorrespondente);

    RG_Origem = new QGroupBox(QStringLiteral("Origem"), cab);
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    GrupoOrigem = new QButtonGroup(RG_Origem);
    // The layout installs itself on the group box and is reached again through
    // RG_Origem->layout(), when the radio buttons and the source document panel are added further
    // down.
    new QVBoxLayout(RG_Origem);
    // Beside the fields: the origin, and below it who created the title and who approved it, and when.
    auto* lado = new QVBoxLayout;
    lado->addWidget(RG_Origem);
    gbUsuarios = new QGroupBox(QString::fromUtf8("Usuários"), cab);
    gbUsuarios->setObjectName(QStringLiteral("gbUsuarios"));
    auto* u = new QFormLayout(gbUsuarios);
    // DATA_CRIACAO and DATA_APROVA also go through nome, so they appear as plain read-only text
    // and not as date editors.
    const auto usuario = [&](const char* campo, int largura) {
        QLineEdit* e = nome(gbUsuarios, q, campo);
        e->setFixedWidth(largura);
        return e;
    };
    u->addRow(QString::fromUtf8("Criação"), linha(gbUsuarios, {usuario("USUARIO_CRIACAO", 110), usuario("DATA_CRIACAO", 130)}));
    u->addRow(QString::fromUtf8("Aprovação"), linha(gbUsuarios, {usuario("USUARIO_APROVA", 110), usuario("DATA_APROVA", 130)}));
    lado->addWidget(gbUsuarios);
    lado->addStretch(1);
    topo->addLayout(lado);
    corpo->addWidget(cab);

    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (const char* a : kAbas) {
        auto* w = new QWidget(PageControl1);
        w->setObjectName(QString::fromUtf8(a));
        PageControl1->addTab(w, QString::fromUtf8(a));
    }
    tsDocumento = PageControl1->widget(0);
    tsNegociacao = PageControl1->widget(3);
    tsObservacoes = PageControl1->widget(8);
    corpo->addWidget(PageControl1, 1);

    auto* d = new QFormLayout(tsDocumento);
    // Kept in a member because AplicaAbertura hides the quotation as a whole form row, caption
    // included, which needs the layout and not just the label.
    formDocumento = d;
    lblEmissao = new QLabel(QString::fromUtf8("Emissão"), tsDocumento);
    lblEmissao->setObjectName(QStringLiteral("lblEmissao"));
    dtEmissao = editorData(tsDocumento, "dtEmissao");
    dtVencimentoOriginal = editorData(tsDocumento, "dtVencimentoOriginal");
    dtVencimento = editorData(tsDocumento, "dtVencimento");
    d->addRow(lblEmissao, linha(tsDocumento, {dtEmissao, new QLabel(QStringLiteral("Vencimento Original")), dtVencimentoOriginal,
                                              new QLabel(QStringLiteral("Vencimento")), dtVencimento}));
    edtIndice = edit(tsDocumento, "edtIndice");
    b_Indice = botao(tsDocumento, "b_Indice");
    edtValor = edit(tsDocumento, "edtValor");
    d->addRow(QStringLiteral("Moeda"), linha(tsDocumento, {edtIndice, b_Indice, nome(tsDocumento, q, "DESCRICAO_INDICE"),
                                                                          new QLabel(QStringLiteral("Valor")), edtValor}));
    edtMulta = edit(tsDocumento, "edtMulta");
    edtMora = edit(tsDocumento, "edtMora");
    d->addRow(QStringLiteral("Multa"), linha(tsDocumento, {edtMulta, new QLabel(QStringLiteral("Mora Diária")), edtMora}));
    edtDesconto = edit(tsDocumento, "edtDesconto");
    dtDesconto = editorData(tsDocumento, "dtDesconto");
    d->addRow(QStringLiteral("Desconto"), linha(tsDocumento, {edtDesconto, new QLabel(QString::fromUtf8("%  até")), dtDesconto}));
    edtDespesas = edit(tsDocumento, "edtDespesas");
    edtValorAtualizado = leitura(tsDocumento, "edtValorAtualizado");
    edtAbatimento = leitura(tsDocumento, "edtAbatimento");
    // The national currency's symbol beside the amounts kept in it, shown for a foreign title.
    lblCifraAbatimento = new QLabel(tsDocumento);
    lblCifraAbatimento->setObjectName(QStringLiteral("lblCifraAbatimento"));
    lblCifraValorAtualizado = new QLabel(tsDocumento);
    lblCifraValorAtualizado->setObjectName(QStringLiteral("lblCifraValorAtualizado"));
    d->addRow(QStringLiteral("Despesas"),
              linha(tsDocumento, {edtDespesas, new QLabel(QStringLiteral("Abatimento")), lblCifraAbatimento, edtAbatimento,
                                  new QLabel(QStringLiteral("Valor Atualizado")), lblCifraValorAtualizado, edtValorAtualizado}));
    dtFechamentoCambio = editorData(tsDocumento, "dtFechamentoCambio");
    edtFechamentoCambio = edit(tsDocumento, "edtFechamentoCambio");
    d->addRow(QString::fromUtf8("Fechamento Câmbio"), linha(tsDocumento, {dtFechamentoCambio, new QLabel(QStringLiteral("Valor")), edtFechamentoCambio}));
    lblCotacaoDia = new QLabel(tsDocumento);
    lblCotacaoDia->setObjectName(QStringLiteral("lblCotacaoDia"));
    lblCotacaoDia->setVisible(false);
    d->addRow(QString::fromUtf8("Cotação Dia"), lblCotacaoDia);
    // What the title carries from its bank and notes, shown only.
    d->addRow(QString::fromUtf8("Nº Título Banco"),
              linha(tsDocumento, {nome(tsDocumento, q, "NUMERO_TITULO_BANCO"), new QLabel(QString::fromUtf8("Nº Título Banco Correspondente")),
                                  nome(tsDocumento, q, "NOSSO_NUMERO_BCOCORRESPONDENTE")}));
    // The incoming note a title was made from, shown only for such a title.
    pnlNotaEntrada = linha(tsDocumento, {new QLabel(QStringLiteral("Nota Entrada")), nome(tsDocumento, q, "NOTA_ENTRADA"),
                                         new QLabel(QString::fromUtf8("Espécie")), nome(tsDocumento, q, "ESPECIE"),
                                         new QLabel(QString::fromUtf8("Série")), nome(tsDocumento, q, "SERIE")});
    pnlNotaEntrada->setObjectName(QStringLiteral("pnlNotaEntrada"));
    d->addRow(QString::fromUtf8("Nota Saída"),
              linha(tsDocumento, {nome(tsDocumento, q, "NOTA_SAIDA"), new QLabel(QString::fromUtf8("Espécie")), nome(tsDocumento, q, "ESPECIE_NOTA"),
                                  new QLabel(QString::fromUtf8("Série")), nome(tsDocumento, q, "SERIE_NOTA"), pnlNotaEntrada}));
    d->addRow(QStringLiteral("Baixa Perda"),
              linha(tsDocumento, {nome(tsDocumento, q, "DATA_BAIXA_PERDA"), new QLabel(QString::fromUtf8("Cotação Emissão")),
                                  nome(tsDocumento, q, "COTACAO_EMISSAO")}));
    mObservacao = new QPlainTextEdit(tsDocumento);
    mObservacao->setObjectName(QStringLiteral("mObservacao"));
    mObservacao->setMaximumHeight(60);
    // The title keeps at most 1024 characters of remark: what is typed or pasted beyond is cut.
    connect(mObservacao, &QPlainTextEdit::textChanged, mObservacao, [m = mObservacao] {
        // setPlainText fires textChanged again from inside this handler. The nested run finds
        // exactly 1024 characters, which is not above the limit, so it stops there: a paste that
        // makes 1030 is cut once. Replacing the text also sends the cursor to the start, hence the
        // move to the end.
        if (m->toPlainText().size() > 1024) {
            m->setPlainText(m->toPlainText().left(1024));
            m->moveCursor(QTextCursor::End);
        }
    });
    d->addRow(QString::fromUtf8("Observação"), mObservacao);
    criaLucrosPerdas();
    criaInstrucoes();
    criaAcompanhamento();
    criaHistorico();
    criaNegociacao();
    criaBoletos();
    criaPefin();
    // Hands the base a hook that stores the remarks along with the title. The return branch of
    // Grava does not go through the base's Grava and therefore calls GravaObservacoes itself.
    OnCommit = [this](bool) { GravaObservacoes(); };

    using ui::FieldBinding;
    // From here the editors write to the row. Codes and amounts use the numeric binding, while the
    // species, the title number and the account numbers are bound as text, since they can hold
    // more than digits: a reopened title, for example, gets its number with "-1" added.
    FieldBinding::lineEdit(DBTextChave, q, QStringLiteral("CHAVE"));
    FieldBinding::memo(mObservacao, q, QStringLiteral("OBSERVACAO"));
    FieldBinding::numericEdit(DBEdit11, q, QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    FieldBinding::numericEdit(edtEmpresa, q, QStringLiteral("CODIGO_EMPRESA"));
    FieldBinding::lineEdit(edtEspecie, q, QStringLiteral("CODIGO_ESPECIE"));
    FieldBinding::lineEdit(edtNumero, q, QStringLiteral("NUMERO_TITULO"));
    FieldBinding::numericEdit(edtCliente, q, QStringLiteral("CODIGO_CLIENTE"));
    FieldBinding::numericEdit(edtCedente, q, QStringLiteral("CODIGO_CEDENTE"));
    FieldBinding::numericEdit(edtEmitente, q, QStringLiteral("CODIGO_CLIENTE_EMITENTE"));
    FieldBinding::numericEdit(edtAgente, q, QStringLiteral("CODIGO_REPRESENTANTE"));
    FieldBinding::numericEdit(edtEmpenho, q, QStringLiteral("CODIGO_EMPENHO"));
    FieldBinding::numericEdit(edtObjetoCusto, q, QStringLiteral("CODIGO_OBJETO_CUSTO"));
    FieldBinding::numericEdit(edtEspecieCobranca, q, QStringLiteral("ID_ESPECIE_COBRANCA"));
    FieldBinding::numericEdit(edtBanco, q, QStringLiteral("CODIGO_BANCO"));
    FieldBinding::lineEdit(edtConta, q, QStringLiteral("NUMERO_CONTA"));
    FieldBinding::numericEdit(edtBancoCorrespondente, q, QStringLiteral("BANCO_CORRESPONDENTE"));
    FieldBinding::lineEdit(edtContaCorrespondente, q, QStringLiteral("NUMERO_CONTA_CORRES"));
    FieldBinding::dateEdit(dtEmissao, q, QStringLiteral("DATA_EMISSAO"));
    FieldBinding::dateEdit(dtVencimentoOriginal, q, QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    FieldBinding::dateEdit(dtVencimento, q, QStringLiteral("DATA_VENCIMENTO"));
    FieldBinding::numericEdit(edtIndice, q, QStringLiteral("CODIGO_INDICE"));
    FieldBinding::numericEdit(edtValor, q, QStringLiteral("VALOR"));
    FieldBinding::numericEdit(edtMulta, q, QStringLiteral("MULTA"));
    FieldBinding::numericEdit(edtMora, q, QStringLiteral("MORA_DIARIA"));
    FieldBinding::numericEdit(edtDesconto, q, QStringLiteral("DESCONTO"));
    FieldBinding::dateEdit(dtDesconto, q, QStringLiteral("DATA_DESCONTO"));
    FieldBinding::numericEdit(edtDespesas, q, QStringLiteral("DESPESAS"));
    FieldBinding::numericEdit(edtValorAtualizado, q, QStringLiteral("VALOR_ATUALIZADO"));
    FieldBinding::numericEdit(edtAbatimento, q, QStringLiteral("ABATIMENTO"));
    FieldBinding::dateEdit(dtFechamentoCambio, q, QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    FieldBinding::numericEdit(edtFechamentoCambio, q, QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));

    // The origin items: "Mensalidades" only where the academic module is used.
    const bool academico = Database1Registrado() && BuscaConfig("utiliza_academico").toInt() == 1;
    QVariantList valores;
    for (const ItemOrigem& o : kOrigens) {
        // The QByteArray makes this a comparison of text; comparing the two char pointers would
        // compare addresses.
        if (QByteArray(o.valor) == "M" && !academico)
            continue;
        auto* r = new QRadioButton(QString::fromUtf8(o.legenda), RG_Origem);
        r->setObjectName(QStringLiteral("Origem") + QLatin1String(o.valor));
        RG_Origem->layout()->addWidget(r);
        // The button's id is its position in ItensOrigem, and valores grows at the same pace, so
        // an id finds its letter. With "M" skipped, "O" gets id 5 and valores[5] is "O"; with it
        // present both move to 6. An entry skipped in one list but not in the other would store
        // the wrong origin.
        GrupoOrigem->addButton(r, static_cast<int>(ItensOrigem.size()));
        ItensOrigem << r;
        valores << QString::fromLatin1(o.valor);
    }
    FieldBinding::radioGroup(GrupoOrigem, RG_Origem, q, QStringLiteral("ORIGEM"), valores);
    pnlDocumentoOrigem = new QWidget(RG_Origem);
    pnlDocumentoOrigem->setObjectName(QStringLiteral("pnlDocumentoOrigem"));
    edtDocumentoOrigem = leitura(pnlDocumentoOrigem, "edtDocumentoOrigem");
    auto* ldo = new QVBoxLayout(pnlDocumentoOrigem);
    ldo->setContentsMargins(0, 0, 0, 0);
    ldo->addWidget(new QLabel(QStringLiteral("Documento Origem"), pnlDocumentoOrigem));
    ldo->addWidget(edtDocumentoOrigem);
    pnlDocumentoOrigem->setVisible(false);
    RG_Origem->layout()->addWidget(pnlDocumentoOrigem);

    // Connected after everything is built, because a QTabWidget announces a current tab as soon as
    // its first page is added, and aoTrocarAba expects the finished window. The handlers are
    // wrapped in guarded since the exits may throw to refuse a value, and an exception must not
    // travel through Qt's signal delivery.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guarded([this] { aoTrocarAba(); }));
    connect(DBEdit11, &QLineEdit::editingFinished, this, ui::guarded([this] { DBEdit11Exit(); }));
    connect(edtValor, &QLineEdit::editingFinished, this, ui::guarded([this] { edtValorExit(); }));
    connect(edtCliente, &QLineEdit::editingFinished, this, ui::guarded([this] { edtClienteExit(); }));
    conectaCampos();
}

// Fills the page at position 7. The tab itself may stay hidden: AplicaAbertura decides on each
// showing whether it is visible.
void TF_Titulo_Receber_Novo_Detalhe::criaLucrosPerdas()
{
    tsLucrosPerdas = PageControl1->widget(7);
    auto* l = new QFormLayout(tsLucrosPerdas);
    dtLucroPerda = editorData(tsLucrosPerdas, "dtLucroPerda");
    edtIndiceLucroPerda = edit(tsLucrosPerdas, "edtIndiceLucroPerda");
    b_IndiceLucroPerda = botao(tsLucrosPerdas, "b_IndiceLucroPerda");
    edtValorLucroPerda = edit(tsLucrosPerdas, "edtValorLucroPerda");
    l->addRow(QStringLiteral("Data"), dtLucroPerda);
    l->addRow(QString::fromUtf8("Índice"), linha(tsLucrosPerdas, {edtIndiceLucroPerda, b_IndiceLucroPerda}));
    l->addRow(QStringLiteral("Valor"), edtValorLucroPerda);
    dataset::Query* q = lista_.Q_Titulo_Receber;
    ui::FieldBinding::dateEdit(dtLucroPerda, q, QStringLiteral("DATA_LUCRO_PERDA"));
    ui::FieldBinding::numericEdit(edtIndiceLucroPerda, q, QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"));
    ui::FieldBinding::numericEdit(edtValorLucroPerda, q, QStringLiteral("VALOR_LUCRO_PERDA"));
}

QVariant TF_Titulo_Receber_Novo_Detalhe::valor(const char* campo) const
{
    const auto* f = MainTable ? MainTable->findField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

// The answer comes from a free function and not from this window's state, so it can change between
// two calls. Grava and FormCloseQuery ask it at the moment they run.
bool TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao() { return receivables::TituloDevolucaoAtivo(); }

void TF_Titulo_Receber_Novo_Detalhe::NovoRegistro(dataset::Query& titulos) { TF_DetailGrid2::NovoRegistro(titulos); }
void TF_Titulo_Receber_Novo_Detalhe::AlteraRegistro(dataset::Query& titulos) { TF_DetailGrid2::AlteraRegistro(titulos); }
void TF_Titulo_Receber_Novo_Detalhe::ExcluiRegistro(dataset::Query& titulos) { TF_DetailGrid2::ExcluiRegistro(titulos); }
void TF_Titulo_Receber_Novo_Detalhe::habilitaParcela(bool habilitar) { b_parcela->setEnabled(habilitar); }

// Gives the text as it stands in the editor, not the stored value of CODIGO_OBJETO_CUSTO.
QString TF_Titulo_Receber_Novo_Detalhe::objetoCusto() const { return edtObjetoCusto->text(); }
void TF_Titulo_Receber_Novo_Detalhe::mostraPainelCorrespondente(bool mostra) { pnlCorrespondente->setVisible(mostra); }
// Disables the editor besides making it read-only. AplicaLiberacao touches just the read-only flag
// and colour of the dates, so this lock survives it; FormShow sets both flags anew for the title
// it shows.
void TF_Titulo_Receber_Novo_Detalhe::desabilitaDataEmissao()
{
    dtEmissao->setEnabled(false);
    escrita(dtEmissao, false);
}
// The item is a position in ItensOrigem, not an origin letter. A position outside the list is
// ignored, which matters because the list is one shorter without the academic module: item 6 then
// does not exist.
void TF_Titulo_Receber_Novo_Detalhe::habilitaOrigem(int item, bool habilitada)
{
    if (item >= 0 && item < ItensOrigem.size())
        ItensOrigem[item]->setEnabled(habilitada);
}
void TF_Titulo_Receber_Novo_Detalhe::bloqueiaEmpresa()
{
    escrita(edtEmpresa, false);
    b_Empresa->setEnabled(false);
}
// The account here is the one FormShow takes from SEQUENCIAL_CONTA_CORRENTE, not the NUMERO_CONTA
// text that edtConta shows; other callers must pass the same kind of value.
void TF_Titulo_Receber_Novo_Detalhe::lembraConta(const QVariant& banco, const QVariant& conta)
{
    old_banco = banco;
    old_conta = conta;
}

// Asks the database whether the title has an instruction for the field that the letter stands for.
// In this window "T" closes the discount and "L" the local company. No row or a count of zero
// means there is none. It runs a query on every call, so the locks built on it follow the stored
// instructions and not what is still being edited.
bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucaoCampo(const QString& letra)
{
    db::Params p;
    p.set(QStringLiteral("CHAVE"), valor("CHAVE"));
    p.set(QStringLiteral("CAMPO"), letra.toUpper());
    const db::Result r = MainTable->session()->execute(receivables::SqlPossuiInstrucaoCampo(), p);
    return r.rowCount() > 0 && r.value(0, 0).toInt() > 0;
}

// Opens or closes the percentage and its limit date together. It knows nothing of the discount's
// value, so FormShow locks the date again after this call when DESCONTO is zero or null.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool habilitar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtDesconto, dtDesconto}) {
        w->setEnabled(habilitar);
        escrita(w, habilitar);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool habilitar)
{
    DBEdit11->setEnabled(habilitar);
    escrita(DBEdit11, habilitar);
    b_EmpresaLocal->setEnabled(habilitar);
}

// Collects what the release rules need, from the row, the configuration, the list's state and up
// to three queries, and decides nothing itself. It needs MainTable to be set. The rules in
// LiberacaoCamposTitulo and CamposBloqueados then work on the collected values without reading the
// screen.
receivables::CondicaoEdicaoTitulo TF_Titulo_Receber_Novo_Detalhe::condicao()
{
    db::Session& s = *MainTable->session();
    receivables::CondicaoEdicaoTitulo c;
    c.inserindo = MainTable->state() == dataset::State::Insert;
    c.origem = valor("ORIGEM").toString();
    c.manual = valor("MANUAL").toInt();
    c.situacaoAprovacao = valor("SITUACAO_APROVACAO").toString();
    c.replicacao = BuscaConfig("utiliza_replicacao_dados").toInt() == 1;
    c.faturamentoNotaSaida = lista_.Estado.faturamentoNotaSaida;
    db::Params p;
    p.set(QStringLiteral("USUARIO"), UsuarioAtual());
    db::Result r = s.execute(receivables::SqlAlterarTitulo(), p);
    c.alterarTitulo = r.rowCount() > 0 && r.value(0, 0).toString() == QLatin1String("1");
    db::Params pe;
    pe.set(QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA"));
    r = s.execute(receivables::SqlParametrosTitulo(), pe);
    // A null code reads as 0 and counts as having no collection species, but a company without a
    // parameter row does not. FormShow makes the same test to choose between "Movimento" and
    // "Emissão" as the date's caption.
    c.semEspecieCobranca = r.rowCount() > 0 && r.value(0, QStringLiteral("CODIGO_ESPECIE_COBRANCA")).toDouble() == 0;
    // The integration is looked up just for a stored invoiced title, which saves a query in the
    // other cases. Both columns must be filled: a date with an empty second column leaves
    // integrado at its default.
    if (c.origem == QLatin1String("F") && !c.inserindo) {
        db::Params pc;
        pc.set(QStringLiteral("CHAVE"), valor("CHAVE"));
        r = s.execute(receivables::SqlIntegracaoTitulo(), pc);
        c.integrado = r.rowCount() > 0 && !r.value(0, 0).isNull() && !r.value(0, 1).toString().isEmpty();
    }
    return c;
}

// Applies the decision field by field. A closed editor becomes read-only, not disabled, so its
// content can still be selected and copied, while its lookup button is disabled. The local
// company, the assignor, the issuer, the account and the discount are not covered; the discount
// and the local company have their own methods.
void TF_Titulo_Receber_Novo_Detalhe::AplicaLiberacao(const receivables::CamposLiberados& l)
{
    const auto campo = [](QWidget* w, QPushButton* b, bool livre) {
        escrita(w, livre);
        if (b)
            b->setEnabled(livre);
    };
    campo(edtEmpresa, b_Empresa, l.empresa);
    campo(edtEspecie, b_Especie, l.especie);
    campo(edtNumero, nullptr, l.numero);
    campo(edtCliente, b_Cliente, l.cliente);
    campo(edtAgente, b_Agente, l.agente);
    campo(edtEmpenho, b_Empenho, l.empenho);
    campo(edtObjetoCusto, b_ObjetoCusto, l.objetoCusto);
    campo(edtEspecieCobranca, b_EspecieCobranca, l.especieCobranca);
    campo(edtBanco, b_Banco, l.banco);
    campo(edtValor, nullptr, l.valor);
    campo(edtMora, nullptr, l.mora);
    campo(edtMulta, nullptr, l.multa);
    campo(edtDespesas, nullptr, l.despesas);
    campo(edtIndice, b_Indice, l.indice);
    // The currency also has its enabled flag set, because FormShow disables it for a title with
    // receipts; a later release that frees the currency has to undo that.
    edtIndice->setEnabled(l.indice);
    for (QDateEdit* d : {dtEmissao, dtVencimentoOriginal, dtVencimento})
        campo(d, nullptr, l.datas);
}

// Freeing applies the defaults of CamposLiberados without running any query, whereas blocking
// evaluates the title's condition first. Neither undoes the enabled flags that FormShow sets on
// other fields, such as those of a title from a loading.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaCamposTitulo(bool liberar)
{
    AplicaLiberacao(liberar ? receivables::CamposLiberados{} : receivables::CamposBloqueados(condicao()));
}

// Prepares the window for the current row. The window is reused, so each part must also clear what
// the previous title left. The order is: base showing, names and tab data, the general release of
// fields, then the narrower rules that override it, then the focus, and the view mode at the very
// end. A lock moved ahead of AplicaLiberacao can be undone by it.
void TF_Titulo_Receber_Novo_Detalhe::FormShow()
{
    mostrando_ = true;
    // The flag covers the whole showing and is cleared on every way out, including an exception
    // thrown by a query or by an exit handler halfway through.
    const auto fim = qScopeGuard([this] { mostrando_ = false; });
    if (!MainTable)
        MainTable = lista_.Q_Titulo_Receber;
    mora = multa = 0;
    PesquisarConta = false;
    plano_contas_unificado = BuscaConfig("PLANO_CONTAS_UNIFICADO").toInt();
    lblEmpenho->setText(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
    db::Session& s = *MainTable->session();
    db::Params pe;
    pe.set(QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA"));
    const db::Result par = s.execute(receivables::SqlParametrosTitulo(), pe);
    const bool semEspecie = par.rowCount() > 0 && par.value(0, QStringLiteral("CODIGO_ESPECIE_COBRANCA")).toDouble() == 0;
    lblEmissao->setText(semEspecie ? QStringLiteral("Movimento") : QString::fromUtf8("Emissão"));
    FirstTabField = DBEdit11;
    // When the window is driven only to print slips, the base's showing and the focus at the end
    // are skipped; the title's data and locks are still prepared.
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        TF_DetailGrid2::FormShow();
    // Taken once for this showing: AplicaAbertura and the origin buttons use this copy, while
    // condicao() reads the table's state again each time.
    inserindo_ = MainTable->state() == dataset::State::Insert;
    // The accounting account decides whether the stored title may carry a cost object.
    if (!inserindo_ && plano_contas_unificado == 1)
        verifica_conta_contabil(valor("CODIGO_EMPENHO"));
    pnlCorrespondente->setVisible(!valor("SEQ_CONTA_CORRESPONDENTE").isNull());
    MostraNotaEntrada();
    // The window is kept between openings: the client's CNPJ is read for this title.
    lblCNPJ->setText(valor("CODIGO_CLIENTE").isNull()
                         ? QString()
                         : BuscaCampo("TRELM_FIN.CLIENTE", "CGC", "CODIGO_CLIENTE", "", valor("CODIGO_CLIENTE")).toString());
    // The document an invoiced title comes from (its first relation).
    {
        db::Params pd;
        pd.set(QStringLiteral("CHAVE"), valor("CHAVE"));
        const db::Result doc = s.execute(receivables::SqlDocumentoTitulo(), pd);
        // The text is emptied when there is no document, or the one of the title shown before
        // would remain.
        edtDocumentoOrigem->setText(doc.rowCount() > 0 && !doc.value(0, 0).isNull() ? doc.value(0, 0).toString() : QString());
    }
    MostraDocumentoOrigem();
    // If the window was left on another tab, this triggers aoTrocarAba, which touches the discount
    // and local company locks; both are set again below.
    PageControl1->setCurrentWidget(tsDocumento);
    PreencheNomesDerivados();
    // AbreNegociacao does its opening work and its return value decides whether the tab is
    // offered, so it has to run on every showing.
    PageControl1->setTabVisible(PageControl1->indexOf(tsNegociacao), AbreNegociacao());
    PageControl1->setTabVisible(PageControl1->indexOf(tsObservacoes), BuscaConfig("codigo_cooperativa").toDouble() > 0);
    AbreHistorico();
    AbreInstrucoes();
    AbreObservacoes();
    AbreBoletos();
    // Built at the first showing and kept for the later ones. It receives Q_Comentario by
    // reference, so that query must exist by now and stay alive as long as the window does.
    if (!F_Acompanhamento_Titulo_Receber)
        F_Acompanhamento_Titulo_Receber = new TF_Acompanhamento_Titulo_Receber(*Q_Comentario, this);

    // Which fields may change (what an earlier title from a loading disabled comes back first).
    RG_Origem->setEnabled(true);
    // Only these two editors need enabling here. Of the others that a loading disables, the client
    // and company buttons come back through AplicaLiberacao, and the local company with its button
    // through HabilitaEmpresaLocal.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCliente, edtEmpresa})
        w->setEnabled(true);
    // The general decision for the title. What follows narrows or replaces it for single fields,
    // so it must stay ahead of those steps.
    AplicaLiberacao(receivables::LiberacaoCamposTitulo(condicao()));
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    // Without a discount its date stays locked; showing the title does not clear a stored date.
    if (!edtDesconto->isEnabled() || valor("DESCONTO").toDouble() == 0) {
        dtDesconto->setReadOnly(true);
        dtDesconto->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
    }
    // The issuer of a miscellaneous title only where the installation uses issuers.
    if (valor("ORIGEM").toString() == QLatin1String("D")) {
        const bool emitente = BuscaConfig("UTILIZA_EMITENTE_TITULO").toInt() != 0;
        edtEmitente->setEnabled(emitente);
        b_Emitente->setEnabled(emitente);
    }
    lembraConta(valor("CODIGO_BANCO"), valor("SEQUENCIAL_CONTA_CORRENTE"));
    // Only "Diversos" and "Previsões" may be chosen for a new title not invoiced.
    const bool novoManual = inserindo_ && valor("ORIGEM").toString() != QLatin1String("F");
    // For a new title with origin "D", buttons 0 and 1 are enabled and the rest disabled. For a
    // stored title, or a new one with origin "F", none is enabled.
    for (int i = 0; i < ItensOrigem.size(); ++i)
        ItensOrigem[i]->setEnabled(novoManual && i < 2);
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    MostraCifraMoedaNacional();
    // A currency that has been received in stays.
    if (b_Indice->isEnabled()) {
        // Testing the button first carries over the decision of AplicaLiberacao: a currency locked
        // there is not opened here just because nothing has been received.
        const bool semRecebimentos = Q_Baixa->isEmpty();
        edtIndice->setEnabled(semRecebimentos);
        b_Indice->setEnabled(semRecebimentos);
    }
    // A title from a loading keeps its origin, client and companies.
    if (valor("SEQUENCIAL_ROMANEIO").toDouble() != 0) {
        RG_Origem->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{edtCliente, b_Cliente, DBEdit11, b_EmpresaLocal, edtEmpresa, b_Empresa})
            w->setEnabled(false);
    }
    // What the previous title generated is not this title's.
    gerou_parcela = gerou_abatimento_integral = 0;
    AplicaAbertura();
    edtEmpresaExit();
    // A registered collection of a miscellaneous title keeps the species' bank, unless a
    // correspondent bank carries it.
    const QVariant cobranca = valor("ID_ESPECIE_COBRANCA");
    // The species is looked up only after the first two tests pass. Example: origin "D", a species
    // of type "CO" and a null correspondent bank, read as 0, close the bank field; the same title
    // with correspondent bank 5 leaves it open.
    const bool bancoDaEspecie = valor("ORIGEM").toString() == QLatin1String("D") && !cobranca.isNull()
                                && BuscaCampo("TRELM_FIN.ESPECIE_COBRANCA", "TIPO", "ID_ESPECIE_COBRANCA", "", cobranca).toString()
                                       == QLatin1String("CO")
                                && valor("BANCO_CORRESPONDENTE").toDouble() == 0;
    edtBanco->setEnabled(!bancoDaEspecie);
    b_Banco->setEnabled(!bancoDaEspecie);
    // The emission date may change only where the list's rules allow it for this row.
    const bool dataLivre = lista_.habilitarDataEmissao(*MainTable);
    dtEmissao->setEnabled(dataLivre);
    escrita(dtEmissao, dataLivre);
    ConfiguraAprovacao();
    // After every lock of the showing, so that the focus never rests on a field they closed.
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        FocaPrimeiroCampo();
    pnlComissaoTransferida->setVisible(false);
    // Must remain the final step, because the steps above enable controls that a view has to keep
    // closed.
    aplicaConsulta();
}

void TF_Titulo_Receber_Novo_Detalhe::PreencheNomesDerivados()
{
    // The names beside the codes come from the title's own codes. A refused code is told here and
    // is refused again when the field is left; the showing goes on, so that the title still gets
    // its locks.
    const auto sai = [](const std::function<void()>& saida) {
        // Swallows just the refusal, so one refused code does not stop the next name from being
        // filled. Any other exception, such as a database error, still ends the showing.
        try {
            saida();
        } catch (const platform::Abort&) {
        }
    };
    if (!valor("CODIGO_EMPENHO").isNull())
        sai([this] { edtEmpenhoExit(); });
    // The enter handler runs before the exit, as when the user passes through the field. If
    // entering is refused, the exit is skipped and the company's name is still filled.
    sai([this] {
        edtBancoEnter();
        edtBancoExit();
    });
    sai([this] { edtEmpresaExit(); });
}

// Focuses the first control of the list that the locks left open, and does nothing when none
// qualifies. Example: with the local company disabled and the company read-only, the focus goes to
// edtEspecie. The order of the list is the order of preference.
void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampo()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             DBEdit11, edtEmpresa, edtEspecie, edtNumero, edtCliente, edtEmitente, edtAgente, edtEmpenho, edtObjetoCusto,
             edtEspecieCobranca, edtBanco, edtConta, edtBancoCorrespondente, edtContaCorrespondente, edtIndice, edtValor,
             edtMulta, edtMora}) {
        const auto* e = qobject_cast<QLineEdit*>(w);
        // isVisibleTo asks whether the control would be visible once the window is, so the test
        // also works while the window is not yet on screen; isVisible would then reject them all.
        if (w->isEnabled() && w->isVisibleTo(this) && !(e && e->isReadOnly())) {
            w->setFocus();
            return;
        }
    }
}

// In view mode closes every control but B_Sair and every action but Sair1, so leaving is what
// remains. It just disables and has no way back, and it must be repeated after any code that
// enables fields, which is why aoTrocarAba calls it again.
void TF_Titulo_Receber_Novo_Detalhe::aplicaConsulta()
{
    if (!consulta_)
        return;
    HabilitaControles(this, false, {B_Sair});
    for (QAction* a : findChildren<QAction*>())
        if (a != Sair1)
            a->setEnabled(false);
}

// Gathers the facts, lets RegrasAberturaTitulo decide, and applies the answer to the controls. It
// must run after AplicaLiberacao, because it corrects that decision for the number and the client.
void TF_Titulo_Receber_Novo_Detalhe::AplicaAbertura()
{
    receivables::CondicaoAberturaTitulo c;
    c.inserindo = inserindo_;
    c.controlaLucroPerda = BuscaConfig("controla_lucro_perda").toInt() == 1;
    c.contaCorrenteTitulo = BuscaConfig("conta_corrente_titulo_receber").toInt() == 1;
    c.indice = valor("CODIGO_INDICE").toDouble();
    c.moedaNacional = BuscaConfig("MOEDA_NACIONAL").toDouble();
    c.calculoFaturamento = BuscaConfig("CALCULO_FATURAMENTO").toString();
    if (!inserindo_) {
        // What the database holds of the title, not what the row may have been given since.
        db::Params p;
        p.set(QStringLiteral("CHAVE"), valor("CHAVE"));
        const db::Result r = MainTable->session()->execute(receivables::SqlIntegracaoTitulo(), p);
        // When the query finds no row, the four integration facts keep the defaults of the
        // structure, as they do for a new title. The date and the second column stay separate
        // facts here, whereas condicao() joins them into one.
        if (r.rowCount() > 0) {
            c.dataIntegracao = !r.value(0, 0).isNull();
            c.recnoDataflex = !r.value(0, 1).toString().trimmed().isEmpty();
            c.origemGravada = r.value(0, 2).toString();
            c.ressarcimento = r.value(0, 3).toInt() > 0;
        }
    }
    const receivables::AberturaTitulo a = receivables::RegrasAberturaTitulo(c);
    PageControl1->setTabVisible(PageControl1->indexOf(tsLucrosPerdas), a.lucrosPerdas);
    // The account's label, editor, button and name follow one rule, so that no part of it is left
    // alone on the bank's row.
    for (QWidget* w : std::initializer_list<QWidget*>{lblConta, edtConta, b_Conta, edtNomeConta})
        w->setVisible(a.contaCorrente);
    formDocumento->setRowVisible(lblCotacaoDia, a.cotacaoDia);
    lblCotacaoDia->setVisible(a.cotacaoDia);
    // The quotation is queried just when its row is shown; a hidden row may keep the text of an
    // earlier title.
    if (a.cotacaoDia)
        lblCotacaoDia->setText(primeiraLinha(receivables::SqlCotacaoDia(), {qMakePair(QStringLiteral("INDICE"), valor("CODIGO_INDICE"))})
                                   .value(0)
                                   .toString());
    // This answer can only open the number, and the next one can only close the client. When they
    // are false, what AplicaLiberacao decided stands.
    if (a.numeroEditavel)
        escrita(edtNumero, true);
    if (a.clienteBloqueado) {
        escrita(edtCliente, false);
        b_Cliente->setEnabled(false);
    }
}

// Repeats the test for the incoming note, because the row under the window can have changed since
// FormShow: b_parcelaClick, for one, reopens the query on another title.
void TF_Titulo_Receber_Novo_Detalhe::FormActivate()
{
    TF_DetailGrid2::FormActivate();
    MostraNotaEntrada();
}

void TF_Titulo_Receber_Novo_Detalhe::MostraNotaEntrada()
{
    // A note number made of blanks counts as none.
    pnlNotaEntrada->setVisible(!valor("NOTA_ENTRADA").toString().trimmed().isEmpty());
}

// Fills or refreshes the tab being entered. Comments, conversions and the Serasa data are opened
// here and not in FormShow, so a title is shown without waiting for them.
void TF_Titulo_Receber_Novo_Detalhe::aoTrocarAba()
{
    if (!MainTable || !MainTable->isActive())
        return;
    pnlComissaoTransferida->setVisible(false);
    QWidget* aba = PageControl1->currentWidget();
    if (aba == tsComentarios)
        AbreComentarios();
    else if (aba == tsConversao)
        AbreConversoes();
    else if (aba == tsComissao)
        MostraComissaoTransferida();
    else if (aba == tsBoleto)
        HabilitaBotoesBoleto();
    else if (aba == tsPefin)
        AbrePefin();
    else if (aba == tsNegociacao)
        cbRetornadoCarteira->setChecked(valor("RETORNADO_CARTEIRA_COBRANC").toInt() == 1);
    // Run for every tab, since instructions may have been stored or removed since the last check
    // and these two locks depend on them.
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    // A title settled by its receipts has no quotation of today to convert an open amount with.
    if (recebidoNoResumo_ && valor("VALOR_ABERTO").toDouble() == 0 && MainTable->state() != dataset::State::Browse)
        if (auto* f = MainTable->findField(QStringLiteral("COTACAO_HOJE")))
            f->setValue(0);
    aplicaConsulta();
}

// Loads the database's present values into the current row without sending them back. The fields
// are set and posted normally, but for that moment the update statement is replaced by an insert
// into a work table, so applying the update does not touch the title. Afterwards the values count
// as already stored and the row returns to editing.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber()
{
    dataset::Query& q = *MainTable;
    db::Session& s = *q.session();
    const QStringList modificacao = q.updateSql().modifySql;
    // The refresh writes the database's own values: no record rule runs and the title is not
    // written back, whatever happens.
    const bool selecao = lista_.Estado.vSelecao;
    // Restores the real update statement and the selection flag on every way out. If the statement
    // were left replaced, later saves of a title would write to the work table instead. It also
    // puts the row back in edit, since the editor stays open on it.
    const auto restaura = qScopeGuard([&] {
        q.updateSql().modifySql = modificacao;
        lista_.Estado.vSelecao = selecao;
        if (q.state() == dataset::State::Browse)
            q.edit();
    });
    db::Params p;
    p.set(QStringLiteral("CHAVE"), valor("CHAVE"));
    const db::Result r = s.execute(receivables::SqlReleituraTitulo(), p);
    if (r.rowCount() > 0) {
        db::TransactionScope t(s);
        // Clears list 43 before the statement below inserts its row under the same number, so that
        // an earlier refresh leaves nothing to collide with.
        LimpaClausulaIn(43);
        if (q.state() == dataset::State::Browse)
            q.edit();
        q.updateSql().modifySql = QStringList{QStringLiteral("INSERT INTO trelm.clausula_in(chave, numero) VALUES (43,1)")};
        for (int c = 0; c < r.columnCount(); ++c) {
            const QString nome = r.column(c).name.toUpper();
            // The list's CHAVE is the title key, not the table's column of that name.
            if (nome == QLatin1String("CHAVE"))
                continue;
            // Columns of the query that the list's dataset does not have are skipped, so the two
            // need not match exactly.
            if (auto* f = q.findField(nome))
                f->setValue(r.value(0, c));
        }
        // Raised just around the post, which makes the record rules take this as a selection
        // change and stand aside; restaura puts back the value found at the start.
        lista_.Estado.vSelecao = true;
        try {
            q.post();
            q.applyUpdates();
            t.commit();
        } catch (...) {
            // Nothing of the refresh stays pending on the row.
            q.cancel();
            q.cancelUpdates();
            throw;
        }
        // Follows the transaction's commit, so the pending change is dropped from the row only
        // once the database has accepted it.
        q.commitUpdates();
    }
}

// Stops a slip whose invoice is not authorised. No row means there is no invoice to check, and
// status "A" passes. Otherwise the refusal depends on who is driving: during slip printing the
// text is thrown as an exception for the caller to handle, with no dialog; in the open window the
// user is told and the action is aborted.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double chave)
{
    db::Params p;
    p.set(QStringLiteral("CHAVE"), chave);
    const db::Result r = MainTable->session()->execute(receivables::SqlSituacaoNotaTitulo(), p);
    if (r.rowCount() == 0 || r.value(0, 0).toString() == QLatin1String("A"))
        return;
    const QString numero = r.value(0, 1).toString();
    const QString texto = QString::fromUtf8("Só é possível visualizar o boleto se a Nota Fiscal ") + numero + QStringLiteral(" estiver Autorizada!");
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw std::runtime_error(texto.toStdString());
    ui::error(texto + QStringLiteral(" Por favor, verifique!"));
    platform::silentAbort();
}

void TF_Titulo_Receber_Novo_Detalhe::Grava()
{
    if (consulta_)
        return;
    if (TituloDevolucao()) {
        // The return wizard commits the title with its return.
        ExecutaOnExit();
        MainTable->post();
        MainTable->applyUpdates();
        GravaObservacoes();
        close();
    } else {
        TF_DetailGrid2::Grava();
        // The remarks' pending changes are released after the base has saved. The return branch
        // does not do so, because its transaction is still open at that point.
        if (Q_Observacao->isActive())
            Q_Observacao->commitUpdates();
    }
    // Saving may have stored instructions, so the two locks that depend on them are evaluated
    // again.
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
}

// The base creates the new row first; then what the previous title left in the window is cleared.
// The company needs both of its locks lifted: the enabled flag, closed for a title from a loading,
// and the read-only flag, closed by bloqueiaEmpresa.
void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick()
{
    TF_DetailGrid2::B_NovoClick();
    lblCNPJ->clear();
    b_parcela->setEnabled(true);
    mora = multa = 0;
    edtEmpresa->setEnabled(true);
    escrita(edtEmpresa, true);
    b_Empresa->setEnabled(true);
    lista_.Estado.id_adiantamento_fornecedor = 0;
}

// Saves the title, lets the user generate installments in a modal dialog, and goes on editing the
// last one made. The amount must be filled, because the dialog starts from it; a zero is accepted
// here, only null is refused.
void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick()
{
    if (valor("VALOR").isNull()) {
        ui::error(QStringLiteral("Valor deve ser digitado !"));
        edtValor->setFocus();
        return;
    }
    // Pending changes are stored first, so that the installments are made from a title that exists
    // in the database with the values on screen.
    if (MainTable->state() == dataset::State::Edit || MainTable->state() == dataset::State::Insert)
        Grava();
    TF_GerarParcelasContasReceber& d = *F_GerarParcelasContasReceber;
    d.LabelData->setText(valor("DATA_VENCIMENTO_ORIGINAL").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Brazilian format with two decimals: 1234.5 is shown as 1.234,50.
    d.LabelValor->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor("VALOR").toDouble(), 'f', 2));
    d.Edit1->setText(QStringLiteral("1"));
    d.rbProjecao->setChecked(true);
    ui::showModal(d);
    // Worked out before the query is reopened, because valor reads the current row and that row is
    // about to be replaced. Example: v_new_sequencial 5012 opens title 5012, while 0 opens the
    // title the user started from.
    const QVariant chave = d.v_new_sequencial != 0 ? QVariant(d.v_new_sequencial) : valor("CHAVE");
    // The editor goes on with the last installment (or the title when none was made).
    dataset::Query& q = *lista_.Q_Titulo_Receber;
    // Company 0 stands for all companies, and the three situations are switched on together, so
    // the title is found by its key alone, whatever its company or situation. Opening without the
    // search keeps the list's typed filter from hiding it.
    q.setParam(QStringLiteral("EMPRESA"), 0);
    q.setParam(QStringLiteral("CHAVE"), chave);
    for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.setParam(QString::fromLatin1(s), QStringLiteral("S"));
    lista_.AbreTitulos(false);
    if (!q.isEmpty())
        q.edit();
    PageControl1->setCurrentWidget(tsDocumento);
    dtVencimentoOriginal->setFocus();
    // Tells aposFechar to reset the list's filters and search again when the editor closes, since
    // the query is now bound to a single title.
    gerou_parcela = 1;
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick()
{
    close();
}

// A view cancels any editing state and closes, a return closes without a question because its
// wizard finishes the work, and the remaining cases are left to the base.
bool TF_Titulo_Receber_Novo_Detalhe::FormCloseQuery()
{
    if (consulta_) {
        // A view leaves the row as it was read.
        if (MainTable && (MainTable->state() == dataset::State::Edit || MainTable->state() == dataset::State::Insert))
            MainTable->cancel();
        return true;
    }
    if (TituloDevolucao())
        return true;
    return TF_DetailGrid2::FormCloseQuery();
}

// The base closes first; then the slip details are released, and last the list is refreshed, since
// aposFechar reopens the query this window was editing.
void TF_Titulo_Receber_Novo_Detalhe::FormClose()
{
    TF_DetailGrid2::FormClose();
    LiberaDetalheBoletos();
    aposFechar();
}

// Leaves the list in a usable state after the editor. The two flags are independent, and each is
// cleared before its search, so a search that fails is not repeated at the next closing.
void TF_Titulo_Receber_Novo_Detalhe::aposFechar()
{
    if (gerou_abatimento_integral == 1) {
        gerou_abatimento_integral = 0;
        lista_.B_PesquisaClick();
    }
    if (gerou_parcela == 1) {
        gerou_parcela = 0;
        // The new installments are shown among the company's open titles.
        lista_.Q_Titulo_Receber->close();
        // Removes the single key that b_parcelaClick bound; with it in place the search would
        // still be limited to that title.
        lista_.Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), 0);
        // Looks for the "<Todas>" entry by its value 0. findData gives -1 when it is absent, and
        // the first entry is then taken.
        const int todas = lista_.DBLookupComboBox1->findData(0);
        lista_.DBLookupComboBox1->setCurrentIndex(todas >= 0 ? todas : 0);
        lista_.CheckBox1->setChecked(true);
        lista_.CheckBox2->setChecked(false);
        lista_.CheckBox3->setChecked(false);
        // findText gives -1 for a caption that is not in the list, and an index of -1 would leave
        // the box with nothing chosen; the maximum turns it into the first item.
        lista_.ComboBox1->setCurrentIndex(std::max(0, lista_.ComboBox1->findText(QStringLiteral("Numero Titulo"))));
        lista_.ComboBox2->setCurrentIndex(std::max(0, lista_.ComboBox2->findText(QStringLiteral("Contendo"))));
        lista_.Edit1->clear();
        lista_.B_PesquisaClick();
    }
    // The summary's captions wait for the next title without this one's currencies.
    for (QLabel* l : {lblMoedaE1, lblMoedaE2, lblCifraEstrangeira})
        l->setText(QStringLiteral("Liquidado"));
    lblMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
    // Cleared here as in B_NovoClick, because this state lives in the list and would otherwise
    // pass from this title to the next one created.
    lista_.Estado.id_adiantamento_fornecedor = 0;
}

} // namespace trelm
