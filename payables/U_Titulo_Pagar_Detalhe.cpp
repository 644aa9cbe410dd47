// The payable editor's window: its controls, bindings, queries and handlers.
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ConsultasTituloPagarDetalhe.h"
#include "payables/ControlesDesenhados.h"
#include "payables/HistoricoPagamentoTitulo.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/AnexosTituloPagar.h"
#include "payables/CustoTituloPagar.h"
#include "payables/DocumentosTituloPagar.h"
#include "payables/ModalidadesTituloPagar.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/OcorrenciasTituloPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"

#include <QApplication>
#include <QList>
#include <QTimer>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLocale>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

// Captions pair by position with the letters of kValoresOrigem: index 0 "Notas de Entradas" stores
// M, index 5 "Acadêmico" stores C and index 7 "Folha Pagamento" stores L. Reordering one array
// without the other would write the wrong letter into ORIGEM.
const char* const kLegendasOrigem[] = {"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas",
                                       "Previsões", "Acadêmico", "Conversão", "Folha Pagamento"};
// These letters are what the ORIGEM field holds, one per caption above. montaCabecalho walks both
// arrays with a fixed bound of 8, so a new origin needs a caption, a letter and that bound changed
// together.
const char* const kValoresOrigem = "MTADPCOL";

using payables::desenho::botao;
using payables::desenho::edit;
using payables::desenho::leitura;
using payables::desenho::linha;
using payables::desenho::LigaF3;

// The object name matters beyond styling: guardaDesenho indexes controls by it, and the exit rules
// address editors such as "DBDateEdit4" by that name rather than by pointer.
QDateEdit* editorData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// Returns the same button so the call can wrap its creation. Auto-default is switched off because
// in a dialog Enter would otherwise press such a lookup button while the user is typing in a
// field.
QPushButton* pequeno(QPushButton* b)
{
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

// Runs `acao` when the focus leaves the watched controls for a control that is not one of them.
class FiltroSaidaGrupo : public QObject {
public:
    // The owner becomes the QObject parent, so the filter is destroyed with it. The callback may
    // therefore capture the owner, as the origin group does with the editor.
    FiltroSaidaGrupo(std::function<void()> acao, QObject* dono) : QObject(dono), acao_(std::move(acao)) {}
    void vigia(QWidget* w)
    {
        // The list serves two purposes: these controls are the ones listened to, and they are also
        // the destinations that do not count as leaving. A radio button left out of it would make
        // a move onto it look like an exit from the group.
        vigiados_.append(w);
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) {
            // Qt has already switched to the new focus widget when FocusOut arrives, so this is
            // the destination. It is null when no control of the application takes the focus, as
            // when the user changes to another program, and then the action does not run. Moving
            // from one origin button to another does not run it either.
            QWidget* destino = QApplication::focusWidget();
            if (destino && !vigiados_.contains(destino))
                acao_();
        }
        // The event is observed and not consumed, so the control still handles its own focus
        // change.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> acao_;
    QList<QWidget*> vigiados_;
};

// Runs `acao` when a watched control receives the focus.
class FiltroEntrada : public QObject {
public:
    // Runs on each FocusIn of a watched control, including a move between two of them. The
    // callback must therefore tolerate being called several times during one visit to the group.
    FiltroEntrada(std::function<void()> acao, QObject* dono) : QObject(dono), acao_(std::move(acao)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            acao_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> acao_;
};

// The column is marked read-only here and the callers also set the whole model read-only, so the
// grids show data while changes go through the buttons and windows of each tab. Width and format
// are left at zero and empty for columns that give none.
ui::GridColumn colunaLeitura(const QString& campo, const QString& titulo, int largura = 0, const QString& formato = QString())
{
    ui::GridColumn c;
    c.fieldName = campo;
    c.title = titulo;
    c.readOnly = true;
    c.width = largura;
    c.displayFormat = formato;
    return c;
}

// Used for amounts that code writes as text instead of a field binding, such as the cost totals.
// Right alignment and a minimum width keep the figures in line as their length changes.
QLabel* leituraRotulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setMinimumWidth(90);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Pages appear in the order of these calls. The object name is needed so that guardaDesenho
// records the page, which it recognises by its index in the tab widget.
QWidget* aba(QTabWidget* pagina, const char* nome, const QString& titulo)
{
    auto* w = new QWidget(pagina);
    w->setObjectName(QLatin1String(nome));
    pagina->addTab(w, titulo);
    return w;
}

} // namespace

// The letters must come in the order of the radio button ids given by montaCabecalho, because
// Q_Cotacao uses the checked id as an index into this list.
QStringList TF_Titulo_Pagar_Detalhe::ValoresOrigem(bool academico) { return payables::ValoresOrigem(academico); }

// The build order matters. academico_ is set before the header because it decides which origins
// exist; the tab widget exists before the pages are added; the events are linked when the controls
// they name have been created; and the designed state is recorded last, once the initially hidden
// controls are hidden.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar& lista, QWidget* parent)
    : TF_DetailGrid2(parent)
    , lista_(lista)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    resize(980, 680);
    // The registration test comes first so that BuscaConfig is not called without a registered
    // database. The editor is then built as if the academic module were off.
    academico_ = Database1Registrado() && BuscaConfig("utiliza_academico").toInt() == 1;
    nao_gravou = false;

    b_parcela = NovoBotao(ToolBar1, QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"),
                          QStringLiteral("Gera as parcelas do Título"), [this] { b_parcelaClick(); });

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    PanelCabecalho = new QWidget(Corpo);
    PanelCabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    corpo->addWidget(PanelCabecalho);
    montaCabecalho(PanelCabecalho);
    PageControl1 = new QTabWidget(Corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1, 1);
    montaDocumento();
    montaOutrasAbas();
    // Linked after the pages are added: adding the first page to an empty tab widget makes it
    // current and emits currentChanged, which would otherwise run the tab handler in the middle of
    // construction.
    ligaEventos();
    FirstTabField = DBEdit20;
    // Must follow the setVisible(false) calls of the header and document builders, because what is
    // enabled, read-only or hidden at this moment becomes the recorded design of each control.
    guardaDesenho();
    // The installment generator on this payable.
    GeradorParcelas = [](TF_Titulo_Pagar_Detalhe& e) -> std::optional<double> {
        // The generator gets the payable's dataset and callbacks instead of knowing this window.
        // The editor comes in as the argument e, and the callbacks capture it by reference, so
        // they are valid while this call runs.
        payables::ContextoParcelas c;
        c.titulo = e.MainTable;
        c.alteracao = e.AtivaOuDesativa != 0;
        c.grava = [&e] { e.Gravar(); };
        // Verifica_Rateio reports a failed check by throwing Abort. It is turned into false here
        // so that the generator can decide what to do with a plain answer, while any other
        // exception still goes through to the caller.
        c.verificaRateio = [&e] {
            try {
                e.Verifica_Rateio();
                return true;
            } catch (const platform::Abort&) {
                return false;
            }
        };
        return payables::GerarParcelas(&e, c);
    };
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() = default;

// The bound header controls work on the list's own query, not on a copy, so what is typed here
// changes the current row of lista_.Q_TituloPagar. The controls are created first and bound at the
// end, when they all exist.
void TF_Titulo_Pagar_Detalhe::montaCabecalho(QWidget* pai)
{
    dataset::Query* q = lista_.Q_TituloPagar;
    auto* topo = new QHBoxLayout(pai);
    topo->setContentsMargins(0, 0, 0, 0);
    auto* f = new QFormLayout();
    topo->addLayout(f, 1);
    DBText1 = leitura(pai, "DBText1");
    DBText32 = leitura(pai, "DBText32");
    // Shown with the invoice tab, for the origins that come from invoices.
    Label32 = rotulo(pai, "Label32", QStringLiteral("Nota Entrada"));
    f->addRow(QStringLiteral("Chave"), linha(pai, {DBText1, new QLabel(QStringLiteral("Cotação Dia"), pai), DBText32, Label32}));
    DBEdit20 = edit(pai, "DBEdit20");
    b_Empresa = pequeno(botao(pai, "b_Empresa"));
    DBText2 = leitura(pai, "DBText2");
    f->addRow(QStringLiteral("Empresa"), linha(pai, {DBEdit20, b_Empresa, DBText2}));
    DBEdit13 = edit(pai, "DBEdit13");
    B_Local = pequeno(botao(pai, "B_Local"));
    DBText16 = leitura(pai, "DBText16");
    f->addRow(QStringLiteral("Local"), linha(pai, {DBEdit13, B_Local, DBText16}));
    DBEdit15 = edit(pai, "DBEdit15");
    B_Especie = pequeno(botao(pai, "B_Especie"));
    DBText3 = leitura(pai, "DBText3");
    DBEdit1 = edit(pai, "DBEdit1");
    f->addRow(QStringLiteral("Espécie"), linha(pai, {DBEdit15, B_Especie, DBText3, new QLabel(QStringLiteral("Número")), DBEdit1}));
    DBEdit2 = edit(pai, "DBEdit2");
    b_Fornecedor = pequeno(botao(pai, "b_Fornecedor"));
    DBText4 = leitura(pai, "DBText4");
    DBText25 = leitura(pai, "DBText25");
    f->addRow(QStringLiteral("Fornecedor"),
              linha(pai, {DBEdit2, b_Fornecedor, DBText4, new QLabel(QStringLiteral("CNPJ")), DBText25}));
    Label40 = rotulo(pai, "Label40", QStringLiteral("Contrato"));
    DBEdit18 = edit(pai, "DBEdit18");
    B_Contrato = pequeno(botao(pai, "B_Contrato"));
    lblDocumento = rotulo(pai, "lblDocumento", QStringLiteral("Documento"));
    dbdtDocumento = edit(pai, "dbdtDocumento");
    b_Matricula = pequeno(botao(pai, "b_Matricula"));
    f->addRow(QString(), linha(pai, {Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento, b_Matricula}));
    // The contract and document controls share one row without a caption and start hidden. Each
    // keeps its own label as a member, so that one group can be shown without the other; a form
    // row caption would belong to both.
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento, b_Matricula})
        w->setVisible(false);

    RG_Origem = new QGroupBox(QStringLiteral("Origem"), pai);
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    auto* origens = new QGridLayout(RG_Origem);
    GrupoOrigem = new QButtonGroup(RG_Origem);
    QVariantList valores;
    int id = 0;
    for (int i = 0; i < 8; ++i) {
        // Skipping C does not leave a gap, since id advances only for the buttons kept. With the
        // academic origin, "Conversão" has id 6 and "Folha Pagamento" id 7; without it they have 5
        // and 6. Code that holds an id must translate it through the matching list of letters, not
        // through kValoresOrigem.
        if (kValoresOrigem[i] == 'C' && !academico_)
            continue;
        auto* r = new QRadioButton(QString::fromUtf8(kLegendasOrigem[i]), RG_Origem);
        r->setObjectName(QStringLiteral("RG_Origem_%1").arg(id));
        // Two columns filled row by row from the id, so the grid closes up when an origin is
        // skipped: id 5 goes to row 2, column 1 whichever origin holds it.
        origens->addWidget(r, id / 2, id % 2);
        GrupoOrigem->addButton(r, id++);
        ItensOrigem << r;
        // Appended in step with the button ids, so that valores[id] is the letter of button id.
        // The group binding below depends on that.
        valores << QString(QLatin1Char(kValoresOrigem[i]));
    }
    // No window of this module opens the editor for a supplier advance.
    ItensOrigem[2]->setEnabled(AdiantamentoFornecedorDetalhe);
    topo->addWidget(RG_Origem);

    using ui::FieldBinding;
    FieldBinding::numericEdit(DBText1, q, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    FieldBinding::lineEdit(DBText32, q, QStringLiteral("COTACAO_DIA"));
    FieldBinding::numericEdit(DBEdit20, q, QStringLiteral("CODIGO_EMPRESA"));
    FieldBinding::lineEdit(DBText2, q, QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
    FieldBinding::numericEdit(DBEdit13, q, QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    FieldBinding::lineEdit(DBText16, q, QStringLiteral("RAZAO_SOCIAL_LOCAL"));
    FieldBinding::lineEdit(DBEdit15, q, QStringLiteral("CODIGO_ESPECIE"));
    FieldBinding::lineEdit(DBText3, q, QStringLiteral("DESCRICAO_ESPECIE_TITULO"));
    FieldBinding::lineEdit(DBEdit1, q, QStringLiteral("NUMERO_TITULO"));
    FieldBinding::numericEdit(DBEdit2, q, QStringLiteral("CODIGO_FORNECEDOR"));
    FieldBinding::lineEdit(DBText4, q, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    FieldBinding::lineEdit(DBText25, q, QStringLiteral("CGC_FORNECEDOR"));
    FieldBinding::numericEdit(DBEdit18, q, QStringLiteral("ID_CONTRATO"));
    FieldBinding::lineEdit(dbdtDocumento, q, QStringLiteral("DOCUMENTO"));
    // Links the checked button to the stored letter by position. The list built in the loop is
    // passed, and not the eight fixed letters, so that with the academic origin off id 5 writes O
    // and not C.
    FieldBinding::radioGroup(GrupoOrigem, RG_Origem, q, QStringLiteral("ORIGEM"), valores);
}

// Builds the main page in two passes, controls first and bindings last. The layout counters lin
// and col run through the whole method, so inserting a control moves those placed after it.
void TF_Titulo_Pagar_Detalhe::montaDocumento()
{
    dataset::Query* q = lista_.Q_TituloPagar;
    TabSheet1 = aba(PageControl1, "TabSheet1", QStringLiteral("Documento"));
    QWidget* t = TabSheet1;
    auto* doc = new QGridLayout(t);
    int lin = 0, col = 0;
    // Places one caption and control pair per cell, three cells to a row. The fourth pair,
    // "Valor", finds col back at 0 and lin at 1, so it opens the second row. Each cell has a form
    // layout of its own, which keeps the caption beside its control.
    const auto poe = [&](QWidget* r, QWidget* w) {
        auto* f = new QFormLayout();
        if (auto* l = qobject_cast<QLabel*>(r))
            f->addRow(l, w);
        else
            f->addRow(w);
        doc->addLayout(f, lin, col);
        if (++col == 3) {
            col = 0;
            ++lin;
        }
    };
    const auto r = [&](const char* texto) { return new QLabel(QString::fromUtf8(texto), t); };
    Label6 = rotulo(t, "Label6", QStringLiteral("Emissão"));
    DBDateEdit1 = editorData(t, "DBDateEdit1");
    // The issue date starts disabled, and guardaDesenho records that as its designed state, so
    // editing it takes an explicit rule that enables it.
    DBDateEdit1->setEnabled(false);
    poe(Label6, DBDateEdit1);
    DBDateEdit2 = editorData(t, "DBDateEdit2");
    poe(r("Vencimento Original"), DBDateEdit2);
    DBDateEdit3 = editorData(t, "DBDateEdit3");
    poe(r("Vencimento"), DBDateEdit3);
    DBEdit7 = edit(t, "DBEdit7");
    poe(r("Valor"), DBEdit7);
    DBEdit4 = edit(t, "DBEdit4");
    b_indice = pequeno(botao(t, "b_indice"));
    DBText5 = leitura(t, "DBText5");
    poe(r("Moeda"), linha(t, {DBEdit4, b_indice, DBText5}));
    AdrockDBCalcEdit4 = edit(t, "AdrockDBCalcEdit4");
    DBComboBox1 = new QComboBox(t);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBDateEdit4 = editorData(t, "DBDateEdit4");
    poe(r("Desconto"), linha(t, {AdrockDBCalcEdit4, DBComboBox1, new QLabel(QStringLiteral("Até")), DBDateEdit4}));
    DBEdit16 = edit(t, "DBEdit16");
    poe(r("Desconto Diário"), DBEdit16);
    DBEdit8 = edit(t, "DBEdit8");
    dbMultaPerc = edit(t, "dbMultaPerc");
    poe(r("Multa"), linha(t, {DBEdit8, new QLabel(QStringLiteral("%")), dbMultaPerc}));
    DBEdit9 = edit(t, "DBEdit9");
    dbMoraPerc = edit(t, "dbMoraPerc");
    poe(r("Mora Diária"), linha(t, {DBEdit9, new QLabel(QStringLiteral("%")), dbMoraPerc}));
    DBEdit12 = edit(t, "DBEdit12");
    poe(r("Valor Juros"), DBEdit12);
    DBEdit14 = edit(t, "DBEdit14");
    poe(r("Despesas"), DBEdit14);
    DBText26 = leitura(t, "DBText26");
    poe(r("Abatimento"), DBText26);
    dbEdtTaxaBoleto = edit(t, "dbEdtTaxaBoleto");
    poe(r("Taxa de Boleto"), dbEdtTaxaBoleto);
    DBText7 = leitura(t, "DBText7");
    poe(r("Valor Atualizado"), DBText7);
    DBEdit10 = edit(t, "DBEdit10");
    b_Banco = pequeno(botao(t, "b_Banco"));
    DBText6 = leitura(t, "DBText6");
    poe(r("Banco Portador"), linha(t, {DBEdit10, b_Banco, DBText6}));
    DBEdit11 = edit(t, "DBEdit11");
    poe(r("Nº Título Banco"), DBEdit11);
    Label45 = rotulo(t, "Label45", QStringLiteral("Cotação Dia"));
    DBText28 = leitura(t, "DBText28");
    poe(Label45, DBText28);
    pnlFechamentoCambio = new QGroupBox(QStringLiteral("Fechamento Câmbio"), t);
    pnlFechamentoCambio->setObjectName(QStringLiteral("pnlFechamentoCambio"));
    auto* cambio = new QHBoxLayout(pnlFechamentoCambio);
    cxDBDateEdit1 = editorData(pnlFechamentoCambio, "cxDBDateEdit1");
    DBEdit3 = edit(pnlFechamentoCambio, "DBEdit3");
    cambio->addWidget(cxDBDateEdit1);
    cambio->addWidget(DBEdit3);
    // Seventeen pairs leave lin at 5 with col at 2, so the increment puts the exchange panel on
    // row 6, below the partly filled row. The sales order panel then uses the same lin for columns
    // 1 and 2, which is why lin is not advanced again between them.
    doc->addWidget(pnlFechamentoCambio, ++lin, 0);
    pnlOrdemVenda = new QWidget(t);
    pnlOrdemVenda->setObjectName(QStringLiteral("pnlOrdemVenda"));
    auto* ordem = new QHBoxLayout(pnlOrdemVenda);
    ordem->setContentsMargins(0, 0, 0, 0);
    edtOrdemExp = edit(pnlOrdemVenda, "edtOrdemExp");
    btnOrdemVenda = pequeno(botao(pnlOrdemVenda, "btnOrdemVenda"));
    lblOrdemVenda = rotulo(pnlOrdemVenda, "lblOrdemVenda", QString());
    ordem->addWidget(new QLabel(QStringLiteral("Ordem de Venda"), pnlOrdemVenda));
    ordem->addWidget(edtOrdemExp);
    ordem->addWidget(btnOrdemVenda);
    ordem->addWidget(lblOrdemVenda, 1);
    doc->addWidget(pnlOrdemVenda, lin, 1, 1, 2);
    // Hidden before guardaDesenho runs, so hidden is the state recorded for this panel.
    pnlOrdemVenda->setVisible(false);

    auto* usuarios = new QGroupBox(QStringLiteral("Usuários"), t);
    auto* u = new QFormLayout(usuarios);
    // Each line shows who and when from a pair of fields. The second control takes the first one's
    // name plus "Data", for example "txtVisto" and "txtVistoData", which keeps the names distinct
    // in the name index.
    const auto usuario = [&](const char* texto, const char* nome, const char* quem, const char* quando) {
        auto* a = leitura(usuarios, nome);
        auto* b = leitura(usuarios, (QByteArray(nome) + "Data").constData());
        ui::FieldBinding::lineEdit(a, q, QLatin1String(quem));
        ui::FieldBinding::lineEdit(b, q, QLatin1String(quando));
        u->addRow(QString::fromUtf8(texto), linha(usuarios, {a, b}));
    };
    usuario("Criação", "txtCriacao", "USUARIO_CRIACAO", "DATA_CRIACAO");
    usuario("Visto", "txtVisto", "USUARIO_VISTO", "DATA_VISTO");
    usuario("Aprovação", "txtAprovacao", "USUARIO_APROVACAO", "DATA_APROVACAO");
    usuario("Redirecionamento", "txtRedirecionamento", "USUARIO_REDIRECIONAMENTO", "DATA_HORA_REDIRECIONAMENTO");
    // The second increment moves to row 7. The users box takes column 0 and the notes take the two
    // columns beside it on the same row.
    doc->addWidget(usuarios, ++lin, 0);
    pgcObservacao = new QTabWidget(t);
    pgcObservacao->setObjectName(QStringLiteral("pgcObservacao"));
    edmObservacao = new QPlainTextEdit(pgcObservacao);
    edmObservacao->setObjectName(QStringLiteral("edmObservacao"));
    edmObservacaoPagEletronico = new QPlainTextEdit(pgcObservacao);
    edmObservacaoPagEletronico->setObjectName(QStringLiteral("edmObservacaoPagEletronico"));
    pgcObservacao->addTab(edmObservacao, QStringLiteral("Observação"));
    pgcObservacao->addTab(edmObservacaoPagEletronico, QStringLiteral("Observação Pagamento Eletrônico"));
    doc->addWidget(pgcObservacao, lin, 1, 1, 2);

    using ui::FieldBinding;
    FieldBinding::dateEdit(DBDateEdit1, q, QStringLiteral("DATA_EMISSAO"));
    FieldBinding::dateEdit(DBDateEdit2, q, QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    FieldBinding::dateEdit(DBDateEdit3, q, QStringLiteral("DATA_VENCIMENTO"));
    FieldBinding::numericEdit(DBEdit7, q, QStringLiteral("VALOR"));
    FieldBinding::numericEdit(DBEdit4, q, QStringLiteral("CODIGO_INDICE"));
    FieldBinding::lineEdit(DBText5, q, QStringLiteral("DESCRICAO_INDICE"));
    FieldBinding::numericEdit(AdrockDBCalcEdit4, q, QStringLiteral("DESCONTO"));
    // The kind of discount is held in the field as the symbol itself, a percent or a currency
    // sign, and the list fixes the choices offered.
    FieldBinding::comboBox(DBComboBox1, q, QStringLiteral("DESC_TIPO_DESCONTO"), {QStringLiteral("%"), QStringLiteral("$")});
    FieldBinding::dateEdit(DBDateEdit4, q, QStringLiteral("DATA_DESCONTO"));
    FieldBinding::numericEdit(DBEdit16, q, QStringLiteral("DESCONTO_DIARIO"));
    FieldBinding::numericEdit(DBEdit8, q, QStringLiteral("MULTA"));
    FieldBinding::numericEdit(dbMultaPerc, q, QStringLiteral("JUROS_MULTA"));
    FieldBinding::numericEdit(DBEdit9, q, QStringLiteral("MORA_DIARIA"));
    FieldBinding::numericEdit(dbMoraPerc, q, QStringLiteral("JUROS_MORA"));
    FieldBinding::numericEdit(DBEdit12, q, QStringLiteral("VALOR_JUROS"));
    FieldBinding::numericEdit(DBEdit14, q, QStringLiteral("DESPESAS"));
    // Abatement and, below, the updated value are bound to reading controls: they follow the
    // dataset but are not typed here, unlike the amounts around them.
    FieldBinding::numericEdit(DBText26, q, QStringLiteral("ABATIMENTO"));
    FieldBinding::numericEdit(dbEdtTaxaBoleto, q, QStringLiteral("TAXA_BOLETO"));
    FieldBinding::numericEdit(DBText7, q, QStringLiteral("VALOR_ATUALIZADO"));
    FieldBinding::numericEdit(DBEdit10, q, QStringLiteral("CODIGO_BANCO"));
    FieldBinding::lineEdit(DBText6, q, QStringLiteral("NOME_BANCO"));
    FieldBinding::lineEdit(DBEdit11, q, QStringLiteral("NUMERO_TITULO_BANCO"));
    // The same field is bound to DBText32 in the header, so the rate shown in the two places comes
    // from one value and needs no code to keep it equal.
    FieldBinding::lineEdit(DBText28, q, QStringLiteral("COTACAO_DIA"));
    FieldBinding::dateEdit(cxDBDateEdit1, q, QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    FieldBinding::numericEdit(DBEdit3, q, QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    FieldBinding::memo(edmObservacao, q, QStringLiteral("OBSERVACAO"));
    FieldBinding::memo(edmObservacaoPagEletronico, q, QStringLiteral("OBSERVACAO_PAGFOR"));
}

// Adds the remaining pages in their display order. Each page must exist before the method that
// fills it, because those methods build their layouts on the page members. The queries receive
// their SQL here but are not opened, so building the window reads no payable data through them.
void TF_Titulo_Pagar_Detalhe::montaOutrasAbas()
{
    dataset::Query* q = lista_.Q_TituloPagar;
    TabSheet2 = aba(PageControl1, "TabSheet2", QStringLiteral("Distribuição Financeira"));
    montaCusto();

    tbFavorecido = aba(PageControl1, "tbFavorecido", QStringLiteral("Favorecido"));
    auto* fav = new QFormLayout(tbFavorecido);
    edtFavorecido = edit(tbFavorecido, "edtFavorecido");
    btnFavorecido = pequeno(botao(tbFavorecido, "btnFavorecido"));
    txtFavorecido = leitura(tbFavorecido, "txtFavorecido");
    fav->addRow(QStringLiteral("Favorecido"), linha(tbFavorecido, {edtFavorecido, btnFavorecido, txtFavorecido}));
    lblCNPJ = rotulo(tbFavorecido, "lblCNPJ", QStringLiteral("CNPJ"));
    txtCNPJ = leitura(tbFavorecido, "txtCNPJ");
    fav->addRow(lblCNPJ, txtCNPJ);
    txtBanco = leitura(tbFavorecido, "txtBanco");
    fav->addRow(QStringLiteral("Banco"), txtBanco);
    txtAgencia = leitura(tbFavorecido, "txtAgencia");
    fav->addRow(QStringLiteral("Agência"), txtAgencia);
    txtConta = leitura(tbFavorecido, "txtConta");
    fav->addRow(QStringLiteral("Conta"), txtConta);
    ui::FieldBinding::numericEdit(edtFavorecido, q, QStringLiteral("CODIGO_FAVORECIDO"));
    ui::FieldBinding::lineEdit(txtFavorecido, q, QStringLiteral("RAZAO_FAVORECIDO"));
    ui::FieldBinding::lineEdit(txtCNPJ, q, QStringLiteral("CGC_FAVORECIDO"));
    ui::FieldBinding::lineEdit(txtBanco, q, QStringLiteral("BANCO_FAV"));
    ui::FieldBinding::lineEdit(txtAgencia, q, QStringLiteral("CODIGO_AGENCIA_FAV"));
    ui::FieldBinding::lineEdit(txtConta, q, QStringLiteral("CONTA_CORRENTE_FAV"));

    TabSheet4 = aba(PageControl1, "TabSheet4", QStringLiteral("Modalidade Pagamento"));
    montaModalidades();

    TabSheet3 = aba(PageControl1, "TabSheet3", QStringLiteral("Histórico Pagamento"));
    montaHistorico();

    TabSheet5 = aba(PageControl1, "TabSheet5", QStringLiteral("Ocorrências"));
    montaOcorrencias();

    tabAnexos = aba(PageControl1, "tabAnexos", QStringLiteral("Anexos"));
    montaAnexos();

    TabSheet6 = aba(PageControl1, "TabSheet6", QStringLiteral("Nota Entrada"));
    TabSheet7 = aba(PageControl1, "TabSheet7", QStringLiteral("Histórico Cancelamento PagFor"));
    // Owned by the window through its QObject parent, as are the other queries of the editor, so
    // no destructor code is needed for them. The grid model created below refers to the query and
    // has the same owner.
    Q_HistoricoCancelamentoPagFor = new dataset::Query(&Database1(), this);
    Q_HistoricoCancelamentoPagFor->setObjectName(QStringLiteral("Q_HistoricoCancelamentoPagFor"));
    Q_HistoricoCancelamentoPagFor->setSql(payables::SqlHistoricoCancelamentoPagFor());
    auto* modeloPagFor = new ui::GridModel(Q_HistoricoCancelamentoPagFor, this);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ID_PAGAMENTO_ELETRONICO", "Pagamento"}, {"NUMERO_PAGAMENTO", "Número"}, {"DATA_PAGAMENTO", "Data Pagamento"},
             {"ID_TITULO_PAGAR_MODALIDADE", "Modalidade"}, {"RETORNO", "Retorno"}, {"USUARIO", "Usuário"},
             {"DATA_CANCELAMENTO", "Cancelamento"}, {"MODALIDADE_PAGAMENTO", "Código"}, {"DATA_BAIXA", "Baixa"}})
        modeloPagFor->addColumn(colunaLeitura(QLatin1String(campo), QString::fromUtf8(titulo)));
    modeloPagFor->setReadOnly(true);
    (new QVBoxLayout(TabSheet7))->addWidget(new ui::DataGrid(modeloPagFor, TabSheet7));

    tbs_Conversao = aba(PageControl1, "tbs_Conversao", QStringLiteral("Conversão"));
    tabTitulosAdiantamento = aba(PageControl1, "tabTitulosAdiantamento", QStringLiteral("Títulos de Adiantamento"));
    tbHistoricoCancelamentoBaixa = aba(PageControl1, "tbHistoricoCancelamentoBaixa", QStringLiteral("Hist. Cancelamento Baixa"));
    // Fills four pages at once, the invoice, conversion, advances and cancelled settlements pages,
    // so it has to come after all of them have been added. The PagFor history between them is
    // built above on its own.
    montaDocumentos();

    tbsHistoricoAprovacao = aba(PageControl1, "tbsHistoricoAprovacao", QStringLiteral("Histórico Aprovação"));
    Q_HistoricoAprovacao = new dataset::Query(&Database1(), this);
    Q_HistoricoAprovacao->setObjectName(QStringLiteral("Q_HistoricoAprovacao"));
    Q_HistoricoAprovacao->setSql(payables::SqlHistoricoAprovacao());
    auto* modeloAprovacao = new ui::GridModel(Q_HistoricoAprovacao, this);
    // These are the column names of the result itself, one of them accented, so they are read as
    // UTF-8. Reading them as Latin-1 would produce a different field name and the column would not
    // be matched.
    for (const char* c : {"Tipo", "Usuário", "Data"})
        modeloAprovacao->addColumn(colunaLeitura(QString::fromUtf8(c), QString(), 160));
    modeloAprovacao->setReadOnly(true);
    (new QVBoxLayout(tbsHistoricoAprovacao))->addWidget(new ui::DataGrid(modeloAprovacao, tbsHistoricoAprovacao));

    Q_Parametros = new dataset::Query(&Database1(), this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSql(payables::SqlParametrosAprovacao());
    Q_Conversao = new dataset::Query(&Database1(), this);
    Q_Conversao->setObjectName(QStringLiteral("Q_Conversao"));
    Q_Conversao->setSql(payables::SqlConversoesDestinoDoTitulo());
}

// Puts three sources side by side: the settlements in Q_Baixa, their totals in Q_Resumo and the
// amounts of the payable in the list's query. Each bound control follows its own source, so the
// totals are current only after Q_Resumo has been opened again.
void TF_Titulo_Pagar_Detalhe::montaHistorico()
{
    dataset::Query* q = lista_.Q_TituloPagar;
    Q_Baixa = new dataset::Query(&Database1(), this);
    Q_Baixa->setObjectName(QStringLiteral("Q_Baixa"));
    Q_Baixa->setSql(payables::SqlHistoricoPagamento());
    Q_ConfigTrelm = new dataset::Query(&Database1(), this);
    Q_ConfigTrelm->setObjectName(QStringLiteral("Q_ConfigTrelm"));
    Q_ConfigTrelm->setSql(payables::SqlConfigHistorico());
    Q_Resumo = new dataset::Query(&Database1(), this);
    Q_Resumo->setObjectName(QStringLiteral("Q_Resumo"));
    Q_Resumo->setSql(payables::SqlResumoHistorico());

    auto* v = new QVBoxLayout(TabSheet3);
    ModeloBaixa = new ui::GridModel(Q_Baixa, this);
    const QString dinheiro = QStringLiteral("##,###,##0.00");
    // Shortens the column calls below. Their order is the display order, and a column without a
    // format shows the value as the model gives it.
    const auto coluna = [&](const char* campo, const char* titulo, int largura, const QString& formato = QString()) {
        ModeloBaixa->addColumn(colunaLeitura(QLatin1String(campo), QString::fromUtf8(titulo), largura, formato));
    };
    coluna("CONCILIADO", "Conc.", 35);
    coluna("DATA", "Data", 75, QStringLiteral("dd/mm/yyyy"));
    coluna("CODIGO_TIPO_BAIXA", "Tipo", 40);
    coluna("CIFRA", "Moeda", 45);
    coluna("VALOR_BRUTO", "Bruto", 85, dinheiro);
    coluna("ACRESCIMOS", "Acréscimos", 80, dinheiro);
    coluna("DESCONTOS", "Descontos", 80, dinheiro);
    coluna("VALOR_LIQUIDO", "Líquido", 85, dinheiro);
    coluna("VALOR_COTACAO", "Cotação", 70, dinheiro);
    coluna("CODIGO_BANCO", "Banco", 45);
    coluna("CODIGO_AGENCIA", "Agência", 55);
    coluna("NUMERO_CONTA", "Conta", 70);
    coluna("SITUACAO", "Situação", 130);
    coluna("DOCUMENTO", "Documento", 130);
    coluna("OBSERVACAO", "Observações", 150);
    coluna("USUARIO", "Usuário", 80);
    coluna("DATA_CRIACAO", "Data Criação", 90);
    coluna("DESCRICAO_ORIGEM_LANCAMENTO", "Origem", 60);
    ModeloBaixa->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(ModeloBaixa, TabSheet3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->applyWidths();
    // A reversal in red; the selected cell of the focused grid in white.
    ModeloBaixa->foreground = [this](int linha, int) -> std::optional<QColor> {
        if (DBGrid1->view()->hasFocus() && DBGrid1->view()->currentIndex().row() == linha)
            return QColor(Qt::white);
        return payables::LinhaDeEstorno(*Q_Baixa, linha) ? QColor(Qt::red) : QColor(Qt::black);
    };
    v->addWidget(DBGrid1, 1);

    auto* paineis = new QHBoxLayout();
    v->addLayout(paineis);
    pLegenda = new QGroupBox(QStringLiteral("Legenda"), TabSheet3);
    pLegenda->setObjectName(QStringLiteral("pLegenda"));
    auto* leg = new QVBoxLayout(pLegenda);
    leg->addWidget(new QLabel(QStringLiteral("Liquidação"), pLegenda));
    auto* estorno = new QLabel(QStringLiteral("Estorno"), pLegenda);
    estorno->setStyleSheet(QStringLiteral("color: red"));
    leg->addWidget(estorno);
    paineis->addWidget(pLegenda);

    pMoedaNacional = new QGroupBox(TabSheet3);
    pMoedaNacional->setObjectName(QStringLiteral("pMoedaNacional"));
    auto* nac = new QGridLayout(pMoedaNacional);
    lbMoedaNacional = rotulo(pMoedaNacional, "lbMoedaNacional", QStringLiteral("Moeda Nacional"));
    nac->addWidget(lbMoedaNacional, 0, 0, 1, 2);
    // Creates, binds and returns one amount. The source is a parameter because the same panel
    // mixes amounts of the payable with totals of Q_Resumo.
    const auto valor = [&](QWidget* pai, const char* nome, dataset::Query* origem, const char* campo) {
        auto* e = leitura(pai, nome);
        ui::FieldBinding::numericEdit(e, origem, QLatin1String(campo));
        return e;
    };
    nac->addWidget(new QLabel(QStringLiteral("Original"), pMoedaNacional), 1, 0);
    nac->addWidget(valor(pMoedaNacional, "DBText8", q, "VALOR_TITULO"), 1, 1);
    nac->addWidget(new QLabel(QStringLiteral("Atualizado"), pMoedaNacional), 2, 0);
    nac->addWidget(valor(pMoedaNacional, "DBText9", q, "VALOR_ATUALIZADO"), 2, 1);
    LbNacional = rotulo(pMoedaNacional, "LbNacional", QStringLiteral("Liquidado"));
    nac->addWidget(LbNacional, 3, 0);
    nac->addWidget(valor(pMoedaNacional, "DBText10", Q_Resumo, "VALOR_LIQUIDADO_N"), 3, 1);
    // The settled rows each have a label and a value control of their own kept as members, so that
    // both halves of a row can be shown, hidden or renamed together when the currency of the
    // payable changes.
    LbEstrangeira1 = rotulo(pMoedaNacional, "LbEstrangeira1", QStringLiteral("Liquidado"));
    DBText27 = valor(pMoedaNacional, "DBText27", Q_Resumo, "VALOR_LIQUIDADO1_E");
    nac->addWidget(LbEstrangeira1, 4, 0);
    nac->addWidget(DBText27, 4, 1);
    LbEstrangeira2 = rotulo(pMoedaNacional, "LbEstrangeira2", QStringLiteral("Liquidado"));
    DBText42 = valor(pMoedaNacional, "DBText42", Q_Resumo, "VALOR_LIQUIDADO2_E");
    nac->addWidget(LbEstrangeira2, 5, 0);
    nac->addWidget(DBText42, 5, 1);
    nac->addWidget(new QLabel(QStringLiteral("Em Aberto"), pMoedaNacional), 6, 0);
    DBText11 = leitura(pMoedaNacional, "DBText11");
    // Written by the history, not bound: aligned by hand like the amounts above it.
    DBText11->setAlignment(Qt::AlignRight);
    nac->addWidget(DBText11, 6, 1);
    paineis->addWidget(pMoedaNacional, 1);

    pCotacao = new QGroupBox(QStringLiteral("Cotação"), TabSheet3);
    pCotacao->setObjectName(QStringLiteral("pCotacao"));
    auto* cot = new QVBoxLayout(pCotacao);
    cot->addWidget(valor(pCotacao, "DBText12", q, "VALOR_CAMBIO"));
    cot->addWidget(valor(pCotacao, "DBText13", q, "COTACAO_HOJE"));
    cot->addWidget(valor(pCotacao, "DBText14", q, "COTACAO_HOJE"));
    paineis->addWidget(pCotacao);

    pMoedaEstrangeira = new QGroupBox(TabSheet3);
    pMoedaEstrangeira->setObjectName(QStringLiteral("pMoedaEstrangeira"));
    auto* est = new QVBoxLayout(pMoedaEstrangeira);
    est->addWidget(valor(pMoedaEstrangeira, "DBText15", q, "VALOR_TOTAL"));
    est->addWidget(valor(pMoedaEstrangeira, "DBText18", q, "VALOR_ATUALIZADO_DOLAR"));
    DBText41 = valor(pMoedaEstrangeira, "DBText41", q, "VALOR_LIQUIDO_DOLAR");
    est->addWidget(DBText41);
    est->addWidget(valor(pMoedaEstrangeira, "DBText19", q, "VALOR_ATUALIZADO_DOLAR"));
    paineis->addWidget(pMoedaEstrangeira);

    b_imprimir = botao(TabSheet3, "b_imprimir", QStringLiteral("Im&prime"));
    b_imprimir->setToolTip(QStringLiteral("Imprime Histórico Pagamento"));
    b_imprimir->setAutoDefault(false);
    paineis->addWidget(b_imprimir, 0, Qt::AlignBottom);
    connect(b_imprimir, &QPushButton::clicked, this, ui::guarded([this] { b_imprimirClick(); }));
    auto* imprime = new QAction(QStringLiteral("Imprime"), TabSheet3);
    imprime->setObjectName(QStringLiteral("Imprime1"));
    imprime->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Limits Ctrl+P to the time the focus is inside this page, so the shortcut does not act on the
    // history while the user works on another tab.
    imprime->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    TabSheet3->addAction(imprime);
    // The shortcut goes through the button instead of calling the handler. It then obeys the
    // button's disabled state and runs inside the same exception guard as a mouse click.
    connect(imprime, &QAction::triggered, this, [this] {
        if (b_imprimir->isEnabled())
            b_imprimir->click();
    });
}

// Builds the occurrences page and puts the record rules on the query itself. They hold whether the
// row is changed by the buttons here or by the occurrence window, which works on the same query.
void TF_Titulo_Pagar_Detalhe::montaOcorrencias()
{
    Q_HistoricoOcorrencia = new dataset::Query(&Database1(), this);
    Q_HistoricoOcorrencia->setObjectName(QStringLiteral("Q_HistoricoOcorrencia"));
    Q_HistoricoOcorrencia->setSql(payables::SqlHistoricoOcorrencia());
    Q_HistoricoOcorrencia->setUpdateSql(payables::UpdateHistoricoOcorrencia());
    Q_HistoricoOcorrencia->setCachedUpdates(true);
    auto* v = new QVBoxLayout(TabSheet5);
    auto* modelo = new ui::GridModel(Q_HistoricoOcorrencia, this);
    modelo->addColumn(colunaLeitura(QStringLiteral("ID_HISTORICO_OCORRENCIA"), QStringLiteral("Id"), 50));
    modelo->addColumn(colunaLeitura(QStringLiteral("DATA"), QStringLiteral("Data"), 80, QStringLiteral("dd/mm/yyyy")));
    modelo->addColumn(colunaLeitura(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90));
    modelo->addColumn(colunaLeitura(QStringLiteral("ID_OCORRENCIA_PAGAR"), QStringLiteral("Ocorrência"), 70));
    modelo->addColumn(colunaLeitura(QStringLiteral("DESCRICAO_OCORRENCIA"), QStringLiteral("Descrição"), 200));
    modelo->addColumn(colunaLeitura(QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 110));
    modelo->addColumn(colunaLeitura(QStringLiteral("OBSERVACAO_MOSTRAR"), QStringLiteral("Observação"), 260));
    modelo->setReadOnly(true);
    DBGrid4 = new ui::DataGrid(modelo, TabSheet5);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->applyWidths();
    connect(DBGrid4->view(), &QAbstractItemView::clicked, this,
            ui::guarded([this](const QModelIndex& i) { DBGrid4CellClick(i.row(), i.column()); }));
    v->addWidget(DBGrid4, 1);
    auto* l = new QHBoxLayout();
    b_add_ocorrencia = botao(TabSheet5, "b_add_ocorrencia", QStringLiteral("Adiciona"));
    b_del_ocorrencia = botao(TabSheet5, "b_del_ocorrencia", QStringLiteral("Exclui"));
    for (QPushButton* b : {b_add_ocorrencia, b_del_ocorrencia}) {
        b->setAutoDefault(false);
        l->addWidget(b);
    }
    l->addStretch(1);
    v->addLayout(l);
    connect(b_add_ocorrencia, &QPushButton::clicked, this, ui::guarded([this] { b_add_ocorrenciaClick(); }));
    connect(b_del_ocorrencia, &QPushButton::clicked, this, ui::guarded([this] { b_del_ocorrenciaClick(); }));
    // Ties a keyboard action to a button of this page. Insert and Ctrl+Delete are also used on
    // other tabs, and the widget scope is what keeps those shortcuts from competing with each
    // other.
    const auto item = [&](const char* nome, const char* texto, const QKeySequence& atalho, QPushButton* b) {
        auto* a = new QAction(QString::fromUtf8(texto), TabSheet5);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        TabSheet5->addAction(a);
        connect(a, &QAction::triggered, this, [b] {
            if (b->isEnabled())
                b->click();
        });
    };
    item("Adiciona2", "Adiciona", QKeySequence(Qt::Key_Insert), b_add_ocorrencia);
    item("Exclui2", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_del_ocorrencia);

    // Created after its query because it takes a reference to it, together with one to the
    // payable's query. The handlers below also use the window, to return the focus to its code
    // field.
    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(*Q_HistoricoOcorrencia, *lista_.Q_TituloPagar, this);
    // Fills what the user does not type as soon as the row is created: the key from the sequence,
    // the link to the payable, the user and the dates. The key is taken at insertion, so a row
    // cancelled afterwards has already used a number.
    Q_HistoricoOcorrencia->afterInsert = [this](dataset::Query& o) {
        const auto poe = [&](const char* c, const QVariant& v) { o.fieldByName(QLatin1String(c)).setValue(v); };
        poe("ID_HISTORICO_OCORRENCIA", ProximoSequencial("trelm_fin.sq_historico_ocorrencia"));
        poe("SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
        poe("USUARIO", UsuarioAtual());
        // The server time is read once for both fields, so they cannot fall on different days. An
        // occurrence created at 14:35 gets DATA at 00:00 of that day and DATA_CRIACAO at 14:35.
        const QDateTime agora = DataServidor();
        poe("DATA", QDateTime(agora.date(), QTime(0, 0)));
        poe("DATA_CRIACAO", agora);
    };
    Q_HistoricoOcorrencia->beforePost = [this](dataset::Query& o) {
        const payables::TipoOcorrencia t = payables::LeTipoOcorrencia(Database1(), o.fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).value());
        // Returns the user to the code field and stops the post. There is no return statement
        // after the calls to it, so the abort has to leave by exception; otherwise the next check
        // would run and the row would be posted. The visibility test is there because a row can be
        // posted while the window is closed.
        const auto volta = [this] {
            if (F_Titulo_Pagar_Detalhe_Ocorrencia->DBEdit1->isVisible())
                F_Titulo_Pagar_Detalhe_Ocorrencia->DBEdit1->setFocus();
            platform::silentAbort();
        };
        // A type that exists but is not permitted to the user is refused with its description. A
        // code for which no type was found passes this test and goes on to the complement check.
        if (t.existe && !t.permitido) {
            ui::error(payables::MensagemTipoNaoPermitido(UsuarioAtual(), t.descricao));
            volta();
        }
        if (o.fieldByName(QStringLiteral("COMPLEMENTO")).asString().isEmpty()) {
            ui::warning(QString::fromUtf8(payables::kInformeComplemento));
            volta();
        }
    };
    // Prepares the audit text in the list's Log_Trelm, replacing what was there, so after several
    // posts it describes the payable as it stood at the last one. Writing it to the log is a
    // separate step.
    Q_HistoricoOcorrencia->afterPost = [this](dataset::Query&) {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        const auto dia = [this](const char* c) {
            // A null date becomes an empty text, so the label stays in the log with nothing after
            // it, as for the settlement date of an open payable.
            return campo(c).isNull() ? QString() : campo(c).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        };
        // Brazilian format whatever the locale of the computer, so the log text is uniform: 1234.5
        // is written as 1.234,50, and a null amount read as zero gives 0,00.
        const auto valor = [&](const char* c) { return br.toString(campo(c).asFloat(), 'f', 2); };
        lista_.Log_Trelm = QStringLiteral("Chave: ") + campo("SEQUENCIAL_TITULO_PAGAR").asString() + QStringLiteral("; Emissao: ") +
                           dia("DATA_EMISSAO") + QStringLiteral("; Vencimento: ") + dia("DATA_VENCIMENTO") +
                           QStringLiteral("; Valor: ") + valor("VALOR") + QStringLiteral("; Baixa: ") + dia("DATA_BAIXA") +
                           QStringLiteral("; Valor Pago: ") + valor("VALOR_PAGO") + QStringLiteral("; Local de cobrança: ") +
                           campo("CODIGO_EMPRESA_LOCAL").asString();
    };
    // The rule returns a reason when it forbids the deletion and nothing when it allows it. The
    // abort is what keeps the row; showing the message alone would not.
    Q_HistoricoOcorrencia->beforeDelete = [](dataset::Query& o) {
        if (const std::optional<QString> motivo = payables::ImpedeExclusaoOcorrencia(Database1(), o)) {
            ui::error(*motivo);
            platform::silentAbort();
        }
    };
}

// Builds the distribution of the payable among cost objects. Its query handlers give new lines a
// suggested amount, validate each line before it is posted and refresh the totals as the current
// line changes.
void TF_Titulo_Pagar_Detalhe::montaCusto()
{
    dataset::Query* q = lista_.Q_TituloPagar;
    Q_Custo_Titulo_Pagar = new dataset::Query(&Database1(), this);
    Q_Custo_Titulo_Pagar->setObjectName(QStringLiteral("Q_Custo_Titulo_Pagar"));
    Q_Custo_Titulo_Pagar->setSql(payables::SqlCustoTitulo());
    Q_Custo_Titulo_Pagar->setUpdateSql(payables::UpdateCustoTitulo());
    Q_Custo_Titulo_Pagar->setCachedUpdates(true);
    Q_Total_Custo = new dataset::Query(&Database1(), this);
    Q_Total_Custo->setObjectName(QStringLiteral("Q_Total_Custo"));
    Q_Total_Custo->setSql(payables::SqlTotalCusto());
    auto* v = new QVBoxLayout(TabSheet2);
    Panel12 = new QWidget(TabSheet2);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto* tabela = new QHBoxLayout(Panel12);
    tabela->setContentsMargins(0, 0, 0, 0);
    Edit2 = edit(Panel12, "Edit2");
    SpeedButton4 = pequeno(botao(Panel12, "SpeedButton4"));
    SpeedButton5 = botao(Panel12, "SpeedButton5", QStringLiteral("Aplicar"));
    SpeedButton5->setAutoDefault(false);
    Label44 = rotulo(Panel12, "Label44", QString());
    tabela->addWidget(new QLabel(QStringLiteral("Tabela"), Panel12));
    tabela->addWidget(Edit2);
    tabela->addWidget(SpeedButton4);
    tabela->addWidget(SpeedButton5);
    tabela->addWidget(Label44, 1);
    // Ties the F3 key in the field to the lookup button beside it, so the button must already
    // exist.
    LigaF3(Edit2, SpeedButton4);
    connect(SpeedButton4, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton4Click(); }));
    connect(SpeedButton5, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton5Click(); }));
    v->addWidget(Panel12);
    auto* modelo = new ui::GridModel(Q_Custo_Titulo_Pagar, this);
    modelo->addColumn(colunaLeitura(QStringLiteral("VALOR"), QStringLiteral("Valor"), 110, QStringLiteral("##,###,##0.00")));
    modelo->addColumn(colunaLeitura(QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("Objeto Custo"), 300));
    modelo->addColumn(colunaLeitura(QStringLiteral("DESCRICAO_EMPENHO"), QStringLiteral("Empenho"), 300));
    modelo->setReadOnly(true);
    DBGrid2 = new ui::DataGrid(modelo, TabSheet2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->applyWidths();
    v->addWidget(DBGrid2, 1);
    connect(DBGrid2->view(), &QAbstractItemView::doubleClicked, this, ui::guarded([this] { b_modificaClick(); }));
    auto* rodape = new QHBoxLayout();
    LabelValorTitulo = leituraRotulo(TabSheet2, "LabelValorTitulo");
    LabelDistribuido = leituraRotulo(TabSheet2, "LabelDistribuido");
    LabelADistribuir = leituraRotulo(TabSheet2, "LabelADistribuir");
    rodape->addWidget(new QLabel(QStringLiteral("Valor Título"), TabSheet2));
    rodape->addWidget(LabelValorTitulo);
    rodape->addWidget(new QLabel(QStringLiteral("Distribuído"), TabSheet2));
    rodape->addWidget(LabelDistribuido);
    rodape->addWidget(new QLabel(QStringLiteral("A Distribuir"), TabSheet2));
    rodape->addWidget(LabelADistribuir);
    rodape->addStretch(1);
    v->addLayout(rodape);
    auto* l = new QHBoxLayout();
    b_adiciona = botao(TabSheet2, "b_adiciona", QStringLiteral("A&diciona"));
    b_modifica = botao(TabSheet2, "b_modifica", QStringLiteral("M&odifica"));
    b_exclui = botao(TabSheet2, "b_exclui", QStringLiteral("E&xclui"));
    for (QPushButton* b : {b_adiciona, b_modifica, b_exclui}) {
        b->setAutoDefault(false);
        l->addWidget(b);
    }
    l->addStretch(1);
    v->addLayout(l);
    connect(b_adiciona, &QPushButton::clicked, this, ui::guarded([this] { b_adicionaClick(); }));
    connect(b_modifica, &QPushButton::clicked, this, ui::guarded([this] { b_modificaClick(); }));
    connect(b_exclui, &QPushButton::clicked, this, ui::guarded([this] { b_excluiClick(); }));
    // These actions already exist and are only attached to the grid here. Each is paired with its
    // page button and acts through it, so that a disabled button also disables the key.
    for (auto [item, botaoItem] : {std::pair{Adiciona1, b_adiciona}, std::pair{Modifica1, b_modifica}, std::pair{Exclui1, b_exclui}}) {
        DBGrid2->addAction(item);
        // The button is copied into the lambda under a new name, since a structured binding cannot
        // be captured directly in C++17 and the loop variable is gone when the action fires.
        connect(item, &QAction::triggered, this, [b = botaoItem] {
            if (b->isEnabled())
                b->click();
        });
    }
    F_Titulo_Pagar_Detalhe_Custo = new TF_Titulo_Pagar_Detalhe_Custo(*Q_Custo_Titulo_Pagar, *q, this);
    Q_Custo_Titulo_Pagar->afterInsert = [this](dataset::Query& c) {
        c.fieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR")).setValue(ProximoSequencial("TRELM_FIN.SQ_CUSTO_TITULO_PAGAR"));
        c.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
        // Reopened before the suggestion below is read, so that lines posted since the last
        // opening are taken into account by A_DISTRIBUIR.
        AbreTotalCusto();
        // A new line starts with what is left to distribute. For a payable of 1000.00 with
        // A_DISTRIBUIR at 400.00 it suggests 400.00; when the total query returns no row there is
        // nothing to subtract and it suggests the whole 1000.00.
        c.fieldByName(QStringLiteral("VALOR")).setValue(Q_Total_Custo->isEmpty() ? campo("VALOR").value()
                                                                                 : Q_Total_Custo->fieldByName(QStringLiteral("A_DISTRIBUIR")).value());
    };
    // Collects the configuration, the payable and the line into plain structures and leaves the
    // decision to ValidaLinhaCusto. The result is then applied to the row in a fixed order: a
    // refusal stops the post, otherwise the object may be cleared, and the history id is written
    // last.
    Q_Custo_Titulo_Pagar->beforePost = [this](dataset::Query& c) {
        payables::ContextoCusto ctx;
        ctx.metodoC = BuscaConfig("calculo_faturamento").toString() == QLatin1String("METODO_C");
        // The editor and the cost window each hold a flag for the unified chart of accounts. Both
        // are passed on separately, so the validation can tell which of the two is set.
        ctx.unificadoEditor = plano_contas_unificado != 0;
        ctx.unificadoDialogo = F_Titulo_Pagar_Detalhe_Custo->plano_contas_unificado == 1;
        ctx.dataSistemaCustoNE = BuscaConfig("Data_Sistema_Custo_NE").toDateTime().date();
        payables::TituloDaLinha t;
        t.chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
        t.empresa = campo("CODIGO_EMPRESA").value();
        t.empresaLocal = campo("CODIGO_EMPRESA_LOCAL").value();
        t.fornecedor = campo("CODIGO_FORNECEDOR").value();
        t.numero = campo("NUMERO_TITULO").value();
        t.notaEntrada = campo("SEQUENCIAL_NOTA_ENTRADA").value();
        t.origem = campo("ORIGEM").asString();
        t.emissao = campo("DATA_EMISSAO").asDateTime().date();
        t.vencimento = campo("DATA_VENCIMENTO").asDateTime().date();
        // A payable counts as settled as soon as DATA_BAIXA has a value; the amount paid plays no
        // part in this test.
        t.baixado = !campo("DATA_BAIXA").isNull();
        payables::LinhaCusto l;
        l.empenho = c.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
        l.objeto = c.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).value();
        l.historico = c.fieldByName(QStringLiteral("CODIGO_HISTORICO")).value();
        l.nova = c.state() == dataset::State::Insert;
        // The values from before the edit go along with the new ones, so that the validation can
        // tell a changed commitment or object from one that was merely posted again.
        l.empenhoAnterior = c.fieldByName(QStringLiteral("CODIGO_EMPENHO")).oldValue();
        l.objetoAnterior = c.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).oldValue();
        const payables::ResultadoLinhaCusto r = payables::ValidaLinhaCusto(Database1(), ctx, t, l);
        // The refusal brings its own text and icon. The abort comes before any write below, so a
        // refused line stays exactly as the user typed it.
        if (r.recusa) {
            ui::messageBox(r.recusa->mensagem, QString(), r.recusa->icone);
            platform::silentAbort();
        }
        if (r.limpaObjeto)
            c.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).clear();
        c.fieldByName(QStringLiteral("ID_HISTORICO")).setValue(r.idHistorico);
    };
    // Runs the same routine as entering this tab, so the distribution is brought up to date after
    // each posted line and not just on the next visit.
    Q_Custo_Titulo_Pagar->afterPost = [this](dataset::Query&) { GeraCustoTituloPagar(); };
    // Deletion depends only on whether the lines follow the invoice, so the context and the
    // payable are filled with the configured date, the invoice key and the origin. A new condition
    // in that rule that reads another field would need it filled here too.
    Q_Custo_Titulo_Pagar->beforeDelete = [this](dataset::Query&) {
        payables::ContextoCusto ctx;
        ctx.dataSistemaCustoNE = BuscaConfig("Data_Sistema_Custo_NE").toDateTime().date();
        payables::TituloDaLinha t;
        t.notaEntrada = campo("SEQUENCIAL_NOTA_ENTRADA").value();
        t.origem = campo("ORIGEM").asString();
        if (payables::LinhasSeguemNota(Database1(), ctx, t)) {
            ui::error(QString::fromUtf8(payables::kLinhasDaNota));
            platform::silentAbort();
        }
    };
    // Moving to another line reopens the totals. They are therefore current after navigation
    // without a call in each button, at the cost of one query per move.
    Q_Custo_Titulo_Pagar->afterScroll = [this](dataset::Query&) { AbreTotalCusto(); };
}

namespace {

// The editor as the payment-method window reads it.
class DetalheModalidade final : public DetalheTituloPagar {
public:
    // Keeps a reference to the editor and reads through it on each call, so the payment-method
    // window sees the present query and invoice flag and not values from construction time. The
    // adapter must not outlive the editor.
    explicit DetalheModalidade(TF_Titulo_Pagar_Detalhe& e) : e_(e) {}
    dataset::Query& Q_Titulo_Modalidade() override { return *e_.Q_Titulo_Modalidade; }
    bool v_nota_entrada_fechado() const override { return e_.v_nota_entrada_fechado; }

private:
    TF_Titulo_Pagar_Detalhe& e_;
};

} // namespace

// Builds the payment methods of the payable. New lines are given the amount still without a
// method, and each line passes two validation stages before it is posted, with the boleto fields
// filled in between.
void TF_Titulo_Pagar_Detalhe::montaModalidades()
{
    dataset::Query* q = lista_.Q_TituloPagar;
    Q_Titulo_Modalidade = new dataset::Query(&Database1(), this);
    Q_Titulo_Modalidade->setObjectName(QStringLiteral("Q_Titulo_Modalidade"));
    Q_Titulo_Modalidade->setSql(payment_methods::SqlTituloModalidade());
    Q_Titulo_Modalidade->setUpdateSql(payment_methods::AtualizacaoTituloModalidade());
    Q_Titulo_Modalidade->setCachedUpdates(true);
    Q_Total_Modalidade = new dataset::Query(&Database1(), this);
    Q_Total_Modalidade->setObjectName(QStringLiteral("Q_Total_Modalidade"));
    Q_Total_Modalidade->setSql(payables::SqlTotalModalidade());
    auto* v = new QVBoxLayout(TabSheet4);
    auto* carteira = new QFormLayout();
    DBText17 = leitura(TabSheet4, "DBText17");
    ui::FieldBinding::numericEdit(DBText17, q, QStringLiteral("VALOR_CARTEIRA"));
    carteira->addRow(QStringLiteral("Valor Carteira"), DBText17);
    v->addLayout(carteira);
    auto* modelo = new ui::GridModel(Q_Titulo_Modalidade, this);
    const QString dinheiro = QStringLiteral("##,###,##0.00");
    for (const auto& [campo, titulo, largura, formato] : std::initializer_list<std::tuple<const char*, const char*, int, QString>>{
             {"CODIGO_BANCO_MODALIDADE", "Banco", 50, QString()}, {"MODALIDADE_PAGAMENTO", "Modalidade", 70, QString()},
             {"DESCRICAO_MODALIDADE", "Descrição", 200, QString()}, {"VALOR", "Valor", 100, dinheiro},
             {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor", 100, QString()}, {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor", 110, QString()},
             {"DIGITO_AGENCIA_FORNECEDOR", "Dígito", 45, QString()}, {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor", 100, QString()},
             {"DIGITO_CONTA_FORNECEDOR", "Dígito", 45, QString()}})
        modelo->addColumn(colunaLeitura(QLatin1String(campo), QString::fromUtf8(titulo), largura, formato));
    modelo->setReadOnly(true);
    DBGrid3 = new ui::DataGrid(modelo, TabSheet4);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->applyWidths();
    v->addWidget(DBGrid3, 1);
    auto* l = new QHBoxLayout();
    SpeedButton1 = botao(TabSheet4, "SpeedButton1", QStringLiteral("Ad&iciona"));
    SpeedButton2 = botao(TabSheet4, "SpeedButton2", QStringLiteral("&Modifica"));
    SpeedButton3 = botao(TabSheet4, "SpeedButton3", QStringLiteral("Excl&ui"));
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        b->setAutoDefault(false);
        l->addWidget(b);
    }
    l->addStretch(1);
    v->addLayout(l);
    connect(SpeedButton1, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton3, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton3Click(); }));
    // Goes through the button so that a double click is ignored while modification is disabled,
    // just like the keyboard actions below.
    connect(DBGrid3->view(), &QAbstractItemView::doubleClicked, this, [this] {
        if (SpeedButton2->isEnabled())
            SpeedButton2->click();
    });
    for (const auto& [nome, texto, atalho, b] : std::initializer_list<std::tuple<const char*, const char*, QKeySequence, QPushButton*>>{
             {"Adiciona4", "Ad&iciona", QKeySequence(Qt::Key_Insert), SpeedButton1},
             {"Modifica4", "&Modifica", QKeySequence(Qt::Key_Return), SpeedButton2},
             {"Exclui4", "Excl&ui", QKeySequence(Qt::CTRL | Qt::Key_Delete), SpeedButton3}}) {
        // The action belongs to the grid and not to the page, so Insert, Return and Ctrl+Delete
        // act while the focus is in the grid. Return stays free for the other controls of the
        // window.
        auto* a = new QAction(QString::fromUtf8(texto), DBGrid3);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGrid3->addAction(a);
        connect(a, &QAction::triggered, this, [b = b] {
            if (b->isEnabled())
                b->click();
        });
    }
    // Created before the window and kept as a member, because the window receives it by reference
    // and goes on using it after this method ends. Q_Titulo_Modalidade already exists at this
    // point, which the adapter needs to hand it out.
    detalheModalidade_ = std::make_unique<DetalheModalidade>(*this);
    F_Titulo_Pagar_Detalhe_Modalidade = payment_methods::CriaJanelaModalidade(*detalheModalidade_, lista_.Navegacao(), this);
    Q_Titulo_Modalidade->afterOpen = [this](dataset::Query&) { carteiraAposAbrir(); };
    Q_Titulo_Modalidade->afterInsert = [this](dataset::Query& m) {
        const auto poe = [&](const char* c, const QVariant& v) { m.fieldByName(QLatin1String(c)).setValue(v); };
        poe("ID_TITULO_PAGAR_MODALIDADE", ProximoSequencial("TRELM_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
        poe("SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
        // The code and its description are separate fields and are set as a pair. Changing the
        // default code without the text below would leave the grid showing a description that
        // belongs to another method.
        poe("MODALIDADE_PAGAMENTO", QStringLiteral("01"));
        poe("DESCRICAO_MODALIDADE", QStringLiteral("Crédito Conta Corrente"));
        poe("VALOR_RECEITA_BRUTA_ACUMULADA", 0);
        poe("PAGAMENTO_FGTS", 0);
        poe("VALOR_OUTRAS_ENTIDADES", 0);
        poe("CODIGO_INDICE", 1);
        // Opened again for this payable before the subtraction, so the suggestion counts the lines
        // as they now stand in the database rather than as they were at the last opening.
        abreConsulta(Q_Total_Modalidade, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
        // The suggestion is the updated value minus the methods not yet settled. With an updated
        // value of 1000, a total of 700 and 200 of it settled, 500 is still pending and the new
        // line starts with 1000 - 500 = 500. Settled methods are left out of the subtraction.
        poe("VALOR", campo("VALOR_ATUALIZADO").asFloat() - (Q_Total_Modalidade->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat() -
                                                           Q_Total_Modalidade->fieldByName(QStringLiteral("VALOR_MODALIDADE_BAIXADA")).asFloat()));
        const QVariant tipoConta =
            BuscaCampo("TRELM_MAT.FORNECEDOR", "TIPO_CONTA", "CODIGO_FORNECEDOR", "", campo("CODIGO_FORNECEDOR").value());
        // The supplier's account type is copied when it is exactly "2". Anything else, including
        // an empty or missing value, becomes "1", so the field is filled on each new line.
        poe("TIPO_CONTA", tipoConta.toString() == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1"));
    };
    // Validates a payment method on a copy of its columns. The bank rules run first, their changes
    // are written to the row, the boleto values are set, the copy is read again and then the
    // amounts are checked. Each stage depends on what the previous one left in the row.
    Q_Titulo_Modalidade->beforePost = [this](dataset::Query& m) {
        payables::ContextoModalidade c;
        c.validarDocumento = BuscaConfig("validar_cnpj_cpf").toInt() == 1;
        c.leiautePagfor = payment_methods::LeiautePagfor(*F_Titulo_Pagar_Detalhe_Modalidade);
        c.nova = m.state() == dataset::State::Insert;
        // The previous amount lets the rules replace this line's share in the totals instead of
        // counting it twice. A null old value converts to 0.
        c.valorAnterior = m.fieldByName(QStringLiteral("VALOR")).oldValue().toDouble();
        // These four amounts belong to the payable and not to the line. The amount of the line
        // travels in the column map filled below.
        c.valor = campo("VALOR").asFloat();
        c.valorAberto = campo("VALOR_ABERTO").asFloat();
        c.valorAtualizado = campo("VALOR_ATUALIZADO").asFloat();
        c.valorLiquido = campo("VALOR_LIQUIDO").asFloat();
        payables::LinhaModalidade linha;
        // Copies only the columns that the query really has; the others stay out of the map and
        // are skipped again on the way back. The validators work on this map and do not touch the
        // dataset.
        for (const QString& col : payment_methods::ColunasModalidade())
            if (dataset::Field* f = m.findField(col))
                linha[col] = f->value();
        // Step 1 runs on the line as typed; the barcode fields come in before the amounts.
        const auto aplica = [&] {
            // Writes back only the values that differ, so that fields left alone by the rules are
            // not marked as changed and their change handlers are not run for nothing.
            for (const auto& [col, valor] : linha)
                if (dataset::Field* f = m.findField(col); f && f->value() != valor)
                    f->setValue(valor);
        };
        // What the rules corrected before refusing is written to the row first, so the user sees
        // it when the message closes. The abort then ends the handler, which is why the callers
        // need no return after it.
        const auto recusa = [&](const payables::RecusaModalidade& r) {
            aplica();
            ui::messageBox(r.mensagem, QString(), r.erro ? ui::Icon::Error : ui::Icon::Warning);
            platform::silentAbort();
        };
        if (const auto r = payables::ValidaBancoModalidade(c, linha))
            recusa(*r);
        aplica();
        // Works on the row and not on the map, so the corrections of the first stage have to be in
        // the row by now, and the map is out of date once it returns.
        payment_methods::SetaValorCampoBoleto(*F_Titulo_Pagar_Detalhe_Modalidade, true);
        abreConsulta(Q_Total_Modalidade, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
        c.valorTotal = Q_Total_Modalidade->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat();
        c.valorBaixado = Q_Total_Modalidade->fieldByName(QStringLiteral("VALOR_MODALIDADE_BAIXADA")).asFloat();
        // Read again after the boleto values were set. With the old map, the last aplica would see
        // those fields as different and put the earlier values back.
        for (const QString& col : payment_methods::ColunasModalidade())
            if (dataset::Field* f = m.findField(col))
                linha[col] = f->value();
        if (const auto r = payables::ValidaValoresModalidade(c, linha)) {
            // Focus goes to the amount or to the method, found by object name in the
            // payment-method window. A control that is hidden or disabled is left alone, as when
            // the line is posted with that window closed. The focus moves before the message,
            // because recusa does not come back.
            if (r->foco == payables::RecusaModalidade::Foco::Valor || r->foco == payables::RecusaModalidade::Foco::Modalidade)
                if (auto* w = F_Titulo_Pagar_Detalhe_Modalidade->findChild<QWidget*>(
                        r->foco == payables::RecusaModalidade::Foco::Valor ? QStringLiteral("DBEdit1") : QStringLiteral("DBComboBox1"));
                    w && w->isVisible() && w->isEnabled())
                    w->setFocus();
            recusa(*r);
        }
        // The changes made by the second stage reach the row here, just before the post goes on.
        aplica();
    };
}

// Builds the read-only pages about related documents: invoices, advances, conversion and cancelled
// settlements. Their queries and grids come from two local helpers, so the pages differ mainly in
// SQL and columns.
void TF_Titulo_Pagar_Detalhe::montaDocumentos()
{
    const auto consulta = [this](const char* nome, const QStringList& sql) {
        auto* q = new dataset::Query(&Database1(), this);
        q->setObjectName(QLatin1String(nome));
        q->setSql(sql);
        return q;
    };
    // Field names and titles are read as UTF-8 because several result columns have accented names,
    // such as "Número Título". With a Latin-1 conversion those columns would not find their field.
    const auto grade = [this](QWidget* pai, const char* nome, dataset::Query* q,
                              std::initializer_list<std::tuple<const char*, const char*, int, const char*>> colunas) {
        auto* m = new ui::GridModel(q, this);
        for (const auto& [campo, titulo, largura, formato] : colunas)
            m->addColumn(colunaLeitura(QString::fromUtf8(campo), QString::fromUtf8(titulo), largura, QString::fromUtf8(formato)));
        m->setReadOnly(true);
        auto* g = new ui::DataGrid(m, pai);
        g->setObjectName(QLatin1String(nome));
        g->applyWidths();
        return g;
    };
    const char* const dia = "dd/mm/yyyy";

    // Invoices of the payable; for an advance, also how it was compensated.
    Q_NotaEntrada = consulta("Q_NotaEntrada", payables::SqlNotaEntradaTitulo());
    Q_Total = consulta("Q_Total", payables::SqlTotalAdiantamento());
    Q_TipoBaixa = consulta("Q_TipoBaixa", payables::SqlTipoBaixa());
    auto* notas = new QVBoxLayout(TabSheet6);
    gbNotaEntrada = new QGroupBox(QStringLiteral("Nota Entrada"), TabSheet6);
    auto* gn = new QVBoxLayout(gbNotaEntrada);
    gn->addWidget(grade(gbNotaEntrada, "cxGridDBTableView2", Q_NotaEntrada,
                        {{"NOTA_ENTRADA", "Nota Entrada", 80, ""}, {"ESPECIE", "Espécie", 50, ""}, {"SERIE", "Série", 40, ""},
                         {"DATA_ENTRADA", "Data Entrada", 80, dia}, {"DATA_EMISSAO", "Data Emissão", 80, dia},
                         {"CATEGORIA", "Categoria", 150, ""}, {"VALOR_TOTAL", "Valor Total", 90, ",0.00"},
                         {"VALOR_PAGO", "Valor Pago", 90, ",0.00"}, {"ADIANTAMENTO", "Valor Adiantamento", 110, ",0.00"},
                         {"ORDEM_COMPRA", "Ordem Compra", 160, ""}}),
                  1);
    SpeedButton6 = botao(gbNotaEntrada, "SpeedButton6", QStringLiteral("&Vencimentos"));
    SpeedButton6->setAutoDefault(false);
    connect(SpeedButton6, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton6Click(); }));
    B_AnexosNotaEntrada = botao(gbNotaEntrada, "B_AnexosNotaEntrada", QStringLiteral(" &Anexos"));
    B_AnexosNotaEntrada->setAutoDefault(false);
    connect(B_AnexosNotaEntrada, &QPushButton::clicked, this, ui::guarded([this] { B_AnexosNotaEntradaClick(); }));
    gn->addWidget(payables::desenho::linha(gbNotaEntrada, {SpeedButton6, B_AnexosNotaEntrada}), 0, Qt::AlignLeft);
    auto* vencimentos = new QAction(QStringLiteral("&Vencimentos"), gbNotaEntrada);
    vencimentos->setObjectName(QStringLiteral("Vencimentos1"));
    vencimentos->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));
    vencimentos->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    gbNotaEntrada->addAction(vencimentos);
    // The shortcut checks and clicks the button, so that Alt+V and the mouse share one handler and
    // one enabled state.
    connect(vencimentos, &QAction::triggered, this, [this] {
        if (SpeedButton6->isEnabled())
            SpeedButton6->click();
    });
    // Decided on each opening, since the attachments belong to an invoice and there is none to
    // open when the payable has no invoice rows.
    Q_NotaEntrada->afterOpen = [this](dataset::Query& n) { B_AnexosNotaEntrada->setEnabled(!n.isEmpty()); };
    notas->addWidget(gbNotaEntrada, 1);
    p_Total = new QWidget(TabSheet6);
    p_Total->setObjectName(QStringLiteral("p_Total"));
    auto* totais = new QHBoxLayout(p_Total);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"VALOR_ADIANTAMENTO", "Valor Título"}, {"T_COMPENSADO", "Compensado"}, {"T_RESARCIDO", "Ressarcido"}, {"SALDO", "Saldo"}}) {
        // The control is named after its field, for example "DBTotal_SALDO". The four fields come
        // from one opening of Q_Total, so the amounts in this strip are always from the same
        // moment.
        auto* e = leitura(p_Total, (QByteArray("DBTotal_") + campo).constData());
        ui::FieldBinding::numericEdit(e, Q_Total, QLatin1String(campo));
        totais->addWidget(new QLabel(QString::fromUtf8(titulo), p_Total));
        totais->addWidget(e);
    }
    // The four amounts in the one money format, whatever their names would give them.
    Q_Total->afterOpen = [](dataset::Query& t) {
        for (const char* campo : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
            if (dataset::Field* f = t.findField(QLatin1String(campo)))
                f->displayFormat = QStringLiteral("##,###,##0.00");
    };
    notas->addWidget(p_Total);
    gbTipoBaixa = new QGroupBox(QStringLiteral("Tipo Baixa"), TabSheet6);
    (new QVBoxLayout(gbTipoBaixa))
        ->addWidget(grade(gbTipoBaixa, "cxGridDBTableView1", Q_TipoBaixa,
                          {{"Chave", "Chave", 60, ""}, {"Número", "Número", 90, ""}, {"Fornecedor", "Fornecedor", 220, ""},
                           {"Data Baixa", "Data Baixa", 80, dia}, {"VALOR_PAGO", "Valor Pago", 90, ",0.00"}}));
    notas->addWidget(gbTipoBaixa, 1);

    // Advances that settled this payable.
    Q_TitulosAdiantamento = consulta("Q_TitulosAdiantamento", payables::SqlTitulosAdiantamento());
    auto* adiant = new QVBoxLayout(tabTitulosAdiantamento);
    // The format has a second section for negative amounts, so they keep the thousands separator
    // and show a leading minus sign.
    adiant->addWidget(grade(tabTitulosAdiantamento, "DBGrid7", Q_TitulosAdiantamento,
                            {{"Chave", "Chave", 60, ""}, {"Número Título", "Número Título", 100, ""},
                             {"Valor Título", "Valor Título", 90, ",0.00;-,0.00"}, {"Data Baixa", "Data Baixa", 80, dia},
                             {"Fornecedor", "Fornecedor", 220, ""}, {"VALOR_PAGO", "Valor Pago", 90, ",0.00;-,0.00"}}),
                      1);
    LabelTotalPago = leituraRotulo(tabTitulosAdiantamento, "LabelTotalPago");
    adiant->addWidget(LabelTotalPago, 0, Qt::AlignRight);

    // The conversion: this payable stands out in navy bold in whichever list holds it.
    Q_ConversaoOrigem = consulta("Q_ConversaoOrigem", payables::SqlConversaoOrigem());
    Q_ConversaoDestino = consulta("Q_ConversaoDestino", payables::SqlConversaoDestino());
    auto* conv = new QVBoxLayout(tbs_Conversao);
    LabelConversao = new QLabel(tbs_Conversao);
    LabelConversao->setObjectName(QStringLiteral("LabelConversao"));
    conv->addWidget(LabelConversao);
    // Origin and destination get identical grids from one loop, so a column added here appears in
    // both and the two lists stay comparable side by side.
    for (const auto& [q, nome, titulo] : {std::tuple{Q_ConversaoOrigem, "dbg_Origem", "Origem"},
                                          std::tuple{Q_ConversaoDestino, "dbg_Destino", "Destino"}}) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), tbs_Conversao);
        ui::DataGrid* d = grade(g, nome, q,
                                {{"Local", "Local", 45, ""}, {"Empresa", "Empresa", 55, ""}, {"Chave", "Chave", 60, ""}, {"Esp", "Esp", 45, ""},
                                 {"Número Título", "Número Título", 110, ""}, {"Emissão", "Emissão", 80, dia},
                                 {"Vencimento", "Vencimento", 80, dia}, {"Valor", "Valor", 90, ",0.00;-,0.00"}});
        // A plain copy of the pointer, because the structured binding q cannot be captured by the
        // lambda below in C++17.
        dataset::Query* lista = q;
        // Compares the key of the row with that of the payable now open, read at paint time. The
        // highlight therefore follows the payable when the editor moves to another one, with no
        // need to rebuild the grid.
        const auto deste = [this, lista](int linha) {
            return lista->valueAt(linha, QStringLiteral("Chave")).toDouble() == campo("SEQUENCIAL_TITULO_PAGAR").asFloat();
        };
        // The current row of the focused grid comes first and is white, even when it is this
        // payable; navy would be hard to read on the selection. The bold rule below makes the same
        // exception so that the two never disagree.
        d->model()->foreground = [d, deste](int linha, int) -> std::optional<QColor> {
            if (d->view()->hasFocus() && d->view()->currentIndex().row() == linha)
                return QColor(Qt::white);
            return deste(linha) ? QColor(0, 0, 128) : QColor(Qt::black);
        };
        d->model()->bold = [d, deste](int linha, int) {
            return !(d->view()->hasFocus() && d->view()->currentIndex().row() == linha) && deste(linha);
        };
        (new QVBoxLayout(g))->addWidget(d);
        conv->addWidget(g, 1);
    }

    // Cancelled settlements.
    Q_HistoricoCancelamento = consulta("Q_HistoricoCancelamento", payables::SqlHistoricoCancelamento());
    (new QVBoxLayout(tbHistoricoCancelamentoBaixa))
        ->addWidget(grade(tbHistoricoCancelamentoBaixa, "DBGrid8", Q_HistoricoCancelamento,
                          {{"Cancelamento", "Cancelamento", 120, "dd/mm/yyyy hh:nn"}, {"Usuário", "Usuário", 100, ""},
                           {"Baixa", "Baixa", 80, dia}, {"Valor", "Valor", 100, "##,###,##0.00"}}));

    Q_Cotacao = consulta("Q_Cotacao", payables::SqlCotacao());
    // The parameters are bound at each opening from the state of the form, so whoever opens
    // Q_Cotacao does not have to set them and cannot leave values from another payable in place.
    Q_Cotacao->beforeOpen = [this](dataset::Query& c) {
        const QStringList valores = ValoresOrigem(academico_);
        const int id = GrupoOrigem->checkedId();
        // With no origin checked the id is -1 and an empty text is bound. Otherwise the id indexes
        // the letters for this installation: without the academic origin, id 5 gives the sixth
        // letter of the shorter list.
        c.setParam(QStringLiteral("ORIGEM"), id >= 0 && id < valores.size() ? valores[id] : QString(), db::FieldType::String);
        c.setParam(QStringLiteral("VALOR"), campo("VALOR_CAMBIO").value(), db::FieldType::Float);
        // HOJE receives the issue date of the payable and not the current date, so the rate asked
        // for is that of the day the payable was issued and does not change with the day the
        // editor is opened.
        c.setParam(QStringLiteral("HOJE"), campo("DATA_EMISSAO").value(), db::FieldType::DateTime);
        c.setParam(QStringLiteral("CODIGO_INDICE"), campo("CODIGO_INDICE").value(), db::FieldType::Float);
    };
}

// Builds the attachments page. As on the occurrence page, the checks are on the query, so they
// also hold for rows posted by the attachment window, which is created last because it works on
// the same query.
void TF_Titulo_Pagar_Detalhe::montaAnexos()
{
    Q_TituloPagarAnexos = new dataset::Query(&Database1(), this);
    Q_TituloPagarAnexos->setObjectName(QStringLiteral("Q_TituloPagarAnexos"));
    Q_TituloPagarAnexos->setSql(payables::SqlAnexosTitulo());
    Q_TituloPagarAnexos->setUpdateSql(payables::UpdateAnexosTitulo());
    Q_TituloPagarAnexos->setCachedUpdates(true);
    auto* v = new QVBoxLayout(tabAnexos);
    auto* l = new QHBoxLayout();
    // The button comes by reference so that the member itself is filled. The lambda captures b by
    // value, which copies the pointer just created, and so stays valid after this helper returns.
    // Checking isEnabled inside the handler also covers a click delivered after the button was
    // disabled.
    const auto poe = [&](QPushButton*& b, const char* nome, const char* texto, const char* dica, void (TF_Titulo_Pagar_Detalhe::*acao)()) {
        b = botao(tabAnexos, nome, QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(dica));
        b->setAutoDefault(false);
        l->addWidget(b);
        connect(b, &QPushButton::clicked, this, ui::guarded([this, b, acao] {
                    if (b->isEnabled())
                        (this->*acao)();
                }));
    };
    poe(B_AdicionaAnexos, "B_AdicionaAnexos", "&Adiciona", "Adiciona Anexo", &TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick);
    poe(B_ModificaAnexos, "B_ModificaAnexos", "&Modifica", "Modifica Anexo", &TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick);
    poe(B_ExcluiAnexos, "B_ExcluiAnexos", "E&xclui   ", "Exclui Anexo", &TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick);
    l->addStretch(1);
    v->addLayout(l);
    auto* modelo = new ui::GridModel(Q_TituloPagarAnexos, this);
    modelo->addColumn(colunaLeitura(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360));
    modelo->addColumn(colunaLeitura(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"), 240));
    modelo->setReadOnly(true);
    DBGridAnexos = new ui::DataGrid(modelo, tabAnexos);
    DBGridAnexos->setObjectName(QStringLiteral("DBGridAnexos"));
    DBGridAnexos->applyWidths();
    v->addWidget(DBGridAnexos, 1);
    // Column 1 is the file name, which acts as a link to open the attachment; a click on the
    // description only selects the row. Inserting or moving a column in the model above would
    // require changing this index.
    connect(DBGridAnexos->view(), &QAbstractItemView::clicked, this, ui::guarded([this](const QModelIndex& i) {
                if (i.column() == 1)
                    AbreAnexoLinha(i.row());
            }));
    connect(DBGridAnexos->view(), &QAbstractItemView::doubleClicked, this, ui::guarded([this] {
                if (B_ModificaAnexos->isEnabled())
                    B_ModificaAnexosClick();
            }));
    // Takes the button by value, so the buttons must have been created by then. No enabled test is
    // needed in the action, since click() does nothing on a disabled button.
    const auto item = [&](const char* nome, const char* texto, const QKeySequence& atalho, QPushButton* b) {
        auto* a = new QAction(QString::fromUtf8(texto), tabAnexos);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        tabAnexos->addAction(a);
        connect(a, &QAction::triggered, this, [b] { b->click(); });
    };
    item("Adiciona3", "&Adiciona", QKeySequence(Qt::Key_Insert), B_AdicionaAnexos);
    item("Modifica3", "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), B_ModificaAnexos);
    item("Exclui3", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_ExcluiAnexos);
    // Runs after each opening, because which buttons make sense can change with the rows just
    // read.
    Q_TituloPagarAnexos->afterOpen = [this](dataset::Query&) { habilitaBotoesAnexos(); };
    Q_TituloPagarAnexos->afterInsert = [this](dataset::Query& a) {
        a.fieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).setValue(ProximoSequencial("TRELM_FIN.SQ_TITULO_PAGAR_ANEXOS"));
        a.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    };
    // Both texts are trimmed before the test, so a value made only of spaces counts as missing.
    // The file is checked first, so a row with neither reports the missing file and the
    // description is asked for on the next attempt.
    Q_TituloPagarAnexos->beforePost = [](dataset::Query& a) {
        if (a.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString().trimmed().isEmpty()) {
            ui::error(QString::fromUtf8(payables::kAnexoSemArquivo));
            platform::silentAbort();
        }
        if (a.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed().isEmpty()) {
            ui::error(QString::fromUtf8(payables::kAnexoSemDescricao));
            platform::silentAbort();
        }
    };
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(*Q_TituloPagarAnexos, this);
}

// Joins the controls to the handlers once they all exist. Lookup buttons have a click and F3 on
// their field, exits recalculate or validate, and the origin group and the tabs have their own
// rules at the end.
void TF_Titulo_Pagar_Detalhe::ligaEventos()
{
    const auto clique = [this](QAbstractButton* b, void (TF_Titulo_Pagar_Detalhe::*acao)()) {
        connect(b, &QAbstractButton::clicked, this, ui::guarded([this, acao] { (this->*acao)(); }));
    };
    // Hides the widget that DefineOnExit passes, so ordinary member functions without parameters
    // can serve as exit handlers.
    const auto saida = [this](QWidget* w, void (TF_Titulo_Pagar_Detalhe::*acao)()) {
        DefineOnExit(w, [this, acao](QWidget*) { (this->*acao)(); });
    };
    clique(b_Empresa, &TF_Titulo_Pagar_Detalhe::b_EmpresaClick);
    clique(B_Local, &TF_Titulo_Pagar_Detalhe::B_LocalClick);
    clique(B_Especie, &TF_Titulo_Pagar_Detalhe::B_EspecieClick);
    clique(b_Fornecedor, &TF_Titulo_Pagar_Detalhe::b_FornecedorClick);
    clique(b_indice, &TF_Titulo_Pagar_Detalhe::b_indiceClick);
    clique(b_Banco, &TF_Titulo_Pagar_Detalhe::b_BancoClick);
    clique(B_Contrato, &TF_Titulo_Pagar_Detalhe::B_ContratoClick);
    clique(b_Matricula, &TF_Titulo_Pagar_Detalhe::b_MatriculaClick);
    clique(btnFavorecido, &TF_Titulo_Pagar_Detalhe::btnFavorecidoClick);
    clique(btnOrdemVenda, &TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick);
    LigaF3(DBEdit20, b_Empresa);
    LigaF3(DBEdit13, B_Local);
    LigaF3(DBEdit15, B_Especie);
    LigaF3(DBEdit2, b_Fornecedor);
    LigaF3(DBEdit4, b_indice);
    LigaF3(DBEdit10, b_Banco);
    LigaF3(DBEdit18, B_Contrato);
    LigaF3(dbdtDocumento, b_Matricula);
    LigaF3(edtFavorecido, btnFavorecido);
    LigaF3(edtOrdemExp, btnOrdemVenda);
    saida(DBEdit20, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit);
    saida(DBEdit13, &TF_Titulo_Pagar_Detalhe::DBEdit13Exit);
    saida(DBEdit15, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit);
    saida(DBEdit2, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit);
    saida(DBEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit4Exit);
    saida(DBEdit7, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit);
    // The exchange closing amount shares the exit of "Valor", so a change in either goes through
    // the same recalculation. A change to that handler affects both fields.
    saida(DBEdit3, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit);
    saida(DBEdit10, &TF_Titulo_Pagar_Detalhe::DBEdit10Exit);
    saida(DBEdit18, &TF_Titulo_Pagar_Detalhe::DBEdit18Exit);
    saida(DBDateEdit2, &TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit);
    saida(DBDateEdit3, &TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit);
    saida(edtFavorecido, &TF_Titulo_Pagar_Detalhe::edtFavorecidoExit);
    saida(edtOrdemExp, &TF_Titulo_Pagar_Detalhe::edtOrdemExpExit);

    // The percentage and amount fields differ only in the rule function handed to saiEncargo,
    // which holds the common part. This one is called in any dataset state, so saiEncargo must
    // cope with a payable that is not being edited.
    DefineOnExit(dbMultaPerc, [this](QWidget*) { saiEncargo(payables::SaiPercentualMulta); });
    DefineOnExit(dbMoraPerc, [this](QWidget*) {
        // Outside edit nothing runs, not even the recomputation.
        if (emEdicao())
            saiEncargo(payables::SaiPercentualMora);
    });
    DefineOnExit(DBEdit12, [this](QWidget*) {
        if (emEdicao())
            saiEncargo(payables::SaiValorJuros);
    });
    DefineOnExit(DBEdit16, [this](QWidget*) {
        if (emEdicao())
            saiEncargo(payables::SaiDescontoDiario);
    });
    // The discount and its kind: a discount excludes the daily discount and needs its last day;
    // without one the last day is cleared and locked.
    const auto saiDesconto = [this](bool doTipo) {
        if (!emEdicao())
            return;
        // The rule runs before DESCONTO is read, so that the locks and the focus below follow the
        // value as the rule leaves it and not as it was typed.
        saiEncargo(payables::SaiDesconto);
        const bool comDesconto = campo("DESCONTO").asFloat() != 0;
        payables::MapaControles m;
        m.habilita({"DBDateEdit4"}, comDesconto);
        // Leaving the kind does not touch the kind's own control, since the user has just been in
        // it. Leaving the amount enables it when there is a discount and paints it in the window
        // colour, or else locks it and paints it in the menu colour.
        if (!doTipo) {
            m.habilita({"DBComboBox1"}, comDesconto);
            m.pinta({"DBComboBox1"}, comDesconto ? payables::CorControle::Janela : payables::CorControle::Menu);
        }
        AplicaRegras(m);
        // Chooses the next stop. With no discount it is the daily discount; with a discount of 10
        // it is the kind after the amount, and the last day after the kind. The casts give the
        // three different control types one common type, which the conditional operator requires.
        QWidget* proximo = !comDesconto ? static_cast<QWidget*>(DBEdit16)
            : doTipo                   ? static_cast<QWidget*>(DBDateEdit4)
                                       : static_cast<QWidget*>(DBComboBox1);
        // The controls are enabled by AplicaRegras first, because a disabled control would not
        // accept the focus.
        proximo->setFocus();
    };
    DefineOnExit(AdrockDBCalcEdit4, [saiDesconto](QWidget*) { saiDesconto(false); });
    DefineOnExit(DBComboBox1, [saiDesconto](QWidget*) { saiDesconto(true); });
    // The last day of the discount is checked before the net value is computed, here and on
    // leaving that date, so the calculation starts from a date that has been verified.
    DefineOnExit(DBEdit8, [this](QWidget*) {
        verificaDataDesconto();
        Calcula_Valor_Liquido();
    });
    DefineOnExit(DBDateEdit4, [this](QWidget*) {
        verificaDataDesconto();
        Calcula_Valor_Liquido();
    });
    DefineOnExit(DBEdit9, [this](QWidget*) { Calcula_Valor_Liquido(); });
    DefineOnExit(DBEdit1, [this](QWidget*) {
        if (!emEdicao())
            return;
        dataset::Field& numeroTitulo = campo("NUMERO_TITULO");
        const QString normalizado = payables::NormalizaNumeroTitulo(numeroTitulo.asString());
        // Written only when normalising changed something. Just passing through the field then
        // does not mark the number as modified.
        if (normalizado != numeroTitulo.asString())
            numeroTitulo.setValue(normalizado);
    });
    DefineOnExit(dbEdtTaxaBoleto, [this](QWidget*) {
        if (emEdicao() && campo("TAXA_BOLETO").asFloat() != 0)
            Calcula_Valor_Liquido();
    });

    // The origin group: entering keeps the choice to restore; a click applies the origin's rules.
    auto* entrada = new FiltroEntrada([this] { RG_OrigemEnter(); }, this);
    // The exit runs once the focus has settled on the control the user moved to.
    auto* saidaOrigem = new FiltroSaidaGrupo(
        [this] { QTimer::singleShot(0, this, ui::guarded([this] { RG_OrigemExit(); })); }, this);
    // All the origin buttons enter both filters. The exit filter must know each of them, or moving
    // between two origins with the arrow keys would run the exit rules.
    for (QRadioButton* r : ItensOrigem) {
        r->installEventFilter(entrada);
        saidaOrigem->vigia(r);
    }
    // idClicked comes from a user's action alone, so the rules of the origin are not applied when
    // the binding checks a button while loading a payable.
    connect(GrupoOrigem, &QButtonGroup::idClicked, this, ui::guarded([this](int id) { RG_OrigemClick(id); }));
    // idToggled also fires when code changes the choice, and fires once for the button released
    // and once for the one checked. Testing marcado leaves a single call per change.
    connect(GrupoOrigem, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            RG_OrigemChange();
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guarded([this](int) {
                QWidget* atual = PageControl1->currentWidget();
                // Runs before the dataset test because the origin choices are adjusted on each tab
                // change, even with no payable open. The remaining steps read fields and need an
                // active dataset.
                desabilita_origem_avulso();
                if (!MainTable || !MainTable->isActive())
                    return;
                // The content of these tabs is prepared when they are entered, so the amounts come
                // from the payable as it stands now, including edits made on the document tab.
                if (atual == TabSheet2)
                    GeraCustoTituloPagar();
                if (atual == TabSheet4)
                    AbreModalidades();
                if (atual == TabSheet3) {
                    const QVariant moeda = campo("CODIGO_INDICE").value();
                    // A currency counts as foreign when its code differs from the configured
                    // MOEDA_NACIONAL. With 1 configured, code 1 shows the national layout and code
                    // 2 the foreign one, titled with that currency's symbol. A null code converts
                    // to 0 and is compared in the same way.
                    const bool estrangeira = moeda.toDouble() != BuscaConfig("MOEDA_NACIONAL").toDouble();
                    ExibePaineisMoeda(estrangeira);
                    if (estrangeira)
                        pMoedaEstrangeira->setTitle(CifraMoeda(moeda));
                    // With nothing left open, today's rate has no amount to apply to and is
                    // zeroed. It happens only during an edit, since the field is written, and only
                    // when the rate is neither null nor already zero, so visiting the tab again
                    // changes nothing.
                    if (emEdicao() && campo("VALOR_ABERTO").asFloat() == 0 && !campo("COTACAO_HOJE").isNull()
                        && campo("COTACAO_HOJE").asFloat() != 0)
                        campo("COTACAO_HOJE").setAsFloat(0);
                } else if (atual == tbFavorecido) {
                    mostraDocumentoFavorecido(campo("TIPO_PESSOA_FAVORECIDO_CCE").asString());
                }
            }));
}

// Sets the caption, then the mask, then the text. The order of the last two matters, because
// displayText formats the number with whatever mask the field holds at that moment.
void TF_Titulo_Pagar_Detalhe::mostraDocumentoFavorecido(const QString& tipoPessoa)
{
    // Only "J" is treated as a company. Any other type, including an empty one when there is no
    // payee, shows the caption CPF.
    lblCNPJ->setText(tipoPessoa == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    // The document number shown through the installation's mask for the person type.
    const db::Result r = Database1().execute(payables::SqlMascaraDocumento(),
                                             db::Params().set(QStringLiteral("TIPO_PESSOA"), tipoPessoa, db::FieldType::String));
    dataset::Field& documento = campo("CGC_FAVORECIDO");
    // When no mask is found the field's mask is emptied, so the one from the payee shown before is
    // not kept and applied to a number of another kind.
    documento.editMask = r.rowCount() ? r.value(0, 0).toString() : QString();
    txtCNPJ->setText(documento.displayText());
}

// Records how each named control was designed and builds the index from name to object. Rules can
// then address controls by name, and a control can be returned to its original state after a rule
// has changed it.
void TF_Titulo_Pagar_Detalhe::guardaDesenho()
{
    for (QWidget* w : Corpo->findChildren<QWidget*>()) {
        // Controls without a name, such as the plain captions, cannot be addressed by a rule, so
        // there is nothing to record for them.
        if (w->objectName().isEmpty())
            continue;
        // Line edits and memos have a read-only state that is noted here. For the other controls
        // it is recorded as false, and their enabled state is what describes them.
        bool somenteLeitura = false;
        if (auto* l = qobject_cast<QLineEdit*>(w))
            somenteLeitura = l->isReadOnly();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            somenteLeitura = p->isReadOnly();
        // A tab widget hides the pages that are not current, which says nothing about the design.
        // Pages are therefore recorded as visible, whichever one happens to be in front.
        const bool pagina = PageControl1->indexOf(w) >= 0;
        // isHidden is used because the window has not been shown yet: isVisible would be false for
        // everything, while isHidden is true just for what was hidden explicitly, such as the
        // contract controls.
        desenho_[w] = {w->isEnabled(), somenteLeitura, pagina || !w->isHidden()};
        porNome_[w->objectName()] = w;
    }
    // A second key for each origin, with a dot: "RG_Origem.2" and the object name "RG_Origem_2"
    // lead to the same "Adiantamento" button. From index 5 on, the origin behind a key depends on
    // whether the academic one exists.
    for (int i = 0; i < ItensOrigem.size(); ++i)
        porNome_[QStringLiteral("RG_Origem.%1").arg(i)] = ItensOrigem[i];
    // Added by hand because the search above covers widgets inside Corpo: b_parcela is on the
    // toolbar, and the menu actions are not widgets at all.
    for (QObject* o : std::initializer_list<QObject*>{B_Novo, B_Grava, B_Sair, b_parcela, Novo1, Adiciona1, Modifica1, Exclui1})
        porNome_[o->objectName()] = o;
    // Their designed state is given as enabled, editable and visible instead of being read from
    // the buttons, so it does not depend on how they stand at this moment.
    desenho_[B_Novo] = {true, false, true};
    desenho_[b_parcela] = {true, false, true};
}

} // namespace trelm
