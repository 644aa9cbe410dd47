// A point-of-sale receipt at the e-document manager: consulting, resolving, discarding,
// cancelling, voiding numbers, e-mailing, the receipt's situation kept in step with the answers,
// and the look-ups of the receipt. Every statement runs on the point-of-sale session.

#include "edoc/U_eDoc.h"
#include "edoc/ConsultasTx2NFCe.h"
#include "edoc/CupomNFCe.h"
#include "edoc/RetornoNFCe.h"
#include "edoc/U_SAT.h"
#include "framework/trelm/Database1.h"
#include "framework/utils/Utils.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QTextEdit>

#include <functional>
#include <stdexcept>

namespace trelm {

using edoc::TRetornoManager;
using edoc::TTipoEnvioNFCe;

namespace {

// Carriage return that separates a fixed Portuguese message from the database error text appended
// after it in the situation setters.
const QChar kQuebra = QChar(13);
const QString kTracos(40, QLatin1Char('-'));
// Built once during static initialisation, so camposConsultaNFCe() must not depend on a global of
// another source file that may not be constructed yet.
const QString kCamposConsulta = QStringLiteral("Campos=") + edoc::camposConsultaNFCe();

QString tipoCaminho(TTipoEnvioNFCe tipo) { return edoc::caminhoNFCe(tipo); }
QString rotulo(TTipoEnvioNFCe tipo) { return edoc::rotuloNFCe(tipo); }
QString visao(TTipoEnvioNFCe tipo) { return edoc::visaoNFCe(tipo); }
void cor(QTextEdit* mmFita, const QColor& c) { edoc::corFita(mmFita, c); }

db::Params idCupom(double id) { return edoc::paramsCupom(id); }

// fromStdString reads the bytes as UTF-8. The messages thrown in this code are built with
// toStdString, which writes UTF-8, so accented Portuguese text survives the round trip to the log
// and the dialogs.
QString texto(const std::exception& e)
{
    return QString::fromStdString(e.what());
}

// The cancellation both receipt kinds share, in one transaction of the point-of-sale session:
// refused after a till closing; the receipt marked cancelled first; kept only when `pedido` (the
// manager's or the SAT's answer) says cancelled. A failure is shown and rolled back.
void cancelaNaTransacao(TF_eDoc& janela, db::Session& pdv, double id, const QString& justificativa,
                        const QString& usuario, QTextEdit* mmFita, const QString& rotulo,
                        const std::function<TRetornoManager()>& pedido)
{
    // The parameter rotulo hides the function of the same name inside this body, so here it is the
    // finished label text, not something to call with a type. Nothing derived from std::exception
    // leaves the block: callers learn the outcome from the log and the dialog, not from a return
    // value.
    try {
        // The scope object lives inside the try block, so on an exception it is destroyed before
        // the handler runs. The dialog and the error line therefore come after the rollback, not
        // while the receipt row is still held.
        db::TransactionScope transacao(pdv);
        if (janela.existeFechamentoCaixa(id))
            throw std::runtime_error("Fechamento de caixa já realizado.");
        // Marking comes before the outside request, so a failing UPDATE stops the cancellation
        // before the manager or the SAT is asked. The text layout must match the TO_DATE mask in
        // setarSituacaoNFCeCancelada: HH here and HH24 there both use the 24-hour clock, so seven
        // past two in the afternoon travels as 14:07:00.
        janela.setarSituacaoNFCeCancelada(id, janela.fDataServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                          justificativa, usuario);
        // The request runs while the transaction is still open. If it throws, the handler below
        // takes over; if it returns a situation other than "C", the scope ends without commit and
        // the receipt returns to its earlier state.
        const TRetornoManager r = pedido();
        if (r.situacao == QLatin1String("C")) {
            cor(mmFita, Qt::darkGreen);
            janela.RegistrarLogNFCe(QStringLiteral("   Evento Registrado e Vinculado a ") + rotulo + QLatin1Char('!'),
                                    mmFita, id);
            transacao.commit();
        } else {
            cor(mmFita, Qt::red);
            janela.RegistrarLogNFCe(QStringLiteral("   ") + r.descricaoRetorno, mmFita, id);
        }
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + texto(e));
        cor(mmFita, Qt::red);
        janela.RegistrarLogNFCe(QStringLiteral("   ") + texto(e), mmFita, id);
    }
    cor(mmFita, Qt::black);
}

} // namespace

// Asks a database function for the readable name of a situation code, cut to 100 characters. A
// failure is shown as a warning and gives an empty text, so a consultation that has already been
// answered still completes, only without its description.
QString TF_eDoc::obterDescricaoSituacaoNFCe(const QString& situacao)
{
    try {
        db::Params p;
        p.set(QStringLiteral("SITUACAO"), situacao, db::FieldType::String);
        const db::Result r = sessaoPDV(edoc::TTipoConexao::tcDBE)
                                 .execute(QStringLiteral("SELECT SUBSTR(TRELM_PDV.DESCRICAO_SITUACAO(:SITUACAO), 1, 100)"
                                                         " DESCRICAO FROM DUAL"),
                                          p);
        return r.rowCount() ? r.value(0, 0).toString() : QString();
    } catch (const std::exception& e) {
        ui::warning(QStringLiteral("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + texto(e));
        return {};
    }
}

// Turns the manager's raw delimited answer into a result. The description needs a database round
// trip, so it is fetched only when the answer carried a situation; otherwise that field stays as
// the reader left it.
TRetornoManager TF_eDoc::tratarRetornoConsultaNFCe(const QString& linha, double id)
{
    TRetornoManager r = edoc::lerConsultaNFCe(linha, delimitador(), id);
    if (!r.situacao.isEmpty())
        r.descricaoSituacao = obterDescricaoSituacaoNFCe(r.situacao);
    return r;
}

// Asks the manager for at most one record, filtered by access key. The key is URL-encoded because
// it ends up inside the query string, where a raw "&" or "=" would start another field. Nothing is
// caught here, so a failed request reaches the caller, and the receipt row is not updated: that is
// the job of atualizarSituacaoNFCe.
TRetornoManager TF_eDoc::consultarCupomManager(const QString& chave, TTipoEnvioNFCe tipo, double id)
{
    const QString resposta = Manager().get(QStringLiteral("/ManagerAPIWeb/") + tipoCaminho(tipo)
                                           + QStringLiteral("/consulta?limite=1&") + kCamposConsulta
                                           + QStringLiteral("&Visao=") + visao(tipo) + QStringLiteral("&Filtro=chave=")
                                           + utils::CodificaURL(chave));
    TRetornoManager r = tratarRetornoConsultaNFCe(resposta, id);
    edoc::descreveAutorizacaoNFCe(r, tipo);
    return r;
}

// Logged wrapper around consultarCupomManager. Its lines pass 0 instead of the receipt id, unlike
// the discard and the cancellation, which log under the receipt. It returns the answer without
// changing the stored situation.
TRetornoManager TF_eDoc::ConsultarNFCe(double id, const QString& chave, QTextEdit* mmFita, TTipoEnvioNFCe tipo)
{
    RegistrarLogNFCe(kTracos, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Consultando NFCe..."), mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("   Aguardando retorno da SEFAZ..."), mmFita, 0);
    const TRetornoManager r = consultarCupomManager(chave, tipo, id);
    RegistrarLogNFCe(QStringLiteral("   ") + r.descricaoRetorno, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Término da Consulta."), mmFita, 0);
    RegistrarLogNFCe(kTracos, mmFita, 0);
    return r;
}

// Brings the receipt row in line with the manager's answer. The row is chosen by r.id_documento,
// so the result must carry the receipt id. A situation not listed here, such as "C", leaves the
// row untouched.
void TF_eDoc::atualizarSituacaoNFCe(const TRetornoManager& r, QTextEdit* mmFita, TTipoEnvioNFCe tipo)
{
    const QString& s = r.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFCeAutorizada(r);
    } else if (s == QLatin1String("G")) {
        // Two updates in a fixed order. The first stores protocol, key and authorisation date and
        // sets "A"; the second changes only SITUACAO to "G". The row ends as "G" with the protocol
        // kept; in the reverse order it would end as "A".
        setarSituacaoNFCeAutorizada(r);
        setarSituacaoNFCeDenegada(r.id_documento);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFCeProcessamento(r.id_documento);
    } else if (s == QLatin1String("D")) {
        // DescartarNFCe throws when the manager refuses, so the row is set to typing here only
        // after a successful discard. ResolverNFCe, which calls this method, sets it to typing in
        // its own handler when the discard fails.
        DescartarNFCe(r.id_documento, r.chaveAcesso, mmFita, tipo);
        setarSituacaoNFCeDigitacao(r.id_documento);
    } else if (s.isEmpty() || s == QLatin1String("R") || s == QLatin1String("ENVIADA") || s == QLatin1String("RECEBIDA")
               || s == QLatin1String("REGISTRADA")) {
        // An empty answer, a rejection and the three intermediate situations all make the receipt
        // editable again. For example, a receipt the manager reports as "ENVIADA" is stored as
        // "D", not as "P".
        setarSituacaoNFCeDigitacao(r.id_documento);
    }
}

namespace {

// One receipt update in its own block that commits (unless the caller's transaction holds it).
void atualizaCupom(db::Session& s, const QString& sets, db::Params p, const QString& erro)
{
    try {
        // The text in sets is spliced straight into the statement, so it must be a fixed fragment;
        // values belong in p as bound parameters. p must also hold ID_CUPOM, which idCupom
        // supplies. An id that matches no row raises no error: the UPDATE simply changes nothing.
        s.execute(QStringLiteral("BEGIN\n  UPDATE TRELM_PDV.CUPOM SET ") + sets
                      + QStringLiteral(" WHERE ID_CUPOM = :ID_CUPOM;\n  COMMIT;\nEND;"),
                  p);
    } catch (const std::exception& e) {
        // The caller's message goes in front of the database text and the type becomes
        // runtime_error, so the text says which change of situation failed.
        throw std::runtime_error((erro + QString::fromStdString(e.what())).toStdString());
    }
}

} // namespace

// Trimming turns a date made only of blanks into an empty string, which Oracle treats as NULL.
// TO_DATE then yields NULL and NVL falls back to SYSDATE, so an authorised receipt gets a date
// even when the answer brought none. A filled date must follow the day-first mask with a 24-hour
// clock, or the update fails.
void TF_eDoc::setarSituacaoNFCeAutorizada(const TRetornoManager& r)
{
    db::Params p = idCupom(r.id_documento);
    p.set(QStringLiteral("PROTOCOLO"), r.protocolo, db::FieldType::String);
    p.set(QStringLiteral("CHAVE"), r.chaveAcesso, db::FieldType::String);
    p.set(QStringLiteral("DATA_AUTORIZACAO"), r.dataAutorizacao.trimmed(), db::FieldType::String);
    atualizaCupom(sessaoPDV(edoc::TTipoConexao::tcDBE),
                  QStringLiteral("SITUACAO = 'A', NUMERO_PROTOCOLO = :PROTOCOLO, CHAVE_ACESSO = :CHAVE,"
                                 " DATA_AUTORIZACAO = NVL(TO_DATE(:DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS'), SYSDATE)"),
                  p, QStringLiteral("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: "));
}

void TF_eDoc::setarSituacaoNFCeDenegada(double id)
{
    atualizaCupom(sessaoPDV(edoc::TTipoConexao::tcDBE), QStringLiteral("SITUACAO = 'G'"), idCupom(id),
                  QStringLiteral("Problemas ao setar a situação da NFCe para Denegada!") + kQuebra);
}

void TF_eDoc::setarSituacaoNFCeProcessamento(double id)
{
    atualizaCupom(sessaoPDV(edoc::TTipoConexao::tcDBE), QStringLiteral("SITUACAO = 'P'"), idCupom(id),
                  QStringLiteral("Problemas ao setar a situação da NFCe para Em Processamento!") + kQuebra);
}

void TF_eDoc::setarSituacaoNFCeDigitacao(double id)
{
    atualizaCupom(sessaoPDV(edoc::TTipoConexao::tcDBE), QStringLiteral("SITUACAO = 'D'"), idCupom(id),
                  QStringLiteral("Problemas ao setar a situação da NFCe para Digitação") + kQuebra);
}

void TF_eDoc::setarSituacaoNFCeNaoTransmitida(double id)
{
    atualizaCupom(sessaoPDV(edoc::TTipoConexao::tcDBE), QStringLiteral("SITUACAO = 'B'"), idCupom(id),
                  QStringLiteral("Problemas ao setar a situação da NFCe para Não Transmitido") + kQuebra);
}

// This block has no COMMIT, unlike those built by atualizaCupom, because cancelaNaTransacao must
// be able to undo it when the cancellation is refused. A caller outside a transaction scope has to
// see to the commit itself.
void TF_eDoc::setarSituacaoNFCeCancelada(double id, const QString& dataCancelamento, const QString& motivo,
                                         const QString& usuario)
{
    db::Params p = idCupom(id);
    p.set(QStringLiteral("DATA"), dataCancelamento, db::FieldType::String);
    p.set(QStringLiteral("MOTIVO"), motivo, db::FieldType::String);
    p.set(QStringLiteral("USUARIO"), usuario, db::FieldType::String);
    // COUNT(*) gives exactly one row, so the loop body runs once and serves as a way to read the
    // count. With two active payment forms of code '05' QTDE is 2 and the receipt's payments are
    // marked unsent with one UPDATE; with none, QTDE is 0 and they stay as they are.
    sessaoPDV(edoc::TTipoConexao::tcDBE)
        .execute(QStringLiteral(
                     "BEGIN\n"
                     "  UPDATE TRELM_PDV.CUPOM\n"
                     "     SET SITUACAO = 'C', CANCELAMENTO_DATA = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'),\n"
                     "         CANCELAMENTO_MOTIVO = :MOTIVO, CANCELAMENTO_USER = :USUARIO, SITUACAO_WS_OFFLINE = 'P'\n"
                     "   WHERE ID_CUPOM = :ID_CUPOM;\n"
                     "  FOR F IN (SELECT COUNT(*) QTDE FROM TRELM_PDV.FORMA_PAGAMENTO\n"
                     "             WHERE ATIVO = 1 AND CODIGO_FORMA_PGTO_SEFAZ = '05') LOOP\n"
                     "    IF F.QTDE > 0 THEN\n"
                     "      UPDATE TRELM_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 0 WHERE ID_CUPOM = :ID_CUPOM;\n"
                     "    END IF;\n"
                     "  END LOOP;\n"
                     "END;"),
                 p);
}

// Kept apart from setarSituacaoNFCeCancelada because the protocol is known only after the manager
// has answered, while the receipt is marked cancelled before the request.
void TF_eDoc::gravarProtocoloCancelamentoNFCe(double id, const QString& protocolo)
{
    db::Params p = idCupom(id);
    p.set(QStringLiteral("PROTOCOLO"), protocolo, db::FieldType::String);
    atualizaCupom(sessaoPDV(edoc::TTipoConexao::tcDBE), QStringLiteral("CANCELAMENTO_PROTOCOLO = :PROTOCOLO"), p,
                  QStringLiteral("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: "));
}

void TF_eDoc::DescartarNFCe(double id, const QString& chave, QTextEdit* mmFita, TTipoEnvioNFCe tipo)
{
    // The discard belongs to the receipt: its lines reach the receipt's own log.
    try {
        RegistrarLogNFCe(kTracos, mmFita, id);
        RegistrarLogNFCe(QStringLiteral("   Descartando ") + rotulo(tipo) + QStringLiteral("..."), mmFita, id);
        // The reply goes through validaException before it is logged, so a reply that makes it
        // throw is reported as a failed discard. The exception thrown below keeps the original
        // text after its prefix, which lets ResolverNFCe still search it for the manager's
        // exception names.
        const QString resposta = Manager().executa(edoc::req::descarta(tipoCaminho(tipo), chave));
        validaException(resposta);
        RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, id);
        RegistrarLogNFCe(kTracos, mmFita, id);
    } catch (const std::exception& e) {
        throw std::runtime_error(("Problemas ao descartar no Manager e-Doc! " + texto(e)).toStdString());
    }
}

// Consults first, resolves only when the situation allows it, then consults again and stores what
// the manager now says. The result is empty when the receipt cannot be resolved or when the
// failure came before the reply; otherwise it is the reply after ReplaceCaracteres, even if a
// later step failed.
QString TF_eDoc::ResolverNFCe(double id, const QString& chave, QTextEdit* mmFita, TTipoEnvioNFCe tipo)
{
    QString resultado;
    try {
        RegistrarLogNFCe(kTracos, mmFita, 0);
        RegistrarLogNFCe(QStringLiteral("Consultando a ") + rotulo(tipo) + QStringLiteral("..."), mmFita, 0);
        TRetornoManager r = consultarCupomManager(chave, tipo, id);
        // These are the manager's own situation names, mixed with the one-letter code "P". A
        // receipt already reported as "A" or "C", or with an empty situation, stops here with a
        // log line and its row is not touched.
        static const QStringList resolviveis = {"P", "REGISTRADA", "ENVIADA", "RECEBIDA", "REJEITADA"};
        if (!resolviveis.contains(r.situacao)) {
            RegistrarLogNFCe(QStringLiteral("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou "
                                            "Recebido podem ser resolvidos!"),
                             mmFita, 0);
            RegistrarLogNFCe(kTracos, mmFita, 0);
            return {};
        }
        RegistrarLogNFCe(QStringLiteral("Resolvendo..."), mmFita, 0);
        // Lets the window paint the log lines before the request holds up this thread. Pending
        // user input is handled as well, so other handlers can run in the middle of this method.
        QCoreApplication::processEvents();
        const QString resposta = Manager().executa(edoc::req::resolve(tipoCaminho(tipo), chave));
        QCoreApplication::processEvents();
        // Assigned before validaException so that the caller still receives the manager's text
        // when that check throws.
        resultado = edoc::ReplaceCaracteres(resposta);
        validaException(resposta);
        // The reply to the resolve request is not used to decide the new situation; a fresh
        // consultation supplies it, replacing the result read before the request.
        r = consultarCupomManager(chave, tipo, id);
        atualizarSituacaoNFCe(r, mmFita, tipo);
        RegistrarLogNFCe(r.descricaoRetorno, mmFita, 0);
    } catch (const std::exception& e) {
        const QString erro = texto(e);
        RegistrarLogNFCe(QStringLiteral("   ") + erro, mmFita, 0);
        // The text is put in upper case before the search, so the exception name is found however
        // the manager spells its capitals. The flag is set to true or false on each failure that
        // arrives here.
        exceptionStandBy = erro.toUpper().contains(QLatin1String("ESPDMANNFCESTANDBYEXCEPTION"));
        // The discard is skipped when the manager has no such document, is in contingency mode or
        // is on stand-by. After any other error it is attempted, and the row returns to typing in
        // both cases. These searches are case-sensitive, so the names must keep this exact
        // spelling.
        if (!erro.contains(QLatin1String("EspdManNFCeHandleNotFoundException"))
            && !erro.contains(QStringLiteral("O ManagerEdoc está em modo de contingência"))
            && !erro.contains(QLatin1String("EspdManNFCeStandByException"))) {
            // The receipt goes back to typing even when the manager refuses the discard.
            try {
                DescartarNFCe(id, chave, mmFita, tipo);
            } catch (const std::exception& d) {
                RegistrarLogNFCe(QStringLiteral("   ") + texto(d), mmFita, 0);
            }
        }
        setarSituacaoNFCeDigitacao(id);
    }
    RegistrarLogNFCe(kTracos, mmFita, 0);
    return resultado;
}

// Reacts to two messages only, a late issue date and the manager's stand-by, and ignores other
// text. It then clears the receipt's offline contingency flag; the test for the value 1 in the
// WHERE clause leaves rows with another value or NULL unwritten.
void TF_eDoc::TratarRejeicaoManagerNFCe(const QString& retorno, double id)
{
    const QString t = retorno.toUpper();
    if (!t.contains(QLatin1String("DATA-HORA DE EMISSAO ATRASADA")) && !t.contains(QLatin1String("ESPDMANNFCESTANDBYEXCEPTION")))
        return;
    sessaoPDV(edoc::TTipoConexao::tcDBE)
        .execute(QStringLiteral("BEGIN\n  UPDATE TRELM_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 0\n"
                                "   WHERE ID_CUPOM = :ID_CUPOM AND RESOLVER_CONTINGENCIA_OFFLINE = 1;\n  COMMIT;\nEND;"),
                 idCupom(id));
}

// Looks for a closing of the same SEQUENCIAL_PDV dated at or after the receipt's creation. For a
// receipt created at 10:00, a closing at 18:00 counts and one at 08:00 does not. An unknown
// receipt joins to nothing, so the count is 0 and the answer is false.
bool TF_eDoc::existeFechamentoCaixa(double id)
{
    const db::Result r = sessaoPDV(edoc::TTipoConexao::tcDBE)
                             .execute(QStringLiteral("SELECT COUNT(*) QTDE FROM TRELM_PDV.FECHAMENTO F, TRELM_PDV.CUPOM C\n"
                                                     " WHERE C.ID_CUPOM = :ID_CUPOM AND F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV\n"
                                                     "   AND F.DATA_FECHAMENTO >= C.CRIACAO_DATA"),
                                      idCupom(id));
    return r.rowCount() && r.value(0, 0).toInt() > 0;
}

void TF_eDoc::CancelarNFCe(double id, const QString& chave, const QString& justificativa, QTextEdit* mmFita,
                           const QString& usuario, TTipoEnvioNFCe tipo)
{
    RegistrarLogNFCe(kTracos, mmFita, id);
    RegistrarLogNFCe(QStringLiteral("Cancelando ") + rotulo(tipo) + QStringLiteral("..."), mmFita, id);
    db::Session& pdv = sessaoPDV(edoc::TTipoConexao::tcDBE);
    // Read before the transaction opens. The lambda below takes the access key from this row, and
    // the check further down takes the situation from it, so both use the values stored before the
    // receipt is marked cancelled.
    const db::Result cupom = pdv.execute(
        QStringLiteral("SELECT CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO, NUMERO_CUPOM, DATA_EMISSAO,"
                       " CHAVE_ACESSO, ID_CUPOM FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
        db::Params().set(QStringLiteral("P_ID_CUPOM"), id, db::FieldType::Float), QStringLiteral("Q_Cancelamento_NFCe"));
    // Runs later, inside cancelaNaTransacao, after the row has been marked. It captures by
    // reference, which holds because that call ends before this method returns; it must not be
    // stored for later use.
    const auto pedido = [&] {
        // Each value goes encoded: a justification holding "&" or "=" stays one field.
        const QString cnpj = Q_Parametros_NFCe_DBE && !Q_Parametros_NFCe_DBE->isEmpty()
                                 ? Q_Parametros_NFCe_DBE->fieldByName(QStringLiteral("CNPJ")).asString()
                                 : Manager().parametros().cnpj;
        // As with the CNPJ, the open parameter query wins, and the manager's configured value
        // serves only when that query is absent or has no rows.
        const QString grupo = Q_Parametros_NFCe_DBE && !Q_Parametros_NFCe_DBE->isEmpty()
                                  ? Q_Parametros_NFCe_DBE->fieldByName(QStringLiteral("EDOC_GRUPO")).asString()
                                  : Manager().parametros().grupo;
        const QString resposta = Manager().executa(edoc::req::cancela(
            tipoCaminho(tipo), {{QStringLiteral("ChaveNota"), cupom.value(0, QStringLiteral("CHAVE_ACESSO")).toString()},
                                {QStringLiteral("Justificativa"), justificativa},
                                {QStringLiteral("CNPJ"), cnpj},
                                {QStringLiteral("Grupo"), grupo}}));
        validaException(resposta);
        const TRetornoManager cancelamento = edoc::lerCancelamentoNFCe(resposta, delimitador());
        // For TeCFE the answer to the cancellation is itself the result. For the other types the
        // manager is consulted again, and its current situation decides whether the transaction is
        // committed.
        TRetornoManager r = tipo == TTipoEnvioNFCe::TeCFE ? cancelamento : consultarCupomManager(chave, tipo, id);
        // The protocol is stored only for a confirmed cancellation. Otherwise the description from
        // the cancellation answer replaces the one from the consultation, so the log shows the
        // reply to the request and not merely the receipt's present state.
        if (r.situacao == QLatin1String("C"))
            gravarProtocoloCancelamentoNFCe(id, r.protocoloCancelamento);
        else
            r.descricaoRetorno = cancelamento.descricaoRetorno;
        return r;
    };
    // A receipt not authorised is left as it is; its log is closed all the same.
    if (!cupom.rowCount() || cupom.value(0, QStringLiteral("SITUACAO")).toString() != QLatin1String("A"))
        ui::warning(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na "
                                   "situação \"Autorizada\"!"));
    else
        cancelaNaTransacao(*this, pdv, id, justificativa, usuario, mmFita, rotulo(tipo), pedido);
    cor(mmFita, Qt::black);
    RegistrarLogNFCe(kTracos, mmFita, id);
}

// Asks the manager to void the range from notaIni to notaFin of one series. The year comes from
// the server's date, not the workstation's, and is sent as two digits: 2031 becomes "31". It
// writes neither log nor receipt row, and errors from the request go to the caller.
TRetornoManager TF_eDoc::InutilizarNFCe(const QString& serie, const QString& notaIni, const QString& notaFin,
                                        const QString& motivo, bool mostrarExcecao, TTipoEnvioNFCe tipo)
{
    const QString cnpj = Q_Parametros_NFCe_DBE && !Q_Parametros_NFCe_DBE->isEmpty()
                             ? Q_Parametros_NFCe_DBE->fieldByName(QStringLiteral("CNPJ")).asString()
                             : Manager().parametros().cnpj;
    // Each value goes encoded: a reason holding "&" stays one field.
    const QString resposta = Manager().executa(
        edoc::req::inutiliza(tipoCaminho(tipo), {{QStringLiteral("Ano"), ServerDate().toString(QStringLiteral("yy"))},
                                                 {QStringLiteral("Serie"), serie},
                                                 {QStringLiteral("NFIni"), notaIni},
                                                 {QStringLiteral("NFFin"), notaFin},
                                                 {QStringLiteral("CNPJ"), cnpj},
                                                 {QStringLiteral("Justificativa"), motivo}}));
    // mostrarExcecao is not examined here; it is passed on to the reader of the answer.
    return edoc::lerInutilizacaoNFCe(resposta, delimitador(), mostrarExcecao);
}

// With no address it returns before logging anything. A failure is written to the log in red and
// goes no further, so a caller cannot tell from this method whether the e-mail was accepted.
void TF_eDoc::EnviarEmailNFCe(double id, const QString& emails, const QString& chave, QTextEdit* mmFita,
                              TTipoEnvioNFCe tipo)
{
    Q_UNUSED(id);
    if (emails.isEmpty())
        return;
    RegistrarLogNFCe(kTracos, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Enviando e-mail..."), mmFita, 0);
    QString resposta;
    try {
        resposta = Manager().executa(edoc::req::email(
            tipoCaminho(tipo), {{QStringLiteral("EmailDestinatario"), emails}, {QStringLiteral("ChaveNota"), chave}}));
        validaException(resposta);
        RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, 0);
        RegistrarLogNFCe(QStringLiteral("   E-mail enviado para: ") + emails, mmFita, 0);
    } catch (const std::exception& e) {
        // A refused e-mail is not reported as sent.
        cor(mmFita, Qt::red);
        RegistrarLogNFCe(QStringLiteral("   ") + texto(e), mmFita, 0);
        cor(mmFita, Qt::black);
    }
    RegistrarLogNFCe(kTracos, mmFita, 0);
}

// The XML passes through removerCDATA before it is stored, while the return text is stored as
// received. The statement is a bare UPDATE without the COMMIT block of atualizaCupom, so ending
// the transaction is not done here. Errors are rethrown with a prefix.
void TF_eDoc::GravarXMLRetornoSefaz(const QString& xml, const QString& retorno, double id)
{
    try {
        db::Params p = idCupom(id);
        p.set(QStringLiteral("XML"), edoc::removerCDATA(xml), db::FieldType::Memo);
        p.set(QStringLiteral("RETORNO"), retorno, db::FieldType::Memo);
        sessaoPDV(edoc::TTipoConexao::tcDBE)
            .execute(QStringLiteral("UPDATE TRELM_PDV.CUPOM SET XML_SEFAZ = :XML, RETORNO_SEFAZ = :RETORNO"
                                    " WHERE ID_CUPOM = :ID_CUPOM"),
                     p);
    } catch (const std::exception& e) {
        throw std::runtime_error(("Ocorreu o seguinte erro ao gravar o XML de retorno: " + texto(e)).toStdString());
    }
}

// The join needs both the receipt and its document model, so an empty text means that either of
// them is absent.
QString TF_eDoc::obterModeloDocumentoCupom(double id)
{
    const db::Result r = sessaoPDV(edoc::TTipoConexao::tcDBE)
                             .execute(QStringLiteral("SELECT M.CODIGO FROM TRELM_PDV.CUPOM C, TRELM_PDV.MODELO_DOCUMENTO_EFD M"
                                                     " WHERE C.ID_CUPOM = :ID_CUPOM"
                                                     "   AND M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD"),
                                      idCupom(id));
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

// Returns 0 when the receipt does not exist, so callers must treat 0 as no company found.
double TF_eDoc::obterEmpresaCupom(double id)
{
    const db::Result r = sessaoPDV(edoc::TTipoConexao::tcDBE)
                             .execute(QStringLiteral("SELECT CODIGO_EMPRESA FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM"),
                                      idCupom(id));
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

// Reads through Database1() and not through sessaoPDV, unlike the receipt look-ups above. A change
// still uncommitted on a separate point-of-sale session would not be visible to it. 0 means that
// no receipt was found.
double TF_eDoc::obterCategoriaPedidoCupom(double id)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM"), idCupom(id));
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

namespace {

// A column name cannot be a bound parameter, so it is joined into the SQL text. Pass only a
// literal, as the two callers below do; the category value itself is bound. An unknown category
// gives an empty text.
QString campoCategoria(const char* coluna, double categoria)
{
    db::Params p;
    p.set(QStringLiteral("CATEGORIA"), categoria, db::FieldType::Float);
    const db::Result r = Database1().execute(QStringLiteral("SELECT ") + QString::fromLatin1(coluna)
                                                 + QStringLiteral(" FROM TRELM_PDV.CATEGORIA_PEDIDO"
                                                                  " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                                             p);
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

} // namespace

QString TF_eDoc::obterCNPJIntermediadorCategoria(double categoria)
{
    return campoCategoria("CNPJ_INTERMEDIADOR", categoria);
}

QString TF_eDoc::obterIdentificacaoPerfilCategoria(double categoria)
{
    return campoCategoria("IDENTIFICACAO_PERFIL", categoria);
}

// Starts from an invoice rather than a receipt and reads the category from the TRELM_VEN schema,
// whereas campoCategoria reads the table of that name in TRELM_PDV. An invoice without a matching
// category gives an empty text.
QString TF_eDoc::obterCNPJIntermediadorNFe(double idNota)
{
    db::Params p;
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT C.CNPJ_INTERMEDIADOR FROM TRELM_NFE.NOTA_FISCAL N, TRELM_VEN.CATEGORIA_PEDIDO C"
                       " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA"),
        p);
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

// teNFCE takes the next value of a sequence; the other types call a database function instead. A
// value drawn with NEXTVAL is not given back by a rollback, so gaps in the lot numbers are normal
// and a call must not be made just to look at the number.
double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe tipo)
{
    const db::Result r = sessaoPDV(edoc::TTipoConexao::tcDBE)
                             .execute(tipo == TTipoEnvioNFCe::teNFCE
                                          ? QStringLiteral("SELECT TRELM_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL LOTE FROM DUAL")
                                          : QStringLiteral("SELECT TRELM_PDV.SQ_NUMERO_LOTE_NFE() LOTE FROM DUAL"));
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

// ---- CF-e through the SAT ----------------------------------------------------------------

TRetornoManager TF_eDoc::EnviarCFeSAT(double id, QTextEdit* mmFita, const edoc::TFormaEmissao& forma,
                                      TTipoEnvioNFCe tipo)
{
    // The send has two stages with different error rules. Preparation failures are logged closed
    // and rethrown; from the moment the SAT is asked, failures are logged and returned in
    // descricaoRetorno, so callers must look at the returned situation.
    edoc::TSAT sat(id, FtipoConexao, sessaoPDV(edoc::TTipoConexao::tcDBE));
    edoc::TNFCe rCFe;
    rCFe.id_NFCe = id;
    rCFe.TipoEnvio = tipo;
    // The closing lines end the send on every way out; an error before the SAT is asked still
    // goes on to the caller, after them.
    auto termino = [&] {
        cor(mmFita, Qt::black);
        RegistrarLogNFCe(QStringLiteral(" "), mmFita, id);
        RegistrarLogNFCe(QStringLiteral("Término do Envio da CFe ao SAT"), mmFita, id);
        RegistrarLogNFCe(kTracos, mmFita, id);
    };
    int existeCST900 = 0;
    try {
        RegistrarLogNFCe(QString(), mmFita, id);
        RegistrarLogNFCe(kTracos, mmFita, id);
        RegistrarLogNFCe(QStringLiteral("Início do Envio da CFe ao SAT"), mmFita, id);
        RegistrarLogNFCe(QStringLiteral(" "), mmFita, id);
        // The row is put in processing before the SAT is asked. If the program stops in between,
        // the receipt is found as "P", the state ReenviarCFe turns back to typing before it sends
        // again.
        setarSituacaoNFCeProcessamento(id);
        db::Params cupom;
        cupom.set(QStringLiteral("P_ID_CUPOM"), id, db::FieldType::Float);
        // Reduced to a flag: 1 when the first column of the first row holds a value, 0 when it is
        // NULL.
        existeCST900 = sessaoPDV(edoc::TTipoConexao::tcDBE)
                               .execute(edoc::SqlExisteCST900NFCe(), cupom, QStringLiteral("Q_existeCST900_NFCe"))
                               .value(0, 0)
                               .isNull()
                           ? 0
                           : 1;
    } catch (...) {
        // Writing the closing lines may fail as well, for instance when the database is the cause.
        // Swallowing that second error lets the bare throw below pass on the first one, with its
        // original type.
        try {
            termino();
        } catch (...) {
            // The first error is the one the caller is told.
        }
        throw;
    }
    TRetornoManager r;
    try {
        RegistrarLogNFCe(QStringLiteral("   Enviando arquivo..."), mmFita, id);
        // The query must be active as well as filled before its fields are read. Without it both
        // printing settings go to the SAT as empty texts.
        const bool parametros = Q_Parametros_NFCe_DBE && Q_Parametros_NFCe_DBE->isActive() && !Q_Parametros_NFCe_DBE->isEmpty();
        r = sat.enviarCFESat(
            existeCST900, rCFe, parametros ? Q_Parametros_NFCe_DBE->fieldByName(QStringLiteral("FORMA_IMPRESSAO")).asString() : QString(),
            parametros ? Q_Parametros_NFCe_DBE->fieldByName(QStringLiteral("NFCE_IMPRESSORA")).asString() : QString());
        RegistrarLogNFCe(QStringLiteral("   Aguardando retorno do SAT..."), mmFita, id);
        RegistrarLogNFCe(QStringLiteral("   Processando retorno do SAT..."), mmFita, id);
        // Only "A" prints the fixed authorised line. With forma.codigo 1 every other situation is
        // red; with a different code, "R" and "C" are shown in green and the rest in red. So "R"
        // is red under code 1 and green under code 2.
        if (r.situacao == QLatin1String("A")) {
            cor(mmFita, Qt::darkGreen);
            RegistrarLogNFCe(QStringLiteral("   Autorizado o uso da CFe"), mmFita, id);
        } else if (forma.codigo == 1 || (r.situacao != QLatin1String("R") && r.situacao != QLatin1String("C"))) {
            cor(mmFita, Qt::red);
            RegistrarLogNFCe(QStringLiteral("   ") + r.descricaoRetorno, mmFita, id);
        } else {
            cor(mmFita, Qt::darkGreen);
            RegistrarLogNFCe(QStringLiteral("   ") + r.descricaoRetorno, mmFita, id);
        }
        cor(mmFita, Qt::black);
    } catch (const std::exception& e) {
        cor(mmFita, Qt::red);
        RegistrarLogNFCe(QStringLiteral("   ") + texto(e), mmFita, id);
        // The caller receives the error as the description. When the send itself threw, nothing
        // was assigned to r, so its situation is still the initial one and ReenviarCFe does not
        // count the receipt as authorised.
        r.descricaoRetorno = texto(e);
    }
    termino();
    return r;
}

// Asks the SAT about the receipt before sending it again, so that one already authorised or
// cancelled is not sent twice. True means the SAT reports "A" or "C", or that the new send was
// authorised. tipo is ignored: the send uses TeCFE.
bool TF_eDoc::ReenviarCFe(double id, QTextEdit* mmFita, const edoc::TFormaEmissao& forma, const QString& usuario,
                          TTipoEnvioNFCe tipo)
{
    Q_UNUSED(usuario);
    Q_UNUSED(tipo);
    db::Session& pdv = sessaoPDV(edoc::TTipoConexao::tcDBE);
    // The stored situation is taken before the SAT is consulted, so the test for "P" further down
    // works on the state the receipt had on entry.
    const QString situacao = edoc::lerCupomNFCe(pdv, id).situacao;
    TRetornoManager r;
    {
        // The inner block destroys this TSAT before EnviarCFeSAT creates its own for the same
        // receipt. Only the not-found exception leads to a new send; another error goes to the
        // caller, because the receipt's state at the SAT is then unknown.
        edoc::TSAT sat(id, FtipoConexao, pdv);
        try {
            r = sat.ConsultarCFeSAT();
        } catch (const edoc::TRegistroNaoEncontrado&) {
            // The SAT does not know the receipt: it is sent again below.
        }
    }
    if (r.situacao == QLatin1String("A") || r.situacao == QLatin1String("C")) {
        RegistrarLogNFCe(QStringLiteral("Atualização realizada!"), mmFita, id);
        RegistrarLogNFCe(r.descricaoRetorno, mmFita, id);
        return true;
    }
    if (situacao == QLatin1String("P"))
        setarSituacaoNFCeDigitacao(id);
    return EnviarCFeSAT(id, mmFita, forma, TTipoEnvioNFCe::TeCFE).situacao == QLatin1String("A");
}

// Same sequence as CancelarNFCe, but the request goes to the SAT and its answer decides the commit
// without a further consultation. The user's justification is stored on the receipt, while the SAT
// receives a fixed text.
void TF_eDoc::CancelarCFe(double id, const QString& chave, const QString& justificativa, QTextEdit* mmFita,
                          const QString& usuario, TTipoEnvioNFCe tipo)
{
    Q_UNUSED(tipo);
    db::Session& pdv = sessaoPDV(edoc::TTipoConexao::tcDBE);
    edoc::TSAT sat(id, FtipoConexao, pdv);
    RegistrarLogNFCe(kTracos, mmFita, id);
    RegistrarLogNFCe(QStringLiteral("Cancelando CFe..."), mmFita, id);
    // An unknown receipt and one in a situation other than "A" take the same path: a warning, no
    // transaction and no request to the SAT.
    const db::Result cupom =
        pdv.execute(QStringLiteral("SELECT SITUACAO FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
                    db::Params().set(QStringLiteral("P_ID_CUPOM"), id, db::FieldType::Float),
                    QStringLiteral("Q_Cancelamento_NFCe"));
    // A receipt not authorised is left as it is; its log is closed all the same.
    if (!cupom.rowCount() || cupom.value(0, 0).toString() != QLatin1String("A"))
        ui::warning(QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"));
    else
        cancelaNaTransacao(*this, pdv, id, justificativa, usuario, mmFita, QStringLiteral("CFe"),
                           [&] { return sat.CancelarCFESAT(chave, QStringLiteral("Cancelamento da CFe.")); });
    cor(mmFita, Qt::black);
    RegistrarLogNFCe(kTracos, mmFita, id);
}

} // namespace trelm
