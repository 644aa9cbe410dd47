// The receivables list's slip batch ("&Boleto"): the marked titles without slips get their first
// slips through the record editor, those with slips are printed or previewed again; whatever
// goes wrong with one title is recorded as its inconsistency and the batch goes on.
#include "receivables/U_Titulo_Receber_Novo.h"

#include "bank_slips/JanelasBoleto.h"
#include "framework/trelm/Database1.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/UltimaMensagem.h"

#include <QScopeGuard>

namespace trelm {

void TF_Titulo_Receber_Novo::InsereInconsistencia(const QString& msg, double sequencial_titulo_receber)
{
    const QString insert = QStringLiteral(
        "INSERT INTO TRELM_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM)"
        " VALUES (TRELM_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :MSG)");
    const db::Params p = db::Params()
                             .set(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), sequencial_titulo_receber, db::FieldType::Float)
                             .set(QStringLiteral("MSG"), msg, db::FieldType::String);
    // With work open on the session the row goes through a session of its own, committed there.
    db::Session& s = *Q_Titulo_Receber->session();
    if (s.inAnyTransaction())
        AbreSegundaSessao()->execute(insert, p);
    else
        s.execute(insert, p);
}

void TF_Titulo_Receber_Novo::MostraInconsistencias()
{
    if (!Q_Titulo_Receber->isActive() || Q_Titulo_Receber->isEmpty())
        return;
    TF_Titulo_Receber_Inconsistencias j(Q_Titulo_Receber->fieldByName(QStringLiteral("CHAVE")).value().toDouble(), this);
    ui::showModal(j);
}

void TF_Titulo_Receber_Novo::b_BoletoClick()
{
    dataset::Query& q = *Q_Titulo_Receber;
    const QList<int> marcados = Selecionados();
    if (marcados.isEmpty()) {
        ui::warning(QString::fromUtf8("Nenhum título foi selecionado."));
        return;
    }
    const QString s = marcados.size() >= 2 ? QStringLiteral("s") : QString();
    if (ui::messageBox(QString::fromUtf8("Confirma a geração do%1 boleto%1 do%1 Título%1 selecionado%1?").arg(s), QString(),
                       ui::Icon::Question, ui::Yes | ui::No)
        != ui::mrYes)
        return;
    bank_slips::JanelasBoleto& janelas = bank_slips::Janelas_Boleto();
    if (!janelas.boletoLote) {
        ui::information(QString::fromUtf8("A janela \"Impressão Boleto\" não está registrada."));
        return;
    }
    const auto texto = [&q](int linha, const char* coluna) { return q.valueAt(linha, QString::fromLatin1(coluna)).toString(); };
    BoletosNovos = 0;
    for (int linha : marcados)
        BoletosNovos += texto(linha, "QTDE_BOLETOS") == QLatin1String("0");
    bool mostrou = false, erroHomologacao = false;
    q.disableControls();
    // The list shows the batch's result however it ends.
    const auto fim = qScopeGuard([&q] {
        q.close();
        q.open();
        q.enableControls();
    });
    if (BoletosNovos > 0 && F_Titulo_Receber_Novo_Detalhe)
        F_Titulo_Receber_Novo_Detalhe->GeraBoletosNovos(q, BoletosNovos, mostrou, erroHomologacao);

    // The titles that had slips before the batch are printed or previewed again.
    db::Session& sessao = *q.session();
    for (int linha : marcados) {
        if (texto(linha, "QTDE_BOLETOS") == QLatin1String("0"))
            continue;
        const double chave = q.valueAt(linha, QStringLiteral("CHAVE")).toDouble();
        receivables::UltimaMensagem mensagem;
        try {
            // The slip windows read the list's current title.
            q.locate(QStringLiteral("CHAVE"), chave);
            sessao.execute(QStringLiteral("DELETE FROM TRELM_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"),
                           db::Params().set(QStringLiteral("CHAVE"), chave, db::FieldType::Float));
            if (texto(linha, "TIPO_COBRANCA") != QLatin1String("CO")) {
                InsereInconsistencia(QString::fromUtf8("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"),
                                     chave);
            } else if (!q.valueAt(linha, QStringLiteral("DATA_BAIXA")).isNull()) {
                InsereInconsistencia(QString::fromUtf8("Não é permitido gerar boleto de títulos liquidados!"), chave);
            } else if (mostrou) {
                janelas.reimprimeBoletoLote(this, q.valueAt(linha, QStringLiteral("CODIGO_EMPRESA")), chave,
                                            ListaBoletos().ImprimeVisualiza == QLatin1String("V"));
            } else {
                janelas.boletoLote(this, chave, true, BoletosNovos > 0);
                mostrou = true;
            }
        } catch (const platform::Abort& e) {
            // Refused with its own message, already shown: that message is the reason.
            InsereInconsistencia(mensagem.texto.isEmpty() ? QString::fromUtf8(e.what()) : mensagem.texto, chave);
        } catch (const std::exception& e) {
            InsereInconsistencia(QString::fromUtf8(e.what()), chave);
        }
    }
    if (erroHomologacao && janelas.imprimeDivergenciaHomologacao)
        janelas.imprimeDivergenciaHomologacao(this);
}

} // namespace trelm
