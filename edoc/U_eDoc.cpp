/*
 * Drives the window that manages electronic documents. An entry point opens the query of one kind
 * of document, leaves its tab in the row, gives the manager the company's parameters and shows the
 * window modally. A button click then goes through executaOperacao, which calls the function
 * registered for the showing tab's document type. Ticked rows travel as ids under numbered
 * in-clause keys that selecionarNFe fills before it reopens Q_NFeSelecionada. Queries must be open
 * before the manager is set up, because the company is read from the first query with rows.
 */
#include "edoc/U_eDoc.h"

#include "bank_slips/GerenciadorEdoc.h"
#include "edoc/ConsultasEdoc.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDocDialogos.h"
#include "framework/trelm/Consultas.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "framework/forms/Grades.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace trelm {

using edoc::Operacao;
using edoc::TipoDocumento;

namespace {

const QChar kQuebra = QChar(13);
// The two colours also carry meaning in exibirLog: whatever is not black is written in bold, and
// red may be put before the user as a warning too.
const QColor kPreto(Qt::black);
const QColor kVermelho(Qt::red);

// A null, a closed and an empty query all give false, so callers can read a field right after this
// test without checking the pointer or the state themselves.
bool temLinhas(const dataset::Query* q) { return q && q->isActive() && !q->isEmpty(); }

// Enables the action buttons again when an operation ends, whatever happened.
struct ReabilitaBotoes {
    TF_eDoc& janela;
    // With (true, false) both groups of buttons come back, since the auxiliary ones are enabled
    // when either argument is true. As a destructor it also runs when an exception leaves the
    // operation.
    ~ReabilitaBotoes() { janela.habilitarBotoes(true, false); }
};

// The warning of a document event refused while the manager is out of control, and the abort.
void recusaSemControle(const char* evento)
{
    ui::warning(QStringLiteral("Atenção! \"%1\"! Processo sem Controle.").arg(QString::fromUtf8(evento)));
    platform::silentAbort();
}

// A null configuration value counts as false. The answer changes three things: gerenciarNFe
// switches off the VISUALIZAR part of the note query, atualizarStatusFacade does nothing, and
// exibirLog shows red lines as warnings.
bool paisSemFiltro()
{
    const QVariant pais = BuscaConfig("CODIGO_PAIS_EMPRESA");
    return !pais.isNull() && pais.toInt() == 5860;
}

} // namespace

namespace {

// The slip printing window writes its e-mail warnings into this window's log and takes the
// title query from the tab that shows.
class GerenciadorParaBoletos : public bank_slips::GerenciadorEdoc {
public:
    explicit GerenciadorParaBoletos(TF_eDoc& janela) : janela_(janela) {}
    bool Showing() const override { return janela_.isVisible(); }
    bool TabSheetNFeVisivel() const override { return visivel(janela_.TabSheetNFe); }
    bool TabSheetNFSeVisivel() const override { return visivel(janela_.TabSheetNFSe); }
    void exibirLog(const QString& texto, const QColor& cor) override { janela_.exibirLog(texto, cor); }

private:
    // Asks whether the tab is present in the row, not whether it is on top. indexOf gives -1 for a
    // widget that is not a page, which is answered with false before isTabVisible is asked.
    bool visivel(QWidget* aba) const
    {
        const int i = janela_.PageControl1->indexOf(aba);
        return i >= 0 && janela_.PageControl1->isTabVisible(i);
    }
    TF_eDoc& janela_;
};

} // namespace

// paraBoletos_ receives this window while it is still being built; that works because its
// constructor only stores the reference and reads nothing from it.
TF_eDoc::TF_eDoc(QWidget* parent)
    : TC_eDoc(parent), manager_(std::make_unique<edoc::ManagerEdoc>()),
      paraBoletos_(std::make_unique<GerenciadorParaBoletos>(*this))
{
    // The manager registered before is kept, so that the destructor can put it back when this
    // window was opened over another one.
    gerenciadorAnterior_ = bank_slips::RegistraGerenciadorEdoc(paraBoletos_.get());
    // Creation: the flags start cleared and the DF-e view leaves the tab row.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->sqlText();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetDFe), false);

    Q_NFe->setSql(edoc::SqlNFe());
    Q_NFe->setCachedUpdates(true);
    Q_OrdemCompra->setSql(edoc::SqlOrdemCompra());
    // The ticks live in the cached rows only: nothing here is ever written back.
    Q_OrdemCompra->setCachedUpdates(true);
    // Ticking a row posts a change to SEL; with cached updates it stays in memory and is lost when
    // the list is reopened, which is why reabrirSelecionandoNFe has to set the ticks again.
    for (dataset::Query* q : {Q_Romaneio, Q_Cte, Q_Viagem, Q_NFSe, Q_MDFe})
        q->setCachedUpdates(true);
    Q_NFeSelecionada->setSql(edoc::SqlNFeSelecionada());
    Q_NFeSelecionada->setCachedUpdates(true);
    // The slots are modify, insert and delete, as in the preferences below. Each holds a plain
    // select, so applying a posted change to this query would alter no table.
    Q_NFeSelecionada->setUpdateSql({{QStringLiteral("select 1 from dual")},
                                    {QStringLiteral("select 1 from dual")},
                                    {QStringLiteral("select 1 from dual")}});
    Q_UsuarioPreferencias->setSql(edoc::SqlUsuarioPreferencias());
    Q_UsuarioPreferencias->setCachedUpdates(true);
    // editaPreferencia either edits the user's row or inserts one, so the delete slot needs
    // nothing but an SQL comment. ID_ENTIDADE is written by the insert only: an update leaves the
    // owner of the row as it was.
    Q_UsuarioPreferencias->setUpdateSql(
        {{QStringLiteral("UPDATE TRELM.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA_IMPRESSAO_EDOC, "
                         "IMPRESSORA = :IMPRESSORA WHERE ID_USUARIO_PREFERENCIAS = :OLD_ID_USUARIO_PREFERENCIAS")},
         {QStringLiteral("INSERT INTO TRELM.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, "
                         "IMPRESSORA, ID_ENTIDADE) VALUES (:ID_USUARIO_PREFERENCIAS, :UTILIZA_IMPRESSAO_EDOC, "
                         ":IMPRESSORA, :ID_ENTIDADE)")},
         {QStringLiteral("/* no deletes */")}});

    // The button and the member pointer are parameters of this local lambda, gone by the time of a
    // click, so the inner lambda takes acao by value. ui::guarded wraps the call for every button
    // bound here.
    auto liga = [this](QPushButton* b, void (TF_eDoc::*acao)()) {
        connect(b, &QPushButton::clicked, this, ui::guarded([this, acao] { (this->*acao)(); }));
    };
    liga(btnEnvia, &TF_eDoc::btnEnviaClick);
    liga(btnResolve, &TF_eDoc::btnResolveClick);
    liga(btnCancela, &TF_eDoc::btnCancelaClick);
    liga(btnInutiliza, &TF_eDoc::btnInutilizaClick);
    liga(btnReenvia, &TF_eDoc::btnReenviaClick);
    liga(btnExporta, &TF_eDoc::btnExportaClick);
    liga(btnAtualizaStatus, &TF_eDoc::btnAtualizaStatusClick);
    liga(btnMonitoramento, &TF_eDoc::BtnMonitoramentoClick);
    liga(btnAverbarSeguroCTe, &TF_eDoc::btnAverbarSeguroClick);
    liga(btnAverbarSeguroViagem, &TF_eDoc::btnAverbarSeguroClick);
    liga(btnCertificados, &TF_eDoc::BtnCertificadosClick);
    liga(b_SelecionarTodos, &TF_eDoc::b_SelecionarTodosClick);
    liga(b_DesmarcarTodos, &TF_eDoc::b_DesmarcarTodosClick);
    liga(b_InverterSelecao, &TF_eDoc::b_InverterSelecaoClick);
    liga(btnObservacoesOrdemCompra, &TF_eDoc::observacoes);
    liga(btnObservacoesRomaneio, &TF_eDoc::observacoes);
    connect(btnAlertaEpec, &QPushButton::clicked, this, ui::guarded([this] { btnContingenciaClick(); }));
    connect(btnDesfazer, &QPushButton::clicked, this, ui::guarded([this] { btnDesfazerClick(); }));
    ligaModos();
    ligaRomaneio();
    ligaMDFeViagem();
    ligaImpressao();
    // Connected after the DF-e tab was hidden above, so building the window does not run
    // PageControl1Change.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guarded([this] { PageControl1Change(); }));
    // clicked comes from the user only, not from setChecked. Code that sets the box itself has to
    // call CheckUtilizaImpressaoEdocClick, as carregarPreferenciasUsuario does.
    connect(CheckUtilizaImpressaoEdoc, &QCheckBox::clicked, this,
            ui::guarded([this] { CheckUtilizaImpressaoEdocClick(); }));
    // activated is likewise emitted for a user's choice only: filling the list and selecting the
    // saved printer in carregarImpressoras does not write the preference.
    connect(ComboBoxImpressoras, &QComboBox::activated, this, ui::guarded([this] { ComboBoxImpressorasCloseUp(); }));
    connect(CopiarChaveAcesso1, &QAction::triggered, this, ui::guarded([this] {
                if (temLinhas(Q_NFe))
                    QApplication::clipboard()->setText(Q_NFe->fieldByName(QStringLiteral("CHAVE_ACESSO")).asString());
            }));
    // A click on the access key opens its menu at the mouse.
    for (QLabel* chave : {lblChaveAcesso, lblChaveAcessoDFe}) {
        chave->setCursor(Qt::PointingHandCursor);
        // QLabel has no click signal, so the press is caught in eventFilter; a label added here
        // must be added to the test there too.
        chave->installEventFilter(this);
    }

    // A title click orders the list by that column (the ticks of the previous order are let go).
    for (ui::GridModel* m : {ModeloOrdemCompra, ModeloRomaneio, ModeloCTe, ModeloNFSe, ModeloViagem, ModeloMDFe})
        connect(m, &ui::GridModel::titleClicked, this,
                ui::guarded([this, m](int, const QString& campo) { ordenaPorTitulo(m->query(), campo); }));
}

TF_eDoc::~TF_eDoc()
{
    // Restored only while this window's own object is the registered one; a manager registered
    // later by someone else is left alone. It has to happen in the destructor's body, because
    // paraBoletos_ is destroyed right after it and the registration would point to freed memory.
    if (bank_slips::F_eDoc() == paraBoletos_.get())
        bank_slips::RegistraGerenciadorEdoc(gerenciadorAnterior_);
}

// ---- entries ------------------------------------------------------------------------------

bool TF_eDoc::abreEntrada(QWidget* aba, dataset::Query* query, const QVariant& cnpj, const QString& tipoCertificado,
                          const std::function<void()>& antesDeMostrar, bool mostrar)
{
    {
        // Hiding the showing tab moves the page: no tab change runs while the row is rebuilt.
        const QSignalBlocker semTroca(PageControl1);
        // The wanted tab is put in the row and made current first, so the loop hides only pages
        // that are not on top and the tab widget has no reason to choose another page.
        PageControl1->setTabVisible(PageControl1->indexOf(aba), true);
        PageControl1->setCurrentWidget(aba);
        for (int i = 0; i < PageControl1->count(); ++i)
            PageControl1->setTabVisible(i, PageControl1->widget(i) == aba);
    }
    // Closed first so that the list is read again with the parameters the caller has just set,
    // even if it was open from an earlier entry.
    query->close();
    query->open();
    // An empty list ends here, before the manager is contacted, and false lets the caller word its
    // own warning.
    if (query->isEmpty())
        return false;
    // From here on the list has rows, and setarParametrosEDoc can find the document's company
    // through getQueryAtiva. Certificate and contingency reasons both come from manager_, so its
    // parameters go first.
    setarParametrosEDoc(cnpj);
    VerificaVencimentoCertificado(tipoCertificado);
    carregarMotivosContingencia();
    if (antesDeMostrar)
        antesDeMostrar();
    // With mostrar false the window is only prepared and the caller shows it. The result says that
    // there were rows, not what the user did with them.
    if (mostrar)
        ui::showModal(*this);
    return true;
}

bool TF_eDoc::preparaOrdemCompra(const QVariant& idOrdemCompra)
{
    Q_OrdemCompra->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra, db::FieldType::Float);
    btnComprovantes->setVisible(false);
    btnExportarExcel->setVisible(false);
    // columnOf may give a negative index when the model has no such column; the test keeps that
    // index away from the view.
    const int colunaId = ModeloOrdemCompra->columnOf(QStringLiteral("ID_NOTA_FISCAL"));
    if (colunaId >= 0)
        DBTVOrdemCompra->view()->setColumnHidden(colunaId, true);
    // Both flags start false, so an empty order, for which the callback below does not run, leaves
    // them false.
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    Panel4->setVisible(true);
    // The callback runs once the list has rows, because the collection guide test needs the
    // company of the opened order. The last argument, false, leaves showing the window to
    // gerenciarOrdemCompra.
    return abreEntrada(TabSheetOrdemCompra, Q_OrdemCompra, QVariant(), QStringLiteral("nfe"), [this, idOrdemCompra] {
        Q_NFeAfterOpen(Q_OrdemCompra);
        V_ValidaSigSifApuracaoFechamentoAbate = apuracaoSigSifFechada(idOrdemCompra);
        V_ExistGuiaRecolhimento =
            validarGuiaRecolhimentoICMS(idOrdemCompra, Q_OrdemCompra->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    }, false);
}

void TF_eDoc::gerenciarOrdemCompra(const QVariant& idOrdemCompra)
{
    // Clears the two flags on every way out, an exception included, so that what held for this
    // order is not applied to the next document.
    struct Limpa {
        TF_eDoc& j;
        ~Limpa()
        {
            j.V_ValidaSigSifApuracaoFechamentoAbate = false;
            j.V_ExistGuiaRecolhimento = false;
        }
    } limpa{*this};
    if (preparaOrdemCompra(idOrdemCompra))
        ui::showModal(*this);
    else
        ui::warning(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
}

// True only when the first value is exactly 1; no row, a null or another number gives false. Both
// the order entry and gerenciarNFe rely on it for V_ExistGuiaRecolhimento.
bool TF_eDoc::validarGuiaRecolhimentoICMS(const QVariant& idOrdemCompra, const QVariant& codigoEmpresa)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra, db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa, db::FieldType::Float);
    const db::Result r = Database1().execute(edoc::SqlGuiaRecolhimentoICMS().join('\n'), p);
    return r.rowCount() && r.value(0, 0).toInt() == 1;
}

// Unlike the guide test above, anything above zero counts here: 3 gives true, 0 or no row gives
// false.
bool TF_eDoc::apuracaoSigSifFechada(const QVariant& idOrdemCompra)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra, db::FieldType::Float);
    const db::Result r = Database1().execute(edoc::SqlApuracaoAbateFechada().join('\n'), p);
    return r.rowCount() && r.value(0, 0).toInt() > 0;
}

// Accepts a null query and one without VALOR_TOTAL, so the same routine serves orders, notes and
// loadings. It must run after the open, when the fields can be found.
void TF_eDoc::Q_NFeAfterOpen(dataset::Query* q)
{
    if (dataset::Field* f = q ? q->findField(QStringLiteral("VALOR_TOTAL")) : nullptr)
        f->displayFormat = QStringLiteral("#,0.00");
}

// Sets the two integration flags for the company of the active query. FormShow reads
// utilizaSistemaMonitoramento to show the monitoring button, so this has to run before the window
// is shown.
void TF_eDoc::parametrosEmpresa()
{
    dataset::Query* q = getQueryAtiva();
    const QVariant empresa = q && q->findField(QStringLiteral("CODIGO_EMPRESA"))
                                 ? q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()
                                 : EmpresaAtual();
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    // Monitoring needs both conditions: with the flag at 1 and a null layout, NVL turns the layout
    // into a blank, the comparison with 'R' fails and the result is 0. A company without a
    // parameter row gets both flags false.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT CASE WHEN NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) = 1 AND NVL(LAYOUT_INTEGRACAO, ' ') = 'R'"
                       " THEN 1 ELSE 0 END MONITORAMENTO, NVL(INTEGRA_SAFE_TRACE, 0) SAFE_TRACE"
                       " FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        p);
    utilizaSistemaMonitoramento = r.rowCount() && r.value(0, 0).toInt() == 1;
    utilizaIntegracaoSafeTrace = r.rowCount() && r.value(0, 1).toInt() == 1;
}

// The document's company comes before the session's, so a document of another company is handled
// with its own settings. EmpresaAtual serves when no list has rows or the list has no such column.
QVariant TF_eDoc::empresaDaQueryAtiva()
{
    dataset::Query* q = getQueryAtiva();
    return q && q->findField(QStringLiteral("CODIGO_EMPRESA")) ? q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()
                                                               : EmpresaAtual();
}

// Gives the stored number as it is, 0 when there is no row. Callers compare it with 1, so any
// other value counts as not transmitting.
int TF_eDoc::utilizaNFeEmpresa()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresaDaQueryAtiva(), db::FieldType::Float);
    const db::Result r = Database1().execute(edoc::SqlUtilizaNFe().join('\n'), p);
    return r.rowCount() ? r.value(0, 0).toInt() : 0;
}

// Lays the window out according to whether the company transmits through the manager. altura
// applies to the transmitting case only: gerenciarNFe passes 605 and abreRomaneio 600.
void TF_eDoc::verificaTransmissao(int altura)
{
    if (utilizaNFeEmpresa() != 1) {
        gbGerenciador->setVisible(false);
        pnlVerificaCertificado->setVisible(false);
        Pnl_Impressao->setVisible(true);
        // Without the manager box the window loses that box's height: if it is 200 high, 607
        // becomes 407. This branch returns before anything is asked of the manager.
        resize(width(), 607 - gbGerenciador->height());
        BtnCancelaFormulario->setEnabled(false);
        return;
    }
    pnlVerificaCertificado->setVisible(true);
    // The parameters go first, since the certificate check and the list of contingency reasons
    // below both read from manager_.
    setarParametrosEDoc(QVariant());
    VerificaVencimentoCertificado(QStringLiteral("nfe"));
    carregarMotivosContingencia();
    gbGerenciador->setVisible(true);
    Pnl_Impressao->setVisible(false);
    resize(width(), altura);
}

// Manages one note and returns its state as it stands after the window closes. When the note query
// has no rows the returned structure keeps its defaults, so id_nota tells whether there was a
// note.
edoc::TNFe TF_eDoc::gerenciarNFe(const QVariant& idNotaFiscal)
{
    edoc::TNFe resultado;
    {
        const QSignalBlocker semTroca(PageControl1);
        for (int i = 0; i < PageControl1->count(); ++i)
            PageControl1->setTabVisible(i, PageControl1->widget(i) == TabSheetNFe);
        PageControl1->setCurrentWidget(TabSheetNFe);
    }
    Panel4->setVisible(false);
    btnExportarExcel->setVisible(false);
    btnComprovantes->setVisible(true);
    Q_NFe->close();
    // The text is set again on each call because AlternaTrechosSQL may have altered it for the
    // previous note; the parameter follows, once the final text is in place.
    Q_NFe->setSql(edoc::SqlNFe());
    if (paisSemFiltro())
        AlternaTrechosSQL(*Q_NFe, {QStringLiteral("VISUALIZAR")}, false);
    Q_NFe->setParam(QStringLiteral("ID_NOTA_FISCAL"), idNotaFiscal, db::FieldType::Float);
    Q_NFe->open();
    Q_NFeAfterOpen(Q_NFe);
    // With this identifier the same id is also looked up as SEQUENCIAL_NOTA_ENTRADA. getQueryAtiva
    // and FormShow compare against the same literal, so the three have to change together.
    const bool dfe = vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo");
    if (dfe) {
        Q_NotasDestinadas->close();
        Q_NotasDestinadas->setSql(edoc::SqlNotasDestinadas());
        Q_NotasDestinadas->setParam(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), idNotaFiscal, db::FieldType::Float);
        Q_NotasDestinadas->open();
    }
    // Runs after both queries are open, because the company is taken from whichever of them has
    // rows.
    parametrosEmpresa();

    if (dfe && temLinhas(Q_NotasDestinadas)
        && Q_NotasDestinadas->fieldByName(QStringLiteral("IMPORTADA")).asInteger() == 1) {
        // The DF-e view: a document received, not issued here: only its printing and XML.
        {
            const QSignalBlocker semTroca(PageControl1);
            PageControl1->setTabVisible(PageControl1->indexOf(TabSheetDFe), true);
            PageControl1->setCurrentWidget(TabSheetDFe);
            PageControl1->setTabVisible(PageControl1->indexOf(TabSheetNFe), false);
        }
        // Q_NotasDestinadas feeds this view directly, so it works even when Q_NFe came back empty;
        // that is why the imported case is tested before the empty one.
        MostraRegistro(TabSheetDFe, Q_NotasDestinadas);
        comboModo->setEnabled(false);
        pnlVerificaCertificado->setVisible(false);
        Pnl_Impressao->setVisible(false);
        gbCancelamento->setVisible(false);
        for (QPushButton* b : {btnEnvia, btnResolve, btnComprovantes, btnDocumentos, btnTermoCompromisso, btnEncerra,
                               btnInutiliza, btnCertificados, btnCancela, btnReenvia, btnMonitoramento})
            b->setVisible(false);
        for (QPushButton* b : {btnPreview, btnImprime, btnExporta})
            b->setVisible(true);
        const QString especie = Q_NotasDestinadas->fieldByName(QStringLiteral("ESPECIE")).asString().toUpper();
        const int aba = PageControl1->indexOf(TabSheetDFe);
        // Compared in upper case. A kind other than NFE or CTE matches neither branch and leaves
        // the print label and the tab's text as they were.
        if (especie == QLatin1String("NFE")) {
            lblImprime->setText(QStringLiteral("DANFE"));
            PageControl1->setTabText(aba, QStringLiteral(" NFe "));
        } else if (especie == QLatin1String("CTE")) {
            lblImprime->setText(QStringLiteral("DACTE"));
            PageControl1->setTabText(aba, QStringLiteral(" CTe "));
        }
        // Only the parameters are set for a received document: no certificate check and no
        // contingency reasons, as sending is not offered in this view.
        if (utilizaNFeEmpresa() == 1) {
            setarParametrosEDoc(QVariant());
            Pnl_Impressao->setVisible(false);
            resize(width(), 531);
        }
        ui::showModal(*this);
    } else if (!temLinhas(Q_NFe)) {
        ui::warning(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
        return resultado;
    } else {
        MostraRegistro(TabSheetNFe, Q_NFe);
        // The cancellation box belongs to notes in situation C; setting it both ways also hides it
        // again after a cancelled note was managed earlier.
        gbCancelamento->setVisible(Q_NFe->fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("C"));
        verificaTransmissao(605);
        V_ExistGuiaRecolhimento = false;
        // For this origin the flag depends on a purchase order, which is found from the note's
        // sequence first. If no order is found, or its id is null, the flag keeps the false set
        // just above.
        if (Q_NFe->fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("FE")) {
            db::Params p;
            p.set(QStringLiteral("SEQUENCIAL_NOTA"), Q_NFe->fieldByName(QStringLiteral("SEQUENCIAL_NOTA")).value(),
                  db::FieldType::Float);
            const db::Result r = Database1().execute(edoc::SqlOrdemDaNotaAcerto().join('\n'), p);
            if (r.rowCount() && !r.value(0, 0).isNull())
                V_ExistGuiaRecolhimento =
                    validarGuiaRecolhimentoICMS(r.value(0, 0), Q_NFe->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        }
        ui::showModal(*this);
    }
    // Read after the window has closed: an operation may have reopened Q_NFe in between, so the
    // caller gets the situation the user left and not the one at opening.
    if (temLinhas(Q_NFe)) {
        resultado.id_nota = Q_NFe->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).asFloat();
        resultado.situacao = Q_NFe->fieldByName(QStringLiteral("SITUACAO")).asString();
        resultado.descricao_situacao = Q_NFe->fieldByName(QStringLiteral("SITUACAO_NOTA")).asString();
    }
    // Cleared again here so that the next document does not inherit it; only the guide test of its
    // own entry may set it.
    V_ExistGuiaRecolhimento = false;
    return resultado;
}

void TF_eDoc::gerenciarRomaneio()
{
    // Whatever happens, the loadings of key 14 are let go and the lists closed.
    struct Fim {
        TF_eDoc& j;
        ~Fim()
        {
            // This runs in a destructor, possibly while another exception is travelling; letting a
            // second one out would end the program, so a failed clean-up is dropped.
            try {
                LimpaClausulaIn(14);
                // Closing the lists also matters for getQueryAtiva, which takes the first query
                // with rows: a loading left open would be taken before the orders, CT-e or trips
                // of a later entry.
                for (dataset::Query* q : j.findChildren<dataset::Query*>())
                    q->close();
            } catch (...) {
            }
        }
    } fim{*this};
    if (abreRomaneio())
        ui::showModal(*this);
}

// Prepares the loading view without showing it. False means that no loading was found, and
// gerenciarRomaneio then returns without opening the window.
bool TF_eDoc::abreRomaneio()
{
    {
        const QSignalBlocker semTroca(PageControl1);
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheetRomaneio), true);
        PageControl1->setCurrentWidget(TabSheetRomaneio);
        for (int i = 0; i < PageControl1->count(); ++i)
            PageControl1->setTabVisible(i, PageControl1->widget(i) == TabSheetRomaneio);
    }
    btnExportarExcel->setVisible(true);
    btnComprovantes->setVisible(true);
    Q_Romaneio->close();
    Q_Romaneio->setSql(edoc::SqlRomaneio());
    Q_Romaneio->open();
    Q_NFeAfterOpen(Q_Romaneio);
    Panel4->setVisible(true);
    // Called before the empty test, so the integration flags are set either way; with no rows they
    // are those of the current company.
    parametrosEmpresa();
    if (Q_Romaneio->isEmpty())
        return false;
    // Comes after the open and the empty test, because the company that decides about transmission
    // is read from the rows.
    verificaTransmissao(600);
    // The first loading may belong to a trip: the window opens on the combined view then, as a
    // later move to another loading would switch it.
    if (Q_Romaneio->findField(QStringLiteral("SEQUENCIAL_ROMANEIO"))) {
        const int romaneio = Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asInteger();
        verificarViagemRomaneio(romaneio);
        verificarViagemMDFe(romaneio, 0);
    }
    return true;
}

// ---- connection ---------------------------------------------------------------------------

void TF_eDoc::setarParametrosEDoc(const QVariant& cnpj)
{
    // The company comes from the active query, so this has to be called after the list is open;
    // otherwise the current company would be used.
    manager_->setarParametrosEDoc(empresaDaQueryAtiva(), cnpj, windowTitle());
}

// A failure is shown to the user and goes no further: the entry that called continues, loads the
// contingency reasons and opens the window without certificate data.
void TF_eDoc::VerificaVencimentoCertificado(const QString& tipo)
{
    // Emptied before the request, so that after a failure no notice from an earlier certificate
    // stays on the label.
    lblInfoCertificado->clear();
    try {
        const edoc::ManagerEdoc::Certificado c = manager_->vencimentoCertificado(tipo);
        lblInfoCertificado->setText(c.aviso);
        if (!c.data.isEmpty()) {
            lblInfoDataCertificado->setText(c.data);
            // The empty style sheet is needed too: it takes the red off when a certificate marked
            // red is followed by one that is not.
            lblInfoDataCertificado->setStyleSheet(c.dataVermelha ? QStringLiteral("color: red") : QString());
        }
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no "
                                 "Manager eDoc!")
                  + kQuebra + QString::fromStdString(e.what()));
    }
}

// An empty notice means the certificate is not reported as expired. The panel is updated both
// ways, so a good reply also takes down an earlier failure and enables the buttons again through
// exibirFalhaComunicacao.
bool TF_eDoc::verificarCertificadoVencido(const QString& resposta)
{
    const QString aviso = edoc::avisoCertificadoVencido(resposta);
    exibirFalhaComunicacao(!aviso.isEmpty(), aviso);
    return !aviso.isEmpty();
}

void TF_eDoc::carregarMotivosContingencia()
{
    comboMotivoContingencia->clear();
    // The reasons come as one text split at semicolons, with blanks trimmed and empty pieces
    // dropped: "A; B;;" gives the two entries A and B.
    for (const QString& motivo : manager_->parametros().motivosContingencia.split(QLatin1Char(';'))) {
        const QString m = motivo.trimmed();
        if (!m.isEmpty())
            comboMotivoContingencia->addItem(m);
    }
    // Filling a combo selects its first entry; -1 takes that back, so a reason counts only when
    // the user picks it.
    comboMotivoContingencia->setCurrentIndex(-1);
}

// Gathers what the reply parsers need: the manager's delimiter, the kind of the showing tab and a
// way to describe a situation. Orders, loadings and received documents all read as NFe, and a trip
// reads as CTe, as tipoAbaAtiva decides.
edoc::LeituraRetorno TF_eDoc::leituraRetorno() const
{
    edoc::TipoAba aba = edoc::TipoAba::NFe;
    switch (tipoAbaAtiva()) {
    case TipoDocumento::MDFe: aba = edoc::TipoAba::MDFe; break;
    case TipoDocumento::CTe: aba = edoc::TipoAba::CTe; break;
    case TipoDocumento::NFSe: aba = edoc::TipoAba::NFSe; break;
    case TipoDocumento::NFe: break;
    }
    // Turns a situation letter into its description through the database, an empty text when the
    // letter is unknown. It captures nothing, so it does not depend on how long this window lives.
    return {manager_->delimitador(), aba, [](const QString& letra) {
                db::Params p;
                p.set(QStringLiteral("SITUACAO"), letra, db::FieldType::String);
                const db::Result r = Database1().execute(edoc::SqlDescricaoSituacao().join('\n'), p);
                return r.rowCount() ? r.value(0, 0).toString() : QString();
            }};
}

void TF_eDoc::validaException(const QString& resposta) const { edoc::validaException(resposta, manager_->delimitador()); }

edoc::TRetornoManager TF_eDoc::consultarNFe(const QString& chave, double idDocumento)
{
    const QString resposta = manager_->executa(edoc::req::consultaChaveNFe(chave));
    edoc::TRetornoManager r;
    edoc::LeituraRetorno leitura = leituraRetorno();
    // The kind is forced because consultarDocumento sends every tab other than MDF-e and CT-e
    // here, the NFS-e one included; the query made is an NF-e one, so its reply has to be read as
    // such.
    leitura.aba = edoc::TipoAba::NFe;
    edoc::validarRetornoConsulta(resposta.trimmed(), r, idDocumento, leitura);
    return r;
}

edoc::TRetornoManager TF_eDoc::consultarDocumento(const QString& chave, double idDocumento)
{
    switch (tipoAbaAtiva()) {
    case TipoDocumento::MDFe:
        return consultarDocumentoMDFe(chave, idDocumento);
    case TipoDocumento::CTe:
        return consultarDocumentoCTe(chave, idDocumento);
    default:
        return consultarNFe(chave, idDocumento);
    }
}

edoc::TRetornoManager TF_eDoc::tratarRetornoManager(double idDocumento, const QString& chave, bool consultarNovamente,
                                                    const QString& descricaoForma, const QString& resposta)
{
    // The parser can ask for the document again through this callback, which chooses the query by
    // the tab showing at that moment. idDocumento is captured by value and stays the one this
    // reply belongs to.
    return edoc::tratarRetornoManager(idDocumento, chave, consultarNovamente, descricaoForma, resposta, leituraRetorno(),
                                      [this, idDocumento](const QString& c) { return consultarDocumento(c, idDocumento); });
}

void TF_eDoc::exibirResultadoRetorno(const edoc::TRetornoManager& retorno, const QString& rotulo)
{
    const edoc::LinhaLog linha = edoc::exibirResultadoRetorno(retorno, rotulo);
    exibirLog(linha.texto, linha.cor);
}

void TF_eDoc::validarModo(const QString& resposta)
{
    exibirLog(edoc::textoModo(resposta, manager_->delimitador()), kPreto);
}

QString TF_eDoc::validarStatus(const QString& resposta)
{
    const edoc::StatusManager s = edoc::validarStatus(resposta);
    lblAmbiente->setText(s.ambiente);
    lblScan->setText(s.scan);
    lblSefaz->setText(s.sefaz);
    // A negative item or one beyond the list leaves the selection alone. The modes therefore have
    // to be loaded into the combo before a status is read, or the manager's mode cannot be
    // selected.
    if (s.itemModo >= 0 && s.itemModo < comboModo->count())
        comboModo->setCurrentIndex(s.itemModo);
    // Taken from the combo and not from s.itemModo, so it matches what is on screen even when the
    // status named no valid item.
    itemModoManager = comboModo->currentIndex();
    // Only the first mode hides the reasons; any other index shows them, as does -1 when nothing
    // is selected.
    gbMotivoContingencia->setVisible(comboModo->currentIndex() != 0);
    return s.modoAtual;
}

bool TF_eDoc::validaExceptionSemRetornarExcecao(const QString& resposta)
{
    return edoc::validaExceptionSemRetornarExcecao(resposta);
}

// ---- tabs, queries, selection -------------------------------------------------------------

bool TF_eDoc::abaNaLinha(QWidget* aba) const { return PageControl1->isTabVisible(PageControl1->indexOf(aba)); }
// Asks for the page on top, while abaNaLinha only asks whether the tab is in the row.
// avisaRomaneio needs the second: a loading is still being managed while another of its tabs is
// showing.
bool TF_eDoc::abaMostrando(QWidget* aba) const { return PageControl1->currentWidget() == aba; }
// Trips and loose CT-e share one document type, so both tabs lead to the CT-e operations.
bool TF_eDoc::tabCTeAtiva() const { return abaMostrando(TabSheetCTe) || abaMostrando(TabSheetViagem); }

// Decides which registered operations, queries and reply rules apply. Whatever is not MDF-e, CT-e
// or NFS-e counts as NF-e, which covers the note, order, loading and received document tabs.
TipoDocumento TF_eDoc::tipoAbaAtiva() const
{
    if (abaMostrando(TabSheetMDFe))
        return TipoDocumento::MDFe;
    if (tabCTeAtiva())
        return TipoDocumento::CTe;
    if (abaMostrando(TabSheetNFSe))
        return TipoDocumento::NFSe;
    return TipoDocumento::NFe;
}

// Picks by content and not by the tab on top: the first query with rows in this fixed order wins.
// With a loading and its trip both open it gives Q_Romaneio, even while the trip tab shows. Use
// queryDaAba for the list on screen.
dataset::Query* TF_eDoc::getQueryAtiva() const
{
    for (dataset::Query* q : {Q_NFe, Q_Romaneio, Q_OrdemCompra, Q_Cte, Q_Viagem, Q_NFSe, Q_MDFe})
        if (temLinhas(q))
            return q;
    if (temLinhas(Q_NotasDestinadas) && vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo"))
        return Q_NotasDestinadas;
    return nullptr;
}

// Goes by the page on top and does not look at whether the query is open or has rows. The NF-e and
// DF-e tabs, which show a single record, give null.
dataset::Query* TF_eDoc::queryDaAba() const
{
    if (abaMostrando(TabSheetOrdemCompra))
        return Q_OrdemCompra;
    if (abaMostrando(TabSheetRomaneio))
        return Q_Romaneio;
    if (abaMostrando(TabSheetCTe))
        return Q_Cte;
    if (abaMostrando(TabSheetViagem))
        return Q_Viagem;
    if (abaMostrando(TabSheetNFSe))
        return Q_NFSe;
    if (abaMostrando(TabSheetMDFe))
        return Q_MDFe;
    return nullptr;
}

namespace {

// The ids of the ticked rows, in the rows' order (the grid shows the query's order).
QVariantList marcados(dataset::Query* q, const QString& campoId, const std::function<void(int linha)>& cadaUm = {})
{
    QVariantList ids;
    if (!temLinhas(q))
        return ids;
    // A row edit still in progress is settled first, so that the tick the user has just made is
    // counted.
    q->checkBrowseMode();
    // The rows are read by position and cadaUm gets that position, so a callback can look at other
    // columns of the same row with valueAt.
    for (int i = 0; i < q->recordCount(); ++i)
        if (q->valueAt(i, QStringLiteral("SEL")).toInt() == 1) {
            ids << q->valueAt(i, campoId);
            if (cadaUm)
                cadaUm(i);
        }
    return ids;
}

} // namespace

// Collects the notes the next operation acts on, according to the showing tab, and returns them in
// Q_NFeSelecionada. Key 1 holds note ids and key 10 a receivable title. On the CT-e, trip and
// MDF-e tabs nothing is inserted.
dataset::Query* TF_eDoc::selecionarNFe()
{
    // Both keys are emptied first; ids left from an earlier selection would otherwise be acted on
    // again.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    if (abaMostrando(TabSheetNFe)) {
        if (temLinhas(Q_NFe))
            InsereClausulaIn(1, Q_NFe->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value());
    } else if (abaMostrando(TabSheetNFSe)) {
        if (temLinhas(Q_NFSe)) {
            InsereClausulaIn(1, Q_NFSe->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value());
            // findField is used because the column may be missing from the query; the note is then
            // selected without its title.
            if (dataset::Field* t = Q_NFSe->findField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")))
                InsereClausulaIn(10, t->value());
        }
    } else if (abaMostrando(TabSheetOrdemCompra)) {
        selecionarNotasOrdemCompra();
    } else if (abaMostrando(TabSheetRomaneio)) {
        selecionarNotasRomaneio();
    }
    // The selection reaches the query through the keys and not as parameters, so it has to be
    // reopened after they are filled. Each call reopens the same object, which replaces the rows
    // an earlier caller was given.
    Q_NFeSelecionada->close();
    Q_NFeSelecionada->open();
    return Q_NFeSelecionada;
}

void TF_eDoc::selecionarNotasOrdemCompra()
{
    for (const QVariant& id : marcados(Q_OrdemCompra, QStringLiteral("ID_NOTA_FISCAL")))
        InsereClausulaIn(1, id);
}

void TF_eDoc::selecionarNotasRomaneio()
{
    // Starts at zero each time, so it counts the ticked redeliveries of this selection and does
    // not add up over several operations.
    V_QtdeReentradaSelecionado = 0;
    const QVariantList ids = marcados(Q_Romaneio, QStringLiteral("ID_NOTA_FISCAL"), [this](int linha) {
        if (Q_Romaneio->findField(QStringLiteral("REENTREGA"))
            && Q_Romaneio->valueAt(linha, QStringLiteral("REENTREGA")).toString() == QLatin1String("Sim"))
            ++V_QtdeReentradaSelecionado;
    });
    for (const QVariant& id : ids)
        InsereClausulaIn(1, id);
}

// Takes all the ticked service notes, whereas selecionarNFe takes just the current row on that
// tab. It leaves key 10 untouched.
dataset::Query* TF_eDoc::selecionarNFSe()
{
    LimpaClausulaIn(1);
    for (const QVariant& id : marcados(Q_NFSe, QStringLiteral("ID_NOTA_FISCAL")))
        InsereClausulaIn(1, id);
    Q_NFeSelecionada->close();
    Q_NFeSelecionada->open();
    return Q_NFeSelecionada;
}

// Adds to key 1 without emptying it, like the trip version below, so the caller has to clear the
// key first unless it wants to add to a selection.
void TF_eDoc::selecionarCTeAvulso()
{
    for (const QVariant& id : marcados(Q_Cte, QStringLiteral("ID_CTE")))
        InsereClausulaIn(1, id);
}

void TF_eDoc::selecionarCTeViagem()
{
    for (const QVariant& id : marcados(Q_Viagem, QStringLiteral("ID_CTE")))
        InsereClausulaIn(1, id);
}

void TF_eDoc::reabrirSelecionandoNFe(dataset::Query* selecionadas)
{
    try {
        dataset::Query* ativa = getQueryAtiva();
        if (!ativa)
            return;
        QVariantList ids;
        // The ids are copied out before the list is closed and reopened. A null selecionadas gives
        // no ids, and the list is then refreshed without any tick being set.
        for (int i = 0; selecionadas && i < selecionadas->recordCount(); ++i)
            ids << selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL"));
        ativa->close();
        ativa->open();
        for (const QVariant& id : ids) {
            // A note that no longer meets the list's conditions after the operation is not found,
            // and is skipped rather than treated as an error.
            if (!ativa->locate(QStringLiteral("ID_NOTA_FISCAL"), id))
                continue;
            ativa->edit();
            ativa->fieldByName(QStringLiteral("SEL")).setValue(1);
            ativa->post();
            if (abaNaLinha(TabSheetNFe)
                && ativa->fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("C"))
                gbCancelamento->setVisible(true);
        }
        // The single-note tab has no grid that follows its query, so its fields have to be filled
        // again by hand.
        if (ativa == Q_NFe)
            MostraRegistro(TabSheetNFe, Q_NFe);
    } catch (const std::exception& e) {
        // Refreshing comes after the operation itself, so a failure here is only written to the
        // log, in black, and does not look like a failure of the operation.
        exibirLog(QString::fromStdString(e.what()), kPreto);
    }
}

ui::DataGrid* TF_eDoc::gridAtiva(ui::DataGrid* padrao) const
{
    // The note tab shows one record and has no grid, so callers must be ready for null; tabs not
    // named here get the grid the caller proposes.
    if (abaMostrando(TabSheetNFe))
        return nullptr;
    if (abaMostrando(TabSheetOrdemCompra))
        return DBTVOrdemCompra;
    if (abaMostrando(TabSheetRomaneio))
        return DBTVRomaneio;
    return padrao;
}

void TF_eDoc::ordenaPorTitulo(dataset::Query* query, const QString& campo)
{
    // The selection column is excluded: a click on its title must not reopen the list, which would
    // drop the ticks.
    if (!temLinhas(query) || campo.compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0)
        return;
    // Toggle makes a second click on the same title reverse the order.
    ReabreOrdenado(*query, campo, dataset::OrderByStyle::Toggle);
}

// One routine for the three selection buttons: modo 1 ticks, 0 unticks and -1 inverts. It acts
// only on the rows the grid shows, so a filter limits what is changed.
void TF_eDoc::marcaTodos(int modo)
{
    // The tabs with a selection column, tested in this order; the others ignore the buttons.
    dataset::Query* q = nullptr;
    ui::DataGrid* grade = nullptr;
    if (abaMostrando(TabSheetOrdemCompra)) {
        q = Q_OrdemCompra;
        grade = DBTVOrdemCompra;
    } else if (abaMostrando(TabSheetRomaneio)) {
        q = Q_Romaneio;
        grade = DBTVRomaneio;
    } else if (abaMostrando(TabSheetViagem)) {
        q = Q_Viagem;
        grade = cxGridDBTViagem;
    } else if (abaMostrando(TabSheetCTe)) {
        q = Q_Cte;
        grade = cxGridDBTCTeAvulso;
    } else if (abaMostrando(TabSheetMDFe)) {
        q = Q_MDFe;
        grade = cxGridDBTVMDFe;
    }
    // The tabs without a branch above leave q null, and the buttons then do nothing.
    if (!q || !q->isActive())
        return;
    const bool romaneio = q == Q_Romaneio;
    // Marking starts from the list's own defaults; inverting keeps the ticks as they are. The
    // rows the grid's filter hides stay hidden through the reopening.
    if (modo >= 0) {
        // A key that survives the reopening is needed to recognise the hidden rows. Notes are
        // preferred, then CT-e; with neither column the key stays empty and no hidden row is
        // remembered.
        const QString chave = q->findField(QStringLiteral("ID_NOTA_FISCAL")) ? QStringLiteral("ID_NOTA_FISCAL")
                              : q->findField(QStringLiteral("ID_CTE"))       ? QStringLiteral("ID_CTE")
                                                                             : QString();
        // Kept as ids and not as positions, because the reopened list may come back with other
        // rows or in another order.
        QVariantList ocultas;
        for (int i = 0; grade && !chave.isEmpty() && i < q->recordCount(); ++i)
            if (grade->view()->isRowHidden(i))
                ocultas << q->valueAt(i, chave);
        q->close();
        q->open();
        // Skipped when nothing was hidden, which saves going through the whole list.
        for (int i = 0; !ocultas.isEmpty() && i < q->recordCount(); ++i)
            grade->view()->setRowHidden(i, ocultas.contains(q->valueAt(i, chave)));
    }
    if (q->isEmpty())
        return;
    // The rows the grid shows, in its order. Each acts on its own list row: two notes with one
    // document number (an incoming and an outgoing one) are both marked.
    std::vector<int> linhas;
    for (int i = 0; i < q->recordCount(); ++i)
        if (!grade || !grade->view()->isRowHidden(i))
            linhas.push_back(i);
    // The question comes only above the limit: 50 visible notes are all ticked at once, 51 ask
    // first. Answering no ticks all of them.
    if (romaneio && modo == 1 && linhas.size() > 50
        && ui::messageBox(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), QStringLiteral("Atenção"),
                          ui::Icon::Question, ui::Yes | ui::No)
               == ui::mrYes) {
        // Every row is cleared, the hidden ones included, because the reopened list may bring
        // ticks of its own and the selection would then exceed 50.
        for (int i = 0; i < q->recordCount(); ++i) {
            q->setRecNo(i);
            q->edit();
            q->fieldByName(QStringLiteral("SEL")).setValue(0);
            q->post();
        }
        // Cuts the list to its first 50 positions in grid order; the condition above guarantees
        // that there are more than that.
        linhas.resize(50);
    }
    if (romaneio && grade)
        grade->setEnabled(false);
    // Enables the loading grid again even if a post throws; for the other lists it holds null and
    // does nothing.
    struct Reabilita {
        ui::DataGrid* g;
        ~Reabilita()
        {
            if (g)
                g->setEnabled(true);
        }
    } reabilita{romaneio ? grade : nullptr};
    for (int i : linhas) {
        q->setRecNo(i);
        // Inverting reads the row's present tick: 1 becomes 0 and anything else becomes 1.
        const int valor = modo >= 0 ? modo : (q->fieldByName(QStringLiteral("SEL")).asInteger() == 1 ? 0 : 1);
        q->edit();
        q->fieldByName(QStringLiteral("SEL")).setValue(valor);
        q->post();
    }
    // The loop leaves the query on the last row it changed; the user is taken back to the top.
    q->first();
}

void TF_eDoc::b_SelecionarTodosClick() { marcaTodos(1); }
void TF_eDoc::b_DesmarcarTodosClick() { marcaTodos(0); }
void TF_eDoc::b_InverterSelecaoClick() { marcaTodos(-1); }

// ---- panels and log -----------------------------------------------------------------------

void TF_eDoc::habilitarBotoes(bool habilitar, bool manterAuxiliares)
{
    for (QPushButton* b : {btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview, btnReenvia, btnExporta,
                           btnInutiliza, btnEncerra, btnAtualizaStatus})
        b->setEnabled(habilitar);
    // The auxiliary buttons have a rule of their own: (false, false) locks everything during an
    // operation, while (false, true) locks the operations and leaves these usable.
    for (QPushButton* b : {btnObservacoesRomaneio, btnObservacoesOrdemCompra, btnDocumentos, btnTermoCompromisso,
                           btnComprovantes})
        b->setEnabled(habilitar || manterAuxiliares);
}

void TF_eDoc::exibirLog(const QString& texto, const QColor& cor)
{
    QTextCursor c(RichProgresso->document());
    c.movePosition(QTextCursor::End);
    // A new block is started before every line but the first, so the log does not begin with an
    // empty line. The counter has to go back to zero whenever the text is cleared, as limparLog
    // does.
    if (linhasLog_++ > 0)
        c.insertBlock();
    QTextCharFormat f;
    f.setForeground(cor);
    f.setFontWeight(cor == kPreto ? QFont::Normal : QFont::Bold);
    c.setCharFormat(f);
    c.insertText(texto, f);
    // Hands the widget a cursor at the end of the text; ensureCursorVisible then scrolls to the
    // new line.
    RichProgresso->setTextCursor(c);
    RichProgresso->ensureCursorVisible();
    // In these installations an error is also put before the user at once; steps and successes
    // stay in the log only.
    if (!texto.isEmpty() && cor == kVermelho && paisSemFiltro())
        ui::warning(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                                   "retornado.\r")
                    + texto);
    // Lets the line appear while an operation is still running. It also delivers clicks, so an
    // operation that logs must have its buttons disabled beforehand or it could be started again
    // from within itself.
    QApplication::processEvents();
}

void TF_eDoc::limparLog()
{
    RichProgresso->clear();
    linhasLog_ = 0;
}

void TF_eDoc::exibirFalhaComunicacao(bool mostrar, const QString& texto)
{
    QFont fonte = memoFalhaComunicacao->font();
    QTextBlockFormat bloco;
    // Long texts need room: 100 characters or more are set small and left-aligned, while up to 99
    // are centred in large bold type, two lines down.
    if (texto.size() > 99) {
        memoFalhaComunicacao->setPlainText(texto);
        bloco.setAlignment(Qt::AlignLeft);
        fonte.setPointSize(8);
        fonte.setBold(false);
    } else {
        memoFalhaComunicacao->setPlainText(QStringLiteral("\r\n\r\n") + texto);
        bloco.setAlignment(Qt::AlignHCenter);
        fonte.setPointSize(12);
        fonte.setBold(true);
    }
    memoFalhaComunicacao->setFont(fonte);
    QTextCursor c(memoFalhaComunicacao->document());
    // The alignment belongs to the text blocks, which setPlainText has just replaced, so it is
    // merged over the whole document after the text is in.
    c.select(QTextCursor::Document);
    c.mergeBlockFormat(bloco);
    // Only the manager's own box gives way: the operations around it keep the auxiliary buttons
    // that stay usable, and a company that does not transmit keeps its operations hidden.
    pnlStatusComunicacaoManager->setVisible(mostrar);
    gbProgresso->setVisible(!mostrar);
    GroupBoxEdoc->setVisible(!mostrar);
    // On a failure this is (false, true): operations off, auxiliary buttons on. When the failure
    // clears it is (true, false), which enables both groups.
    habilitarBotoes(!mostrar, mostrar);
}

// ---- shared routines ----------------------------------------------------------------------

void TF_eDoc::Registra_Log_Retorno(const QString& form, const QString& action, const QString& observacao)
{
    db::Params p;
    p.set(QStringLiteral("FORM"), form, db::FieldType::String);
    p.set(QStringLiteral("ACTION"), action, db::FieldType::String);
    p.set(QStringLiteral("OBSERVACAO"), observacao, db::FieldType::String);
    // A row that cannot be written is dropped without notice, so a logging failure does not
    // interrupt the operation being logged; the caller cannot tell that it happened.
    try {
        // Work the caller has open is left to the caller: the row then goes through a session
        // of its own.
        db::Session& s = Database1();
        // Within the caller's transaction the row would share its fate, and a rollback would
        // remove the very record of what went wrong.
        if (s.inAnyTransaction())
            AbreSegundaSessao()->execute(edoc::SqlLogRetorno().join('\n'), p);
        else
            s.execute(edoc::SqlLogRetorno().join('\n'), p);
    } catch (...) {
    }
}

// Needs ConexaoPDV to be set beforehand and throws ErroManager otherwise. A select from DUAL gives
// one row, so the value is read without counting rows.
QDateTime TF_eDoc::ServerDate()
{
    if (!ConexaoPDV)
        throw edoc::ErroManager(QStringLiteral("Conexão do PDV não informada."));
    const db::Result r = ConexaoPDV->execute(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    return r.value(0, 0).toDateTime();
}

QDateTime TF_eDoc::fDataServidor()
{
    try {
        return ServerDate();
    } catch (...) {
        // Replaces any failure, a missing connection included, with one message; the original
        // cause does not reach the caller.
        throw edoc::ErroManager(QStringLiteral("Erro ao buscar a Data Servidor"));
    }
}

QString TF_eDoc::GetNomeDiretorioTemp()
{
    const QString dir = QDir::tempPath();
    return dir.isEmpty() ? QString() : QDir::toNativeSeparators(dir + QLatin1Char('/'));
}

// ---- operations ---------------------------------------------------------------------------

void TF_eDoc::executaOperacao(Operacao operacao)
{
    const TipoDocumento tipo = tipoAbaAtiva();
    const edoc::OperacaoEdoc funcao = edoc::OperacaoRegistrada(tipo, operacao);
    // A missing registration is reported in red and returns normally, without an exception, so the
    // caller's next steps still run.
    if (!funcao) {
        exibirLog(QStringLiteral("%1 de %2 não está registrada.")
                      .arg(QString::fromUtf8(edoc::NomeOperacao(operacao)), QString::fromUtf8(edoc::NomeTipo(tipo))),
                  kVermelho);
        return;
    }
    funcao(*this);
}

void TF_eDoc::enviarFacade() { executaOperacao(Operacao::Envia); }
void TF_eDoc::resolverFacade() { executaOperacao(Operacao::Resolve); }
void TF_eDoc::atualizarStatusFacade()
{
    if (paisSemFiltro())
        return;
    // Errors end in the log, so a status that cannot be read does not interrupt whoever asked for
    // the update.
    try {
        executaOperacao(Operacao::AtualizaStatus);
    } catch (const std::exception& e) {
        exibirLog(QString::fromStdString(e.what()), kVermelho);
    }
}

void TF_eDoc::cancelarFacade()
{
    // Nothing is disabled here; the guard brings back whatever the operation disabled, also when
    // it fails halfway.
    const ReabilitaBotoes reabilita{*this};
    executaOperacao(Operacao::Cancela);
}

void TF_eDoc::reenviarEmailFacade()
{
    const ReabilitaBotoes reabilita{*this};
    executaOperacao(Operacao::ReenviaEmail);
}

void TF_eDoc::exportarXmlFacade()
{
    // A received document (DF-e) is saved from its stored XML, not exported through the manager.
    if (documentoRecebido(QStringLiteral("Exportar")))
        return;
    const ReabilitaBotoes reabilita{*this};
    executaOperacao(Operacao::ExportaXml);
}

void TF_eDoc::inutilizarFacade()
{
    const TipoDocumento tipo = tipoAbaAtiva();
    const edoc::JanelasEdoc& j = edoc::Janelas_Edoc();
    // The factories give a plain pointer, and this owner deletes the dialog when the method ends.
    // Although this window is its parent, Qt takes a deleted child off the parent's list, so it is
    // not deleted twice.
    std::unique_ptr<QDialog> janela;
    if (tipo == TipoDocumento::MDFe) {
        ui::warning(QStringLiteral("Falta Desenvolver!"));
        return;
    }
    if (tipo == TipoDocumento::CTe) {
        if (!j.inutilizacaoCTe)
            return invoicing::JanelaIndisponivel(QString::fromUtf8(edoc::kTituloInutilizacao));
        janela.reset(j.inutilizacaoCTe(this));
    } else {
        if (!j.inutilizacao)
            return invoicing::JanelaIndisponivel(QString::fromUtf8(edoc::kTituloInutilizacao));
        // The second argument separates the two kinds that share this dialog: 1 for service notes,
        // 0 for the rest.
        janela.reset(j.inutilizacao(this, tipo == TipoDocumento::NFSe ? 1 : 0));
    }
    ui::showModal(*janela);
}

void TF_eDoc::btnEnviaClick()
{
    // The billing date and the control flag are checked before any button is touched, so a refusal
    // leaves the window as it was.
    validarDataFaturamento();
    if (FSemControle)
        recusaSemControle("Não poder ser efetuado o Envio do Documento Fiscal");
    const ReabilitaBotoes reabilita{*this};
    // Comes after the guard is in place, so the buttons are enabled again however sending ends.
    habilitarBotoes(false, false);
    enviarFacade();
    // Reached only when sending threw nothing; an exception skips the messages to the carrier and
    // the customers.
    avisaRomaneio();
}

void TF_eDoc::avisaRomaneio()
{
    // The carrier and the customers of a loading hear of its authorised notes.
    if (!abaNaLinha(TabSheetRomaneio))
        return;
    // The selection is built anew for each call, since both use the one shared query and the first
    // may leave it at another row or state.
    EnviarEmailTransportadora(selecionarNFe());
    enviarArquivoExpedicao(selecionarNFe());
}

void TF_eDoc::btnResolveClick()
{
    validarDataFaturamento();
    if (FSemControle)
        recusaSemControle("Não poder ser efetuado o Evento de Resolver");
    const ReabilitaBotoes reabilita{*this};
    habilitarBotoes(false, false);
    resolverFacade();
}

void TF_eDoc::btnCancelaClick()
{
    validarDataFaturamento();
    if (FSemControle)
        recusaSemControle("Não poder ser efetuado o Cancelamento do Documento Fiscal");
    cancelarFacade();
}

void TF_eDoc::btnInutilizaClick()
{
    limparLog();
    inutilizarFacade();
}

void TF_eDoc::btnReenviaClick()
{
    reenviarEmailFacade();
    // Resending repeats the loading's messages as well; outside a loading avisaRomaneio returns at
    // once.
    avisaRomaneio();
}
void TF_eDoc::btnExportaClick() { exportarXmlFacade(); }
void TF_eDoc::btnAtualizaStatusClick() { atualizarStatusFacade(); }

// Sets buttons, print label and manager parameters for the trip, loading and MDF-e tabs. Other
// tabs match no branch and keep what their entry set up.
void TF_eDoc::PageControl1Change()
{
    // Back on the trips: the loading's trip as it stands now.
    if (abaMostrando(TabSheetViagem) && v_sequencial_romaneio_viagem != 0
        && Q_Viagem->paramNames().contains(QStringLiteral("SEQUENCIAL_ROMANEIO"), Qt::CaseInsensitive)) {
        // Reread only when a loading's trip is known and the query's present text has the
        // parameter; setting one that the text lacks is thereby avoided.
        Q_Viagem->close();
        Q_Viagem->setParam(QStringLiteral("SEQUENCIAL_ROMANEIO"), v_sequencial_romaneio_viagem, db::FieldType::Float);
        Q_Viagem->open();
    }
    if (abaMostrando(TabSheetViagem) && temLinhas(Q_Viagem)) {
        btnComprovantes->setVisible(false);
        btnTermoCompromisso->setVisible(false);
        btnEncerra->setVisible(false);
        btnCertificados->setVisible(false);
        for (QPushButton* b : {btnDocumentos, btnPreview, btnExporta, btnInutiliza})
            b->setVisible(true);
        lblImprime->setText(QStringLiteral("DACTE"));
        // The trip's own CNPJ goes to the manager first, then the modes are listed, then the
        // status is read, because a status selects its mode by position in that list.
        setarParametrosEDoc(Q_Viagem->fieldByName(QStringLiteral("CNPJ")).value());
        carregarModosCTe();
        consultarStatusCTe();
    } else if (abaMostrando(TabSheetRomaneio)) {
        for (QPushButton* b : {btnComprovantes, btnDocumentos, btnTermoCompromisso, btnPreview, btnExporta, btnInutiliza})
            b->setVisible(true);
        btnEncerra->setVisible(false);
        btnCertificados->setVisible(false);
        lblImprime->setText(QStringLiteral("DAMDFE"));
        setarParametrosEDoc(QVariant());
        carregarModosNFe();
    } else if (abaMostrando(TabSheetMDFe)) {
        // Reread on every return to the tab, since operations on the other tabs may have changed
        // the manifests.
        if (Q_MDFe->isActive())
            Q_MDFe->refresh();
        for (QPushButton* b : {btnInserirCondutor, btnComprovantes, btnDocumentos, btnTermoCompromisso, btnPreview,
                               btnInutiliza, btnCertificados})
            b->setVisible(false);
        btnEncerra->setVisible(true);
        btnExporta->setVisible(true);
        lblImprime->setText(QStringLiteral("DAMDFE"));
        // Without a manifest there is no issuer to give the manager, so neither modes nor status
        // are requested.
        if (temLinhas(Q_MDFe)) {
            setarParametrosEDoc(Q_MDFe->fieldByName(QStringLiteral("EMITENTE_CNPJ")).value());
            carregarMotivosContingencia();
            carregarModosMDFe();
            consultarStatusMDFe();
        }
    }
}

// ---- life cycle ---------------------------------------------------------------------------

void TF_eDoc::FormShow()
{
    TC_eDoc::FormShow();
    // The alert starts hidden and disabled on every showing; the contingency steps at the end
    // decide whether it comes back.
    pnlAlerta->setVisible(false);
    pnlAlerta->setEnabled(false);
    carregarPreferenciasUsuario();
    carregarModoAtual();
    // All three conditions matter: the same identifier is also used for notes that were not
    // imported, and those go on with the full set of controls.
    if (temLinhas(Q_NotasDestinadas) && vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo")
        && Q_NotasDestinadas->findField(QStringLiteral("IMPORTADA"))
        && Q_NotasDestinadas->fieldByName(QStringLiteral("IMPORTADA")).asInteger() == 1) {
        // A received document: its printing and XML stay, the manager's own state does not.
        gbGerenciador->setVisible(true);
        GroupBoxEdoc->setVisible(false);
        return;
    }
    const bool nfe = abaMostrando(TabSheetNFe);
    // Certificates are offered only for a note whose origin and situation are both A; temLinhas
    // comes before the fields are read.
    btnCertificados->setVisible(nfe && temLinhas(Q_NFe)
                                && Q_NFe->fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("A")
                                && Q_NFe->fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("A"));
    btnDocumentos->setVisible(nfe || abaMostrando(TabSheetRomaneio) || abaMostrando(TabSheetViagem)
                              || abaMostrando(TabSheetCTe) || abaMostrando(TabSheetNFSe));
    btnTermoCompromisso->setVisible(abaMostrando(TabSheetRomaneio));
    // Loading the current mode may have put up the failure panel; printing then stays off, in line
    // with exibirFalhaComunicacao.
    btnImprime->setEnabled(!pnlStatusComunicacaoManager->isVisible());
    btnMonitoramento->setVisible(utilizaSistemaMonitoramento);
    // Without an interval the watch warns and the window opens without the alert and the FS-DA
    // permission (FS-DA then counts as forbidden).
    if (!HabilitarControleContingenciaEPEC(true))
        return;
    TrataIndicadoresContingencia(getFormaEmissao());
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresaAtiva());
    pintaModos();
}

// Saves the printing preference on the way out. A failure is shown, but the result is true all the
// same, so it cannot keep the user in the window.
bool TF_eDoc::FormCloseQuery()
{
    try {
        gravarPreferenciasUsuario();
    } catch (const std::exception& e) {
        ui::error(QString::fromStdString(e.what()));
    }
    return true;
}

void TF_eDoc::FormClose() { limparLog(); }

void TF_eDoc::DBTextChaveAcessoClick(const QPoint& onde) { ppChaveAcesso->popup(onde); }

bool TF_eDoc::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((objeto == lblChaveAcesso || objeto == lblChaveAcessoDFe) && evento->type() == QEvent::MouseButtonPress) {
        DBTextChaveAcessoClick(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint());
        // True takes the press away from the label; all other events go on to the base class.
        return true;
    }
    return TC_eDoc::eventFilter(objeto, evento);
}

// ---- observations -------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoObservacoes(dataset::Query* selecionadas)
{
    // A null selection counts as empty and gets the message asking for a note.
    const int total = selecionadas ? selecionadas->recordCount() : 0;
    int foraDigitacao = 0, canceladas = 0;
    for (int i = 0; i < total; ++i) {
        const QString situacao = selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString();
        // The comparison adds 1 for each note not in situation D, so zero means that every
        // selected note can still be edited.
        foraDigitacao += situacao != QLatin1String("D");
        canceladas += situacao == QLatin1String("C");
    }
    if (total > 0 && (foraDigitacao == 0 || canceladas > 0))
        return;
    ui::warning(total > 0 ? QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!")
                          : QStringLiteral("Selecione uma nota para prosseguir!"));
    platform::silentAbort();
}

void TF_eDoc::observacoes()
{
    dataset::Query* selecionadas = selecionarNFe();
    verificaSelecaoObservacoes(selecionadas);
    db::Params p;
    // Only the first selected note supplies the text to edit, even if several are ticked. The
    // check above has already ruled out an empty selection.
    p.set(QStringLiteral("ID_NOTA_FISCAL"), selecionadas->valueAt(0, QStringLiteral("ID_NOTA_FISCAL")), db::FieldType::Float);
    // The id may belong to an incoming or to an outgoing note, so both tables are searched, and
    // TIPO tells the dialog which one the text came from.
    const db::Result r = Database1().execute(
        QStringLiteral("/*30823*/ SELECT 'ne' TIPO, OBSERVACOES_ADICIONAIS OBSERVACOES FROM TRELM_MAT.NOTA_ENTRADA"
                       " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"
                       " UNION ALL SELECT 'ns', OBSERVACOES_CORPO FROM TRELM_MAT.NOTA_SAIDA"
                       " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        p);
    // A note found in neither table is treated as outgoing, with an empty text.
    const QString tipo = r.rowCount() ? r.value(0, 0).toString() : QStringLiteral("ns");
    const QString texto = r.rowCount() ? r.value(0, 1).toString() : QString();
    TF_eDocObservacao janela(*this, tipo, texto, this);
    ui::showModal(janela);
}

// ---- printing preference ------------------------------------------------------------------

void TF_eDoc::carregarPreferenciasUsuario()
{
    ComboBoxImpressoras->clear();
    const db::Result r = Database1().execute(edoc::SqlEntidadeUsuario().join('\n'));
    // A null here means that no entity stands behind the session user; gravarPreferenciasUsuario
    // tests it and then saves nothing.
    idEntidadePreferencia_ = r.rowCount() ? r.value(0, 0) : QVariant();
    Q_UsuarioPreferencias->close();
    Q_UsuarioPreferencias->setParam(QStringLiteral("ID_ENTIDADE"), idEntidadePreferencia_, db::FieldType::Float);
    Q_UsuarioPreferencias->open();
    // An existing row goes into editing at once. Without one the query stays in Browse, and
    // editaPreferencia inserts the row only when something is changed.
    if (!Q_UsuarioPreferencias->isEmpty())
        Q_UsuarioPreferencias->edit();
    if (Q_UsuarioPreferencias->isEmpty()
        || Q_UsuarioPreferencias->fieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC")).asInteger() == 0) {
        CheckUtilizaImpressaoEdoc->setChecked(false);
        ComboBoxImpressoras->setVisible(false);
    } else {
        CheckUtilizaImpressaoEdoc->setChecked(true);
        // Called by hand because setChecked does not emit clicked; it shows the combo and loads
        // the printers.
        CheckUtilizaImpressaoEdocClick();
    }
}

void TF_eDoc::editaPreferencia()
{
    // Makes repeated calls harmless: once the row is being edited or inserted, the changes already
    // made are kept and no second row is begun.
    if (Q_UsuarioPreferencias->state() != dataset::State::Browse)
        return;
    if (Q_UsuarioPreferencias->isEmpty())
        Q_UsuarioPreferencias->insert();
    else
        Q_UsuarioPreferencias->edit();
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick()
{
    if (!Q_UsuarioPreferencias->isActive())
        return;
    editaPreferencia();
    if (CheckUtilizaImpressaoEdoc->isChecked()) {
        ComboBoxImpressoras->setVisible(true);
        Q_UsuarioPreferencias->fieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC")).setValue(1);
        carregarImpressoras();
    } else {
        // Only the list on screen is emptied here; the stored printer stays in the row until the
        // window closes, so ticking the box again brings the choice back.
        ComboBoxImpressoras->clear();
        ComboBoxImpressoras->setVisible(false);
        Q_UsuarioPreferencias->fieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC")).setValue(0);
    }
}

void TF_eDoc::carregarImpressoras()
{
    ComboBoxImpressoras->clear();
    // The printers arrive as one text split at semicolons; blanks are trimmed and empty pieces
    // skipped, like the contingency reasons.
    for (const QString& item : manager_->parametros().impressoras.split(QLatin1Char(';'))) {
        const QString t = item.trimmed();
        if (!t.isEmpty())
            ComboBoxImpressoras->addItem(t);
    }
    const QString guardada = Q_UsuarioPreferencias->isActive()
                                 ? Q_UsuarioPreferencias->fieldByName(QStringLiteral("IMPRESSORA")).asString()
                                 : QString();
    const int i = ComboBoxImpressoras->findText(guardada, Qt::MatchExactly);
    // The saved printer is chosen if the manager still lists it; otherwise the first one, or -1
    // when the list is empty. With A and B listed and C saved, A is selected.
    ComboBoxImpressoras->setCurrentIndex(i >= 0 ? i : (ComboBoxImpressoras->count() ? 0 : -1));
}

void TF_eDoc::ComboBoxImpressorasCloseUp()
{
    if (!Q_UsuarioPreferencias->isActive())
        return;
    editaPreferencia();
    // Stays in the cached row for now; gravarPreferenciasUsuario writes it to the database when
    // the window closes.
    Q_UsuarioPreferencias->fieldByName(QStringLiteral("IMPRESSORA")).setValue(ComboBoxImpressoras->currentText());
}

void TF_eDoc::gerarTX2NFe(edoc::TNFe& nfe)
{
    edoc::GeradorTx2NFe gerador(Database1(), [this](const QString& t) { exibirLog(t, kPreto); });
    edoc::EntradaTx2NFe entrada;
    entrada.idNota = nfe.id_nota;
    entrada.chaveAcesso = nfe.chave_acesso;
    entrada.impressoraEdoc = getImpressoraEdoc();
    // The header and items take the environment shown ("P" before any status was read); the
    // payment group then takes the one the manager's NFC-e status gives.
    const QString ambiente = lblAmbiente->text().trimmed();
    // Only the first letter is used, in upper case: a label reading "Homologação" gives H.
    entrada.ambiente = ambiente.isEmpty() ? QStringLiteral("P") : ambiente.left(1).toUpper();
    // The manager is asked only when the label is empty. Here the whole text is passed on and not
    // just its first letter.
    entrada.ambientePagamento =
        ambiente.isEmpty()
            ? ValidarStatusNFeParametros(Manager().get(QStringLiteral("/ManagerAPIWeb/nfce/status"))).Ambiente.trimmed()
            : ambiente;
    edoc::SaidaTx2NFe saida = gerador.gerarTX2NFe(entrada);
    nfe.NFe = std::move(saida.linhas);
    // The key returned by the generator replaces the one passed in, so the caller must use
    // nfe.chave_acesso as it is after this call.
    nfe.chave_acesso = saida.chaveAcesso;
}

QString TF_eDoc::getImpressoraEdoc() const
{
    if (CheckUtilizaImpressaoEdoc->isChecked() && ComboBoxImpressoras->currentIndex() > 0)
        return ComboBoxImpressoras->currentText();
    return QString();
}

void TF_eDoc::gravarPreferenciasUsuario()
{
    // Without an employee behind the session user there is nobody to keep the preference for.
    if (!Q_UsuarioPreferencias->isActive() || idEntidadePreferencia_.isNull())
        return;
    dataset::Query& q = *Q_UsuarioPreferencias;
    // Makes sure the row can be written: one already being edited is kept, otherwise the existing
    // row is edited or a new one is begun.
    editaPreferencia();
    if (CheckUtilizaImpressaoEdoc->isChecked()) {
        q.fieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC")).setValue(1);
        // An empty combo, as when the manager gave no printers, leaves the stored printer
        // untouched instead of erasing it.
        if (!ComboBoxImpressoras->currentText().isEmpty())
            q.fieldByName(QStringLiteral("IMPRESSORA")).setValue(ComboBoxImpressoras->currentText());
    } else {
        q.fieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC")).setValue(0);
        q.fieldByName(QStringLiteral("IMPRESSORA")).setValue(QVariant());
    }
    q.fieldByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidadePreferencia_);
    // Only a new row takes a number from the sequence; an edited one keeps its key, which the
    // update uses to find it.
    if (q.state() == dataset::State::Insert)
        q.fieldByName(QStringLiteral("ID_USUARIO_PREFERENCIAS"))
            .setValue(ProximoSequencial("TRELM.SQ_USUARIO_PREFERENCIAS"));
    // The order matters: post moves the values into the cache, applyUpdates sends them inside the
    // transaction, and commitUpdates empties the cache only after the commit. Emptied sooner, a
    // failed commit would lose the change.
    q.post();
    db::TransactionScope transacao(Database1());
    q.applyUpdates();
    transacao.commit();
    q.commitUpdates();
}

} // namespace trelm
