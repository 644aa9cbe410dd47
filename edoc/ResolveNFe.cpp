// The resolve of NF-e in processing: each note consulted at the manager by its key and brought
// to the situation the manager reports.

#include "edoc/CancelamentoEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>

namespace trelm {

namespace {

const QColor kVerde(0, 128, 0);

// NVL keeps the stored DATA_AUTORIZACAO when :DATA comes in as null, so a reply without a date
// does not erase one already recorded. A date that is given must match the mask, day first with a
// 24-hour clock.
const char* kSqlAutorizada =
    "UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A', NUMERO_PROTOCOLO = :PROTOCOLO,\n"
    "       DATA_AUTORIZACAO = NVL(TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), DATA_AUTORIZACAO)\n"
    " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL";
const char* kSqlSituacao = "UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = :SITUACAO WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL";

} // namespace

// Checks come first and work second: a wrong mode, an empty selection or a note outside "P"
// returns before anything is consulted or written. The checks read Q_NFeSelecionada while the loop
// walks `notas`, so the caller must keep the two in step.
void TF_eDoc::resolverNFeFacade(const QVariantList& notas, const std::function<void()>& aCadaNota)
{
    limparLog();
    const int modo = comboModo->currentIndex();
    if (modo != 0 && modo != 2) {
        ui::warning(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    // Reopened so that the checks below see the rows as they are now, not as they were at an
    // earlier open.
    Q_NFeSelecionada->close();
    Q_NFeSelecionada->open();
    if (Q_NFeSelecionada->isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        return;
    }
    // A single note in another situation refuses the whole batch.
    for (int i = 0; i < Q_NFeSelecionada->recordCount(); ++i)
        if (Q_NFeSelecionada->valueAt(i, QStringLiteral("SITUACAO")).toString() != QLatin1String("P")) {
            ui::warning(QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão "
                                       "enviar caso tenha NFe em Digitação."));
            return;
        }
    db::Session& s = Database1();
    // The try surrounds the whole loop: an exception ends the batch at that note and is logged in
    // red, while notes already committed keep their new situation.
    try {
        for (const QVariant& id : notas) {
            // Called before the note is looked up, so skipped notes count too; an empty function
            // is accepted.
            if (aCadaNota)
                aCadaNota();
            db::Params p;
            p.set(QStringLiteral("ID_NOTA_FISCAL"), id, db::FieldType::Float);
            const db::Result n = s.execute(edoc::SqlCancelamentoNFe().join('\n'), p);
            if (!n.rowCount())
                continue;
            const QString chave = n.value(0, QStringLiteral("CHAVE_ACESSO")).toString();
            const QString numero = n.value(0, QStringLiteral("NUMERO_DOCUMENTO")).toString();
            // The consultation goes by key, so a note without one is logged and left as it is, and
            // the loop moves on.
            if (chave.trimmed().isEmpty()) {
                exibirLog(QStringLiteral("NFe %1 sem chave de acesso: o envio de NFe ainda não está disponível nesta "
                                         "instalação.")
                              .arg(numero),
                          Qt::red);
                exibirLog(QString(), kVerde);
                continue;
            }
            exibirLog(QStringLiteral("Resolvendo NFe..."), Qt::black);
            // Consulted before the transaction below is opened, so that transaction does not span
            // the wait for the answer.
            const edoc::TRetornoManager r = consultarNFe(chave, id.toDouble());
            if (r.situacao == QLatin1String("C")) {
                setarSituacaoNFeCancelada(id.toDouble(), chave, r.protocoloCancelamento, r.dataCancelamento);
            } else if (r.situacao == QLatin1String("A") || r.situacao == QLatin1String("G")
                       || r.situacao == QLatin1String("D")) {
                // The copy already carries ID_NOTA_FISCAL for the WHERE; each branch adds just the
                // parameters its own statement names.
                db::Params u = p;
                db::TransactionScope t(s);
                if (r.situacao == QLatin1String("A")) {
                    u.set(QStringLiteral("PROTOCOLO"), r.protocolo, db::FieldType::String);
                    u.set(QStringLiteral("DATA"), r.dataAutorizacao.isEmpty() ? QVariant() : QVariant(r.dataAutorizacao),
                          db::FieldType::String);
                    s.execute(QString::fromUtf8(kSqlAutorizada), u);
                } else {
                    u.set(QStringLiteral("SITUACAO"), r.situacao, db::FieldType::String);
                    s.execute(QString::fromUtf8(kSqlSituacao), u);
                }
                t.commit();
            }
            exibirResultadoRetorno(r, QStringLiteral("NFe"));
            exibirLog(QStringLiteral("NFe Resolvida!!"), kVerde);
            exibirLog(QString(), kVerde);
        }
    } catch (const std::exception& e) {
        exibirLog(QString::fromStdString(e.what()), Qt::red);
    }
    // Reached after a finished batch and after an exception alike, but not after the early
    // returns.
    reabrirSelecionandoNFe(Q_NFeSelecionada);
}

} // namespace trelm
