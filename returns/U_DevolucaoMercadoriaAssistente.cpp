/*
 * Leads the clerk through a return of goods on numbered pages, each with its text and the buttons
 * or fields of its step. fluxo_ decides the page and which buttons are enabled; the window runs
 * the step asked for, reports the outcome to fluxo_ and redraws itself from it in atualizaBotoes.
 * contexto_ carries the data of the return between the steps and takes the result back to the
 * caller. The windows for instructions, settlement and product export are functions registered at
 * run time, so they have to be registered before their buttons can open them. New orders,
 * receivables and payables are opened directly.
 */
#include "returns/U_DevolucaoMercadoriaAssistente.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "payables/JanelasTituloPagar.h"
#include "platform/db/Session.h"
#include "receivables/JanelasTituloReceber.h"
#include "returns/RegistroDevolucao.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_MotivoDevolucao.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <QPointer>

#include <map>

namespace trelm {

using returns::Efeito;
using returns::PassoDevolucao;

namespace {

// The checks' settings while no order entry gives its own: no team or region filtering, species
// per representative, price table checked.
class EntradaNeutra : public returns::EntradaPedido {
public:
    QString vFiltro_digitacao_pedido() const override { return {}; }
    bool especie_pagamento_cliente() const override { return false; }
    bool tabelaPrecoHabilitada() const override { return true; }
    int visualizarPedidos() const override { return 1; }
    // The wizard has no sales team field, so a request to focus it is dropped.
    void focaEquipeVenda() override {}
};

} // namespace

// fluxo_ is built from Modalidade and Abrangencia here, so the caller has to set both in the
// context before creating the wizard.
TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(returns::ContextoDevolucao& contexto, QWidget* parent)
    : QDialog(parent)
    , contexto_(contexto)
    , fluxo_(contexto.Modalidade, contexto.Abrangencia)
{
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    setWindowTitle(QStringLiteral("Assistente - Devolução Mercadoria"));
    // No close button is requested for the title bar: leaving is meant to go through "&Cancelar",
    // which may ask first and takes the items out of the context.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    resize(560, 320);
    Q_Pedido = new dataset::Query(Database1Registrado() ? &Database1() : nullptr, this);
    Q_Pedido->setObjectName(QStringLiteral("Q_Pedido"));
    returns::ConfiguraPedido(*Q_Pedido);
    // Whenever a row is inserted in Q_Pedido, NovoPedido fills it for the company of the return,
    // and the number it gives back is kept in `pedido`.
    Q_Pedido->afterInsert = [this](dataset::Query& q) {
        pedido = returns::NovoPedido(q, contexto_.Empresa, v_controla_numeracao_pedido);
    };
    // entradaPedido_ is looked up at the moment of the post, not when the hook is set, so an order
    // entry that is open supplies its own settings and the neutral ones serve otherwise.
    Q_Pedido->beforePost = [this](dataset::Query& q) {
        EntradaNeutra neutra;
        returns::VerificaPedido(q, entradaPedido_ ? *entradaPedido_ : static_cast<returns::EntradaPedido&>(neutra));
    };
    auto* raiz = new QVBoxLayout(this);
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    raiz->addWidget(Notebook, 1);

    // The pages must be created in the order 0 to 11: the stacked widget numbers them as they are
    // added, and atualizaBotoes uses the page number of fluxo_ as that index. A page also has to
    // exist before botaoAcao can put a button on it.
    criaPagina(0, {QStringLiteral("Clique no Botão Atualiza Pedido Devolvido para atualizar"),
                   QStringLiteral("os Valores de Desconto e quantidade devolvida no "),
                   QStringLiteral("Pedido que está sendo devolvido."),
                   QStringLiteral("Clique em Avançar  para continuar, e Cancelar para encerrar.")});
    B_GerarPedido = botaoAcao(0, "B_GerarPedido", QStringLiteral("&Atualiza Pedido Devolvido"));
    criaPagina(1, {QStringLiteral("Clique no Botão Instrução para realizar o a Concessão de "), QStringLiteral("Abatimento.")});
    B_Instrucao1 = botaoAcao(1, "B_Instrucao1", QStringLiteral("&Instrução"));
    criaPagina(2, {QStringLiteral("Clique no Botão Instrução para realizar o a Devolução "), QStringLiteral("Integral.")});
    B_InstrucaoIntegral = botaoAcao(2, "B_InstrucaoIntegral", QStringLiteral("&Instrução"));
    criaPagina(3, {QStringLiteral("Clique no Botão Baixa Título para efetuar a Baixa do(s) "), QStringLiteral("Título(s).")});
    B_BaixaTitulo = botaoAcao(3, "B_BaixaTitulo", QStringLiteral("&Baixa Título"));
    criaPagina(4, {QStringLiteral("Clique no Botão Gerar Pedido para Gerar um Novo Pedido"),
                   QStringLiteral("para os produtos devolvidos.")});
    B_NovoPedido = botaoAcao(4, "B_NovoPedido", QStringLiteral("&Gerar Pedido"));
    criaPagina(5, {QStringLiteral("Clique no Botão Instrução para realizar a Instrução desejada.")});
    B_Instrucao5 = botaoAcao(5, "B_Instrucao5", QStringLiteral("&Instrução"));

    auto* p6 = criaPagina(6, {QStringLiteral("Informe o motivo da Devolução:")});
    auto* linha6 = new QHBoxLayout();
    linha6->addWidget(new QLabel(QStringLiteral("Motivo"), p6));
    CurrencyEdit1 = new QLineEdit(p6);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setValidator(new QIntValidator(0, 999999999, CurrencyEdit1));
    // The filter gives this field its Enter, F3 and focus-loss handling; see eventFilter.
    CurrencyEdit1->installEventFilter(this);
    SpeedButton17 = new QToolButton(p6);
    SpeedButton17->setObjectName(QStringLiteral("SpeedButton17"));
    SpeedButton17->setText(QStringLiteral("..."));
    // Without this a click on "..." would first take the focus from CurrencyEdit1 and run its exit
    // step on a half-typed code. "Cadastro" below takes no focus for the same reason.
    SpeedButton17->setFocusPolicy(Qt::NoFocus);
    Label_Motivo = new QLabel(p6);
    Label_Motivo->setObjectName(QStringLiteral("Label_Motivo"));
    SpeedButton21 = new QToolButton(p6);
    SpeedButton21->setObjectName(QStringLiteral("SpeedButton21"));
    SpeedButton21->setText(QStringLiteral("Cadastro"));
    SpeedButton21->setFocusPolicy(Qt::NoFocus);
    linha6->addWidget(CurrencyEdit1);
    linha6->addWidget(SpeedButton17);
    linha6->addWidget(Label_Motivo, 1);
    linha6->addWidget(SpeedButton21);
    // criaPagina gives every page a QVBoxLayout, which makes the cast valid; it is needed because
    // QLayout itself has no addLayout.
    static_cast<QVBoxLayout*>(p6->layout())->addLayout(linha6);

    criaPagina(7, {QStringLiteral("Clique no botão abaixo para lançar o Título a Receber:")});
    B_TituloReceber = botaoAcao(7, "B_TituloReceber", QStringLiteral("&Título a Receber"));
    criaPagina(8, {QStringLiteral("Se desejar tranportar os Produtos Expedidos do Pedido"),
                   QStringLiteral("Devolvido para o Pedido a ser Refaturado, clique no"), QStringLiteral("botão abaixo.")});
    B_ExportacaoProdutos = botaoAcao(8, "B_ExportacaoProdutos", QStringLiteral("Exportação dos Produtos Expedidos"));
    B_ExportacaoManual = botaoAcao(8, "B_ExportacaoManual", QStringLiteral("Exportação dos Produtos - Manual"));
    criaPagina(9, {QStringLiteral("Clique no Botão Instrução para realizar a Concessão de "),
                   QStringLiteral("Abatimento, ou no Botão Titulo Pagar para fazer um "),
                   QStringLiteral("lançamento no valor do desconto.")});
    B_Instrucao9 = botaoAcao(9, "B_Instrucao9", QStringLiteral("&Instrução"));
    B_TituloPagar9 = botaoAcao(9, "B_TituloPagar9", QStringLiteral("&Título Pagar"));

    auto* p10 = criaPagina(10, {QStringLiteral("Informe o Pedido de Venda para Abatimento:")});
    auto* linha10 = new QHBoxLayout();
    linha10->addWidget(new QLabel(QStringLiteral("Pedido"), p10));
    CurrencyEdit2 = new QLineEdit(p10);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    // The order cannot be typed: it comes from the search, by the button or F3, which then calls
    // CurrencyEdit2Exit to check it.
    CurrencyEdit2->setReadOnly(true);
    CurrencyEdit2->installEventFilter(this);
    SpeedButton38 = new QToolButton(p10);
    SpeedButton38->setObjectName(QStringLiteral("SpeedButton38"));
    SpeedButton38->setText(QStringLiteral("..."));
    SpeedButton38->setFocusPolicy(Qt::NoFocus);
    linha10->addWidget(CurrencyEdit2);
    linha10->addWidget(SpeedButton38);
    linha10->addStretch(1);
    static_cast<QVBoxLayout*>(p10->layout())->addLayout(linha10);

    auto* p11 = criaPagina(11, {});
    rbInstrucao = new QRadioButton(QStringLiteral("Instrução"), p11);
    rbInstrucao->setObjectName(QStringLiteral("rbInstrucao"));
    rbInstrucao->setChecked(true);
    rbTituloPagar = new QRadioButton(QStringLiteral("Título a Pagar"), p11);
    rbTituloPagar->setObjectName(QStringLiteral("rbTituloPagar"));
    p11->layout()->addWidget(rbInstrucao);
    p11->layout()->addWidget(rbTituloPagar);
    static_cast<QVBoxLayout*>(p11->layout())->addStretch(1);

    auto* barra = new QHBoxLayout();
    barra->addStretch(1);
    // Builds one button of the bottom bar, in the order of the calls. autoDefault is off because a
    // QDialog would otherwise press such a button when Enter is hit in a field. B_Avancar gets no
    // text here, as its caption changes with the page and is set by atualizaBotoes.
    const auto botao = [&](const char* nome) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    B_Cancelar = botao("B_Cancelar");
    B_Cancelar->setText(QStringLiteral("&Cancelar"));
    B_Voltar = botao("B_Voltar");
    B_Voltar->setText(QStringLiteral("< &Voltar"));
    B_Avancar = botao("B_Avancar");
    raiz->addLayout(barra);

    // Some handlers rethrow after putting the wizard in order (instrucao, B_GerarPedidoClick), and
    // an exception must not travel through Qt's event loop, hence ui::guarded around the button
    // slots.
    connect(B_Avancar, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton2Click(); }));
    connect(B_Voltar, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton5Click(); }));
    connect(B_Cancelar, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton25Click(); }));
    connect(B_GerarPedido, &QPushButton::clicked, this, ui::guarded([this] { B_GerarPedidoClick(); }));
    connect(SpeedButton17, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton17Click(); }));
    connect(SpeedButton21, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton21Click(); }));
    connect(SpeedButton38, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton38Click(); }));
    connect(B_Instrucao1, &QPushButton::clicked, this, ui::guarded([this] { B_InstrucaoClick(1); }));
    connect(B_InstrucaoIntegral, &QPushButton::clicked, this, ui::guarded([this] { SpeedButton6Click(); }));
    connect(B_BaixaTitulo, &QPushButton::clicked, this, ui::guarded([this] { B_BaixaTituloClick(); }));
    connect(B_NovoPedido, &QPushButton::clicked, this, ui::guarded([this] { B_NovoPedidoClick(); }));
    connect(B_Instrucao5, &QPushButton::clicked, this, ui::guarded([this] { B_InstrucaoClick(5); }));
    connect(B_TituloReceber, &QPushButton::clicked, this, ui::guarded([this] { B_TituloReceberClick(); }));
    connect(B_ExportacaoProdutos, &QPushButton::clicked, this, ui::guarded([this] { passo(PassoDevolucao::ExportacaoProdutos); }));
    connect(B_ExportacaoManual, &QPushButton::clicked, this, ui::guarded([this] { passo(PassoDevolucao::ExportacaoManual); }));
    connect(B_Instrucao9, &QPushButton::clicked, this, ui::guarded([this] { B_InstrucaoClick(9); }));
    connect(B_TituloPagar9, &QPushButton::clicked, this, ui::guarded([this] { TituloPagar(9); }));
    // One signal is enough: radio buttons with the same parent exclude each other, so choosing
    // rbTituloPagar unchecks rbInstrucao and delivers false here. The initial setChecked(true)
    // came before this connection and is not reported, so the starting value is the one fluxo_
    // already has.
    connect(rbInstrucao, &QRadioButton::toggled, this, [this](bool marcado) { fluxo_.escolhaInstrucao = marcado; });
}

// The number serves only to name the page and to index Paginas; the position in Notebook comes
// from the order of the calls, and the two have to agree.
QWidget* TF_DevolucaoMercadoriaAssistente::criaPagina(int numero, const QStringList& linhas)
{
    auto* pagina = new QWidget(Notebook);
    pagina->setObjectName(QStringLiteral("Pagina%1").arg(numero));
    // A plain QWidget does not paint its own Window colour unless autoFillBackground is on, so the
    // white set below depends on it.
    pagina->setAutoFillBackground(true);
    QPalette p = pagina->palette();
    p.setColor(QPalette::Window, Qt::white);
    pagina->setPalette(p);
    auto* l = new QVBoxLayout(pagina);
    for (const QString& linha : linhas)
        l->addWidget(new QLabel(linha, pagina));
    Notebook->addWidget(pagina);
    Paginas[size_t(numero)] = pagina;
    return pagina;
}

// Puts the button below whatever the page already holds. The caller connects it, and its enabled
// state, where it varies, is set in atualizaBotoes.
QPushButton* TF_DevolucaoMercadoriaAssistente::botaoAcao(int pagina, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, Paginas[size_t(pagina)]);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    Paginas[size_t(pagina)]->layout()->addWidget(b);
    return b;
}

void TF_DevolucaoMercadoriaAssistente::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can receive more than one show event, for instance after being minimised. Running
    // FormShow again would restart the flow and clear the chosen abatement order, so it runs on
    // the first one only. The flag is set beforehand, so a failure in FormShow does not repeat it
    // either.
    if (!mostrado_) {
        mostrado_ = true;
        ui::guard([this] { FormShow(); });
    }
}

void TF_DevolucaoMercadoriaAssistente::FormShow()
{
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    // The flow has to settle its starting page before atualizaBotoes and the page 6 test read it.
    fluxo_.Mostra();
    contexto_.AssistenteAberto = 1;
    atualizaBotoes();
    if (fluxo_.pagina() == 6)
        CurrencyEdit1->setFocus();
}

// Copies the state of fluxo_ to the widgets and decides nothing itself. It has to be called after
// each change to fluxo_, or the page and buttons shown fall behind the flow. Enabling a button
// directly elsewhere would last only until the next call.
void TF_DevolucaoMercadoriaAssistente::atualizaBotoes()
{
    Notebook->setCurrentIndex(fluxo_.pagina());
    const returns::BotoesPagina& b = fluxo_.atual();
    B_Avancar->setText(b.avancar);
    B_Avancar->setEnabled(b.avancarHabilitado);
    B_Voltar->setEnabled(b.voltarHabilitado);
    B_Cancelar->setEnabled(b.cancelarHabilitado);
    B_GerarPedido->setEnabled(fluxo_.registroHabilitado());
    B_Instrucao9->setEnabled(fluxo_.instrucao9Habilitada);
    B_TituloPagar9->setEnabled(fluxo_.tituloPagar9Habilitado);
}

// Turns what the flow answered to "Avançar" or "Voltar" into action. Concluir and TituloPagar
// return early, since the first closes the dialog and the second refreshes the buttons on its own;
// the other effects end in the common refresh.
void TF_DevolucaoMercadoriaAssistente::aplica(Efeito efeito)
{
    switch (efeito) {
    case Efeito::Concluir:
        conclui();
        return;
    case Efeito::TituloPagar:
        TituloPagar(fluxo_.pagina());
        return;
    case Efeito::Pagina:
        if (fluxo_.pagina() == 8) {
            // Read again on each arrival at page 8, so a changed setting counts without reopening
            // the wizard. The manual export is offered only under METODO_E.
            const QVariant metodo = BuscaConfig("CALCULO_FATURAMENTO");
            B_ExportacaoManual->setVisible(metodo.toString() == QLatin1String("METODO_E"));
        }
        break;
    case Efeito::Nada:
        break;
    }
    atualizaBotoes();
}

void TF_DevolucaoMercadoriaAssistente::conclui()
{
    // Only an end on page 11 clears the mark set by FormShow; finishing on another page leaves
    // AssistenteAberto at 1 for the caller.
    if (fluxo_.pagina() == 11)
        contexto_.AssistenteAberto = 0;
    contexto_.Concluido = true;
    accept();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton2Click()
{
    bool categoriaB = false;
    // The category matters only when leaving page 0 of a RetornoBonificacao with "Avançar"
    // enabled, so the database is asked just then. An order of category "B" gives true; in other
    // cases the flow receives false without a query.
    if (fluxo_.pagina() == 0 && contexto_.Modalidade == int(returns::Modalidade::RetornoBonificacao) && fluxo_.atual().avancarHabilitado)
        categoriaB = returns::OperacaoCategoriaPedido(Database1(), contexto_.Pedido) == QLatin1String("B");
    aplica(fluxo_.Avancar(categoriaB));
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton5Click() { aplica(fluxo_.Voltar()); }

void TF_DevolucaoMercadoriaAssistente::SpeedButton25Click()
{
    // The question appears only when the flow asks for it, and any answer but Yes keeps the wizard
    // open with nothing changed.
    if (fluxo_.CancelarPergunta()
        && ui::messageBox(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "),
                          QString(), ui::Icon::Warning, ui::Yes | ui::No) != ui::mrYes)
        return;
    // Items leave one by one through RemoverItem, always at index 0 because the rest move up:
    // three items take three calls. The loop ends only because each call shortens Itens, and an
    // empty list skips it.
    while (!contexto_.Itens.empty())
        contexto_.RemoverItem(0);
    contexto_.Concluido = false;
    reject();
}

void TF_DevolucaoMercadoriaAssistente::passo(PassoDevolucao p)
{
    // The flow moves on only when the step reports true; a step refused or not registered leaves
    // the page as it was, ready for another try.
    if (returns::ExecutaPassoDevolucao(p, contexto_, this))
        fluxo_.AcaoExecutada();
    atualizaBotoes();
}

namespace {
// The function lives in a local static, created on first use, so registering works even while
// other global objects are still being initialised. It is returned by reference so that
// RegistraInstrucaoDevolucao can replace it, and it is empty until then.
returns::JanelaInstrucaoDevolucao& janelaInstrucao()
{
    static returns::JanelaInstrucaoDevolucao j;
    return j;
}
returns::JanelaBaixaDevolucao& janelaBaixa()
{
    static returns::JanelaBaixaDevolucao j;
    return j;
}

QString descricaoInstrucao(const QVariant& codigo)
{
    return BuscaCampo("TRELM_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", "", codigo).toString();
}
} // namespace

void TF_DevolucaoMercadoriaAssistente::B_InstrucaoClick(int pagina)
{
    // Page 9 offers two alternatives, and starting one switches off the other: the instruction
    // disables the payable here, and TituloPagar(9) does the reverse. This is shown before the
    // window opens.
    if (pagina == 9) {
        fluxo_.tituloPagar9Habilitado = false;
        atualizaBotoes();
    }
    if (!janelaInstrucao()) {
        // No instruction window of its own (a test's case): the plain step, or its "not registered".
        if (returns::ExecutaPassoDevolucao(PassoDevolucao::Instrucao, contexto_, this))
            fluxo_.InstrucaoConcluida();
        atualizaBotoes();
        return;
    }
    returns::InstrucaoDevolucao uso;
    uso.sqlTitulos = contexto_.SqlTitulosPedido;
    // For type "O" the instruction goes to the order picked on page 10, which CurrencyEdit2Exit
    // stored after checking it. Otherwise PedidoDosTitulos works out the order from the context.
    if (returns::LetraDevolucao(contexto_.Modalidade, contexto_.QuebraPeso) == QLatin1String("O"))
        uso.sequencialPedido = double(sequencial_pedido_abatimento);
    else
        uso.sequencialPedido = returns::PedidoDosTitulos(Database1(), contexto_);
    uso.codigoInstrucao = returns::CodigoInstrucaoDevolucao(contexto_, false);
    // A null code means that no instruction is preset for this kind of return, so the description
    // is not looked up and stays empty.
    if (!uso.codigoInstrucao.isNull())
        uso.descricaoInstrucao = descricaoInstrucao(uso.codigoInstrucao);
    // Passes the flow step to run afterwards as a member pointer, since the partial and the full
    // instruction share the rest of the procedure.
    instrucao(uso, &returns::ReturnWizardFlow::InstrucaoConcluida);
}

// The counterpart of B_InstrucaoClick for page 2: it works on the returned order itself, marks the
// use as integral and asks for the integral code. With no instruction window registered it falls
// back to the registered InstrucaoIntegral step, and then the flow advances only if that step
// succeeds.
void TF_DevolucaoMercadoriaAssistente::SpeedButton6Click()
{
    if (!janelaInstrucao()) {
        if (returns::ExecutaPassoDevolucao(PassoDevolucao::InstrucaoIntegral, contexto_, this))
            fluxo_.InstrucaoIntegralConcluida();
        atualizaBotoes();
        return;
    }
    returns::InstrucaoDevolucao uso;
    uso.sqlTitulos = contexto_.SqlTitulosPedido;
    uso.sequencialPedido = double(contexto_.Pedido);
    uso.integral = true;
    uso.codigoInstrucao = returns::CodigoInstrucaoDevolucao(contexto_, true);
    if (!uso.codigoInstrucao.isNull())
        uso.descricaoInstrucao = descricaoInstrucao(uso.codigoInstrucao);
    instrucao(uso, &returns::ReturnWizardFlow::InstrucaoIntegralConcluida);
}

// Opens the registered window and then calls `depois` on the flow. The caller must have made sure
// that a window is registered, because calling an empty std::function throws.
void TF_DevolucaoMercadoriaAssistente::instrucao(const returns::InstrucaoDevolucao& uso,
                                                 void (returns::ReturnWizardFlow::*depois)())
{
    try {
        janelaInstrucao()(contexto_, uso, this);
    } catch (...) {
        // The wizard goes on whatever happened in the window; the error is shown as it is.
        (fluxo_.*depois)();
        atualizaBotoes();
        throw;
    }
    (fluxo_.*depois)();
    atualizaBotoes();
}

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick()
{
    if (!janelaBaixa()) {
        if (returns::ExecutaPassoDevolucao(PassoDevolucao::BaixaTitulo, contexto_, this))
            fluxo_.BaixaConcluida();
        atualizaBotoes();
        return;
    }
    returns::BaixaDevolucao uso;
    // True only for a return covering everything: Modalidade 1 with Abrangencia 1 gives true,
    // while Modalidade 3 with Abrangencia 1 or Modalidade 0 with Abrangencia 0 gives false.
    uso.integral = contexto_.Abrangencia == 1 && (contexto_.Modalidade == 0 || contexto_.Modalidade == 1);
    uso.cliente = contexto_.Cliente;
    uso.razaoSocial = BuscaCampo("TRELM_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", contexto_.Cliente).toString();
    // The destructor advances the flow whether the settlement window returns or throws, so the
    // wizard cannot get stuck on page 3. Since it may run while an exception is under way, nothing
    // called in it may throw: that would end the program.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* a;
        ~Depois()
        {
            a->fluxo_.BaixaConcluida();
            a->atualizaBotoes();
        }
    } depois{this};
    janelaBaixa()(contexto_, uso, this);
}

void TF_DevolucaoMercadoriaAssistente::B_NovoPedidoClick()
{
    // Declared before `entrada` so that it is destroyed after it: the order entry is gone by the
    // time the flow hears PedidoGerado. The flow is told so on each way out, including an
    // exception from opening the query.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* a;
        ~Depois()
        {
            a->fluxo_.PedidoGerado();
            a->atualizaBotoes();
        }
    } depois{this};
    // Q_Pedido is reopened on the returned order before the new one is started on the same
    // dataset. The parameter has to be set between close and open to take effect.
    Q_Pedido->close();
    Q_Pedido->setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), double(contexto_.Pedido), db::FieldType::Float);
    Q_Pedido->open();
    // The manual export window later lists the orders found under key 0, so entries left from
    // earlier work are cleared before the order entry opens.
    LimpaClausulaIn(0);
    TF_DevolucaoDigitacaoPedido entrada(*this, this);
    entrada.NovoRegistro(*Q_Pedido);
}

void TF_DevolucaoMercadoriaAssistente::B_TituloReceberClick()
{
    receivables::UsoTituloReceber uso;
    // The list opens on the first company of its chooser (a permitted company, "<Todas>" sorting
    // after them) and on no title yet.
    uso.empresa = receivables::PrimeiraEmpresaTituloReceber();
    uso.chave = 0;
    uso.aberto = uso.liquidado = uso.vencido = QStringLiteral("S");
    uso.novo = true;
    // While the receivable is typed for the return its editor leaves the commit to the wizard.
    titulo_devolucao = true;
    // The registered function could be called when the wizard no longer exists. A QPointer turns
    // null when its object is destroyed, so the answer is then false instead of an access to freed
    // memory.
    QPointer<TF_DevolucaoMercadoriaAssistente> eu(this);
    // Only one such function is registered at a time; the previous one is kept and put back by
    // Depois.
    const auto anterior = receivables::RegistraTituloDevolucao([eu] { return eu && eu->titulo_devolucao; });
    // Restores the earlier function first and then advances the flow, also when the receivables
    // window throws. It holds a copy of `anterior`, so it does not depend on the local variable.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* a;
        receivables::ConsultaTituloDevolucao anterior;
        ~Depois()
        {
            receivables::RegistraTituloDevolucao(anterior);
            a->fluxo_.TituloReceberLancado();
            a->atualizaBotoes();
        }
    } depois{this, anterior};
    receivables::UsaTituloReceber(this, uso);
}

// Reached from the button on page 9 and, through aplica, from the page the flow is on when it asks
// for a payable. `pagina` tells the flow where the result belongs.
void TF_DevolucaoMercadoriaAssistente::TituloPagar(int pagina)
{
    if (pagina == 9) {
        fluxo_.instrucao9Habilitada = false;
        atualizaBotoes();
    }
    payables::NovoTituloPagar novo;
    novo.utiliza_devolucao = 1;
    novo.v_EmpresaDevolucao = double(contexto_.Empresa);
    novo.v_ClienteDevolucao = double(contexto_.ClientePagar);
    novo.v_ValorDevolucao = contexto_.ValorDevolucao;
    // Adjusts the payable's detail window for use by the return; the installment part is switched
    // off with habilitaParcela(false).
    novo.ajusta = [](payables::TituloPagarDetalhe& detalhe) {
        detalhe.AtivaOuDesativa = 1;
        detalhe.habilitaParcela(false);
    };
    gerou_titulo = payables::CriaTituloPagar(this, novo);
    // 0 means that no payable was created, and then there is nothing to link. Otherwise a row ties
    // it to the return: payable 880 for return 45 is stored as the pair 45 and 880 under a new
    // sequence number. IdDevolucao must therefore already be set in the context.
    if (gerou_titulo != 0) {
        Database1().execute(QStringLiteral(
            "INSERT INTO TRELM_VEN.DEVOLUCAO_PEDIDO_PAGAR (ID_DEVOLUCAO_PEDIDO_PAGAR, ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_TITULO_PAGAR)\n"
            "VALUES (TRELM_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR.NEXTVAL, :id_devolucao_pedido, :sequencial_titulo_pagar)"),
            db::Params()
                .set(QStringLiteral("id_devolucao_pedido"), contexto_.IdDevolucao, db::FieldType::Float)
                .set(QStringLiteral("sequencial_titulo_pagar"), gerou_titulo, db::FieldType::Float));
    }
    // The flow learns of both outcomes and decides by them what the page allows next.
    fluxo_.TituloPagarResultado(pagina, gerou_titulo != 0);
    atualizaBotoes();
}

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick()
{
    if (ui::confirm(QStringLiteral("Confirma atualização do pedido? "))) {
        // The letter depends on Modalidade and QuebraPeso and is kept in the wizard as well as
        // handed to the registration.
        tipo_devolucao = returns::LetraDevolucao(contexto_.Modalidade, contexto_.QuebraPeso);
        try {
            // An empty reason field converts to 0, and the abatement order is 0 unless page 10
            // supplied a valid one. RegistraDevolucao receives both as they are.
            returns::RegistraDevolucao(Database1(), contexto_, CurrencyEdit1->text().toLongLong(),
                                       sequencial_pedido_abatimento, tipo_devolucao);
            ui::information(QStringLiteral("Processamento Concluído!"));
            atualiza_item = true;
            fluxo_.RegistroConcluido(true);
        } catch (...) {
            // Nothing of the registration stayed; the clerk sees why and may try again.
            atualiza_item = false;
            fluxo_.RegistroConcluido(false);
            atualizaBotoes();
            throw;
        }
    }
    atualizaBotoes();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton17Click()
{
    const QVariant escolhido = F_PesquisaGlobal2().Open(returns::SqlMotivos(), 1, 2, 1, pgWordSearch);
    // A null answer means nothing was picked and keeps the current code. Otherwise the exit step
    // is called directly, because setText moves no focus and would not trigger it.
    if (!escolhido.isNull()) {
        CurrencyEdit1->setText(QString::number(escolhido.toLongLong()));
        CurrencyEdit1Exit();
    }
}

// Accepts the typed reason: a code other than 0 shows its description and lets the flow go on.
// Empty text converts to 0 as well, so Enter on an empty field ends in the message with the focus
// back in the field.
void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit()
{
    const qlonglong codigo = CurrencyEdit1->text().toLongLong();
    if (codigo != 0) {
        Label_Motivo->setText(returns::DescricaoMotivo(Database1(), codigo));
        fluxo_.MotivoInformado(true);
        atualizaBotoes();
    } else {
        ui::information(QStringLiteral("É necessário informar o motivo da Devolução! "));
        CurrencyEdit1->setFocus();
    }
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton21Click() { returns::AbreMotivosDevolucao(this); }

void TF_DevolucaoMercadoriaAssistente::SpeedButton38Click()
{
    // The list is narrowed to orders of the same customer and the same representative as the
    // returned order, the two things CurrencyEdit2Exit checks again.
    const QVariant representante = returns::RepresentantePedido(Database1(), contexto_.Pedido);
    const QVariant escolhido = F_PesquisaGlobal2().Open(
        returns::SqlPedidosAbatimento(contexto_.Cliente, representante.toLongLong()), 1, 1, 4, pgWordSearch);
    if (!escolhido.isNull()) {
        CurrencyEdit2->setText(QString::number(escolhido.toLongLong()));
        CurrencyEdit2Exit();
    }
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit()
{
    const qlonglong valor = CurrencyEdit2->text().toLongLong();
    if (valor <= 0)
        return;
    // The order is checked against the database before it is kept. Only a valid one reaches
    // sequencial_pedido_abatimento, while the flow is told the result in both cases.
    const bool valido = returns::PedidoAbatimentoValido(
        Database1(), contexto_.Cliente, returns::RepresentantePedido(Database1(), contexto_.Pedido), valor);
    if (valido)
        sequencial_pedido_abatimento = valor;
    fluxo_.AbatimentoValidado(valido);
    atualizaBotoes();
}

bool TF_DevolucaoMercadoriaAssistente::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (objeto == CurrencyEdit1 && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            ui::guard([this] { CurrencyEdit1Exit(); });
            // Enter is consumed here; passed on, it would reach the dialog, which treats it as a
            // press of its default button.
            return true;
        }
        // F3 opens the search of the field it was pressed in, the same as its "..." button.
        if (tecla == Qt::Key_F3 && (objeto == CurrencyEdit1 || objeto == CurrencyEdit2)) {
            ui::guard([this, objeto] {
                if (objeto == CurrencyEdit1)
                    SpeedButton17Click();
                else
                    SpeedButton38Click();
            });
            return true;
        }
    }
    // Leaving a typed reason runs its exit step, as Enter does (an empty one is left alone, so
    // that "&Cancelar" can still be reached).
    if (evento->type() == QEvent::FocusOut && objeto == CurrencyEdit1 && isVisible() && fluxo_.pagina() == 6
        && !CurrencyEdit1->text().isEmpty())
        ui::guard([this] { CurrencyEdit1Exit(); });
    // The focus event is passed on even after the exit step ran, because the line edit needs it
    // for its own handling.
    return QDialog::eventFilter(objeto, evento);
}

namespace returns {

namespace {
// Created on first use, like the two window holders above, so steps can be registered at any point
// of the program's start.
std::map<PassoDevolucao, JanelaPassoDevolucao>& passos()
{
    static std::map<PassoDevolucao, JanelaPassoDevolucao> p;
    return p;
}
} // namespace

// Gives the window title used in the "not registered" message; both instruction steps share one.
// The empty string at the end is reached only by a value outside the cases.
QString TituloPasso(PassoDevolucao passo)
{
    switch (passo) {
    case PassoDevolucao::Instrucao:
    case PassoDevolucao::InstrucaoIntegral: return QStringLiteral("Instrução de Títulos");
    case PassoDevolucao::BaixaTitulo: return QStringLiteral("Baixa de Títulos");
    case PassoDevolucao::GerarPedido: return QStringLiteral("Digitação de Pedido");
    case PassoDevolucao::ExportacaoProdutos: return QStringLiteral("Exportação dos Produtos Expedidos");
    case PassoDevolucao::ExportacaoManual: return QStringLiteral("Exportação dos Produtos - Manual");
    case PassoDevolucao::TituloPagar: return QStringLiteral("Título a Pagar");
    case PassoDevolucao::TituloReceber: return QStringLiteral("Título a Receber");
    }
    return {};
}

// Replaces the window of a step and returns the one before, so a caller can put it back later. For
// a step not registered yet, operator[] creates an empty entry and an empty function is returned.
JanelaPassoDevolucao RegistraPassoDevolucao(PassoDevolucao passo, JanelaPassoDevolucao janela)
{
    JanelaPassoDevolucao anterior = std::move(passos()[passo]);
    passos()[passo] = std::move(janela);
    return anterior;
}

bool ExecutaPassoDevolucao(PassoDevolucao passo, ContextoDevolucao& contexto, QWidget* dono)
{
    const auto i = passos().find(passo);
    // Both tests are needed: the step may never have been registered, or it may have been
    // registered with an empty function. In either case the clerk is told and false keeps the flow
    // from advancing.
    if (i == passos().end() || !i->second) {
        ui::information(QStringLiteral("A janela \"%1\" não está registrada.").arg(TituloPasso(passo)));
        return false;
    }
    return i->second(contexto, dono);
}

// Hands back the earlier window for restoring. Registering an empty function is allowed and sends
// the instruction buttons back to the plain registered step.
JanelaInstrucaoDevolucao RegistraInstrucaoDevolucao(JanelaInstrucaoDevolucao janela)
{
    JanelaInstrucaoDevolucao anterior = std::move(janelaInstrucao());
    janelaInstrucao() = std::move(janela);
    return anterior;
}

// Works in the same way for the settlement; while it is empty, B_BaixaTituloClick uses the
// registered BaixaTitulo step.
JanelaBaixaDevolucao RegistraBaixaDevolucao(JanelaBaixaDevolucao janela)
{
    JanelaBaixaDevolucao anterior = std::move(janelaBaixa());
    janelaBaixa() = std::move(janela);
    return anterior;
}

QVariant CodigoInstrucaoDevolucao(const ContextoDevolucao& c, bool integral)
{
    const int m = c.Modalidade;
    const bool parcialOuIntegral = m == 0 || m == 1;
    // The integral request looks only at Modalidade and Abrangencia, not at QuebraPeso. Modalidade
    // 1 with Abrangencia 1 gives codigo_instrucao_integral, another Abrangencia gives
    // codigo_instrucao_parcial, and Modalidade 3 gives null.
    if (integral)
        return parcialOuIntegral ? (c.Abrangencia == 1 ? c.Parametros.codigo_instrucao_integral : c.Parametros.codigo_instrucao_parcial)
                                 : QVariant();
    // This test must stay ahead of the next two, which would also match Modalidade 0: with
    // QuebraPeso set, such a return takes CLASSIFICACAO_SEM_ENVIO whatever its Abrangencia.
    // Modalidade 1 ignores QuebraPeso and goes on to the general cases.
    if ((m == 0 && c.QuebraPeso) || m == 6)
        return c.Parametros.CLASSIFICACAO_SEM_ENVIO;
    if (parcialOuIntegral && c.Abrangencia == 0)
        return c.Parametros.codigo_instrucao_parcial;
    if (parcialOuIntegral && c.Abrangencia == 1)
        return c.Parametros.codigo_instrucao_integral;
    if (m == 3 || m == 4)
        return c.Parametros.CODIGO_BONIFICACAO;
    if (m == 8)
        return c.Parametros.devolucao_outra_venda_s_envio;
    // The remaining values, such as Modalidade 2, have no preset code; the null result makes the
    // callers skip the description.
    return {};
}

// Returns only after the wizard has closed. The outcome is read from contexto.Concluido, which is
// true after a finished run and false after "&Cancelar".
void AbreAssistenteDevolucao(ContextoDevolucao& contexto, QWidget* dono)
{
    TF_DevolucaoMercadoriaAssistente assistente(contexto, dono);
    ui::showModal(assistente);
}

} // namespace returns

} // namespace trelm
