// The receivable editor's approval request: a manual typed title of a company that requires
// approval is sent ("N") or taken back for editing ("P"); the decision is taken elsewhere.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/trelm/Consultas.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "receivables/ConsultasTituloReceberDetalhe.h"
#include "receivables/RelatorioTituloReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>

namespace trelm {

namespace {
// These captions also carry state: b_EnviarAprovacaoClick compares the button's text with kEnviar
// to learn the direction. Any code that sets the caption must use these constants, or a click
// would be taken as a return to editing.
const char* const kEnviar = "Enviar Aprovação";
const char* const kRetornar = "Retornar Edição";
} // namespace

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao()
{
    // At the show and at every change of origin: a new title taken away from "Diversos" loses
    // the request.
    if (!MainTable || !MainTable->isActive())
        return;
    db::Params p;
    p.set(QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA"));
    const db::Result r = MainTable->session()->execute(receivables::SqlParametrosTitulo(), p);
    // A company without a parameter row counts as not requiring approval. The button and panel
    // then need all three conditions: with the parameter at 1 and MANUAL at 1 but ORIGEM other
    // than "D", both stay hidden.
    const bool exige = r.rowCount() > 0 && r.value(0, QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS")).toInt() == 1;
    const bool mostra = exige && valor("MANUAL").toInt() == 1 && valor("ORIGEM").toString() == QLatin1String("D");
    b_EnviarAprovacao->setVisible(mostra);
    pnlSituacaoAprovacao->setVisible(mostra);
    if (!mostra)
        return;
    ExibeSituacaoAprovacao();
    // Only "P" offers sending; "N", "A", "R" and an empty situation all get the return caption.
    const bool pendente = valor("SITUACAO_APROVACAO").toString() == QLatin1String("P");
    b_EnviarAprovacao->setText(QString::fromUtf8(pendente ? kEnviar : kRetornar));
    b_EnviarAprovacao->setToolTip(pendente ? QStringLiteral("Enviar Título para Aprovação")
                                           : QStringLiteral("Retornar Enviar Título Edição"));
}

// "P" and any value not tested below keep the starting look, white on blue. For example "N" with
// the description "Aguardando Aprovação" shows "Aprovação: Aguardando Aprovação" in black on
// yellow. Only "R" changes the label itself.
void TF_Titulo_Receber_Novo_Detalhe::ExibeSituacaoAprovacao()
{
    const QString situacao = valor("SITUACAO_APROVACAO").toString();
    QString rotulo = QString::fromUtf8("Aprovação");
    QString texto = QStringLiteral("white"), fundo = QStringLiteral("rgb(43, 120, 228)");
    if (situacao == QLatin1String("N")) {
        texto = QStringLiteral("black");
        fundo = QStringLiteral("yellow");
    } else if (situacao == QLatin1String("A")) {
        fundo = QStringLiteral("rgb(0, 158, 15)");
    } else if (situacao == QLatin1String("R")) {
        rotulo = QString::fromUtf8("Reprovação");
        fundo = QStringLiteral("red");
    }
    pnlSituacaoAprovacao->setText(rotulo + QStringLiteral(": ") + valor("DESCRICAO_SITUACAO_APROVACAO").toString());
    pnlSituacaoAprovacao->setStyleSheet(QStringLiteral("color: %1; background-color: %2;").arg(texto, fundo));
}

void TF_Titulo_Receber_Novo_Detalhe::b_EnviarAprovacaoClick()
{
    dataset::Query& q = *MainTable;
    const bool devolucao = TituloDevolucao();
    if (q.state() == dataset::State::Edit || q.state() == dataset::State::Insert) {
        // Pending changes are saved first because the update and the report work from the key
        // alone. A return of goods is left unsaved here, as it runs inside its own transaction.
        if (!devolucao && RegistroAlterado(&q))
            Grava();
        if (q.state() == dataset::State::Browse)
            q.edit();
    }
    // silentAbort leaves the method by exception, so nothing after it runs once the message has
    // been shown.
    if (!valor("DATA_BAIXA").isNull()) {
        ui::error(QString::fromUtf8("Operação não permitida! O Título já foi baixado."));
        platform::silentAbort();
    }
    const QString situacao = valor("SITUACAO_APROVACAO").toString();
    // A request already waiting stops here, so the return to editing goes on from a decided title,
    // such as one in "A" or "R".
    if (situacao == QLatin1String("N")) {
        ui::error(QString::fromUtf8("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo "
                                    "de Aprovação para Reabrir e realizar novas alterações!."));
        platform::silentAbort();
    }
    const bool envia = b_EnviarAprovacao->text() == QString::fromUtf8(kEnviar);
    // An approved title carries the return caption, so envia is false and a yes to this question
    // stores "P".
    const QString pergunta = situacao == QLatin1String("A")
        ? QString::fromUtf8("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
        : QString::fromUtf8("Deseja %1 o Título à Receber?").arg(envia ? QStringLiteral("Enviar para Aprovação")
                                                                         : QString::fromUtf8("Retornar para Edição"));
    if (!ui::confirm(pergunta, QString(), ui::No))
        return;
    const QString nova = envia ? QStringLiteral("N") : QStringLiteral("P");
    db::Session& s = *q.session();
    try {
        // The new situation and the report stored for the approvers are one unit: both or none.
        // A return of goods keeps them inside its own transaction (the scope joins it).
        db::TransactionScope t(s);
        db::Params p;
        p.set(QStringLiteral("SITUACAO"), nova);
        p.set(QStringLiteral("CHAVE"), valor("CHAVE"));
        s.execute(receivables::SqlSituacaoAprovacaoTitulo(), p);
        // Only sending stores a report; going back to editing changes just the situation.
        if (envia)
            receivables::GeraRelatorio(s, 1, DataServidor().date(), valor("CHAVE"), QDir::tempPath(), true);
        t.commit();
    } catch (const platform::Abort&) {
        // An abort is passed on untouched, so it is not reported a second time as a failed
        // sending.
        throw;
    } catch (const std::exception& e) {
        ui::error(QString::fromUtf8("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + QString::fromUtf8(e.what()));
        // Leaving here keeps the caption, the row and the field locks as they were before the
        // click.
        return;
    }
    b_EnviarAprovacao->setText(QString::fromUtf8(envia ? kRetornar : kEnviar));
    b_EnviarAprovacao->setToolTip(envia ? QStringLiteral("Retornar Enviar Título Edição") : QStringLiteral("Enviar Título para Aprovação"));
    // The row shows what the database now holds.
    const auto define = [&q](const char* c, const QVariant& v) {
        // A column that the current query does not have is skipped instead of raising an error.
        if (auto* f = q.findField(QString::fromLatin1(c)))
            f->setValue(v);
    };
    // The fields can be set only on a row in edit state, and a table in browse state at the click
    // has not been put there yet.
    if (q.state() == dataset::State::Browse)
        q.edit();
    define("SITUACAO_APROVACAO", nova);
    define("DESCRICAO_SITUACAO_APROVACAO", envia ? QString::fromUtf8("Aguardando Aprovação") : QStringLiteral("Pendente"));
    // The earlier decision no longer applies, so its user and date are cleared in both directions.
    define("USUARIO_APROVA", QVariant());
    define("DATA_APROVA", QVariant());
    define("SITUACAO_APROVA", nova);
    // Runs after the fields are set, because it reads the situation and its description back from
    // the row.
    ExibeSituacaoAprovacao();
    // A title sent for approval has its fields locked; one taken back can be edited again.
    HabilitaCamposTitulo(!envia);
}

} // namespace trelm
