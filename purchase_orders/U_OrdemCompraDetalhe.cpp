/*
 * Drives the purchase order's detail window over the dataset it shares with the order list.
 * FormShow prepares each display: it refreshes the order's situation, reopens the queries that
 * hang on the order, then shows, hides and locks pages and fields in a sequence where later steps
 * override earlier ones. While the window is open, tab changes reload the page being entered, and
 * a flag mutes them during FormShow. FormCloseQuery must run before FormClose, because it stores
 * the order number that FormClose uses to finish pending rows and put the list back on the order.
 * The list follows the window through the flags and the focus callback in its Editor state.
 */
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include "framework/trelm/Controles.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/ConsultasDetalhe.h"
#include "purchase_orders/DetalheAdiantamentos.h"
#include "purchase_orders/DetalheContasBancarias.h"
#include "purchase_orders/U_OrdemCompraDetalheRelAdiantamento.h"
#include "purchase_orders/Desenho.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/ValidacaoOrdem.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>

namespace trelm {

using namespace purchase_orders;

namespace {

// Holds the current window without owning it. A QPointer turns null by itself when the window is
// destroyed, and the function-local static is built on first use, so start-up order does not
// matter.
QPointer<TF_OrdemCompraDetalhe>& global()
{
    static QPointer<TF_OrdemCompraDetalhe> janela;
    return janela;
}

// Field names and messages carry accented letters, such as "Situação", so the literals must be
// decoded as UTF-8; reading them as Latin-1 would give names that match no field.
QString u(const char* s) { return QString::fromUtf8(s); }

// Reads a numeric setting and answers 0 when the query is null, closed or empty, or when the field
// does not exist. Callers that compare with 1 therefore treat a setting that could not be read as
// switched off.
int inteiro(const dataset::Query* q, const char* nome)
{
    if (!q || !q->isActive() || q->isEmpty())
        return 0;
    const dataset::Field* f = q->findField(u(nome));
    return f ? int(f->asInteger()) : 0;
}

// Hides a page without removing it, so its index and the page pointers compared in the tab
// handlers stay valid.
void mostraAba(QTabWidget* abas, QWidget* pagina, bool visivel)
{
    abas->setTabVisible(abas->indexOf(pagina), visivel);
}

} // namespace

// Null until a window is built and again after it is destroyed, so callers have to test it. If
// several were built, it gives the latest one.
TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe() { return global().data(); }

// The base class works on the list's MainTable, so list and editor share one current row: moving
// or reopening it here also moves the list. The advance and bank account pages are built last, on
// top of the controls and connections made before them.
TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(TF_OrdemCompra& lista, QWidget* parent)
    : TCF_OrdemCompraDetalhe(lista.MainTable, parent)
    , lista_(lista)
{
    global() = this;
    // P.* already brings ATIVA_ALCADA_COMPRA, which may be null. The extra column gives 0 in that
    // case and needs its own name, which FormClose uses when it decides whether to reprocess the
    // balance.
    Q_Parametros->setSql(QStringList{"SELECT /*PRG# 3362*/ P.*, NVL(P.ATIVA_ALCADA_COMPRA, 0) ATIVA_ALCADA_COMPRA_NVL",
                                     "  FROM TRELM_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    // The callback captures this window, so it must not outlive it; the destructor clears it.
    lista_.Editor.foca = [this](CampoCabecalho c) { FocaCampo(c); };
    conectaControles();
    conectaItens();
    conectaPagamentos();
    conectaLotes();
    montaMonitoramento();
    Adiantamentos = new purchase_orders::AbaAdiantamentos(*this);
    ContasBancarias = new purchase_orders::AbaContasBancarias(*this);
    purchase_orders::LigaImprimirAcerto(*this);
}

// The Editor state belongs to the list, which goes on working after this window is gone. Leaving
// the callback set would make the list call into a destroyed object, and stale flags would report
// a window still visible or modified.
TF_OrdemCompraDetalhe::~TF_OrdemCompraDetalhe()
{
    lista_.Editor.foca = nullptr;
    lista_.Editor.visivel = false;
    lista_.Editor.v_modifica = false;
}

// The list's form code "F" selects settlement mode. It decides which pages and controls FormShow
// offers and whether the batches are loaded at once.
bool TF_OrdemCompraDetalhe::modoAcerto() const { return lista_.form == QLatin1String("F"); }

dataset::Field& TF_OrdemCompraDetalhe::campo(const char* nome) const { return ordem().fieldByName(u(nome)); }
QVariant TF_OrdemCompraDetalhe::valor(const char* nome) const { return campo(nome).value(); }

bool TF_OrdemCompraDetalhe::editando() const
{
    return ordem().state() == dataset::State::Edit || ordem().state() == dataset::State::Insert;
}

// A row already in Edit or Insert is left as it is, so this can be called before each change
// without disturbing an insertion in progress.
void TF_OrdemCompraDetalhe::colocaEmEdicao()
{
    if (!editando())
        ordem().edit();
}

// These four readers share the zero fallback of inteiro() but look in different queries: the
// list's purchase parameters, this window's own Q_Parametros, the list's company row and the
// list's own Q_Parametros. The same setting name can exist in more than one, so the choice of
// reader matters.
int TF_OrdemCompraDetalhe::parametroCompra(const char* nome) const { return inteiro(lista_.Q_Parametro_Compra, nome); }
int TF_OrdemCompraDetalhe::parametro(const char* nome) const { return inteiro(Q_Parametros, nome); }
int TF_OrdemCompraDetalhe::parametroLinha(const char* nome) const { return inteiro(lista_.Q_Empresa, nome); }
int TF_OrdemCompraDetalhe::parametroLista(const char* nome) const { return inteiro(lista_.Q_Parametros, nome); }

// An invalid QVariant stands for "no current batch"; callers pass it on as a null parameter.
QVariant TF_OrdemCompraDetalhe::loteAtual() const
{
    if (!Q_LoteAbate->isActive() || Q_LoteAbate->isEmpty())
        return {};
    return Q_LoteAbate->fieldByName(QStringLiteral("ID_LOTE_ABATE")).value();
}

void TF_OrdemCompraDetalhe::executaBloco(const QString& bloco, const db::Params& p)
{
    // The window's blocks carry its program tag, as its other statements do.
    static const QString etiqueta = QStringLiteral("/*PRG# 3362*/");
    QString texto = bloco;
    if (!texto.contains(QLatin1String("/*PRG")) && texto.startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive))
        texto.insert(5, QLatin1Char(' ') + etiqueta);
    Database1().execute(texto, p, etiqueta);
}

// Called by the list through Editor.foca when one of the header fields needs attention.
void TF_OrdemCompraDetalhe::FocaCampo(CampoCabecalho c)
{
    QWidget* w = nullptr;
    switch (c) {
    case CampoCabecalho::Pecuarista:
        w = DBEdit2;
        break;
    case CampoCabecalho::Propriedade:
        w = DBEdit3;
        break;
    case CampoCabecalho::DataAbate:
        w = DBDate_Abate;
        break;
    case CampoCabecalho::Procedencia:
        w = DBEdt_Procedencia;
        break;
    case CampoCabecalho::Nenhum:
        break;
    }
    // A hidden or disabled field cannot usefully take the focus, so the request is dropped and the
    // focus stays where it was. Nenhum ends here too, with a null pointer.
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

// The flag is set before the base class handles the event, so whatever that handling triggers
// already sees the window as visible. hideEvent mirrors this.
void TF_OrdemCompraDetalhe::showEvent(QShowEvent* evento)
{
    lista_.Editor.visivel = true;
    TCF_OrdemCompraDetalhe::showEvent(evento);
}

void TF_OrdemCompraDetalhe::hideEvent(QHideEvent* evento)
{
    lista_.Editor.visivel = false;
    TCF_OrdemCompraDetalhe::hideEvent(evento);
}

// Runs the entry handlers when a watched field gains the focus. The event is then passed on to the
// base class, so the field still receives it normally.
bool TF_OrdemCompraDetalhe::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == DBEdit1)
            DBEdit1Enter();
        else if (objeto == DBEdit3)
            DBEdit3Enter();
        else if (objeto == DBEdit5)
            ui::guard([this] { DBEdit5Enter(); });
    }
    return TCF_OrdemCompraDetalhe::eventFilter(objeto, evento);
}

// Only answers whether items may be added, from the order's situation and two settings; the caller
// applies the answer to the button.
bool TF_OrdemCompraDetalhe::habilitaBotaoInclui()
{
    return PodeIncluirItens(valor("Situação").toString(), parametroCompra("VALIDAR_COTA_OC"),
                            parametro("VALIDAR_ESPECIE_NEGOCIADA_OC"));
}

// Reloads the items of the current order. The query is closed first because the new order number
// takes effect on opening.
void TF_OrdemCompraDetalhe::AtivaQuery()
{
    Q_Item_Ordem_Compra_Gado->close();
    Q_Item_Ordem_Compra_Gado->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"),
                                       db::FieldType::Integer);
    Q_Item_Ordem_Compra_Gado->open();
}

// Asks the database on each call, for the company selected in the list. A missing row counts as no
// grouping by age.
bool TF_OrdemCompraDetalhe::AgruparPorIdade()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), lista_.EmpresaSelecionada(), db::FieldType::Integer);
    const db::Result r = Database1().execute(
        u("SELECT /*PRG# 3362*/ NVL(ACERTO_POR_IDADE_ANIMAL, 0) FROM TRELM_PEC.PARAMETRO_ORDEM_COMPRA_GADO"
          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        p, QStringLiteral("AgruparPorIdade"));
    return r.rowCount() && r.value(0, 0).toInt() == 1;
}

void TF_OrdemCompraDetalhe::reabreTiposEntidade()
{
    Q_Tipo_Entidade->close();
    Q_Tipo_Entidade->open();
}

// Both species queries filter by the same order parameter, so they are reopened together and
// cannot show two different orders.
void TF_OrdemCompraDetalhe::reabreEspecies()
{
    for (dataset::Query* q : {Q_EspecieGado, Q_EspecieGadoPauta}) {
        q->close();
        q->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
        q->open();
    }
}

// Collects the settings and the user's right into one structure, lets CalculaAbas decide, and
// applies the result to the tabs. The settings come from the list's queries, which must already be
// open for the order's company; a closed one would read as 0 throughout.
void TF_OrdemCompraDetalhe::aplicaAbas()
{
    // Stays empty when the user has no row, which is different from a right of 0: further down, an
    // empty value leaves the batch page as it was.
    std::optional<int> permissao;
    {
        db::Params p;
        p.set(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
        const db::Result r = Database1().execute(SqlPermissaoOrdemCompra().join(QLatin1Char('\n')), p,
                                                 QStringLiteral("permissao_ordem_compra_gado"));
        if (r.rowCount())
            permissao = r.value(0, 0).toInt();
    }
    ConfiguracaoAbas c;
    c.acerto = modoAcerto();
    c.visualizaNegociacaoPesoVivo = parametroCompra("VISUALIZA_NEGOCIACAO_PESO_VIVO");
    c.negociacaoPesoVivoLote = parametroCompra("NEGOCIACAO_PESO_VIVO_LOTE");
    c.informarPrecoTabelaOc = parametroCompra("INFORMAR_PRECO_TABELA_OC");
    c.controleDesconto = parametroCompra("CONTROLE_DESCONTO");
    c.contaBancariaFavorecido = parametroCompra("CONTA_BANCARIA_FAVORECIDO");
    c.utilizaContratoMp = parametroCompra("UTILIZA_CONTRATO_MP");
    c.informarGuiaRecolhimento = parametroCompra("INFORMAR_GUIA_RECOLHIMENTO");
    c.utilizaIntegracaoMonitoramento = parametroCompra("UTILIZA_INTEGRACAO_NICEPLANET");
    c.utilizaIntegApi = inteiro(lista_.Q_Empresa, "UTILIZA_INTEG_API_TOLVEMAR");
    c.permissaoOrdemCompraGado = permissao;
    const AbasVisiveis a = CalculaAbas(c);
    mostraAba(PageControl1, TabPesoVivo, a.pesoVivo);
    mostraAba(PageControl1, TabPesoVivoLote, a.pesoVivoLote);
    mostraAba(PageControl1, tbPropriedadeRecebimento, a.propriedadeRecebimento);
    mostraAba(pageControlItens, TabSheetPrecosNegociados, a.precosNegociados);
    mostraAba(pageControlItens, tabTabelaDesconto, a.tabelaDesconto);
    mostraAba(PageControl2, TabSheet5, a.adiantamentos);
    mostraAba(PageControl2, TabSheet9, a.recebimento);
    // Normal mode: the user's right decides when the user has an employee row.
    if (!modoAcerto() && permissao)
        mostraAba(PageControl2, TabSheet12, a.lotesAbate);
    mostraAba(PageControl2, tabContaBancaria, a.contasBancarias);
    mostraAba(PageControl2, tabApiIntegracao, a.apiIntegracao);
    mostraAba(PageControl2, TbS_GuiaRecolhimentoICMS, a.guiaIcms);
    // The monitoring page follows the same flag as the receiving property page, so the two appear
    // and disappear together.
    mostraAba(PageControl2, tabMonitoramento, a.propriedadeRecebimento);
}

// Brings the stored situation into the open row and saves it before the rest of FormShow looks at
// it. A new order, still in Insert, also returns early, since it is not in Edit.
void TF_OrdemCompraDetalhe::passoMostra1()
{
    // Both copies of the modified flag start clear, the window's own and the list's. FormClose
    // tests the first one before it reprocesses the balance.
    v_modifica = false;
    lista_.Editor.v_modifica = false;
    // The read-only view saves nothing: the situation it shows is the one just read.
    if (ordem().state() != dataset::State::Edit || NO_Update)
        return;
    // Clears the flag on leaving the scope, also when the query or Grava throws; otherwise the
    // list would go on believing that a situation update is running.
    struct Limpa {
        EstadoEditor& e;
        ~Limpa() { e.v_atualizando_situacao = false; }
    } limpa{lista_.Editor};
    lista_.Editor.v_atualizando_situacao = true;
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    // A null situation is read as 'PE', so an order stored without one gets that value in the row
    // and is saved with it.
    const db::Result r = Database1().execute(u("SELECT /*PRG# 3362*/ NVL(SITUACAO, 'PE') FROM TRELM_PEC.ORDEM_COMPRA_GADO"
                                               " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                                             p, QStringLiteral("situacao_ordem_compra"));
    if (r.rowCount())
        campo("Situação").setValue(r.value(0, 0));
    Grava();
    // Puts the row back in Edit after the save, because later steps test for that state: without
    // it step 15 would skip the schedule and settlement locks.
    ordem().edit();
}

// Sets up the window for the current order. The order of the steps is part of the logic, since
// several of them enable or disable the same controls and the last one wins: step 15 may freeze
// the whole body, steps 16, 25 and 29 reopen parts of it, and step 17 locks again what approval
// protects.
void TF_OrdemCompraDetalhe::FormShow()
{
    // The page changes made while showing are not the user's: step 26 loads the batches.
    struct Mostrando {
        // Resets the flag however FormShow ends. If it stayed set after an exception, the tab
        // handlers connected in conectaControles would remain mute.
        bool& m;
        ~Mostrando() { m = false; }
    } mostrando{mostrando_};
    mostrando_ = true;
    // 1-2.
    passoMostra1();
    quantidade_inicial = 0;
    vLiberandoFaturamento = false;
    // Checking a button from code does not emit idClicked, so the freight handler has to be run by
    // hand to match the loaded order.
    if (RG_Frete->isEnabled())
        RG_FreteClick();
    v_aliquota_funrural = 0;
    // Remembers the modification id at opening so that FormClose can tell whether a new one
    // appeared meanwhile.
    v_id_modifica_oc = valor("ID_MODIFICA_OC").toLongLong();
    // 3.
    Q_Parametros->close();
    Q_Parametros->setParam(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer);
    Q_Parametros->open();
    vAssessorAnterior = campo("Código Assessor").asString();
    AtualizaComissaoItens();
    // 4.
    const bool validade = valor("UTILIZA_VALIDADE_OC").toInt() == 1;
    L_Validade->setVisible(validade);
    DBDate_Validade->setVisible(validade);
    PanelOrdemRecebimento->setVisible(BuscaConfig("UTILIZA_ORDEM_RECEBIMENTO").toInt() == 1);
    AtualizaVinculoRecebimento(false);
    // 5.
    gera_faturamento_ordem_compra = BuscaConfig("gera_faturamento_ordem_compra").toInt();
    // Hidden until step 21 finds that the rancher calls for it, so an order without a valid
    // rancher does not show it.
    CB_Funrural->setVisible(false);
    // 6-7: pages by the settings and the user's right.
    lista_.AbreParametros(valor("Empresa"));
    Q_Funcionario->close();
    Q_Funcionario->setParam(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
    Q_Funcionario->open();
    CB_CompraTransferencia->setVisible(parametroCompra("VISUALIZA_COMPRA_TRANSFERENCIA") == 1);
    aplicaAbas();
    // 8.
    reabreTiposEntidade();
    AbreFormaPagamento();
    AtivaQuery();
    reabreEspecies();
    // 9: the order's sale contracts.
    AbreContratoVenda();
    AtalhoVisualizarTudo();
    // 10.
    CB_Funrural->setText(parametro("UTILIZA_ALIQUOTA_DESCONTO") != 1 ? u("Desconto Livre") : u("Funrural Livre"));
    CB_DesconsideraDespesas->setVisible(parametro("IMPRIME_DESPESAS_ACESSORIAS_OC") != 0);
    // 11.
    if (modoAcerto()) {
        // Step 26 depends on this: PageControl2Change acts on the current page, so the batch page
        // must be current for its branch to run. Step 28 then moves to TabSheet2.
        PageControl2->setCurrentWidget(TabSheet12);
        for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton6, SpeedButton13, SpeedButton15, SpeedButton16,
                                                          CB_ProgramaBonus, DBDate_Embarque, DBDate_Abate, CB_PesarBalanca,
                                                          RG_Negociacao, cxButtonAlteraPrecoNegociado})
            w->setEnabled(false);
        ModeloFormaPagamento->setReadOnly(true);
        colunaNegociadoSomenteLeitura(true);
    } else {
        AtivaBotoes(ordem());
    }
    // 12.
    pgPrecos->setTabVisible(pgPrecos->indexOf(tabPesoVivoPrecos), valor("Peso Morto").toInt() == 0);
    btnAlterarClassificacao->setEnabled(true);
    Q_LoteAbate->close();
    // This is where the batch query gets its order number. PageControl2Change later closes and
    // opens the query without setting it again.
    Q_LoteAbate->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    Q_LoteAbate->open();
    // 13.
    const QString situacao = valor("Situação").toString();
    const QString descricao = DescricaoSituacaoCabecalho(situacao, valor("Descrição Situação").toString());
    // Shown in the header only: writing it into the order would count as a change to save.
    DBEdit_Situacao->setText(descricao);
    // 14: the batch price package generates its records while the window is open.
    executaBloco(BlocoGerarRegistros(1));
    // 15.
    if (gera_faturamento_ordem_compra != 0) {
        // With billing by purchase order switched on, just the button states are refreshed; the
        // schedule and settlement locks of the other branch do not apply.
        AtivaBotoes(ordem());
    } else if (ordem().state() == dataset::State::Edit) {
        // Once the order has a slaughter schedule, its rancher, property and slaughter responsible
        // may no longer change, nor be replaced through their search buttons.
        if (VerificaExisteEscalaAbate(valor("Número Ordem Compra")))
            for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton9, DBEdit3, SpeedButton10,
                                                              DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
                w->setEnabled(false);
        Q_Consulta_Acerto->close();
        // The settlement is looked up for the batch the query stands on right after step 12 opened
        // it, so that step has to come first. With no batch the parameter is null.
        Q_Consulta_Acerto->setParam(QStringLiteral("ID_LOTE_ABATE"), loteAtual(), db::FieldType::Integer);
        Q_Consulta_Acerto->open();
        if (!Q_Consulta_Acerto->isEmpty()) {
            // A closed settlement freezes the whole order; its batches can still be browsed.
            HabilitaControles(Corpo, false, {DBGridLotes, DBGridPrecos});
            // The buttons are set one by one, and B_Sair is explicitly enabled so that a frozen
            // order can still be left.
            B_Novo->setEnabled(false);
            B_Grava->setEnabled(false);
            B_Sair->setEnabled(true);
            CB_PesarBalanca->setEnabled(false);
            RG_Negociacao->setEnabled(false);
            CB_Funrural->setEnabled(false);
            ModeloFormaPagamento->setReadOnly(true);
        }
    }
    // 16.
    digita_funrural_ordem_compra = parametro("DIGITA_FUNRURAL_ORDEM_COMPRA");
    DBGridPrecos->view()->setColumnHidden(ModeloPrecos->columnOf(QStringLiteral("VALOR_DESCONTO_FUNRURAL")),
                                          digita_funrural_ordem_compra == 0);
    // Reopens the freight group after the step 15 freeze. It must stay ahead of step 17, whose
    // approval lock may disable the group again.
    RG_Frete->setEnabled(true);
    // 17: the approval lock.
    if (parametro("APROVACAO_ORDEM_COMPRA") == 1 &&
        QStringList{"AP", "RE", "FE", "CA"}.contains(situacao)) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, SpeedButton12, DBEdit2, SpeedButton9, DBEdit3,
                                                          SpeedButton10, RG_Frete, b_transportadora,
                                                          DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
            w->setEnabled(false);
        DBEdit6->setReadOnly(true);
        // An exception within the lock: items may still be added when the situation and the two
        // settings behind habilitaBotaoInclui allow it.
        SpeedButton6->setEnabled(habilitaBotaoInclui());
        colunaNegociadoSomenteLeitura(true);
        for (QWidget* w : std::initializer_list<QWidget*>{cxButtonAlteraPrecoNegociado, SpeedButton11, SpeedButton13})
            w->setEnabled(false);
        // The emptiness tests come first so that EXISTE_ACERTO is read from a real row.
        const bool acertoLote = Q_LoteAbate->isActive() && !Q_LoteAbate->isEmpty() &&
                                Q_LoteAbate->fieldByName(QStringLiteral("EXISTE_ACERTO")).asInteger() == 1;
        // With "AP" both buttons are always disabled. With "RE" they are disabled only if the
        // current batch has a settlement, and "FE" or "CA" leave them as they were.
        if ((acertoLote && situacao == QLatin1String("RE")) || situacao == QLatin1String("AP")) {
            SpeedButton15->setEnabled(false);
            SpeedButton16->setEnabled(false);
        }
        ModeloFormaPagamento->setReadOnly(true);
        DBDate_Embarque->setEnabled(false);
        DBDate_Abate->setEnabled(false);
        // This setting swaps what stays open. With 1 the negotiation controls are locked and the
        // two dates reopened; with any other value the dates stay disabled and the negotiation
        // controls are enabled, whatever earlier steps had set.
        const bool bloqueia = parametro("BLOQ_NEGOCIACAO_OC_APROVADA") == 1;
        for (QWidget* w : std::initializer_list<QWidget*>{RG_TipoAbate, CB_PesarBalanca, RG_Negociacao, DBEdit4, b_moeda})
            w->setEnabled(!bloqueia);
        if (bloqueia) {
            DBDate_Embarque->setEnabled(true);
            DBDate_Abate->setEnabled(true);
            SpeedButton15->setEnabled(false);
            SpeedButton16->setEnabled(false);
        }
    }
    // 18: the bonus program, in the batch grid and the settlement totals.
    {
        const bool bonus = parametroCompra("PROGRAMA_BONUS") == 1;
        CB_ProgramaBonus->setVisible(bonus);
        DBGridLotes->view()->setColumnHidden(ModeloLotes->columnOf(QStringLiteral("HABILITADO_UE")), !bonus);
        for (QLabel* l : {L_BonusFidelidade, L_PercFidelidade, L_BonusUE, L_PercUE, L_BonusQualidade, L_PercQualidade,
                          L_RotuloBonusFidelidade, L_RotuloBonusUE, L_RotuloBonusQualidade})
            l->setVisible(bonus);
        // The species column is 54 wide beside HABILITADO_UE and 154, so 100 more, when that
        // column is hidden. The width is kept in the model, and applyWidths carries it to the
        // view.
        ModeloLotes->column(ModeloLotes->columnOf(QStringLiteral("ESPECIE"))).width = bonus ? 54 : 154;
        DBGridLotes->applyWidths();
        // The net value appears for either reason, but the other label changes to "Valor Bruto"
        // only with the bonus program. With IMPRIME_INSS alone the window shows "Valor Total" next
        // to the net value.
        const bool liquido = bonus || parametro("IMPRIME_INSS") == 1;
        L_ValorLiquido->setVisible(liquido);
        L_RotuloValorLiquido->setVisible(liquido);
        L_RotuloValorBruto->setText(bonus ? u("Valor Bruto") : u("Valor Total"));
    }
    // 19: funrural totals.
    if (parametro("IMPRIME_INSS") != 1) {
        L_DescricaoFunrural->setVisible(false);
        L_AliquotaFunrural->setVisible(false);
    } else {
        L_DescricaoFunrural->setVisible(true);
        L_AliquotaFunrural->setVisible(true);
        // A nonzero Funrural on the order sets the rate to 0 and hides both labels. Otherwise rate
        // and description come from the company's parameters, and are blank if it has no row.
        if (valor("Funrural").toInt() != 0) {
            L_AliquotaFunrural->setText(QStringLiteral("0"));
            L_DescricaoFunrural->clear();
            L_DescricaoFunrural->setVisible(false);
            L_AliquotaFunrural->setVisible(false);
        } else {
            L_AliquotaFunrural->setText(Q_Parametros->isEmpty()
                                            ? QString()
                                            : Q_Parametros->fieldByName(QStringLiteral("FUNRURAL_PESSOA_FISICA")).asString());
            L_DescricaoFunrural->setText(Q_Parametros->isEmpty()
                                             ? QString()
                                             : Q_Parametros->fieldByName(QStringLiteral("DESCRICAO_FUNRURAL")).asString());
        }
        atualizaAliquotaFunrural();
    }
    // 20.
    L_Car->setVisible(true);
    DBEdit_Car->setVisible(true);
    PanelComprador->setVisible(parametroCompra("INFORMAR_COMPRADOR_OC") == 1);
    if (DBEdit7->isVisible() && DBEdit7->isEnabled())
        DBEdit7->setFocus();
    else if (DBEdit1->isEnabled())
        DBEdit1->setFocus();
    // 21: the rancher is checked again.
    const QVariant codigoPecuarista = valor("Código Pecuarista");
    // A null or zero code means that no rancher has been chosen yet, which is not an error here,
    // so the check and its message are skipped.
    if (!codigoPecuarista.isNull() && codigoPecuarista.toLongLong() != 0) {
        AtivaEntidade(codigoPecuarista);
        const QVariant id = Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE")).value();
        if (!relacionada(id, "Proprietario")) {
            ui::information(u("O Código selecionado não é um pecuarista válido! "));
            if (DBEdit2->isEnabled())
                DBEdit2->setFocus();
            // Clears the displayed name only; the code stays in the order for the user to correct.
            DBEdit_Pecuarista->clear();
        } else if (editando()) {
            // The name is refreshed in the order only while the row is open for changes, so a
            // read-only view leaves it alone.
            campo("Pecuarista").setValue(Q_Entidade->fieldByName(QStringLiteral("NOME")).value());
        }
        const PecuaristaFunrural pf = LePecuaristaFunrural(id);
        if (pf.existe)
            CB_Funrural->setVisible(pf.destacaFunrural == 1);
    }
    // 22.
    if (parametroCompra("CONTROLE_DESCONTO") == 1)
        ReabreTabelaDesconto();
    // Page visibility was just recalculated and may have hidden the current page, so the first
    // visible one is selected.
    for (int i = 0; i < pageControlItens->count(); ++i)
        if (pageControlItens->isTabVisible(i)) {
            pageControlItens->setCurrentIndex(i);
            break;
        }
    // 23.
    {
        db::Params p;
        p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
        const db::Result r = Database1().execute(u("SELECT /*PRG# 3362*/ COUNT(*) FROM TRELM_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = "
                                                   ":ID_ORDEM_COMPRA_GADO AND NVL(CANCELADO, 0) = 0"),
                                                 p, QStringLiteral("Q_ExisteAcerto"));
        // Ignoring the expenses can be changed only while the order has no valid settlement. The
        // query counts a null CANCELADO as not cancelled, so such a settlement also disables the
        // box.
        CB_DesconsideraDespesas->setEnabled(r.rowCount() && r.value(0, 0).toLongLong() == 0);
    }
    // 24.
    digita_comissao = DigitaComissao(valor("ID_ENTIDADE_ACESSOR"));
    DigitaValorComissao();
    // 25: the payee accounts stay open to changes, also under the closed-settlement lock.
    if (ContasBancarias && parametroCompra("CONTA_BANCARIA_FAVORECIDO") == 1) {
        ContasBancarias->btn_NovoContaBancaria->setEnabled(true);
        ContasBancarias->btn_ExcluiContaBancaria->setEnabled(true);
        ContasBancarias->Reabre();
    }
    // 26: settlement mode loads the batches.
    if (modoAcerto())
        PageControl2Change();
    // 27.
    Q_PropriedadeRural->close();
    Q_PropriedadeRural->setParam(QStringLiteral("ID_PROPRIEDADE_RURAL"), valor("ID_PROPRIEDADE_RURAL"),
                                 db::FieldType::Integer);
    Q_PropriedadeRural->open();
    DBMemo_Roteiro->setPlainText(Q_PropriedadeRural->isEmpty()
                                     ? QString()
                                     : Q_PropriedadeRural->fieldByName(QStringLiteral("ROTEIRO")).asString());
    ValidaCartaoAssinatura();
    ConfiguraMonitoramento();
    // 28.
    PageControl2->setCurrentWidget(TabSheet2);
    GB_MercadoFuturo->setVisible(parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1);
    L_SituacaoMercadoFuturo->setVisible(false);
    DBMemo_JustificaRecusa->setVisible(false);
    if (valor("NEGOCIACAO_MERCADO_FUTURO").toInt() == 1)
        HabilitaNegociacaoMercadoFuturo(true);
    ConfiguraMonitoramento();
    AtualizaBotoesMonitoramento();
    // 29: the batches can be browsed and chosen even where a closed settlement froze the rest.
    DBGridLotes->setEnabled(true);
    DBGridPrecos->setEnabled(true);
    PanelResponsavelAbate->setVisible(campo("TIPO_ABATE").asString() == QLatin1String("T"));
    CB_Rastreado->setEnabled(false);
    // Once the order has a slaughter its type is fixed. PageControl2Change repeats this test,
    // because a slaughter may be recorded while the window is open.
    PanelTipoAbate->setEnabled(!VerificaExisteAbate(valor("Número Ordem Compra")));
    // Combines both conditions so that this step can only take access away: a group disabled by
    // the approval lock in step 17 stays disabled even when the order has no slaughter yet.
    RG_TipoAbate->setEnabled(RG_TipoAbate->isEnabled() && PanelTipoAbate->isEnabled());
    // 30.
    PageControl1->setCurrentWidget(TabGeral);
    if (PageControl1->isTabVisible(PageControl1->indexOf(TabPesoVivoLote)))
        AbrePesoVivoLote();
    // 31.
    if (PageControl2->isTabVisible(PageControl2->indexOf(TbS_GuiaRecolhimentoICMS))) {
        // The guide query is loaded only when its page is visible, which spares a query for
        // companies that do not use it.
        Qr_OrdemComprasGuia->close();
        Qr_OrdemComprasGuia->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"),
                                      db::FieldType::Integer);
        Qr_OrdemComprasGuia->open();
    }
    CB_EtiquetaCouro->setVisible(parametro("IMPRIMIR_ETIQUETA_COURO_P1") == 1);
    // 32: the cash limit's freeze and columns, the batch cancel and return buttons.
    VisibilidadeAlcada();
    // Visibility is settled first and the freeze applied afterwards; pageControlItensChange
    // repeats the pair in the same order.
    CongelaAlcada();
    VisibilidadeCancelamentoLote();
    // 33: the order's negotiated prices.
    if (parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1 && valor("ID_PRECO_ORIGINACAO").toLongLong() > 0) {
        AbrePrecoOriginacao();
        ReabreNegociacaoEspecie();
    }
    {
        const int contrato = parametroCompra("UTILIZA_CONTRATO_MP");
        // The values 1 and 2 both show the contract price page; anything else, including a setting
        // that could not be read, hides it.
        pgContratos->setTabVisible(pgContratos->indexOf(tabPrecoContratual), contrato == 1 || contrato == 2);
        atualizaPrecosContratos();
    }
    // 34.
    CaptionLiberarAcerto();
}

// Moving the focus to DBEdit1 fires the exit handler of the field being left, so its changes reach
// the order before the base class decides whether the window may close. FormClose relies on the
// number stored here.
bool TF_OrdemCompraDetalhe::FormCloseQuery()
{
    // 1: the field being left runs its checks.
    if (DBEdit1->isEnabled() && editando())
        DBEdit1->setFocus();
    // The order being closed, before the base may discard a new one.
    numeroFechamento_ = valor("Número Ordem Compra");
    // 2.
    return TF_DetailGrid5::FormCloseQuery();
}

// Finishes the work that was left open, then reloads the list. The reload has to come last: the
// steps before it still read the current order row, and reopening the dataset replaces that row.
void TF_OrdemCompraDetalhe::FormClose()
{
    // 3.
    executaBloco(BlocoGerarRegistros(0));
    // 4: net weights that differ from their weighing, every divergent batch after one answer.
    const QVariant numero = numeroFechamento_;
    // Uses the stored number and not the current row, which the base class may already have
    // changed by discarding a new order.
    const QVariantList lotes = LotesComPesoDivergente(numero);
    if (!lotes.isEmpty() &&
        ui::messageBox(u("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?"),
                       QString(), ui::Icon::Question, ui::Yes | ui::No) == ui::mrYes)
        CorrigePesosDivergentes(lotes);
    // 5: a row its save rules refuse stays as it is; closing goes on.
    if (Q_Forma_Pagamento->isActive() &&
        (Q_Forma_Pagamento->state() == dataset::State::Edit || Q_Forma_Pagamento->state() == dataset::State::Insert) &&
        !Q_Forma_Pagamento->fieldByName(u("Código")).isNull())
        ui::guard([this] { Q_Forma_Pagamento->post(); });
    // Each pending row has its own guard, so a refusal in one does not keep the next ones from
    // being saved.
    if (Q_LoteAbatePreco->isActive() && Q_LoteAbatePreco->state() == dataset::State::Edit)
        ui::guard([this] { Q_LoteAbatePreco->post(); });
    if (Q_LoteAbate->isActive() &&
        (Q_LoteAbate->state() == dataset::State::Edit || Q_LoteAbate->state() == dataset::State::Insert))
        ui::guard([this] { Q_LoteAbate->post(); });
    if (Q_PesoVivoLote->isActive() && Q_PesoVivoLote->state() == dataset::State::Edit)
        ui::guard([this] { Q_PesoVivoLote->post(); });
    // 6.
    const qlonglong modifica = valor("ID_MODIFICA_OC").toLongLong();
    // Runs the approval block only for a modification made while the window was open. With an id
    // of 0 at opening and 812 now it runs; with 812 both times it does not.
    if (modifica > 0 && modifica != v_id_modifica_oc) {
        db::Params p;
        p.set(QStringLiteral("id_ordem_compra_gado"), numero, db::FieldType::Integer);
        executaBloco(BlocoAprovacaoModificacao(), p);
        // Storing the new id keeps a second close of the same order from running the block again.
        v_id_modifica_oc = modifica;
    }
    // 7.
    if (parametro("ATIVA_ALCADA_COMPRA_NVL") == 1 && v_modifica && modifica > 0)
        ReprocessaSaldoPelaOC(valor("Empresa"), numero);
    // 8: the list back on the same order.
    dataset::Query& l = ordem();
    // Closing and opening reads the orders again, which loses the position, hence the locate by
    // order number below.
    l.close();
    l.open();
    if (!l.isEmpty())
        l.locate(u("Número Ordem Compra"), numero);
    lista_.AtualizaCalendario();
}

// Loads the page being entered. It is called by the tab signal and, in settlement mode, directly
// by FormShow, so it must work from the current page alone.
void TF_OrdemCompraDetalhe::PageControl2Change()
{
    dataset::Query& precos = *Q_LoteAbatePreco;
    if (precos.isActive() && (precos.state() == dataset::State::Edit || precos.state() == dataset::State::Insert)) {
        // The edited price row is posted, applied and committed before any page reloads, because
        // the batch branch below reopens the batch queries and the edit should be stored by then.
        precos.post();
        precos.applyUpdates();
        precos.commitUpdates();
    }
    QWidget* atual = PageControl2->currentWidget();
    if (atual == TabSheet2) {
        AtivaQuery();
    } else if (atual == TabSheet9) {
        reabreRecebimentos();
    } else if (atual == TabSheet5) {
        if (OnAtivaAdiantamento)
            OnAtivaAdiantamento(*this);
    } else if (atual == TabSheet12) {
        db::Params p;
        p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
        const db::Result r = Database1().execute(u("SELECT /*PRG# 3362*/ COUNT(*) FROM TRELM_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = "
                                                   ":ID_ORDEM_COMPRA_GADO AND NVL(CANCELADO, 0) = 0"),
                                                 p, QStringLiteral("Q_ExisteAcerto"));
        // While the order has no valid settlement and is open for changes, it is saved before the
        // batches are read again, then put back in Edit. An order with a settlement is not written
        // just because the user changes pages.
        if (r.rowCount() && r.value(0, 0).toLongLong() == 0 && ordem().state() == dataset::State::Edit && !NO_Update) {
            Grava();
            ordem().edit();
        }
        Q_LoteAbate->close();
        Q_LoteAbate->open();
        DBGridLotes->applyWidths();
        DBGridPrecos->view()->setColumnHidden(ModeloPrecos->columnOf(QStringLiteral("IDADE")), !AgruparPorIdade());
        // The per-batch prices are opened here only for orders with Peso Morto 0; a null value
        // converts to 0 as well.
        if (!Q_LoteAbate->isEmpty() && valor("Peso Morto").toInt() == 0) {
            AbreLoteAbatePreco();
            // Keeps the settled quantity as it was on entering the page, so that a later change
            // can be compared with it.
            if (!Q_LoteAbatePreco->isEmpty())
                quantidade_anterior = Q_LoteAbatePreco->fieldByName(QStringLiteral("QUANTIDADE_ACERTO")).asFloat();
        }
        DigitaValorComissao();
        // Each entry to this page withdraws any permission to change batch prices granted earlier,
        // and AplicaColunasEditaveis then brings the columns in line with that.
        login_alteracao_LoteAbatePreco = false;
        permite_alterar_precos_lote = false;
        AplicaColunasEditaveis(false);
    }
    PanelTipoAbate->setEnabled(!VerificaExisteAbate(valor("Número Ordem Compra")));
}

void TF_OrdemCompraDetalhe::PageControl1Change()
{
    if (PageControl1->currentWidget() == TabPesoVivoLote)
        AbrePesoVivoLote();
}

// The cash limit rules are applied again on each change of item page, since FormShow applied them
// with another page current.
void TF_OrdemCompraDetalhe::pageControlItensChange()
{
    VisibilidadeAlcada();
    CongelaAlcada();
    if (pageControlItens->currentWidget() == TabSheetPrecosNegociados)
        AbrePrecoOriginacao();
}

// Locks just the negotiated value, leaving the rest of the grid usable. The column is found by
// field name, so the display order does not matter. Used by settlement mode and by the approval
// lock.
void TF_OrdemCompraDetalhe::colunaNegociadoSomenteLeitura(bool somenteLeitura)
{
    ModeloPrecosNegociados->column(ModeloPrecosNegociados->columnOf(QStringLiteral("VALOR_NEGOCIADO"))).readOnly =
        somenteLeitura;
}

// Starts a new order in a window that may still carry the locks of the previous one. FormShow does
// not run again here, so its restrictions are undone by hand and its queries reopened for the new
// row.
void TF_OrdemCompraDetalhe::B_NovoClick()
{
    TF_DetailGrid5::B_NovoClick();
    liberaDadosNegociacao(true);
    PageControl2->setCurrentWidget(TabSheet2);
    // Reverses the closed-settlement freeze. AtivaBotoes comes after it so that the button states
    // that depend on the order prevail over this general enabling.
    HabilitaControles(Corpo, true);
    AtivaBotoes(ordem());
    // These fields may have been disabled one by one by the schedule or approval locks, so they
    // are enabled by name before DBEdit1 takes the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit7, DBEdit1, DBEdit2, DBEDT_ResponsavelAbate, DBEdit3})
        w->setEnabled(true);
    DBEdit1->setFocus();
    if (RG_Frete->isEnabled())
        RG_FreteClick();
    reabreTiposEntidade();
    AbreFormaPagamento();
    reabreEspecies();
    Q_Parametros->close();
    Q_Parametros->open();
    AbreContratoVenda();
    AtivaQuery();
    // Settlement mode, the freeze and the approval lock all make the payment grid read-only, so a
    // new order has to open it again.
    ModeloFormaPagamento->setReadOnly(false);
}

// The order is saved first and the payment row and batches afterwards, so a new order is stored
// before the rows that belong to it.
void TF_OrdemCompraDetalhe::B_GravaClick()
{
    TF_DetailGrid5::B_GravaClick();
    // A payment row still open is written too (its post writes it at once).
    dataset::Query& f = *Q_Forma_Pagamento;
    if (f.isActive() && (f.state() == dataset::State::Edit || f.state() == dataset::State::Insert))
        f.post();
    gravaLotes();
}

// Taking the focus to the batch grid makes the field being left finish its input before the base
// class handles the exit.
void TF_OrdemCompraDetalhe::B_SairClick()
{
    if (PageControl2->currentWidget() == TabSheet12)
        DBGridLotes->setFocus();
    TF_DetailGrid5::B_SairClick();
}

// Loads the receipts of the order, then calls the detail handler directly, so the cattle list is
// refreshed even if opening the query signals no movement, as with an empty result.
void TF_OrdemCompraDetalhe::reabreRecebimentos()
{
    Q_Recebimento->close();
    Q_Recebimento->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    Q_Recebimento->open();
    Q_RecebimentoAfterScroll();
}

// Keeps the received cattle in step with the current receipt. Without receipts the number is null,
// so rows of an earlier receipt do not stay on screen.
void TF_OrdemCompraDetalhe::Q_RecebimentoAfterScroll()
{
    Q_GadoRecebido->close();
    Q_GadoRecebido->setParam(QStringLiteral("ID_RECEBIMENTO_GADO"),
                             Q_Recebimento->isEmpty() ? QVariant() : Q_Recebimento->fieldByName(u("Número")).value(),
                             db::FieldType::Integer);
    Q_GadoRecebido->open();
}

// Connects the window's controls once, at construction. Handlers are wrapped in ui::guarded or
// ui::guard where an exception would otherwise escape into Qt's signal delivery, which does not
// support that.
void TF_OrdemCompraDetalhe::conectaControles()
{
    const auto clique = [this](QToolButton* b, void (TF_OrdemCompraDetalhe::*metodo)()) {
        connect(b, &QToolButton::clicked, this, ui::guarded([this, metodo] { (this->*metodo)(); }));
    };
    const auto saida = [this](QWidget* w, void (TF_OrdemCompraDetalhe::*metodo)()) {
        // DefineOnExit passes the widget being left, but the handlers take no argument, so the
        // lambda drops it.
        DefineOnExit(w, [this, metodo](QWidget*) { (this->*metodo)(); });
    };
    clique(SpeedButton14, &TF_OrdemCompraDetalhe::SpeedButton14Click);
    clique(SpeedButton12, &TF_OrdemCompraDetalhe::SpeedButton12Click);
    clique(SpeedButton9, &TF_OrdemCompraDetalhe::SpeedButton9Click);
    clique(SpeedButton10, &TF_OrdemCompraDetalhe::SpeedButton10Click);
    clique(BTN_ResponsavelAbate, &TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick);
    clique(b_moeda, &TF_OrdemCompraDetalhe::b_moedaClick);
    clique(b_destino_abate, &TF_OrdemCompraDetalhe::b_destino_abateClick);
    clique(b_transportadora, &TF_OrdemCompraDetalhe::b_transportadoraClick);
    clique(btnPecuaristaReceb, &TF_OrdemCompraDetalhe::btnPecuaristaRecebClick);
    clique(btnPropriedadeReceb, &TF_OrdemCompraDetalhe::btnPropriedadeRecebClick);
    clique(B_CartaoAssinatura, &TF_OrdemCompraDetalhe::CarregaCartaoAssinatura);
    clique(B_AlterarPesoVivo, &TF_OrdemCompraDetalhe::B_AlterarPesoVivoClick);
    clique(b_vincularOrdemRecebimento, &TF_OrdemCompraDetalhe::b_vincularOrdemRecebimentoClick);
    clique(btnPesquisaOrdemRecebimento, &TF_OrdemCompraDetalhe::btnPesquisaOrdemRecebimentoClick);
    saida(DBEdit7, &TF_OrdemCompraDetalhe::DBEdit7Exit);
    saida(DBEdit1, &TF_OrdemCompraDetalhe::DBEdit1Exit);
    saida(DBEdit2, &TF_OrdemCompraDetalhe::DBEdit2Exit);
    saida(DBEdit3, &TF_OrdemCompraDetalhe::DBEdit3Exit);
    saida(DBEDT_ResponsavelAbate, &TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit);
    saida(DBEdit4, &TF_OrdemCompraDetalhe::DBEdit4Exit);
    saida(DBEdt_Procedencia, &TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit);
    saida(DBEdit6, &TF_OrdemCompraDetalhe::DBEdit6Exit);
    saida(edtPecuaristaReceb, &TF_OrdemCompraDetalhe::edtPecuaristaRecebExit);
    saida(edtPropriedadeReceb, &TF_OrdemCompraDetalhe::edtPropriedadeRecebExit);
    saida(edtOrdemRecebimento, &TF_OrdemCompraDetalhe::edtOrdemRecebimentoExit);
    // The four live weight fields feed one calculation, so leaving any of them runs the same
    // update.
    for (QLineEdit* e : {DBEdit_PesoOrigem, DBEdit_RendimentoNegociado, DBEdit_PrejuizoLucro, DBEdit_AumentoCusto})
        saida(e, &TF_OrdemCompraDetalhe::AtualizaNegociacaoPesoVivo);
    // Entering a field keeps what it held.
    DBEdit1->installEventFilter(this);
    // The filter leads to eventFilter, which calls the entry handler of each field when it gains
    // the focus.
    DBEdit3->installEventFilter(this);
    connect(B_Fechar, &QToolButton::clicked, this, ui::guarded([this] { B_FecharClick(); }));
    connect(B_Cancelar, &QToolButton::clicked, this, ui::guarded([this] { B_CancelarClick(); }));
    connect(B_Aprovar, &QToolButton::clicked, this, ui::guarded([this] { B_AprovarClick(); }));
    connect(B_Modificar, &QToolButton::clicked, this, ui::guarded([this] { btnModificarClick(); }));
    // idClicked answers to the user's clicks and not to buttons checked from code, so loading an
    // order does not run these three handlers. Code that needs their effect calls them itself, as
    // FormShow does for the freight.
    connect(GrupoTipoAbate, &QButtonGroup::idClicked, this, ui::guarded([this] { RG_TipoAbateClick(); }));
    connect(GrupoNegociacao, &QButtonGroup::idClicked, this, ui::guarded([this] { RG_NegociacaoClick(); }));
    connect(GrupoFrete, &QButtonGroup::idClicked, this, ui::guarded([this] { RG_FreteClick(); }));
    connect(CB_MercadoFuturo, &QCheckBox::clicked, this,
            [this](bool marcado) { ui::guard([&] { HabilitaNegociacaoMercadoFuturo(marcado); }); });
    // currentChanged also fires when code switches pages or hides the current one. The two tests
    // keep such changes from loading data while the window is being built or shown; the other two
    // tab controls follow the same rule.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (isVisible() && !mostrando_)
            ui::guard([this] { PageControl2Change(); });
    });
    connect(pageControlItens, &QTabWidget::currentChanged, this, [this] {
        if (isVisible() && !mostrando_)
            ui::guard([this] { pageControlItensChange(); });
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (isVisible() && !mostrando_)
            ui::guard([this] { PageControl1Change(); });
    });
    // Moving to another receipt reloads its cattle, through the same handler that
    // reabreRecebimentos calls directly.
    connect(Q_Recebimento, &dataset::Query::scrolled, this, [this] { ui::guard([this] { Q_RecebimentoAfterScroll(); }); });
    // F3 in a code field runs its search.
    const std::vector<std::pair<QLineEdit*, QToolButton*>> pesquisas = {
        {DBEdit7, SpeedButton14}, {DBEdit1, SpeedButton12}, {DBEdit2, SpeedButton9}, {DBEdit3, SpeedButton10},
        {DBEDT_ResponsavelAbate, BTN_ResponsavelAbate}, {DBEdit4, b_moeda}, {DBEdt_Procedencia, b_destino_abate},
        {DBEdit6, b_transportadora}, {edtPecuaristaReceb, btnPecuaristaReceb}, {edtPropriedadeReceb, btnPropriedadeReceb},
        {edtOrdemRecebimento, btnPesquisaOrdemRecebimento}};
    // Each code field is paired with its own search button, so F3 and a click run the same search;
    // a new field with a search belongs in this list.
    for (const auto& [campoCodigo, botao] : pesquisas)
        desenho::ligaF3(campoCodigo, botao);
}

} // namespace trelm
