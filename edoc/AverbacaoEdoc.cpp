// The cargo-insurance endorsement of the selected CT-e from the e-document window: each CT-e sent
// to its insurer's service (endorsement, or its cancellation for a cancelled CT-e), the answer
// logged and stored on the CT-e's insurance rows, its trip orders' and its MDF-e's; then the
// cancelled CT-e whose endorsement cancellation is still pending are tried again.

#include "edoc/Averbacao.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

namespace trelm {

namespace {

const QColor kVerde(0, 128, 0);

db::Session& sessao() { return Database1(); }

// Gives the base parameters, returned by value, so each statement can add its own without
// affecting another's.
db::Params doCTe(double idCte)
{
    db::Params p;
    p.set(QStringLiteral("ID_CTE"), idCte, db::FieldType::Float);
    return p;
}

} // namespace

// Entry point of the endorsement. Without control of the process it warns and aborts before the
// log is cleared or a CT-e is selected.
void TF_eDoc::btnAverbarSeguroClick()
{
    if (FSemControle) {
        ui::warning(QStringLiteral("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem "
                                   "Controle."));
        platform::silentAbort();
    }
    try {
        limparLog();
        exibirLog(QStringLiteral("Iniciando processo de Averbação Seguro CTe..."), Qt::black);
        // The selection is made first and its rows are then handed on; averbarCTes logs the
        // failures that happen during its own work.
        averbarCTes(selecionarCTe());
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        // Whatever reached here was logged already.
    }
}

// Handles the selected CT-e first and the pending cancellations second. An exception in the first
// pass skips the second, since both share one try block; the selection is reopened on either path.
// With an empty selection the status query is left out, but the pending cancellations are still
// tried.
void TF_eDoc::averbarCTes(dataset::Query* selecionadas)
{
    try {
        if (selecionadas->recordCount())
            consultarStatusCTe();
        processarAverbacao(selecionadas);
        processarAverbacao(selecionarCTeAverbacaoPendente());
        reabrirSelecionandoCTe(selecionadas);
    } catch (const std::exception& e) {
        reabrirSelecionandoCTe(selecionadas);
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
}

// Finds cancelled CT-e that were endorsed once and whose cancellation did not go through. Both
// signs come from gravarRetornoAverbacao: an accepted endorsement fills XML_RETORNO_AVERBACAO, and
// a refusal sets the status back to 'P' without touching that XML. A cancellation refused in the
// first pass can therefore be tried again in the same click. The insurer must allow it, within
// NUMERO_DIA_ENVIO whole days of the issue date: with 3, a CT-e issued on the 10th qualifies up to
// the 13th; with null, only on the day of issue.
dataset::Query* TF_eDoc::selecionarCTeAverbacaoPendente()
{
    LimpaClausulaIn(1);
    // The first insurance row (lowest id) of each cancelled CT-e among the rows that qualify.
    const db::Result r = sessao().execute(QStringLiteral(
        "SELECT C.ID_CTE, MIN(S.ID_CTE_SEGURO) ID_CTE_SEGURO"
        "  FROM TRELM_FIS.CTE C"
        "  JOIN TRELM_FIS.CTE_SEGURO S ON S.ID_CTE = C.ID_CTE"
        "  JOIN TRELM_FIS.SEGURADORA G ON G.ID_SEGURADORA = S.ID_SEGURADORA"
        " WHERE C.SITUACAO = 'C'"
        "   AND S.RESPONSAVEL_SEGURO = 4"
        "   AND S.SITUACAO_AVERBACAO = 'P'"
        "   AND S.XML_RETORNO_AVERBACAO IS NOT NULL"
        "   AND G.BO_ENVIAR_AVERBACAO_PENDENTE = 1"
        "   AND ABS(TRUNC(SYSDATE) - TRUNC(C.DATA_EMISSAO)) <= NVL(G.NUMERO_DIA_ENVIO, 0)"
        " GROUP BY C.ID_CTE ORDER BY C.ID_CTE"));
    // Only the CT-e id, column 0, is used. The ids go into list 1, cleared above, before
    // reabreCTeSelecionado supplies the query to process.
    for (int i = 0; i < r.rowCount(); ++i)
        InsereClausulaIn(1, r.value(i, 0));
    return reabreCTeSelecionado();
}

// Sends the CT-e one at a time and stores each answer before the next request. An exception ends
// the loop: earlier CT-e keep what was stored for them, later ones are not sent, and averbarCTes
// logs the message.
void TF_eDoc::processarAverbacao(dataset::Query* lista)
{
    struct Linha {
        double id;
        bool cancelamento;
        QString numero;
    };
    // The rows are copied out before the first request, so the loop does not depend on the dataset
    // while answers are being stored.
    std::vector<Linha> linhas;
    for (int i = 0; i < lista->recordCount(); ++i)
        linhas.push_back({lista->valueAt(i, QStringLiteral("ID_CTE")).toDouble(),
                          lista->valueAt(i, QStringLiteral("SITUACAO")).toString() == QLatin1String("C"),
                          lista->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString()});
    for (const Linha& l : linhas) {
        const QString rotulo = l.cancelamento ? QStringLiteral("Cancelamento Averbação") : QStringLiteral("Averbado");
        // A CT-e with status 'C' sends its cancellation XML, any other its normal XML.
        const edoc::TXMLAverbacao r = edoc::AverbarCTe(l.cancelamento, l.id);
        switch (r.tipoRetorno) {
        case edoc::TTipoRetorno::trAverbado:
            exibirLog(QString(), kVerde);
            // Stored before the success line is logged, so a failed write shows the exception
            // instead of a success. The service has accepted the CT-e by then; if it answers a
            // repeat with code "001", LerRetornoAverbacao recovers the earlier protocol.
            gravarRetornoAverbacao(r, l.cancelamento, l.id);
            exibirLog(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc + QStringLiteral(" ") + rotulo
                          + QStringLiteral(" com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                      kVerde);
            break;
        case edoc::TTipoRetorno::trErroAverbacao:
            exibirLog(QString(), Qt::red);
            gravarRetornoAverbacao(r, l.cancelamento, l.id);
            // Uses the number from the row, because an error answer without NUMDOC leaves r.NumDoc
            // empty.
            exibirLog(QStringLiteral("Averbação Seguro. CTe ") + l.numero + QStringLiteral(". Erro: ") + r.CodigoErro
                          + QStringLiteral(" | ") + r.DescCompletaErro,
                      Qt::red);
            break;
        case edoc::TTipoRetorno::trTeste:
            exibirLog(QString(), kVerde);
            gravarRetornoAverbacao(r, l.cancelamento, l.id);
            exibirLog(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc
                          + QStringLiteral(" Averbado com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                      kVerde);
            break;
        // No request was made for these two, so nothing is stored or logged.
        case edoc::TTipoRetorno::trNaoUtilizaWebService:
        case edoc::TTipoRetorno::trNaoPossuiSeguradora:
            break;
        }
    }
}

// Writes one answer to the database. A refusal changes only the status, an accepted cancellation
// clears the MDF-e link, and an accepted endorsement spreads the protocol to the trip orders and
// the MDF-e. The updates of CTE_SEGURO filter by CT-e alone, so they reach all its insurance rows,
// not just the one whose insurer was called.
void TF_eDoc::gravarRetornoAverbacao(const edoc::TXMLAverbacao& retorno, bool cancelamento, double idCte)
{
    // A test answer is stored exactly like a real endorsement.
    const bool aceito =
        retorno.tipoRetorno == edoc::TTipoRetorno::trAverbado || retorno.tipoRetorno == edoc::TTipoRetorno::trTeste;
    // The error code and text are not stored; they appear only in the log.
    if (!aceito) {
        sessao().execute(
            QStringLiteral("UPDATE TRELM_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = :ID_CTE"),
            doCTe(idCte));
        return;
    }
    // Both branches must yield text that fits the TO_DATE mask DD/MM/YYYY HH24:MI:SS used below.
    // The service's date and hour are joined unchecked; the server's clock serves when the answer
    // has no date.
    const QString data = !retorno.DataAverbacao.trimmed().isEmpty()
                             ? retorno.DataAverbacao + QStringLiteral(" ") + retorno.HoraAverbacao
                             : DataServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    db::Params p = doCTe(idCte);
    p.set(QStringLiteral("XML"), retorno.XML, db::FieldType::Memo);
    p.set(QStringLiteral("NUMERO_AVERBACAO"), retorno.ProtocoloAverbacao, db::FieldType::String);
    p.set(QStringLiteral("DATA"), data, db::FieldType::String);
    // A second set for the statements that name neither :XML nor :DATA.
    db::Params numero = doCTe(idCte);
    numero.set(QStringLiteral("NUMERO_AVERBACAO"), retorno.ProtocoloAverbacao, db::FieldType::String);
    if (cancelamento) {
        sessao().execute(QStringLiteral("UPDATE TRELM_FIS.CTE_SEGURO"
                                        "   SET XML_RETORNO_CANCELAMENTO = :XML, NUMERO_AVERBACAO = :NUMERO_AVERBACAO,"
                                        "       USUARIO_CANCELAMENTO = USER,"
                                        "       DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'),"
                                        "       SITUACAO_AVERBACAO = 'C'"
                                        " WHERE ID_CTE = :ID_CTE"),
                         p);
        // Matches on the protocol in the cancellation's answer, so a row is found only if it was
        // stored under that same number.
        const db::Result a = sessao().execute(
            QStringLiteral("SELECT A.ID_MDFE_SEGURO_AVERBACAO"
                           "  FROM TRELM_FIS.MDFE_SEGURO_AVERBACAO A"
                           "  JOIN TRELM_FIS.MDFE_SEGURO S ON S.ID_MDFE_SEGURO = A.ID_MDFE_SEGURO"
                           "  JOIN TRELM_FIS.MDFE_DOCUMENTO D ON D.ID_MDFE = S.ID_MDFE"
                           " WHERE D.ID_CTE = :ID_CTE AND A.NUMERO_AVERBACAO = :NUMERO_AVERBACAO"
                           " ORDER BY A.ID_MDFE_SEGURO_AVERBACAO"),
            numero);
        // Only the match with the lowest id is deleted. The COMMIT inside the block ends the
        // session's transaction, so it also makes permanent any earlier work still uncommitted
        // there.
        if (a.rowCount())
            sessao().execute(QStringLiteral("BEGIN DELETE FROM TRELM_FIS.MDFE_SEGURO_AVERBACAO"
                                            " WHERE ID_MDFE_SEGURO_AVERBACAO = :ID_MDFE_SEGURO_AVERBACAO; COMMIT; END;"),
                             db::Params().set("ID_MDFE_SEGURO_AVERBACAO", a.value(0, 0)));
        return;
    }
    sessao().execute(QStringLiteral("UPDATE TRELM_FIS.CTE_SEGURO"
                                    "   SET ORIGEM_AVERBACAO = 'A', XML_RETORNO_AVERBACAO = :XML,"
                                    "       NUMERO_AVERBACAO = :NUMERO_AVERBACAO, USUARIO_AVERBACAO = USER,"
                                    "       DATA_AVERBACAO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'),"
                                    "       SITUACAO_AVERBACAO = 'A'"
                                    " WHERE ID_CTE = :ID_CTE"),
                     p);
    // Limited to insurers the CT-e itself has, so a trip order's row for another insurer keeps its
    // number.
    sessao().execute(QStringLiteral("UPDATE TRELM_FIS.CTE_VIAGEM_PEDIDO_SEGURO S"
                                    "   SET NUMERO_AVERBACAO = :NUMERO_AVERBACAO"
                                    " WHERE S.ID_CTE_VIAGEM_PEDIDO IN (SELECT V.ID_CTE_VIAGEM_PEDIDO"
                                    "                                    FROM TRELM_FIS.CTE_VIAGEM_PEDIDO V"
                                    "                                   WHERE V.ID_CTE = :ID_CTE)"
                                    "   AND S.ID_SEGURADORA IN (SELECT CS.ID_SEGURADORA FROM TRELM_FIS.CTE_SEGURO CS"
                                    "                            WHERE CS.ID_CTE = :ID_CTE)"),
                     numero);
    // NOT EXISTS keeps a repeated endorsement from linking the same protocol twice to one MDF-e
    // insurance row.
    const db::Result m = sessao().execute(
        QStringLiteral("SELECT S.ID_MDFE_SEGURO"
                       "  FROM TRELM_FIS.MDFE_SEGURO S"
                       "  JOIN TRELM_FIS.MDFE_DOCUMENTO D ON D.ID_MDFE = S.ID_MDFE"
                       " WHERE D.ID_CTE = :ID_CTE"
                       "   AND NOT EXISTS (SELECT 1 FROM TRELM_FIS.MDFE_SEGURO_AVERBACAO A"
                       "                    WHERE A.ID_MDFE_SEGURO = S.ID_MDFE_SEGURO"
                       "                      AND A.NUMERO_AVERBACAO = :NUMERO_AVERBACAO)"
                       " ORDER BY S.ID_MDFE_SEGURO"),
        numero);
    // Links one row per call, the lowest id still without this protocol: with rows 7 and 9 free,
    // row 7 gets it. The block commits, as in the cancellation above.
    if (m.rowCount())
        sessao().execute(QStringLiteral("BEGIN INSERT INTO TRELM_FIS.MDFE_SEGURO_AVERBACAO"
                                        " (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO)"
                                        " VALUES (TRELM_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, :ID_MDFE_SEGURO,"
                                        " :NUMERO_AVERBACAO); COMMIT; END;"),
                         db::Params().set("ID_MDFE_SEGURO", m.value(0, 0)).set("NUMERO_AVERBACAO", retorno.ProtocoloAverbacao));
}

} // namespace trelm
