// Printing and previews of the e-document window: the manager renders authorised documents
// (on a printer, or as PDFs joined into one file per run), the others go to the window's
// conference reports or are refused in the end-of-run message.

#include "edoc/ImpressaoEdoc.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/RelatoriosConferencia.h"
#include "edoc/RetornoManager.h"
#include "invoicing/JanelasAcerto.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>

namespace trelm {

using edoc::DestinoDocumento;
using edoc::ModoImpressao;
using edoc::TipoDocumento;

namespace {

// Colours for exibirLog: red is used for failures and for documents that are not available.
const QColor kPreto(Qt::black);
const QColor kVerde(0, 128, 0);
const QColor kVermelho(Qt::red);
// Plain ASCII, because the callers convert it with fromLatin1; an accented letter in UTF-8 source
// would come out garbled.
const char* const kNenhumSelecionado = "Nenhum Documento Selecionado para ser Impresso!";

// Accepts a null query, so callers can pass a selection result straight in. After a true answer
// row 0 may be read.
bool temLinhas(const dataset::Query* q) { return q && q->isActive() && !q->isEmpty(); }

// Switches the buttons back on when the scope ends, whether by return or by exception. It holds a
// reference, so the window has to outlive it.
struct ReligaBotoes {
    TF_eDoc& janela;
    ~ReligaBotoes() { janela.habilitarBotoes(true, false); }
};

QString texto(const dataset::Query* q, int linha, const char* campo)
{
    return q->valueAt(linha, QString::fromLatin1(campo)).toString();
}

// The default replaces a null only. A null FORMA_EMISSAO read with default 1 counts as normal
// issue, while text that is not a number gives 0.
int inteiro(const dataset::Query* q, int linha, const char* campo, int padrao)
{
    const QVariant v = q->valueAt(linha, QString::fromLatin1(campo));
    return v.isNull() ? padrao : v.toInt();
}

// Tipo::Nenhuma shows nothing, so callers can pass the result on without testing it.
void mostraMensagemFim(const edoc::MensagemFimImpressao& m)
{
    if (m.tipo == edoc::MensagemFimImpressao::Tipo::Aviso)
        ui::warning(m.texto);
    else if (m.tipo == edoc::MensagemFimImpressao::Tipo::Informacao)
        ui::information(m.texto);
}

// Tells whether a report has rows to work on: the callers treat 0 under a key as nothing queued
// and skip the report.
int documentosNaChave(int chave)
{
    return Database1()
        .execute(QStringLiteral("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN WHERE CHAVE = :CHAVE"),
                 db::Params().set(QStringLiteral("CHAVE"), chave))
        .value(0, 0)
        .toInt();
}

} // namespace

// Call it once per window: a second call would connect each button again and run its action twice
// per click. Every action goes through ui::guarded.
void TF_eDoc::ligaImpressao()
{
    connect(btnImprime, &QPushButton::clicked, this, ui::guarded([this] { imprimeFacade(); }));
    connect(btnPreview, &QPushButton::clicked, this, ui::guarded([this] { previewFacade(); }));
    connect(btnDocumentos, &QPushButton::clicked, this, ui::guarded([this] { btnDocumentosClick(); }));
    // Buttons looked up by name are optional; one that is absent is simply left unconnected.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnDocumentosFormulario")))
        connect(b, &QPushButton::clicked, this, ui::guarded([this] { btnDocumentosClick(); }));
    connect(btnComprovantes, &QPushButton::clicked, this, ui::guarded([this] { btnComprovanteClick(); }));
    connect(btnTermoCompromisso, &QPushButton::clicked, this, ui::guarded([this] { btnTermoCompromissoClick(); }));
    // Pairs of button name and action. The two cancel buttons share one method and differ only in
    // the argument, 0 or 1.
    const std::pair<const char*, std::function<void()>> extras[] = {
        {"BtnImprimeFormulario", [this] { btnImprimeNotaClick(); }},
        {"BtnCancelaIntegral", [this] { cancelarImpressao(0); }},
        {"BtnCancelaFormulario", [this] { cancelarImpressao(1); }},
        {"BtnComprovanteFormulario", [this] { btnComprovanteClick(); }},
    };
    for (const auto& [nome, acao] : extras)
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(nome)))
            connect(b, &QPushButton::clicked, this, ui::guarded(acao));
}

// ---- the documents button and the "Extras" print controls -----------------------------------

void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException)
{
    // Gives null when the window has no such button, which is why each use tests the result.
    auto botao = [this](const char* nome) { return findChild<QPushButton*>(QString::fromLatin1(nome)); };
    if (QPushButton* b = botao("BtnCancelaIntegral"))
        b->setEnabled(habilitar);
    // This one also depends on the tab: with habilitar true it still stays off unless
    // TabSheetRomaneio is showing.
    if (BtnCancelaFormulario)
        BtnCancelaFormulario->setEnabled(habilitar && abaMostrando(TabSheetRomaneio));
    // The second flag keeps these two usable while the cancel buttons are off: (false, true)
    // disables the cancel buttons and enables these.
    for (const char* nome : {"BtnDocumentosFormulario", "BtnComprovanteFormulario"})
        if (QPushButton* b = botao(nome))
            b->setEnabled(habilitar || habilitarCasoException);
}

// The shipment type picks the action: "PM" and "PA" register the service slips, "SM" opens the
// documents, and other types do nothing. Within "SM", the CT-e and MDF-e tabs use a dialog and the
// remaining tabs go to documentosNotas.
void TF_eDoc::btnDocumentosClick()
{
    const QString remessa = obterTipoRemessa();
    if (remessa == QLatin1String("PM") || remessa == QLatin1String("PA")) {
        registrarBoletosServico();
        return;
    }
    if (remessa != QLatin1String("SM"))
        return;
    const QVariant pais = BuscaConfig("CODIGO_PAIS_EMPRESA");
    // A null setting counts as a different country, so the whole button set is switched instead of
    // the extra controls alone.
    const bool soExtras = !pais.isNull() && pais.toInt() == 5860;
    // Restores the same set of controls that was disabled. The choice is copied in, so both halves
    // follow one decision.
    struct Religa {
        TF_eDoc& janela;
        bool soExtras;
        ~Religa()
        {
            if (soExtras)
                janela.habilitaControlesImpressao(true, false);
            else
                janela.habilitarBotoes(true, false);
        }
    };
    if (soExtras)
        habilitaControlesImpressao(false, false);
    else
        habilitarBotoes(false, false);
    // Created after the disabling and before any work, so each return below, and an exception,
    // switches the controls back on.
    const Religa religa{*this, soExtras};
    if (tabCTeAtiva() || tabMDFeAtiva()) {
        // Key 16 is emptied first, otherwise the ids of an earlier opening would be mixed with the
        // current selection.
        LimpaClausulaIn(16);
        try {
            // The CT-e selection is read on the MDF-e tab as well. A null or inactive query ends
            // the loop before its first row.
            dataset::Query* sel = selecionarCTe();
            for (int i = 0; sel && sel->isActive() && i < sel->recordCount(); ++i)
                InsereClausulaIn(16, sel->valueAt(i, QStringLiteral("ID_CTE")));
        } catch (const std::exception&) {
            // A selection that cannot be read leaves the dialog without CT-e; it says so itself.
        }
        const edoc::JanelasEdoc& j = edoc::Janelas_Edoc();
        // The window factory may not be registered; the user is then told that the window is
        // unavailable.
        if (!j.impressaoDocumentos)
            return invoicing::JanelaIndisponivel(QStringLiteral("Impressão de Documentos"));
        // The pointer owns the dialog and deletes it when this block ends, so the callbacks set
        // below, which capture this window, do not outlive the call.
        const std::unique_ptr<QDialog> janela(j.impressaoDocumentos(this));
        // A dialog of another class is still shown, only without the two callbacks.
        if (auto* documentos = dynamic_cast<edoc::TF_eDocImpressaoDocumentos*>(janela.get())) {
            documentos->imprimeCartaFrete = [this](bool imprimir) { imprimeCartaFrete(imprimir); };
            documentos->previewAbastecimentoViagem = [this](bool imprimir) { previewAbastecimentoViagem(imprimir); };
        }
        ui::showModal(*janela);
        // Runs after the dialog closes, however it was closed: the modal result is not looked at.
        geraNotaEntradaCartaFrete();
        return;
    }
    documentosNotas();
}

// ---- the manager's PDFs -------------------------------------------------------------------

QString TF_eDoc::enderecoPdfManager(TipoDocumento tipo, const QString& chave, const QString& numero, const QString& serie)
{
    // The fields are filled by position: key, printer, city, number, series. The printer stays
    // empty because the address request does not read it.
    const edoc::DadosRequisicaoImpressao dados{chave, QString(), manager_->parametros().cidade, numero, serie};
    // Trimmed because baixaPdfManager parses the answer as a strict URL, where a trailing line
    // break would count as an error.
    return manager_->executa(edoc::requisicaoEnderecoPdf(tipo, dados)).trimmed();
}

QString TF_eDoc::baixaPdfManager(const QString& resposta, const QString& nome, bool validar)
{
    // The answer names the file to fetch: only from the manager's own host, so that an answer
    // cannot send the window to another address.
    const QUrl url(resposta, QUrl::StrictMode);
    // An error text sent in place of an address also ends up in the branch below, since it has no
    // http or https scheme with the manager's host.
    const QString esquema = url.scheme().toLower();
    const QUrl servidor(ServerURL());
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
        || url.host().compare(servidor.host(), Qt::CaseInsensitive) != 0) {
        // With validar set, validaException sees the answer first and can raise its own error; if
        // it returns, the general ErroManager below is thrown.
        if (validar)
            validaException(resposta);
        throw edoc::ErroManager(QStringLiteral("O endereço do documento não é do gerenciador de documentos eletrônicos: ")
                                + resposta);
    }
    // The name is reduced to letters, digits, '-' and '_', so a key or number made of other
    // characters only leaves nothing and is rejected here.
    const QString arquivoLocal = edoc::nomeArquivoPdf(nome);
    if (arquivoLocal.isEmpty())
        throw edoc::ErroManager(QStringLiteral("O documento não tem chave de acesso nem número para nomear o arquivo."));
    // The path depends on the name alone, so downloading the same document again targets the same
    // temporary file.
    const QString caminho = QDir(QDir::tempPath()).filePath(arquivoLocal);
    manager_->baixaArquivo(url.toString(), caminho);
    if (validar)
        validaException(resposta);
    return caminho;
}

// Joins the downloaded files, in the order collected, into one PDF and prints or opens it. An
// empty list does nothing, so callers need no test when the whole run was refused or went to
// conference reports.
void TF_eDoc::encerraRodada(const QStringList& arquivos, const QString& prefixo, bool imprimir)
{
    if (arquivos.isEmpty())
        return;
    // momentoImpressao, when set, supplies the time in place of the clock, which makes the file
    // name predictable.
    const QDateTime momento = momentoImpressao ? momentoImpressao() : QDateTime::currentDateTime();
    const QString junto = JuntaPDFs(arquivos, edoc::nomeArquivoJunto(prefixo, momento));
    if (imprimir)
        ImprimeArquivo(junto, this);
    else
        AbreArquivo(junto, this);
}

// Shows or prints the report over the ids queued under the key, and returns silently when there
// are none. It disables and restores the buttons itself, so the previews call it after their own
// guard has ended.
void TF_eDoc::relatorioConferencia(const QString& relatorio, int chave, bool visualizar)
{
    if (documentosNaChave(chave) == 0)
        return;
    habilitarBotoes(false, false);
    const ReligaBotoes religa{*this};
    // An existing report object is reused, so settings such as its captions carry over from one
    // call to the next.
    auto* relatorios = findChild<edoc::RelatoriosConferencia*>(QStringLiteral("RelatoriosConferencia"));
    if (!relatorios)
        relatorios = new edoc::RelatoriosConferencia(this);
    using R = edoc::RelatorioConferencia;
    // The key is tested before the text: "CT-e manual" matches neither prefix and would otherwise
    // fall through to Danfe. "DACTE de conferência" gives Dacte and "RPS de conferência" gives
    // NFSe, so these titles also act as selectors.
    const R tipo = chave == 25                                       ? R::CTeManual
                   : relatorio.startsWith(QLatin1String("DACTE")) ? R::Dacte
                   : relatorio.startsWith(QLatin1String("RPS"))   ? R::NFSe
                                                                  : R::Danfe;
    // Captions are replaced only when some are set; an empty list leaves those of the previous
    // report in place.
    if (tipo == R::Danfe && !legendasDanfeConferencia.isEmpty())
        relatorios->legendasDanfe = legendasDanfeConferencia;
    relatorios->exibe(tipo, visualizar, this);
}

// Tells the manager whether to print the taxable unit: "1" when at least one item of the notes
// under key 1 has a unit of measure different from its taxable unit. Both callers run it after
// selecionarNFe and before the first document request.
void TF_eDoc::setarImpressaoUnidadeTributada()
{
    // NVL turns a null unit into a space, so two nulls count as equal and a null against "KG"
    // counts as different. A plain comparison with null would never count the row.
    const bool diferente =
        Database1()
            .execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_NFE.ITEM_NOTA I"
                                    " WHERE I.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 1)"
                                    "   AND NVL(I.UNIDADE_MEDIDA, ' ') <> NVL(I.UNIDADE_TRIBUTAVEL, ' ')"))
            .value(0, 0)
            .toInt()
        > 0;
    // For one database name the answer is "1" whatever the items say.
    const bool imprimir = diferente || NomeBancoDados().compare(QLatin1String("BORVANTA"), Qt::CaseInsensitive) == 0;
    validaException(manager_->executa(edoc::req::imprimirUnidadeTributada(imprimir ? QStringLiteral("1")
                                                                                     : QStringLiteral("0"))));
}

// ---- print -------------------------------------------------------------------------------

bool TF_eDoc::documentoRecebido(const QString& acao)
{
    // Tells the caller whether the click was for a received document. It requires rows, IMPORTADA
    // equal to 1 on the current row and the matching identifier; otherwise the normal selection is
    // processed.
    if (!temLinhas(Q_NotasDestinadas) || inteiro(Q_NotasDestinadas, Q_NotasDestinadas->recNo(), "IMPORTADA", 0) != 1
        || vIdentificador != QLatin1String("Ex_F_Nota_Entrada_Novo"))
        return false;
    // Has to be set before the call below, which reads vTipo to choose between exporting, viewing
    // and printing.
    vTipo = acao;
    try {
        tratarDocumentoDFe(Q_NotasDestinadas);
    } catch (const std::exception& e) {
        // A failure is logged and the result is still true, so the click does not go on to print
        // the window's own selection.
        exibirLog(QString::fromUtf8(e.what()), kVermelho);
    }
    return true;
}

// Received documents are handled first, then CT-e and MDF-e in a loop here, and notes through
// imprimirNotas. Only the notes can lead to a conference report, so only they use key 5.
void TF_eDoc::imprimeFacade()
{
    if (documentoRecebido(QStringLiteral("Imprimir")))
        return;
    // Declared ahead of both branches, so it restores the buttons after an empty selection and
    // after a failed request too.
    const ReligaBotoes religa{*this};
    if (tabMDFeAtiva() || tabCTeAtiva()) {
        const bool mdfe = tabMDFeAtiva();
        const TipoDocumento tipo = mdfe ? TipoDocumento::MDFe : TipoDocumento::CTe;
        habilitarBotoes(false, false);
        dataset::Query* sel = mdfe ? selecionarMDFe() : selecionarCTe();
        if (!temLinhas(sel)) {
            ui::warning(QString::fromLatin1(kNenhumSelecionado));
            return;
        }
        QStringList recusados;
        bool algum = false;
        for (int i = 0; i < sel->recordCount(); ++i) {
            // The stamp flag and the manual flag are passed as 0 because the rule does not read
            // them when printing a CT-e or an MDF-e.
            const edoc::DocumentoImpressao d{texto(sel, i, mdfe ? "SITUACAO_MDFE" : "SITUACAO"),
                                             inteiro(sel, i, "FORMA_EMISSAO", 1), 0, 0};
            // When printing these two types the rule answers Manager or Recusado, so anything else
            // than Manager is a refusal.
            if (edoc::destinoDocumento(tipo, ModoImpressao::Impressao, d) != DestinoDocumento::Manager) {
                recusados << texto(sel, i, mdfe ? "NUMERO_MDFE" : "NUMERO_DOCUMENTO");
                continue;
            }
            const edoc::DadosRequisicaoImpressao dados{texto(sel, i, "CHAVE_ACESSO"), getImpressoraEdoc(), {}, {}, {}};
            // Each document is its own request. An exception here ends the loop: the earlier ones
            // have already been sent and the final message is not shown.
            validaException(manager_->executa(edoc::requisicaoImpressao(tipo, dados)));
            algum = true;
        }
        mostraMensagemFim(edoc::mensagemFimImpressao(recusados, algum, ModoImpressao::Impressao));
        return;
    }
    // Emptied before the run, since the stamped report prints whatever stands under key 5.
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    dataset::Query* sel = selecionarNFe();
    if (!temLinhas(sel)) {
        ui::warning(QString::fromLatin1(kNenhumSelecionado));
        return;
    }
    // A failure ends the run without a message, like the receipts printed beside the notes.
    try {
        imprimirNotas(sel);
    } catch (const platform::Abort&) {
        // Abort is caught first and passed on, so that the handler below does not swallow it.
        throw;
    } catch (const std::exception&) {
    }
}

// Sorts each selected note into manager, stamped report or refusal, then finishes the run in that
// light. With notes "A", "C" with flag 1 and "D", the first is printed by the manager, the second
// is queued under key 5, and the third is named in the warning, which also says that others were
// printed. The selection must have at least one row, because row 0 is read before the loop.
void TF_eDoc::imprimirNotas(dataset::Query* sel)
{
    setarImpressaoUnidadeTributada();
    const TipoDocumento tipo = tabNFSeAtiva() ? TipoDocumento::NFSe : TipoDocumento::NFe;
    // The first row decides for the whole run whether notes are downloaded and joined or sent
    // straight to the printer.
    const bool pdf = inteiro(sel, 0, "IMPRIME_DOCUMENTO_PDF", 0) != 0;
    QStringList recusados, arquivos;
    bool algum = false, estampa = false;
    for (int i = 0; i < sel->recordCount(); ++i) {
        const edoc::DocumentoImpressao d{texto(sel, i, "SITUACAO"), inteiro(sel, i, "FORMA_EMISSAO", 1),
                                         inteiro(sel, i, "NFE_TARJA_CANCELADA", 0), 0};
        const QString numero = texto(sel, i, "NUMERO_DOCUMENTO");
        switch (edoc::destinoDocumento(tipo, ModoImpressao::Impressao, d)) {
        case DestinoDocumento::Manager: {
            const QString chave = texto(sel, i, "CHAVE_ACESSO");
            if (pdf) {
                // An NFS-e file is named after its number, an NF-e file after its access key.
                arquivos << baixaPdfManager(enderecoPdfManager(tipo, chave, numero, texto(sel, i, "SERIE")),
                                            tipo == TipoDocumento::NFSe ? numero : chave, false);
            } else {
                const edoc::DadosRequisicaoImpressao dados{chave, getImpressoraEdoc(), manager_->parametros().cidade,
                                                           numero, texto(sel, i, "SERIE")};
                manager_->executa(edoc::requisicaoImpressao(tipo, dados));
            }
            algum = true;
            break;
        }
        case DestinoDocumento::Conferencia:
            InsereClausulaIn(5, sel->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")));
            // When printing, this destination arises only for cancelled notes with the stamp flag,
            // so one "Cancelado" caption fits every queued row.
            algum = estampa = true;
            break;
        default:
            recusados << numero;
        }
    }
    // The joined PDF goes first, then the message, then the stamped report. In direct print mode
    // the list is empty and this call does nothing.
    encerraRodada(arquivos, QStringLiteral("Danfe"), true);
    mostraMensagemFim(edoc::mensagemFimImpressao(recusados, algum, ModoImpressao::Impressao));
    if (estampa) {
        // Set before the call, which copies the captions into the report object.
        legendasDanfeConferencia = {QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")};
        relatorioConferencia(QStringLiteral("DANFE de conferência"), 5, false);
    }
}

// ---- previews ----------------------------------------------------------------------------

void TF_eDoc::previewFacade()
{
    if (documentoRecebido(QStringLiteral("Visualizar")))
        return;
    // One handler serves the four previews and writes the failure to the log. The NF-e preview is
    // the fallback when none of the other three tabs is active.
    try {
        if (tabCTeAtiva())
            previewCTe();
        else if (tabMDFeAtiva())
            previewMDFe();
        else if (tabNFSeAtiva())
            previewNFSe();
        else
            previewNFe();
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), kVermelho);
    }
}

// Works in two stages: authorised or contingency notes are downloaded, joined and opened, then the
// others appear in a conference report. The inner block limits the button guard to the first
// stage, because the report manages the buttons itself.
void TF_eDoc::previewNFe()
{
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    {
        const ReligaBotoes religa{*this};
        dataset::Query* sel = selecionarNFe();
        if (!temLinhas(sel)) {
            ui::warning(QString::fromLatin1(kNenhumSelecionado));
            return;
        }
        setarImpressaoUnidadeTributada();
        exibirLog(QStringLiteral("Buscando documentos eletrônicos..."), kPreto);
        QStringList sDanfes;
        for (int i = 0; i < sel->recordCount(); ++i) {
            const edoc::DocumentoImpressao d{texto(sel, i, "SITUACAO"), inteiro(sel, i, "FORMA_EMISSAO", 1),
                                             inteiro(sel, i, "NFE_TARJA_CANCELADA", 0), 0};
            const QString numero = texto(sel, i, "NUMERO_DOCUMENTO");
            // A note is never refused in preview, so everything that is not for the manager is
            // queued for the report.
            if (edoc::destinoDocumento(TipoDocumento::NFe, ModoImpressao::Visualizacao, d) != DestinoDocumento::Manager) {
                InsereClausulaIn(5, sel->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")));
            } else {
                exibirLog(QStringLiteral("Realizando download da NF-e ") + numero + QStringLiteral(" ..."), kPreto);
                const QString chave = texto(sel, i, "CHAVE_ACESSO");
                sDanfes << baixaPdfManager(enderecoPdfManager(TipoDocumento::NFe, chave, {}, {}), chave, false);
            }
            // Lets the log repaint between downloads. Clicks are delivered as well, so the buttons
            // have to stay disabled during the loop.
            QApplication::processEvents();
        }
        if (!sDanfes.isEmpty()) {
            exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), kPreto);
            encerraRodada(sDanfes, QStringLiteral("Danfe"), false);
        }
        // The last selected note alone decides the warning and the captions below, for all the
        // queued notes.
        const int ultima = sel->recordCount() - 1;
        const bool ultimaCancelada = texto(sel, ultima, "SITUACAO") == QLatin1String("C");
        // Tested before the warning: with nothing queued there is no report to withhold.
        if (documentosNaChave(5) == 0)
            return;
        if (ultimaCancelada && inteiro(sel, ultima, "NFE_TARJA_CANCELADA", 0) == 0) {
            ui::warning(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"));
            return;
        }
        // A last note with status "C" gets here only with a stamp flag other than 0, and then the
        // report reads "Cancelado" in place of "para Conferência".
        legendasDanfeConferencia = ultimaCancelada
                                       ? QStringList{QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}
                                       : QStringList{QStringLiteral("Documento"), QStringLiteral("para"),
                                                     QStringLiteral("Conferência")};
    }
    relatorioConferencia(QStringLiteral("DANFE de conferência"), 5, true);
}

// Follows the NF-e preview, but sends no taxable unit setting, names files by number and takes the
// cancelled status from the report's own query.
void TF_eDoc::previewNFSe()
{
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    {
        const ReligaBotoes religa{*this};
        dataset::Query* sel = selecionarNFSe();
        if (!temLinhas(sel)) {
            ui::warning(QString::fromLatin1(kNenhumSelecionado));
            return;
        }
        QStringList arquivos;
        for (int i = 0; i < sel->recordCount(); ++i) {
            const edoc::DocumentoImpressao d{texto(sel, i, "SITUACAO"), inteiro(sel, i, "FORMA_EMISSAO", 1),
                                             inteiro(sel, i, "NFE_TARJA_CANCELADA", 0), 0};
            const QString numero = texto(sel, i, "NUMERO_DOCUMENTO");
            if (edoc::destinoDocumento(TipoDocumento::NFSe, ModoImpressao::Visualizacao, d) != DestinoDocumento::Manager)
                InsereClausulaIn(5, sel->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")));
            else
                arquivos << baixaPdfManager(enderecoPdfManager(TipoDocumento::NFSe, texto(sel, i, "CHAVE_ACESSO"),
                                                               numero, texto(sel, i, "SERIE")),
                                            numero, false);
            QApplication::processEvents();
        }
        // The PDFs open before the cancelled check, so the warning below holds back only the
        // conference report.
        encerraRodada(arquivos, QStringLiteral("Danfe"), false);
        if (documentosNaChave(5) == 0)
            return;
        const int ultima = sel->recordCount() - 1;
        // The report's own first row decides, in the report's order.
        const db::Result conferencia = Database1().execute(edoc::SqlConferenciaNFSe());
        // Stays empty when the report query has no rows, in which case the warning cannot appear.
        const QString primeiraConferencia =
            conferencia.rowCount() ? conferencia.value(0, QStringLiteral("SITUACAO")).toString() : QString();
        // Two sources are combined: the stamp flag of the last selected note and the status of the
        // report's first row. Flag 0 with status "C" stops the report.
        if (inteiro(sel, ultima, "NFE_TARJA_CANCELADA", 0) == 0 && primeiraConferencia == QLatin1String("C")) {
            ui::warning(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"));
            return;
        }
    }
    relatorioConferencia(QStringLiteral("RPS de conferência"), 5, true);
}

// Splits the selection three ways: manager PDFs, key 5 for the ordinary conference report and key
// 25 for manual documents. Both keys are emptied first because both reports are tried at the end.
void TF_eDoc::previewCTe()
{
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    habilitarBotoes(false, false);
    {
        const ReligaBotoes religa{*this};
        dataset::Query* sel = selecionarCTe();
        if (!temLinhas(sel)) {
            ui::warning(QString::fromLatin1(kNenhumSelecionado));
            return;
        }
        // A failure while downloading ends this stage without a message; the conference reports
        // still follow.
        try {
            QStringList arquivos;
            for (int i = 0; i < sel->recordCount(); ++i) {
                // Unlike printing, preview reads the manual flag, which chooses between the two
                // conference reports.
                const edoc::DocumentoImpressao d{texto(sel, i, "SITUACAO"), inteiro(sel, i, "FORMA_EMISSAO", 1), 0,
                                                 inteiro(sel, i, "DOCUMENTO_MANUAL", 0)};
                switch (edoc::destinoDocumento(TipoDocumento::CTe, ModoImpressao::Visualizacao, d)) {
                case DestinoDocumento::Manager: {
                    const QString chave = texto(sel, i, "CHAVE_ACESSO");
                    arquivos << baixaPdfManager(enderecoPdfManager(TipoDocumento::CTe, chave, {}, {}), chave, false);
                    break;
                }
                case DestinoDocumento::ConferenciaManual:
                    InsereClausulaIn(25, sel->valueAt(i, QStringLiteral("ID_CTE")));
                    break;
                // Covers the ordinary conference report; the rule does not refuse a CT-e in
                // preview.
                default:
                    InsereClausulaIn(5, sel->valueAt(i, QStringLiteral("ID_CTE")));
                }
            }
            // Inside the try, so after a failed download no joined PDF opens, and the reports hold
            // only the rows queued before the failure.
            encerraRodada(arquivos, QStringLiteral("Dactes"), false);
        } catch (const platform::Abort&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    // Each call returns at once when its key has no rows, so neither, one or both reports may
    // appear.
    relatorioConferencia(QStringLiteral("DACTE de conferência"), 5, true);
    relatorioConferencia(QStringLiteral("CT-e manual"), 25, true);
}

// Has no conference report, so it uses no key: an MDF-e is either downloaded or listed as refused.
void TF_eDoc::previewMDFe()
{
    habilitarBotoes(false, false);
    const ReligaBotoes religa{*this};
    dataset::Query* sel = selecionarMDFe();
    if (!temLinhas(sel)) {
        ui::warning(QString::fromLatin1(kNenhumSelecionado));
        return;
    }
    QStringList recusados, arquivos;
    for (int i = 0; i < sel->recordCount(); ++i) {
        const edoc::DocumentoImpressao d{texto(sel, i, "SITUACAO_MDFE"), inteiro(sel, i, "FORMA_EMISSAO", 1), 0, 0};
        if (edoc::destinoDocumento(TipoDocumento::MDFe, ModoImpressao::Visualizacao, d) != DestinoDocumento::Manager) {
            recusados << texto(sel, i, "NUMERO_MDFE");
            continue;
        }
        const QString chave = texto(sel, i, "CHAVE_ACESSO");
        // The only download here that asks for validation, so the manager's answer is checked both
        // when its address is rejected and after the file is fetched.
        arquivos << baixaPdfManager(enderecoPdfManager(TipoDocumento::MDFe, chave, {}, {}), chave, true);
    }
    // Shown before the PDF opens. In preview mode it appears only when something was refused, with
    // the second line if at least one file was downloaded.
    mostraMensagemFim(edoc::mensagemFimImpressao(recusados, !arquivos.isEmpty(), ModoImpressao::Visualizacao));
    encerraRodada(arquivos, QStringLiteral("MDFe"), false);
}

// ---- received documents ------------------------------------------------------------------

void TF_eDoc::tratarDocumentoDFe(dataset::Query* q)
{
    // Handles the current row according to vTipo. Exporting reads the stored XML from the database
    // and works for any kind of document; viewing and printing go through the manager and accept
    // only NF-e and CT-e.
    limparLog();
    const int linha = q->recNo();
    const QString chave = texto(q, linha, "CHAVE_ACESSO");
    if (vTipo == QLatin1String("Exportar")) {
        // Rows without XML are filtered out, so an empty result covers both a missing record and
        // one whose content has not arrived.
        const db::Result xml = Database1().execute(
            QStringLiteral("SELECT CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML FROM TRELM_FIS.MDE_XMLNFE"
                           " WHERE ARQUIVO_XML IS NOT NULL AND CHAVE = :CHAVE"),
            db::Params().set(QStringLiteral("CHAVE"), chave));
        if (xml.rowCount() == 0) {
            exibirLog(QStringLiteral("Documento eletrônico ainda não disponibilizado pela Sefaz..."), kVermelho);
            return;
        }
        ui::FileRequest pedido;
        pedido.filter = QStringLiteral("Xml Files (.xml)|.xml");
        pedido.fileName = xml.value(0, 1).toString() + QStringLiteral(".xml");
        const QString destino = ui::dialogs().saveFile(pedido);
        // Only a file actually written is reported as saved.
        if (destino.isEmpty())
            return;
        QFile f(destino);
        const QByteArray conteudo = xml.value(0, 2).toByteArray();
        // Truncating removes the tail of a longer file being replaced. A write shorter than the
        // content counts as a failure, and the file object closes itself on that return.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size()) {
            exibirLog(QStringLiteral("Não foi possível gravar o arquivo ") + destino + QStringLiteral("."), kVermelho);
            return;
        }
        f.close();
        exibirLog(QStringLiteral("Documento eletrônico salvo na pasta selecionada..."), kVerde);
        return;
    }
    // Upper-cased so that "nfe" also matches. Another kind ends here with no message.
    const QString especie = texto(q, linha, "ESPECIE").toUpper();
    const bool nfe = especie == QLatin1String("NFE");
    if (!nfe && especie != QLatin1String("CTE"))
        return;
    const TipoDocumento tipo = nfe ? TipoDocumento::NFe : TipoDocumento::CTe;
    exibirLog(QStringLiteral("Buscando documento eletrônico..."), kPreto);
    exibirLog((nfe ? QStringLiteral("Realizando download da NF-e ") : QStringLiteral("Realizando download da CT-e "))
                  + texto(q, linha, "NUMERO") + QStringLiteral(" ..."),
              kPreto);
    if (vTipo == QLatin1String("Visualizar")) {
        // Number and series stay empty because only the NFS-e request uses them.
        const QString resposta = enderecoPdfManager(tipo, chave, {}, {});
        // Checked without throwing, so the manager's own error text reaches the log instead of the
        // general message about a foreign address.
        if (edoc::validaExceptionSemRetornarExcecao(resposta)) {
            exibirLog(resposta, kVermelho);
            return;
        }
        const QString arquivo = baixaPdfManager(resposta, chave, false);
        exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), kVerde);
        // A single file also takes this route, which gives it the same dated name as the other
        // runs.
        encerraRodada({arquivo}, nfe ? QStringLiteral("Danfe") : QStringLiteral("Dactes"), false);
    } else if (vTipo == QLatin1String("Imprimir")) {
        // Only the NF-e uses the chosen printer; the CT-e request is built with an empty one in
        // any case.
        const edoc::DadosRequisicaoImpressao dados{chave, nfe ? getImpressoraEdoc() : QString(), {}, {}, {}};
        const QString resposta = manager_->executa(edoc::requisicaoImpressao(tipo, dados));
        if (edoc::validaExceptionSemRetornarExcecao(resposta)) {
            exibirLog(resposta, kVermelho);
            return;
        }
        // Reached only when the manager's answer was not an error.
        ui::information(QStringLiteral("Documento impresso na impressora padrão!"));
    }
}

} // namespace trelm
