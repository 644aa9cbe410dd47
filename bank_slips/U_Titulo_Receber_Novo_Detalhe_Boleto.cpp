/*
 * Asks for the base date, justification and value of one receivable title's slip, then generates,
 * previews, prints or e-mails it. FormShow resets the inputs and decides whether e-mail is
 * offered; the view and print buttons both enter imprime, which checks the inputs, stores them on
 * the receivables list and calls gera. From there the title's account decides the road:
 * registraNoServico, or the slip window held in F_eDocImpressaoBoleto. setSequencialTitulo must
 * come before the dialog is shown, because FormShow and the queries read SequencialTitulo. In a
 * batch, errors of the run are recorded against the title and the dialog closes, instead of
 * stopping with a message.
 */
#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "bank_slips/ConsultasBoleto.h"
#include "bank_slips/JanelasReceber.h"
#include "bank_slips/NossoNumero.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "bank_slips/U_PlugBoleto.h"
#include "framework/forms/CamposPesquisa.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

const QString kDataBase = QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");


bank_slips::ListaTitulosReceber& lista()
{
    return bank_slips::ListaReceber();
}

// A title without an account yields an empty type here, which counts as "not the service" and
// leads to the slip window.
bool TipoServico(const QString& tipo)
{
    return tipo == QLatin1String("PM") || tipo == QLatin1String("PA");
}

// The proposed date and the limit in gera both come from this one source, so an untouched default
// passes the check unless the day turns in between.
QDate hojeServidor()
{
    return DataServidor().date();
}

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* parent)
    : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"));
    setWindowTitle(QStringLiteral("Impressão Boleto"));
    resize(612, 293);
    auto* formulario = new QWidget(Corpo);
    Corpo->layout()->addWidget(formulario);
    auto* corpo = new QFormLayout(formulario);
    edtDataBase = NovoCampoData(formulario, QStringLiteral("edtDataBase"));
    corpo->addRow(QStringLiteral("Data Base"), edtDataBase);
    mmJustificativa = new QPlainTextEdit(formulario);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    corpo->addRow(QStringLiteral("Justificativa"), mmJustificativa);
    auto* grupo = new QGroupBox(formulario);
    grupo->setObjectName(QStringLiteral("rdgValorDocumento"));
    auto* linhas = new QVBoxLayout(grupo);
    rdgValorDocumento = new QButtonGroup(this);
    // The position in this array becomes the button id, and that number goes out as OPCAO_VALOR
    // and to GerarBoleto, while 2 is tested by name of number in gera and rdgValorDocumentoClick.
    // Reordering the captions would change which value the slip carries.
    const char* itens[] = {"Valor Original", "Valor Em Aberto", "Valor Atualizado"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(itens[i]), grupo);
        b->setObjectName(QStringLiteral("rdgValorDocumento%1").arg(i));
        linhas->addWidget(b);
        rdgValorDocumento->addButton(b, i);
    }
    rdgValorDocumento->button(0)->setChecked(true);
    corpo->addRow(QStringLiteral("Valor Documento"), grupo);
    // idClicked follows a user's click and not setChecked, so the resets in FormShow and
    // habilitaData leave the base date alone.
    connect(rdgValorDocumento, &QButtonGroup::idClicked, this, ui::guarded([this](int) { rdgValorDocumentoClick(); }));

    B_Envia->setVisible(true);
    connect(B_Envia, &QToolButton::clicked, this, ui::guarded([this] { B_EnviaClick(); }));
    EventoVisualizaFilho = [this] { B_VisualizaClick(); };
    EventoImprimeFilho = [this] { B_ImprimeClick(); };

    qryParametrosFinanceiro = bank_slips::NovaConsulta(this, QStringLiteral("qryParametrosFinanceiro"),
                                           QStringLiteral("SELECT P.ENVIAR_EMAIL_BOLETO FROM TRELM_FIN.PARAMETROS P "
                                                          "JOIN TRELM_FIN.TITULO_RECEBER T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                                                          "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    Q_ParametrosPlugBoleto = bank_slips::NovaConsulta(this, QStringLiteral("Q_ParametrosPlugBoleto"), bank_slips::SqlParametrosPlugBoleto());
    Q_Obs_Banco = bank_slips::NovaConsulta(this, QStringLiteral("Q_Obs_Banco"), bank_slips::SqlObservacaoBanco());
    Q_SolicitaPlugBoleto = bank_slips::NovaConsulta(this, QStringLiteral("Q_SolicitaPlugBoleto"), bank_slips::SqlSolicitaPlugBoleto());
    // The parameters are filled at the moment of opening, so a reopen picks up the date, value and
    // title as they stand then.
    Q_ParametrosPlugBoleto->beforeOpen = [this](dataset::Query& q) {
        q.setParam(QStringLiteral("DATA_BASE"), QDateTime(DataBase(), QTime()), db::FieldType::DateTime);
        q.setParam(QStringLiteral("OPCAO_VALOR"), ValorDocumento(), db::FieldType::Integer);
        q.setParam(QStringLiteral("TITULO_RECEBER"), SequencialTitulo, db::FieldType::Float);
    };
    // Both values come from the current row of Q_ParametrosPlugBoleto, which must therefore be
    // open and on the right row first.
    Q_Obs_Banco->beforeOpen = [this](dataset::Query& q) {
        q.setParam(QStringLiteral("BANCO"), Q_ParametrosPlugBoleto->fieldByName(QStringLiteral("CODIGO_BANCO")).value(),
                   db::FieldType::Float);
        q.setParam(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                   Q_ParametrosPlugBoleto->fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).value(), db::FieldType::Float);
    };
    Q_SolicitaPlugBoleto->beforeOpen = [this](dataset::Query& q) {
        q.setParam(QStringLiteral("TITULO_RECEBER"), SequencialTitulo, db::FieldType::Float);
    };
    // Kept so that registraNoServico can put the same statement back before it opens the query.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->sql().join(QLatin1Char('\n'));

    // The detail window may be absent, so the pointer is tested here and wherever this dialog
    // writes back to it.
    if (bank_slips::DetalheTituloReceber* d = bank_slips::Janelas_Receber().detalhe)
        d->vMostrouTelaImpressaoBoleto = false;
    F_eDocImpressaoBoleto = new TF_eDocImpressaoBoleto(this);
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() = default;

// Slot 10 is emptied before the insert, so that a second call replaces the title instead of adding
// to the earlier one.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo)
{
    SequencialTitulo = vSequencialTitulo;
    LimpaClausulaIn(10);
    InsereClausulaIn(10, vSequencialTitulo);
}

// checkedId gives -1 when no button is checked; that is taken as 0, the original value.
int TF_Titulo_Receber_Novo_Detalhe_Boleto::ValorDocumento() const
{
    return rdgValorDocumento->checkedId() < 0 ? 0 : rdgValorDocumento->checkedId();
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::DataBase() const
{
    return DataDoCampo(edtDataBase);
}

// Enabling proposes today's date; disabling empties the date and makes it read-only, which imprime
// takes as the sign to skip its input checks. Either way the choice goes back to the original
// value, so a locked dialog cannot be left on option 2 with its date rule.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaData(bool habilitar)
{
    DefineDataDoCampo(edtDataBase, habilitar ? hojeServidor() : QDate());
    edtDataBase->setReadOnly(!habilitar);
    HabilitaCampoCor(edtDataBase, habilitar);
    rdgValorDocumento->button(0)->setChecked(true);
    for (QAbstractButton* b : rdgValorDocumento->buttons())
        b->setEnabled(habilitar);
}

// The flag works in reverse: true locks the date and the value buttons, false opens them. The
// justification is not touched, unlike in HabilitaDesabilitaComponentes.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar)
{
    // An emptied, greyed base date is also read-only, so that nobody is asked to fill it.
    habilitaData(!habilitar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar)
{
    habilitaData(habilitar);
    mmJustificativa->setEnabled(habilitar);
    HabilitaCampoCor(mmJustificativa, habilitar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow()
{
    TF_Print_Form5::FormShow();
    DefineDataDoCampo(edtDataBase, hojeServidor());
    mmJustificativa->clear();
    rdgValorDocumento->button(0)->setChecked(true);
    qryParametrosFinanceiro->close();
    qryParametrosFinanceiro->setParam(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo, db::FieldType::Float);
    qryParametrosFinanceiro->open();
    // E-mail needs a parameters row for the title's company with the value 1. No row, a null or
    // another number disables and hides the button.
    const bool envia = !qryParametrosFinanceiro->isEmpty() &&
                       qryParametrosFinanceiro->fieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO")).value().toInt() == 1;
    qryParametrosFinanceiro->close();
    B_Envia->setEnabled(envia);
    B_Envia->setVisible(envia);
}

// Choosing the updated value moves the base date to the earliest one gera accepts. With the 10th
// as today, an original due date of the 20th gives the 20th, while one of the 3rd, or none, gives
// the 10th. The other two options leave the date as typed.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick()
{
    if (ValorDocumento() != 2)
        return;
    const QDate original = lista().TituloAtual(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).toDate();
    const QDate hoje = hojeServidor();
    DefineDataDoCampo(edtDataBase, original.isValid() && original >= hoje ? original : hoje);
}

// Hands the divergence flag to the detail window before closing. A batch run ends in reject()
// after success and failure alike, so the dialog's result does not tell them apart;
// getNovoBoletoGerado tells whether the slip window made a slip.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::encerraLote()
{
    if (bank_slips::DetalheTituloReceber* d = bank_slips::Janelas_Receber().detalhe)
        d->vErroHomologacao = F_eDocImpressaoBoleto->VDivergenciaHomologacao;
    reject();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::imprime(bool visualizar)
{
    F_eDocImpressaoBoleto->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    // In a batch the flag may still be true from an earlier title, and gera would then reprint
    // instead of generating this title's slip.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        NovoBoletoGerado = false;
    if (!edtDataBase->isReadOnly()) {
        QString aviso;
        // The missing date is told first and hides a short justification. The length counts spaces
        // too: nine characters are refused, ten pass.
        if (!DataBase().isValid())
            aviso = kDataBase;
        else if (mmJustificativa->toPlainText().size() < 10)
            aviso = QStringLiteral("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
        if (!aviso.isEmpty()) {
            ui::warning(aviso);
            // In a batch the dialog stays open for the inputs to be corrected; otherwise the abort
            // also stops whatever called this method.
            if (ImpressaoBoletoPelaTelaTituloReceber)
                return;
            platform::silentAbort();
        }
    }
    // The choices are stored on the list before gera runs, so they are there even when the run
    // fails.
    bank_slips::ListaTitulosReceber& l = lista();
    l.ImprimeVisualiza = visualizar ? QStringLiteral("V") : QStringLiteral("I");
    F_eDocImpressaoBoleto->Imprimir = visualizar ? 0 : 1;
    l.ImpressaoBoletoDataBase = QDateTime(DataBase(), QTime());
    l.ImpressaoBoletoJustificativa = mmJustificativa->toPlainText();
    l.ImpressaoBoletoValorDocumento = ValorDocumento();
    try {
        gera(visualizar);
    } catch (const platform::Abort& e) {
        // Abort is caught ahead of the general handler: outside a batch it must travel on
        // silently, not be shown as an error. In a batch its text is recorded under the title's
        // key.
        if (!ImpressaoBoletoPelaTelaTituloReceber)
            throw;
        l.InsereInconsistencia(SequencialTitulo, QString::fromUtf8(e.what()));
        encerraLote();
    } catch (const std::exception& e) {
        // Outside a batch the error is shown once and turned into a silent abort, so that callers
        // stop without a second message.
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            ui::error(QString::fromUtf8(e.what()));
            platform::silentAbort();
        }
        l.InsereInconsistencia(SequencialTitulo, QString::fromUtf8(e.what()));
        encerraLote();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::gera(bool visualizar)
{
    // The updated value cannot be worked out for a day before the original due date, or before
    // today when that due date has passed or is missing. Equality passes: due on the 20th, a base
    // date of the 20th is accepted and the 19th refused.
    if (ValorDocumento() == 2) {
        const QDate original = lista().TituloAtual(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).toDate();
        const QDate hoje = hojeServidor();
        if (original.isValid() && original >= hoje) {
            if (DataBase() < original) {
                ui::information(QStringLiteral("A Data Base não pode ser menor que a data de vencimento!"));
                platform::silentAbort();
            }
        } else if (DataBase() < hoje) {
            ui::information(QStringLiteral("A Data Base não pode ser menor que a data corrente!"));
            platform::silentAbort();
        }
    }
    // The inner lookup goes from the title to its account, the outer one from the account to its
    // remittance type.
    const QString tipo = BuscaCampo("TRELM_FIN.CONTA_CORRENTE", "TIPO_REMESSA", "SEQUENCIAL_CONTA_CORRENTE", "",
                                    BuscaCampo("TRELM_FIN.TITULO_RECEBER", "SEQUENCIAL_CONTA_CORRENTE", "SEQUENCIAL_TITULO_RECEBER",
                                               "", SequencialTitulo))
                             .toString();
    if (!TipoServico(tipo)) {
        // Once this dialog has made the slip, viewing or printing again shows the stored one. A
        // false result from GerarBoleto leaves the flag false, so the next click tries to generate
        // again. The service road does not use this flag.
        if (NovoBoletoGerado)
            F_eDocImpressaoBoleto->ImprimeBoletoGerado(SequencialTitulo, visualizar);
        else
            NovoBoletoGerado = F_eDocImpressaoBoleto->GerarBoleto(
                QStringLiteral("M"), visualizar ? QStringLiteral("V") : QStringLiteral("I"), ValorDocumento(),
                QDateTime(DataBase(), QTime()), mmJustificativa->toPlainText(), true, true, false);
    } else {
        registraNoServico(visualizar);
    }
    // The value is frozen after the run, since the slip now carries it. An exception skips this
    // line and leaves the buttons usable.
    for (QAbstractButton* b : rdgValorDocumento->buttons())
        b->setEnabled(false);
    if (ImpressaoBoletoPelaTelaTituloReceber)
        encerraLote();
}

// Registers the title with the service and then prints it. The order matters: parameters, bank
// number, registration and printing each build on the step before.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::registraNoServico(bool visualizar)
{
    Q_ParametrosPlugBoleto->close();
    Q_ParametrosPlugBoleto->setSql(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto->open();
    if (!Q_ParametrosPlugBoleto->isEmpty()) {
        // The first row decides: an empty number or a lone "." means none was given yet, and the
        // loop then numbers the rows of the query.
        const QString nosso = Q_ParametrosPlugBoleto->fieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).value().toString();
        if (nosso.isEmpty() || nosso == QLatin1String(".")) {
            // A title without its number stops here with the error: nothing is registered.
            for (Q_ParametrosPlugBoleto->first(); !Q_ParametrosPlugBoleto->eof(); Q_ParametrosPlugBoleto->next())
                bank_slips::GeraNossoNumero(
                    Database1(), Q_ParametrosPlugBoleto->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value().toDouble());
            // The open rows still hold the old numbers, so the query is run again before the
            // registration reads them.
            Q_ParametrosPlugBoleto->close();
            Q_ParametrosPlugBoleto->setSql(FSQLPlugBoleto);
            Q_ParametrosPlugBoleto->open();
        }
    }
    bank_slips::RegistrarTitulosPlugBoleto(*Q_ParametrosPlugBoleto, *Q_Obs_Banco, *Q_SolicitaPlugBoleto);
    bank_slips::ImprimirBoletosPlugBoleto(nullptr, *Q_SolicitaPlugBoleto, QStringLiteral("FINANCEIRO"),
                                          QStringLiteral("TITULOS_RECEBER"), mmJustificativa->toPlainText());
    bank_slips::ImprimirLotePlugBoleto(nullptr, Q_SolicitaPlugBoleto, visualizar ? QStringLiteral("Open") : QStringLiteral("Print"),
                                       nullptr, QString());
    // The detail window's slip query is reopened so that it reflects the registration just made.
    if (bank_slips::DetalheTituloReceber* d = bank_slips::Janelas_Receber().detalhe) {
        d->qryTituloReceberBoleto().close();
        d->qryTituloReceberBoleto().open();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick()
{
    if (!B_Envia->isEnabled())
        return;
    const QString sucesso = QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!");
    // The slip exists already, so just the notification is queued, with no new checks of date or
    // justification.
    if (NovoBoletoGerado) {
        if (F_eDocImpressaoBoleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            ui::information(sucesso);
        else
            ui::error(QStringLiteral("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo "
                                     "Financeiro está preenchido!"));
        return;
    }
    if (!DataBase().isValid()) {
        ui::warning(kDataBase);
        platform::silentAbort();
    }
    if (mmJustificativa->toPlainText().size() < 10) {
        ui::warning(QStringLiteral("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."));
        platform::silentAbort();
    }
    // The run makes and stores the slip; the one e-mail is queued below, where its outcome is
    // told (the run itself would queue a second, identical one).
    NovoBoletoGerado = F_eDocImpressaoBoleto->GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), ValorDocumento(),
                                                          QDateTime(DataBase(), QTime()), mmJustificativa->toPlainText(), true,
                                                          false, false);
    if (!NovoBoletoGerado)
        return;
    // NovoBoletoGerado is already true here, so after a failed notification the next click retries
    // the notification alone and makes no second slip.
    if (F_eDocImpressaoBoleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        ui::information(sucesso);
    else
        ui::error(QStringLiteral("Falha ao gerar Notificação de Envio de E-mail."));
}

} // namespace trelm
