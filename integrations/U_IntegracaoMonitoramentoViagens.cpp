/*
 * Builds the trip-monitoring dialog and hands every button to the logic object logica_, which
 * holds the trip's data and does the work. Progress lines come back through a callback given to
 * logica_ at construction, and exibirLog sends each one to the manager's log or to the dialog's
 * own memo. FormShow has to run before the labels show anything: it runs the logic's FormShow and
 * then copies the first row of Q_Romaneio to the screen. Showing the window triggers it, and a
 * caller that keeps the window unshown calls it directly.
 */
#include "integrations/U_IntegracaoMonitoramentoViagens.h"

#include "integrations/MonitoramentoRegras.h"

#include "framework/trelm/Database1.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace trelm::integrations {

void AdicionaLinhaColorida(QTextEdit* memo, const QString& texto, const QColor& cor)
{
    QTextCursor c(memo->document());
    c.movePosition(QTextCursor::End);
    // An empty document already holds one block, so the break is inserted only from the second
    // line on; otherwise the log would open with a blank line.
    if (!memo->document()->isEmpty())
        c.insertBlock();
    QTextCharFormat f;
    f.setForeground(cor);
    f.setFontWeight(cor == kPreto ? QFont::Normal : QFont::Bold);
    c.insertText(texto, f);
    memo->setTextCursor(c);
    // The caller's long operation runs on this same thread, so the line is drawn at once. Pending
    // clicks are handled here as well, so other handlers may run before this returns.
    memo->repaint();
    QApplication::processEvents();
}

// The log callback reaches memoRetorno only when it is called, so logica_ must not log to the memo
// before montaTela has created it.
TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(QWidget* owner, QWidget* manager,
                                                                     MonitoramentoViagens::Log logManager)
    : QDialog(owner)
    , manager_(manager)
    , logManager_(std::move(logManager))
    , logica_(Database1(), [this](const QString& t, const QColor& c) { exibirLog(t, c); },
              [](const QString& texto) { return ui::confirm(texto); })
{
    setObjectName(QStringLiteral("F_IntegracaoMonitoramentoViagens"));
    setWindowTitle(QStringLiteral("Integração Monioramento de Viagem"));
    montaTela();
    // Returns only what the memo received; lines that exibirLog sent to the manager's log are not
    // in it.
    logica_.textoProgresso = [this] { return memoRetorno->toPlainText(); };
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens() = default;

// Each widget gets a parent, so Qt deletes it with the dialog and the public pointers own nothing.
// The order of the calls is the order on screen.
void TF_IntegracaoMonitoramentoViagens::montaTela()
{
    resize(640, 460);
    auto* raiz = new QVBoxLayout(this);
    auto* pnlRomaneio = new QWidget(this);
    pnlRomaneio->setObjectName(QStringLiteral("pnlRomaneio"));
    auto* linha = new QHBoxLayout(pnlRomaneio);
    // Takes the member pointer by reference and sets it to the value label, not to the caption
    // beside it.
    auto par = [&](const char* rotulo, QLabel*& valor, const char* nome) {
        linha->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlRomaneio));
        valor = new QLabel(pnlRomaneio);
        valor->setObjectName(QString::fromLatin1(nome));
        linha->addWidget(valor);
    };
    par("Romaneio:", dbRomaneio, "dbRomaneio");
    par("Transportador:", dbCodTransportador, "dbCodTransportador");
    dbTransportador = new QLabel(pnlRomaneio);
    dbTransportador->setObjectName(QStringLiteral("dbTransportador"));
    linha->addWidget(dbTransportador);
    par("Placa:", dbPlaca, "dbPlaca");
    linha->addStretch();
    raiz->addWidget(pnlRomaneio);

    gbProgresso = new QGroupBox(QStringLiteral(" Progresso "), this);
    auto* progresso = new QVBoxLayout(gbProgresso);
    memoRetorno = new QTextEdit(gbProgresso);
    memoRetorno->setObjectName(QStringLiteral("memoRetorno"));
    memoRetorno->setReadOnly(true);
    memoRetorno->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    progresso->addWidget(memoRetorno);
    mmRequest = new QPlainTextEdit(gbProgresso);
    mmRequest->setObjectName(QStringLiteral("mmRequest"));
    mmRequest->hide();
    progresso->addWidget(mmRequest);
    raiz->addWidget(gbProgresso, 1);

    auto* pnlOperacoes = new QWidget(this);
    pnlOperacoes->setObjectName(QStringLiteral("pnlOperacoes"));
    auto* botoes = new QHBoxLayout(pnlOperacoes);
    botoes->addWidget(new QLabel(QStringLiteral("Operações"), pnlOperacoes));
    // The click calls the logic's method through the member pointer, not the dialog's method of
    // the same name.
    auto botao = [&](const char* texto, const char* nome, bool visivel, auto acao) {
        auto* b = new QPushButton(QString::fromUtf8(texto), pnlOperacoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setVisible(visivel);
        botoes->addWidget(b);
        ui::connectGuarded(b, &QPushButton::clicked, this, [this, acao] { (logica_.*acao)(); });
        return b;
    };
    btn_Envia = botao("Envia", "btn_Envia", true, &MonitoramentoViagens::btn_EnviaClick);
    btnCorrige = botao("Resolve", "btnCorrige", true, &MonitoramentoViagens::btnCorrigeClick);
    btnCancela = botao("Cancela", "btnCancela", true, &MonitoramentoViagens::btnCancelaClick);
    // Created hidden but wired like the visible ones, so pressing them from code still runs the
    // operation.
    btnEnviaCarga = botao("Envia Carga", "btnEnviaCarga", false, &MonitoramentoViagens::btnEnviaCargaClick);
    btnEnviaPedidos = botao("Envia Pedidos", "btnEnviaPedidos", false, &MonitoramentoViagens::btnEnviaPedidosClick);
    btnProcessaRetorno =
        botao("Processa Retorno", "btnProcessaRetorno", false, &MonitoramentoViagens::btnProcessaRetornoClick);
    btnCancelaRota = botao("Cancelar Rotas", "btnCancelaRota", false, &MonitoramentoViagens::btnCancelaRotaClick);
    // The risk-management service's operations: Envia, Resolve and Cancela press them for ApisulLog.
    btnApisulEnvia = botao("Envia Apisul", "btnApisulEnvia", false, &MonitoramentoViagens::btnApisulEnviaClick);
    btnApisulBusca = botao("Busca Apisul", "btnApisulBusca", false, &MonitoramentoViagens::btnApisulBuscaClick);
    btnApisulCancela = botao("Cancela Apisul", "btnApisulCancela", false, &MonitoramentoViagens::btnApisulCancelaClick);
    botoes->addStretch();
    raiz->addWidget(pnlOperacoes);
}

void TF_IntegracaoMonitoramentoViagens::showEvent(QShowEvent* event)
{
    // A show event comes at each reopening, so FormShow runs again each time.
    QDialog::showEvent(event);
    ui::guard([this] { FormShow(); });
}

void TF_IntegracaoMonitoramentoViagens::FormShow()
{
    const QString caption = logica_.FormShow();
    if (!caption.isEmpty())
        setWindowTitle(caption);
    mostraRomaneio();
}

void TF_IntegracaoMonitoramentoViagens::mostraRomaneio()
{
    const db::Result& r = logica_.Q_Romaneio;
    // With no row every label is cleared instead of keeping the previous romaneio's text.
    auto valor = [&r](const char* coluna) {
        return r.rowCount() ? TextoCampo(r.value(0, QString::fromLatin1(coluna))) : QString();
    };
    const bool pathFind = logica_.Layout() == QLatin1String("P");
    dbRomaneio->setText(valor("SEQUENCIAL_ROMANEIO"));
    dbCodTransportador->setText(pathFind ? valor("CODIGO_MOTORISTA") : valor("ID_ENTIDADE_MOTORISTA"));
    dbTransportador->setText(valor("NOME"));
    dbPlaca->setText(valor("PLACA_VEICULO"));
}

// Each line goes to one place only. manager_ is a QPointer and turns null when the manager window
// is destroyed, after which the lines fall back to the memo.
void TF_IntegracaoMonitoramentoViagens::exibirLog(const QString& texto, const QColor& cor)
{
    if (manager_ && manager_->isVisible() && logManager_) {
        logManager_(texto, cor);
        return;
    }
    AdicionaLinhaColorida(memoRetorno, texto, cor);
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick() { logica_.btn_EnviaClick(); }
void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick() { logica_.btnCorrigeClick(); }
void TF_IntegracaoMonitoramentoViagens::btnCancelaClick() { logica_.btnCancelaClick(); }

} // namespace trelm::integrations
