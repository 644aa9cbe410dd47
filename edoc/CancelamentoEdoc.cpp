// The cancellation of NF-e, NFS-e and CT-e from the e-document window: the checks of the
// selection, the cancellation window, and per document the database cancellation and the
// manager's request sharing one transaction that is committed only when the manager answers that
// the document is cancelled. Before that the document goes to P on its own, so that a document
// whose outcome is unclear is found by "Resolve".

#include "edoc/CancelamentoEdoc.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocCancelamento.h"
#include "framework/trelm/Consultas.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QScopedValueRollback>
#include <QUrl>
#include <QTabWidget>

#include <memory>

namespace trelm {

namespace {

const QColor kPreto(Qt::black);
const QColor kVerde(0, 128, 0);

db::Session& sessao() { return Database1(); }

// Joins with a newline, so the last word of one line and the first of the next stay apart even
// without a trailing space.
QString sql(const QStringList& linhas) { return linhas.join('\n'); }

db::Result consulta(const QStringList& texto, const db::Params& p) { return sessao().execute(sql(texto), p); }

// Tells whether the company works with electronic notes. A company without a parameter row and one
// whose UTILIZA_NFE is null both give 0, and gerenciaCancelamento then takes the path that never
// asks the manager.
int utilizaNFe(const QVariant& empresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT NVL(UTILIZA_NFE, 0) FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"), p);
    return r.rowCount() ? r.value(0, 0).toInt() : 0;
}

// The cancellation request of a document kind ("nfe", "nfse", "cte") with its form, logged as the
// user follows it; an exception answer is raised.
QString pedeCancelamento(TF_eDoc& janela, const QString& tipo, const edoc::CamposForm& campos)
{
    // Both progress lines are written before the request, because executa comes back only with the
    // answer in hand.
    janela.exibirLog(QStringLiteral("Carregando dados Cancelamento..."), kPreto);
    janela.exibirLog(QStringLiteral("Recebendo Retorno..."), kPreto);
    const QString resposta = janela.Manager().executa(edoc::req::cancela(tipo, campos));
    janela.validaException(resposta);
    return resposta;
}

// The text of an answer after its first two fields ("a|b|rest"); the whole text when it has fewer.
struct Campos3 {
    QString primeiro, segundo, resto;
};
// With "|" as delimiter, "77|135|ok|fim" gives primeiro "77", segundo "135" and resto "ok|fim":
// the text is cut at the first two delimiters only. With a single delimiter, "77|135" fills
// primeiro and segundo and leaves resto empty. The whole text lands in resto only when there is no
// delimiter at all.
Campos3 divide(const QString& texto, const QString& delimitador)
{
    Campos3 c;
    QString t = texto;
    // An empty delimiter is treated as not found, so the whole text goes to resto.
    const qsizetype a = delimitador.isEmpty() ? -1 : t.indexOf(delimitador);
    if (a < 0) {
        c.resto = t;
        return c;
    }
    c.primeiro = t.left(a);
    t = t.mid(a + delimitador.size());
    const qsizetype b = t.indexOf(delimitador);
    if (b < 0) {
        c.segundo = t;
        return c;
    }
    c.segundo = t.left(b);
    c.resto = t.mid(b + delimitador.size());
    return c;
}

// A document put in processing by itself: one statement committed on its own.
void emProcessamento(const QStringList& texto, const QString& chave, double id, const QString& erro)
{
    db::Params p;
    p.set(chave, id, db::FieldType::Float);
    try {
        // This scope has to be finished before the caller opens the cancellation's own
        // transaction. The P status is then already committed and survives when that later
        // transaction is undone.
        db::TransactionScope t(sessao());
        consulta(texto, p);
        t.commit();
    } catch (const std::exception& e) {
        // The failure is rethrown with the caller's prefix in front of the database text, so the
        // cancellation stops before the manager has been asked anything.
        throw edoc::ErroManager(erro + QString::fromStdString(e.what()));
    }
}

// The cancellation XML of a consult answer: its first nine characters dropped, cut after the
// closing tag; empty whatever goes wrong.
QString xmlCancelamento(TF_eDoc& janela, const edoc::Requisicao& requisicao, const QString& fim)
{
    try {
        const QString resposta = janela.Manager().executa(requisicao);
        janela.validaException(resposta);
        // An answer of nine characters or fewer gives an empty string here, not an error.
        QString xml = resposta.mid(9);
        const qsizetype f = xml.indexOf(fim);
        // Text after the closing tag is dropped and the tag itself is kept. When the tag is not
        // found, the remaining text is returned uncut.
        if (f >= 0)
            xml = xml.left(f + fim.size());
        return xml;
    } catch (...) {
        // The XML is fetched when the document is already cancelled at the manager, so a failure
        // to read it must not stop the new status from being stored. The callers then bind the
        // empty text as XML_CANCELAMENTO.
        return QString();
    }
}

} // namespace

// Both conditions are needed: the tab must be visible in the row and also be the current page.
// cancelarNFe and cancelarNFeManager use this to choose between the NFS-e and the NF-e treatment.
bool TF_eDoc::tabNFSeAtiva() const { return abaNaLinha(TabSheetNFSe) && abaMostrando(TabSheetNFSe); }

void TF_eDoc::dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                                int idRecepcaoProduto, int sequencialPedidoDestino, bool cancelamentoNota)
{
    // Fills the shared cancellation data that the methods below read once the window has closed.
    // cancelamentoNota becomes confirmado, without which no request goes to the manager. The
    // message fields and variosDocumentosComLeitor are left as they were.
    edoc::DadosCancelamento& d = edoc::Dados_Cancelamento();
    d.justificativa = justificativa;
    d.motivo = motivo;
    d.reimprime = reimprime;
    d.recepcao = idRecepcaoProduto;
    d.pedidoDestino = sequencialPedidoDestino;
    d.confirmado = cancelamentoNota;
}

// ---- selection and the window -------------------------------------------------------------

bool TF_eDoc::VerificaBO(double idNota)
{
    db::Params p;
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    // Counts the occurrence items of every order tied to the note, whether through the note itself
    // or through its exit notes. The one ID_NOTA_FISCAL parameter serves both halves of the UNION.
    const db::Result r = sessao().execute(
        QStringLiteral("SELECT COUNT(*) FROM TRELM_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B"
                       " WHERE B.SEQUENCIAL_PEDIDO IN (SELECT N.SEQUENCIAL_PEDIDO FROM TRELM_NFE.NOTA_FISCAL N"
                       "                                WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"
                       "                               UNION SELECT S.SEQUENCIAL_PEDIDO FROM TRELM_MAT.NOTA_SAIDA S"
                       "                                WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)"),
        p);
    return r.rowCount() && r.value(0, 0).toInt() > 0;
}

// Checks the whole selection before any window opens. The loop only gathers counts and numbers,
// and the refusals follow in a fixed order, so the user sees the first rule that fails and one
// message names all the unauthorised notes together. A null or closed query skips the loop and
// ends in the "select a note" refusal.
void TF_eDoc::verificaSelecaoCancelamento(dataset::Query* selecionadas)
{
    // Starts again at "0" on each check and turns to "1" as soon as one counted note has
    // TIPO_DOCUMENTO 1. gerenciaCancelamento hands the value to the window's validaReimpressao.
    vTipoDocumentoCancelamento = QStringLiteral("0");
    int contadas = 0, scan = 0;
    QStringList naoAutorizadas;
    for (int i = 0; selecionadas && selecionadas->isActive() && i < selecionadas->recordCount(); ++i) {
        const QVariant numero = selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO"));
        if (VerificaBO(selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble())) {
            // The number is padded with zeros to eight digits, so 1234 is shown as 00001234.
            ui::information(QStringLiteral("Nota fiscal [%1] ").arg(numero.toLongLong(), 8, 10, QLatin1Char('0'))
                            + QChar(13) + QStringLiteral("contem Ocorrencia de Devolução não podendo ser cancelada!"));
            // A note with an occurrence is reported but does not block the others. It is skipped
            // before the count: of three notes with one such, contadas ends at 2, and if all three
            // have one it stays 0 and the selection is refused below. gerenciaCancelamento repeats
            // the same test to leave these notes out.
            continue;
        }
        ++contadas;
        if (selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString() != QLatin1String("A"))
            naoAutorizadas << numero.toString();
        if (selecionadas->valueAt(i, QStringLiteral("TIPO_DOCUMENTO")).toString() == QLatin1String("1"))
            vTipoDocumentoCancelamento = QStringLiteral("1");
        if (selecionadas->valueAt(i, QStringLiteral("FORMA_EMISSAO")).toInt() == 3)
            ++scan;
    }
    // The checks below count on silentAbort not returning. If it did, the next rule would be
    // tested and the caller would go on with a refused selection.
    const auto recusa = [](const QString& texto) {
        ui::warning(texto);
        platform::silentAbort();
    };
    if (!naoAutorizadas.isEmpty())
        recusa(QStringLiteral("Não é permitido o cancelamento da(s) nota(s) ") + naoAutorizadas.join(QLatin1Char(','))
               + QStringLiteral(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "));
    if (contadas == 0)
        recusa(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
    // One note issued with form 3 is enough to require that the window itself be in form 3. Notes
    // issued in other forms place no condition on the current mode here.
    if (scan > 0 && getFormaEmissao().codigo != 3)
        recusa(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada "
                              "transmitida em Contigência SCAN "));
    // This flag and the next one are members that are only read here, so they must already
    // describe the current selection when the method is called.
    if (V_ValidaSigSifApuracaoFechamentoAbate)
        recusa(QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate "
                              "SIGSIF. Caso seja necessário reabra a apuração.!"));
    if (V_ExistGuiaRecolhimento)
        recusa(QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) "
                              "Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento "
                              "ICMS Antes de prosseguir com o cancelamento."));
}

// Cancels a note in the database alone, for a company whose UTILIZA_NFE is 0. There is no manager
// answer to wait for, so the registration is committed at once and the note does not pass through
// P.
void TF_eDoc::cancelarNotaSemNFe(double idNota)
{
    db::Params p;
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    // The cancellation date already stored on the note is kept. Only when it is null does the
    // database server's current time take its place.
    const db::Result n = sessao().execute(
        QStringLiteral("SELECT SITUACAO, NVL(DATA_CANCELAMENTO, SYSDATE) FROM TRELM_NFE.NOTA_FISCAL"
                       " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        p);
    // The status is read again from the database, so a note that has changed since it was selected
    // is refused with a warning. The method returns normally, and the remaining notes of the run
    // are still handled.
    if (!n.rowCount() || n.value(0, 0).toString() != QLatin1String("A")) {
        ui::warning(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                                   "\"Impressa\"!"));
        return;
    }
    if (!edoc::Dados_Cancelamento().confirmado)
        return;
    try {
        db::TransactionScope transacao(sessao());
        registrarCancelamentoNFe(idNota, n.value(0, 1));
        transacao.commit();
    } catch (const std::exception& e) {
        // The country setting decides only whether the error box is shown: it is left out for
        // 5860. The exception is thrown in both cases, so the caller's loop stops either way.
        const QVariant pais = BuscaConfig("CODIGO_PAIS_EMPRESA");
        if (pais.isNull() || pais.toInt() != 5860)
            ui::error(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.") + QChar(13)
                      + QStringLiteral("Verifique a mensagem destacada em vermelho no campo \"\"Progresso\"\" !"));
        throw edoc::ErroManager(QString::fromStdString(e.what()));
    }
}

void TF_eDoc::gerenciaCancelamento(dataset::Query* selecionadas)
{
    edoc::DadosCancelamento& d = edoc::Dados_Cancelamento();
    // d refers to the shared data, so this assignment clears what an earlier run left there,
    // including its confirmation. It must come before the window opens, because the window's
    // results are read from the same place.
    d = edoc::DadosCancelamento();
    const auto& fabrica = edoc::Janelas_Edoc().cancelamento;
    if (!fabrica)
        return invoicing::JanelaIndisponivel(QString::fromUtf8(edoc::kTituloCancelamento));
    {
        // The block destroys the dialog before any cancellation starts. Its results outlive it
        // because they are in the shared data, not in the dialog.
        std::unique_ptr<QDialog> janela(fabrica(this));
        // The factory returns a plain QDialog. If it is not a TF_eDocCancelamento, this setup is
        // skipped and the dialog is still shown.
        if (auto* c = qobject_cast<TF_eDocCancelamento*>(janela.get())) {
            c->imprime = imprimeCancelamento;
            c->validaReimpressao(vTipoDocumentoCancelamento);
        }
        if (janela)
            ui::showModal(*janela);
    }
    if (!d.confirmado)
        return;
    // The ids first: cancelling reopens nothing, but the selection may be reread meanwhile.
    struct Nota {
        QString chave;
        double id;
        QVariant empresa;
    };
    std::vector<Nota> notas;
    for (int i = 0; i < selecionadas->recordCount(); ++i) {
        // A note with a devolution occurrence was refused to the user: it stays as it is.
        if (VerificaBO(selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble()))
            continue;
        notas.push_back({selecionadas->valueAt(i, QStringLiteral("CHAVE_ACESSO")).toString(),
                         selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble(),
                         selecionadas->valueAt(i, QStringLiteral("CODIGO_EMPRESA"))});
    }
    // The first note that throws ends the run. Notes finished before it keep their committed
    // cancellation, so the selection is reopened on this path too, and the grid shows the real
    // state of each one before the error goes on.
    try {
        for (const Nota& n : notas) {
            // The path is chosen for each note by its own company, so one selection may mix
            // companies that use the electronic note with others that do not.
            if (utilizaNFe(n.empresa) != 0)
                cancelarNFe(n.chave, n.id);
            else
                cancelarNotaSemNFe(n.id);
        }
    } catch (...) {
        reabrirSelecionandoNFe(selecionadas);
        throw;
    }
    reabrirSelecionandoNFe(selecionadas);
}

void TF_eDoc::verificaSelecaoCancelamentoCTe(dataset::Query* selecionadas)
{
    // The cancellation window offers no reprint for a CT-e.
    edoc::Dados_Cancelamento().reimprime = 0;
    // Unlike the check for notes, this one has no occurrence test, so every selected CT-e counts.
    // An empty selection adds no number to the list and is caught by the second refusal.
    QStringList numeros;
    bool scan = false;
    for (int i = 0; selecionadas && i < selecionadas->recordCount(); ++i) {
        if (selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString() != QLatin1String("A"))
            numeros << selecionadas->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString();
        scan = scan || selecionadas->valueAt(i, QStringLiteral("FORMA_EMISSAO")).toInt() == 3;
    }
    if (!numeros.isEmpty()) {
        ui::warning(QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) ") + numeros.join(QLatin1Char(','))
                    + QStringLiteral(" pois somente é permitido o cancelamento de CTe Autorizadas! "));
        platform::silentAbort();
    }
    if (!selecionadas || selecionadas->isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
        platform::silentAbort();
    }
    if (scan && getFormaEmissao().codigo != 3) {
        ui::warning(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe "
                                   "selecionada transmitida em Contigência SCAN "));
        platform::silentAbort();
    }
}

// Shows the window for the CT-e run and returns whether the user confirmed. It also returns false
// when no window factory is registered, and the caller then stops without having changed any CT-e.
bool TF_eDoc::mostraJanelaCancelamento()
{
    edoc::DadosCancelamento& d = edoc::Dados_Cancelamento();
    // The reprint flag is carried over the reset. verificaSelecaoCancelamentoCTe set it just
    // before, and validaReimpressao needs that value to set up the window.
    const int reimprime = d.reimprime;
    d = edoc::DadosCancelamento();
    d.reimprime = reimprime;
    const auto& fabrica = edoc::Janelas_Edoc().cancelamento;
    if (!fabrica) {
        invoicing::JanelaIndisponivel(QString::fromUtf8(edoc::kTituloCancelamento));
        return false;
    }
    limparLog();
    habilitarBotoes(false, false);
    {
        std::unique_ptr<QDialog> janela(fabrica(this));
        if (auto* c = qobject_cast<TF_eDocCancelamento*>(janela.get()))
            c->validaReimpressao(QString::number(d.reimprime));
        if (janela)
            ui::showModal(*janela);
    }
    return d.confirmado;
}

void TF_eDoc::gerenciaCancelamentoCTe()
{
    // The order matters: the selection is checked before the question is asked, and the ids are
    // copied before the window opens, so the run does not depend on the query keeping its rows
    // while the user fills in the window.
    dataset::Query* selecionadas = selecionarCTe();
    verificaSelecaoCancelamentoCTe(selecionadas);
    if (!ui::confirm(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?")))
        return;
    std::vector<double> ids;
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        ids.push_back(selecionadas->valueAt(i, QStringLiteral("ID_CTE")).toDouble());
    if (!mostraJanelaCancelamento())
        return;
    try {
        // The service status is consulted once, before the first CT-e. If the consultation throws,
        // no document has been touched yet, and the handler below only reopens the selection.
        consultarStatusCTe();
        for (double id : ids)
            cancelarCTe(id);
    } catch (...) {
        // What was cancelled before the error shows as it now stands.
        reabrirSelecionandoCTe(selecionadas);
        throw;
    }
    reabrirSelecionandoCTe(selecionadas);
}

// ---- NF-e and NFS-e -----------------------------------------------------------------------

void TF_eDoc::setarSituacaoNFeProcessamento(double idNota)
{
    // The closing \r of the prefix puts the database's own message on a line of its own.
    emProcessamento(edoc::SqlNFeProcessamento(), QStringLiteral("ID_NOTA_FISCAL"), idNota,
                    QStringLiteral("Problemas ao setar a NFe em processamento\r"));
}

void TF_eDoc::registrarCancelamentoNFe(double idNota, const QVariant& dataCancelamento)
{
    // Opens no transaction: each caller runs it inside its own scope and decides when to commit.
    // An NF-e that the manager cancels passes here twice, first in cancelarNFe before the request
    // and again in setarSituacaoNFeCancelada together with the final status.
    const edoc::DadosCancelamento& d = edoc::Dados_Cancelamento();
    db::Params nota;
    nota.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    // The text is worked on in a local copy. A blank justification is replaced by the one stored
    // for this note, or by the fixed text when that is null, while the shared data stays blank so
    // that the next note looks up its own.
    QString justificativa = d.justificativa;
    if (justificativa.trimmed().isEmpty()) {
        const db::Result r = consulta(edoc::SqlCancelamentoNFe(), nota);
        const QVariant j = r.rowCount() ? r.value(0, QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")) : QVariant();
        justificativa = j.isNull() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : j.toString();
    }
    // Each document's own reception and destination when the window handled several with the
    // barcode reader; the window's otherwise; none when both are below 1.
    QVariant recepcaoNota, destinoNota;
    // The selected rows are searched for this note's id. If the query is closed or the id is
    // absent, both values stay invalid, which escolhe reads as 0.
    if (Q_NFeSelecionada->isActive()) {
        for (int i = 0; i < Q_NFeSelecionada->recordCount(); ++i)
            if (Q_NFeSelecionada->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble() == idNota) {
                recepcaoNota = Q_NFeSelecionada->valueAt(i, QStringLiteral("ID_RECEPCAO_PRODUTO"));
                destinoNota = Q_NFeSelecionada->valueAt(i, QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"));
            }
    }
    // With the window at 0 and the note at 0 the result is null. With the window at 12 and no
    // barcode run it is 12. In a barcode run with the window at 0 and the note at 57 it is 57.
    auto escolhe = [&d](int daJanela, const QVariant& daNota) -> QVariant {
        if (daJanela < 1 && daNota.toDouble() < 1)
            return QVariant();
        return d.variosDocumentosComLeitor ? daNota : QVariant(daJanela);
    };
    db::Params p = nota;
    p.set(QStringLiteral("REIMPRIME_NOTA"), d.reimprime, db::FieldType::Integer);
    p.set(QStringLiteral("JUSTIFICATIVA"), justificativa, db::FieldType::String);
    p.set(QStringLiteral("DATA_CANCELAMENTO"), dataCancelamento, db::FieldType::DateTime);
    p.set(QStringLiteral("MOTIVO_CANCELAMENTO"), d.motivo.isEmpty() ? QVariant() : QVariant(d.motivo),
          db::FieldType::String);
    p.set(QStringLiteral("ID_RECEPCAO_FISICA"), escolhe(d.recepcao, recepcaoNota), db::FieldType::Float);
    p.set(QStringLiteral("SEQUENCIA_PEDIDO_DESTINO"), escolhe(d.pedidoDestino, destinoNota), db::FieldType::Float);
    try {
        consulta(edoc::SqlRegistraCancelamentoNFe(), p);
    } catch (const std::exception& e) {
        throw edoc::ErroManager(TraduzMensagemErro(QString::fromStdString(e.what())));
    }
}

QString TF_eDoc::obterXmlCancelamentoNFe(const QString& chave)
{
    // The closing tag passed here must match the XML the manager returns for an NF-e, since the
    // cut depends on finding it. The CT-e version passes a different tag.
    return xmlCancelamento(*this, edoc::req::consultaXmlCancelamentoNFe(chave), QStringLiteral("</procCancNFe>"));
}

edoc::TRetornoManager TF_eDoc::validaRetornoCancelamento(const QString& retorno, double idNota, const QString& chave)
{
    // The answer to the request supplies only the message for the user. Whether the note is really
    // cancelled comes from a fresh consultation by its access key, and cancelarNFe commits or not
    // on that result.
    edoc::Dados_Cancelamento().mensagem = divide(retorno, delimitador()).resto;
    return consultarNFe(chave, idNota);
}

void TF_eDoc::setarSituacaoNFeCancelada(double idNota, const QString& chave, const QString& protocolo,
                                        const QString& dataCancelamento)
{
    db::Params nota;
    nota.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    try {
        // The manager is asked for the XML before the transaction opens, so no database lock is
        // held while waiting for it. A failed fetch gives an empty text and does not stop the
        // status change.
        const QString xml = obterXmlCancelamentoNFe(chave);
        const db::Result r = consulta(edoc::SqlCancelamentoNFe(), nota);
        {
            // The registration and the cancelled status with its XML and protocol are committed
            // together, so one is never stored without the other.
            db::TransactionScope t(sessao());
            registrarCancelamentoNFe(idNota, r.rowCount() ? r.value(0, QStringLiteral("DATA_CANCELAMENTO_NFE")) : QVariant());
            db::Params p = nota;
            p.set(QStringLiteral("XML_CANCELAMENTO"), xml, db::FieldType::Memo);
            p.set(QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO"), protocolo, db::FieldType::String);
            // The date is bound as text, as the manager gave it. An empty one becomes null, so the
            // statement does not receive an empty date.
            p.set(QStringLiteral("DATA_CANCELAMENTO"), dataCancelamento.isEmpty() ? QVariant() : QVariant(dataCancelamento),
                  db::FieldType::String);
            consulta(edoc::SqlNFeCancelada(), p);
            t.commit();
        }
    } catch (const std::exception& e) {
        throw edoc::ErroManager(QString::fromStdString(e.what()));
    }
}

// The cancellation request of one NF-e (or NFS-e, on the NFS-e tab) at the manager and the reading
// of its answer; the caller holds the database cancellation open until the answer says "C".
edoc::TRetornoManager TF_eDoc::cancelarNFeManager(const QString& chave, double idNota)
{
    edoc::DadosCancelamento& d = edoc::Dados_Cancelamento();
    const edoc::ParametrosEdoc& par = Manager().parametros();
    // The kind of document is taken from the tab being shown, not from the note. The tab therefore
    // has to stay the same from the selection to the end of the run.
    const bool nfse = tabNFSeAtiva();
    edoc::TRetornoManager retorno;
    if (nfse) {
        db::Params nota;
        nota.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
        // The first row is read without a count because cancelarNFe has just found this same note
        // with the same query.
        const db::Result q = consulta(edoc::SqlCancelamentoNFe(), nota);
        // The id is written in fixed notation without decimals. The default format would turn
        // 12345678 into 1.23457e+07, which could not be matched to the note.
        const edoc::CamposForm campos = {
            {QStringLiteral("NomeCidade"), par.cidade},
            {QStringLiteral("SerieRPS"), q.value(0, QStringLiteral("SERIE")).toString()},
            {QStringLiteral("NumRPS"), q.value(0, QStringLiteral("NUMERO_DOCUMENTO")).toString()},
            {QStringLiteral("IDIntegracao"), QString::number(idNota, 'f', 0)},
            {QStringLiteral("CNPJ"), par.cnpj},
            {QStringLiteral("Grupo"), par.grupo},
        };
        const QString resposta = pedeCancelamento(*this, QStringLiteral("nfse"), campos);
        // An empty answer says nothing about the city hall's decision: no cancellation.
        if (resposta.trimmed().isEmpty())
            throw edoc::ErroManager(QStringLiteral("O Manager eDoc não retornou resposta ao cancelamento da NFSe."));
        // An NFS-e is not consulted afterwards. An answer that is not blank and passed
        // validaException counts as cancelled, so the result is built here: status C, no protocol
        // and the server's date, for example 05/03/2024. cancelarNFe then treats it like any other
        // C.
        retorno.id_documento = idNota;
        retorno.situacao = QStringLiteral("C");
        retorno.protocoloCancelamento.clear();
        retorno.dataCancelamento = DataServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
        d.mensagem = QStringLiteral("Cancelamento de NFSe feito com sucesso!");
    } else {
        const edoc::CamposForm campos = {
            {QStringLiteral("ChaveNota"), chave},
            {QStringLiteral("Justificativa"), d.justificativa},
            {QStringLiteral("CNPJ"), par.cnpj},
            {QStringLiteral("Grupo"), par.grupo},
        };
        const QString resposta = pedeCancelamento(*this, QStringLiteral("nfe"), campos);
        retorno = validaRetornoCancelamento(resposta, idNota, chave);
    }
    return retorno;
}

void TF_eDoc::cancelarNFe(const QString& chave, double idNota)
{
    edoc::DadosCancelamento& d = edoc::Dados_Cancelamento();
    db::Params nota;
    nota.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    // The status is read again here because an earlier note of the run, or another user, may have
    // changed it since the selection was checked. The same row later supplies the cancellation
    // date.
    const db::Result q = consulta(edoc::SqlCancelamentoNFe(), nota);
    if (!q.rowCount() || q.value(0, QStringLiteral("SITUACAO")).toString() != QLatin1String("A")) {
        ui::warning(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                                   "\"Autorizada\"!"));
        return;
    }
    QString situacaoMDFe;
    // The 0 means that no CT-e is being asked about. This test comes before the note goes to P, so
    // a refused note keeps its authorised status.
    if (possuiMDFeAtivo(0, idNota, &situacaoMDFe)) {
        ui::warning(QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está "
                                   "com a situação \"%1\"!")
                        .arg(situacaoMDFe));
        return;
    }
    setarSituacaoNFeProcessamento(idNota);
    d.mensagem.clear();
    if (!d.confirmado)
        return;

    const bool nfse = tabNFSeAtiva();
    const edoc::ParametrosEdoc& par = Manager().parametros();
    try {
        exibirLog(QStringLiteral("Configurando Cancelamento..."), kPreto);
        // The scope stays open during the manager's request. The database cancellation runs first,
        // so if the database refuses it the exception leaves before the manager is asked to cancel
        // anything.
        db::TransactionScope transacao(sessao());
        registrarCancelamentoNFe(idNota, q.value(0, QStringLiteral("DATA_CANCELAMENTO_NFE")));
        const edoc::TRetornoManager retorno = cancelarNFeManager(chave, idNota);
        if (retorno.situacao == QLatin1String("C")) {
            transacao.commit();
            if (!nfse) {
                // Runs after the commit because it opens a transaction of its own. An error from
                // here on is reported as a failed cancellation, but the registration committed
                // above stays.
                setarSituacaoNFeCancelada(idNota, chave, retorno.protocoloCancelamento, retorno.dataCancelamento);
                supplierPayCancelamento(idNota);
            }
        }
        // Anything but cancelled leaves the scope uncommitted: the database cancellation is undone
        // and the note stays in P for "Resolve".
    } catch (const std::exception& e) {
        const QString texto = QString::fromStdString(e.what());
        // The company's parameter selects the message: with NF-e in use the user is sent to the
        // progress log, otherwise the error text is put in the box itself. The same text is thrown
        // in both cases.
        if (utilizaNFe(par.codigoEmpresa) != 0)
            ui::error(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em "
                                     "vermelho no campo \"Progresso\" !"));
        else
            ui::error(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\r")
                      + texto);
        throw edoc::ErroManager(texto);
    }
    // Reached whenever nothing was thrown, also when the answer was not C, so the manager's
    // message is logged in both cases.
    exibirLog(QString(), kVerde);
    exibirLog(d.mensagem, kVerde);
}

// ---- CT-e ---------------------------------------------------------------------------------

void TF_eDoc::setarSituacaoCTeProcessamento(double idCte)
{
    emProcessamento(edoc::SqlCTeProcessamento(), QStringLiteral("ID_CTE"), idCte,
                    QStringLiteral("Problemas ao setar a CTe em processamento\r"));
}

void TF_eDoc::registrarCancelamentoCTe(double idCte, const QVariant& dataCancelamento)
{
    edoc::DadosCancelamento& d = edoc::Dados_Cancelamento();
    db::Params p;
    p.set(QStringLiteral("ID_CTE"), idCte, db::FieldType::Float);
    // The replacement text is written into the shared data, unlike in the NF-e version. The
    // manager's form and validaRetornoCancelamentoCTe read it from there, so the database, the
    // request and the stored return carry the same justification. This method must therefore run
    // before the form is built.
    if (d.justificativa.trimmed().isEmpty()) {
        const db::Result r = consulta(edoc::SqlCancelamentoCTe(), p);
        const QVariant j = r.rowCount() ? r.value(0, QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")) : QVariant();
        d.justificativa = j.isNull() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : j.toString();
    }
    p.set(QStringLiteral("DATA_CANCELAMENTO"), dataCancelamento, db::FieldType::DateTime);
    try {
        // The statement joins the transaction of cancelarCTe and is not committed here.
        consulta(edoc::SqlRegistraCancelamentoCTe(), p);
    } catch (const std::exception& e) {
        // The database's own text: nothing more may be asked of a session whose statement failed.
        throw edoc::ErroManager(QString::fromStdString(e.what()));
    }
}

QString TF_eDoc::validaRetornoCancelamentoCTe(const QString& retorno, double idCte)
{
    edoc::DadosCancelamento& d = edoc::Dados_Cancelamento();
    // The answer is read as protocol, code and message. With "|" as delimiter, "99001|135|Evento
    // registrado" gives protocol 99001, code 135 and that message.
    const Campos3 c = divide(retorno, delimitador());
    d.mensagemCTe = c.resto;
    const QString codigo = c.segundo.trimmed();
    // Only codes 101 and 135 are accepted. Any other, including the empty code of an answer
    // without delimiters, throws while the caller's scope is still open, so the database
    // cancellation is undone and the CT-e stays in P. If the message is empty, the whole answer is
    // used as the error text.
    if (codigo != QLatin1String("101") && codigo != QLatin1String("135"))
        throw edoc::ErroManager(c.resto.isEmpty() ? retorno : c.resto);
    db::Params p;
    p.set(QStringLiteral("PROTOCOLO"), c.primeiro.trimmed(), db::FieldType::String);
    p.set(QStringLiteral("JUSTIFICATIVA"), d.justificativa, db::FieldType::String);
    p.set(QStringLiteral("ID_CTE"), idCte, db::FieldType::Float);
    // Runs inside the scope that cancelarCTe holds open, so the stored protocol is committed or
    // undone together with the registration.
    consulta(edoc::SqlRetornoCancelamentoCTe(), p);
    exibirLog(QString(), kVerde);
    exibirLog(c.resto, kVerde);
    return codigo;
}

edoc::TRetornoManager TF_eDoc::consultarCTe(const QString& chave, double idCte)
{
    // The key goes into the address as a filter value and is percent-encoded, so that no character
    // of it can be taken as part of the query string.
    const QString resposta = Manager().get(
        QStringLiteral("/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,"
                       "emailtomador,dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave=")
        + QString::fromLatin1(QUrl::toPercentEncoding(chave)));
    edoc::TRetornoManager r;
    edoc::LeituraRetorno leitura = leituraRetorno();
    // The reading is told that this is a CT-e, whatever tab is being shown. Without this the
    // answer could be read by the rules of another document kind.
    leitura.aba = edoc::TipoAba::CTe;
    edoc::validarRetornoConsulta(resposta.trimmed(), r, idCte, leitura);
    return r;
}

QString TF_eDoc::obterXmlCancelamentoCTe(const QString& chave)
{
    return xmlCancelamento(*this,
                           {"GET",
                            QStringLiteral("/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento&Visao=TspdCTe"
                                           "&Filtro=chave=")
                                + QString::fromLatin1(QUrl::toPercentEncoding(chave)),
                            {}},
                           QStringLiteral("</procEventoCTe>"));
}

void TF_eDoc::setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, double idCte)
{
    try {
        // Both requests go to the manager before the transaction opens. They fail differently: an
        // error in the consultation ends the method, while a missing XML only leaves its column
        // without content.
        const edoc::TRetornoManager r = consultarCTe(chave, idCte);
        const QString xml = obterXmlCancelamentoCTe(chave);
        db::Params p;
        p.set(QStringLiteral("ID_CTE"), idCte, db::FieldType::Float);
        p.set(QStringLiteral("XML_CANCELAMENTO"), xml, db::FieldType::Memo);
        p.set(QStringLiteral("DATA_CANCELAMENTO"),
              r.dataCancelamento.isEmpty() ? QVariant() : QVariant(r.dataCancelamento), db::FieldType::String);
        p.set(QStringLiteral("TIPO"), tipo, db::FieldType::String);
        db::TransactionScope t(sessao());
        consulta(edoc::SqlCTeCancelado(), p);
        t.commit();
    } catch (const std::exception& e) {
        throw edoc::ErroManager(QStringLiteral("Problemas ao setar a CTe Cancelado\r") + QString::fromStdString(e.what()));
    }
}

bool TF_eDoc::possuiTituloBaixadoCTe(double idCte)
{
    db::Params p;
    p.set(QStringLiteral("ID_CTE"), idCte, db::FieldType::Float);
    // One settled title is enough to refuse the cancellation. cancelarCTe asks this before the
    // CT-e goes to P, so the user can undo the settlement and try again with the CT-e still
    // authorised.
    const db::Result r = consulta(edoc::SqlTituloBaixadoCTe(), p);
    return r.rowCount() && r.value(0, 0).toInt() > 0;
}

int TF_eDoc::documentoEmitidoForaSistema(double idCte)
{
    db::Params p;
    p.set(QStringLiteral("ID_CTE"), idCte, db::FieldType::Float);
    const db::Result r = consulta(edoc::SqlEmitidoForaSistema(), p);
    // Without a row the result is 0, and cancelarCTe then asks the manager. Any other value keeps
    // the cancellation in the database only.
    return r.rowCount() ? r.value(0, 0).toInt() : 0;
}

bool TF_eDoc::possuiMDFeAtivo(double idCte, double idNota, QString* descricao)
{
    db::Params p;
    p.set(QStringLiteral("ID_CTE"), idCte, db::FieldType::Float);
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    const db::Result r = consulta(edoc::SqlMDFeDocumentos(), p);
    // A document without an MDF-e does not block the cancellation, and descricao is left
    // untouched. Callers use the text only when the result is true.
    if (!r.rowCount())
        return false;
    const QString situacao = r.value(0, QStringLiteral("SITUACAO_MDFE")).toString();
    if (descricao)
        *descricao = r.value(0, QStringLiteral("DESCRICAO_SITUACAO")).toString();
    // Only D and C free the document. Any other status of the first row, a null one included,
    // counts as active and stops the cancellation.
    return situacao != QLatin1String("D") && situacao != QLatin1String("C");
}

void TF_eDoc::cancelarCTe(double idCte)
{
    edoc::DadosCancelamento& d = edoc::Dados_Cancelamento();
    // A blank justification of the window is replaced by this CT-e's own; the next CT-e of the
    // run must again start from the window's, not inherit this one's.
    const QScopedValueRollback<QString> justificativaDaJanela(d.justificativa);
    db::Params p;
    p.set(QStringLiteral("ID_CTE"), idCte, db::FieldType::Float);
    const db::Result q = consulta(edoc::SqlCancelamentoCTe(), p);
    if (!q.rowCount() || q.value(0, QStringLiteral("SITUACAO")).toString() != QLatin1String("A")) {
        ui::warning(QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"));
        return;
    }
    QString situacaoMDFe;
    if (possuiMDFeAtivo(idCte, 0, &situacaoMDFe)) {
        ui::warning(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a "
                                   "situação \"%1\"!")
                        .arg(situacaoMDFe));
        return;
    }
    if (possuiTituloBaixadoCTe(idCte)) {
        ui::warning(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor "
                                   "cancele a baixa do Titulo se quiser continuar o Cancelamento!\""));
        return;
    }
    // All refusals lie above this line. From here the CT-e is in P by its own commit, and an error
    // in the steps below leaves it there, not back in A.
    setarSituacaoCTeProcessamento(idCte);
    d.mensagemCTe.clear();
    if (!d.confirmado)
        return;
    const QString chave = q.value(0, QStringLiteral("CHAVE_ACESSO")).toString();
    const edoc::ParametrosEdoc& par = Manager().parametros();
    try {
        exibirLog(QStringLiteral("Configurando Cancelamento..."), kPreto);
        // Remembers, beyond the inner block, that the manager took part. A CT-e issued outside the
        // system has no cancellation XML or date to fetch, so the last step is left out for it.
        bool pedidoAoManager = false;
        {
            db::TransactionScope transacao(sessao());
            registrarCancelamentoCTe(idCte, q.value(0, QStringLiteral("DATA_CANCELAMENTO_CTE")));
            // Issued outside the system: nothing to ask the manager; the database cancellation
            // stands.
            if (documentoEmitidoForaSistema(idCte) == 0) {
                const edoc::CamposForm campos = {
                    {QStringLiteral("ChaveNota"), chave},
                    {QStringLiteral("Justificativa"), d.justificativa},
                    {QStringLiteral("fuso"), q.value(0, QStringLiteral("FUSO")).toString()},
                    {QStringLiteral("CNPJ"), par.cnpj},
                    {QStringLiteral("Grupo"), par.grupo},
                };
                const QString resposta = pedeCancelamento(*this, QStringLiteral("cte"), campos);
                validaRetornoCancelamentoCTe(resposta, idCte);
                pedidoAoManager = true;
            }
            // Reached only when the manager accepted the request or did not have to be asked. Any
            // exception before it leaves the block with the scope uncommitted.
            transacao.commit();
        }
        // The cancellation XML and date, after the commit: when they cannot be stored the user is
        // told as for any failed cancellation.
        if (pedidoAoManager)
            setarSituacaoCTeCancelado(chave, QStringLiteral("N"), idCte);
    } catch (const std::exception& e) {
        // Handles failures on both sides of the commit. Before it, the database cancellation has
        // been undone; after it, the cancellation stands and only the XML and date are lacking.
        // The rethrown error also ends the run, so the CT-es that follow are not tried.
        ui::error(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em "
                                 "vermelho no campo \"Progresso\" !"));
        throw edoc::ErroManager(QString::fromStdString(e.what()));
    }
}

} // namespace trelm
