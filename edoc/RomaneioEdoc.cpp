// The loading tab of the e-document window: the current loading's trip and manifest, the billing
// date a caller chose, and undoing the invoicing of the ticked notes ("Desfazer Faturamento")
// with the retained ICMS-ST units they used and the loading's stock reclassification.

#include "edoc/Reclassificacao.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/utils/Utils.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QPushButton>

#include <stdexcept>

namespace trelm {

namespace {

// Goes through findField because the lists handed to it do not share the same columns. A column
// the list lacks counts as 0, and so does a null value, so callers can test for 1 or for more than
// 0 without asking which tab the rows came from.
int inteiroDaLinha(dataset::Query* q, int linha, const char* campo)
{
    const QString nome = QString::fromLatin1(campo);
    return q->findField(nome) ? q->valueAt(linha, nome).toInt() : 0;
}

// Tries the two formats in order on the first ten characters, so a time after the date does no
// harm: "05/03/2024 10:30" gives 5 March through the first format, and "2024-03-05" fails there
// and is read by the second. Text that fits neither, empty text included, gives an invalid QDate.
QDate dataDoTexto(const QString& texto)
{
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(texto.left(10), QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

void TF_eDoc::ligaRomaneio()
{
    Q_VerificaFat_NFe_CTe = new dataset::Query(&Database1(), this);
    Q_VerificaFat_NFe_CTe->setObjectName(QStringLiteral("Q_VerificaFat_NFe_CTe"));
    // The trips that the loading's outgoing notes belong to. A link row counts when it has both a
    // CT-e and a trip, and DISTINCT folds the many notes of one trip into a single row. The
    // loading is bound later, by verificarViagemRomaneio.
    Q_VerificaFat_NFe_CTe->setSql(
        {"SELECT DISTINCT VP.ID_CTE_VIAGEM",
         "  FROM TRELM_FIS.CTE_VIAGEM_PEDIDO VP",
         "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA",
         " WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND VP.ID_CTE IS NOT NULL AND VP.ID_CTE_VIAGEM IS NOT NULL"});
    connect(btnExportarExcel, &QPushButton::clicked, this, ui::guarded([this] {
        // With the list closed or empty the click does nothing, so no empty sheet is exported.
        if (Q_Romaneio->isActive() && !Q_Romaneio->isEmpty())
            ExportaGrid(*ModeloRomaneio);
    }));
    Q_Romaneio->afterOpen = [this](dataset::Query&) { Q_RomaneioAfterOpen(); };
    Q_Romaneio->afterScroll = [this](dataset::Query&) { Q_RomaneioAfterScroll(); };
}

// Columns are looked up with findField because the list may open without them; a missing one just
// stays unformatted.
void TF_eDoc::Q_RomaneioAfterOpen()
{
    if (dataset::Field* f = Q_Romaneio->findField(QStringLiteral("VALOR_TOTAL")))
        f->displayFormat = QStringLiteral("#,0.00");
    if (dataset::Field* f = Q_Romaneio->findField(QStringLiteral("PESO_BRUTO")))
        f->displayFormat = QStringLiteral("#,0.000");
    // Remembers the loading the list opens on. A later scroll event on that same loading is then
    // taken by Q_RomaneioAfterScroll as no change.
    if (!Q_Romaneio->isEmpty() && Q_Romaneio->findField(QStringLiteral("SEQUENCIAL_ROMANEIO")))
        v_sequencial_romaneio_selecionado = Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asInteger();
}

void TF_eDoc::Q_RomaneioAfterScroll()
{
    if (Q_Romaneio->isEmpty() || !Q_Romaneio->findField(QStringLiteral("SEQUENCIAL_ROMANEIO")))
        return;
    const int romaneio = Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asInteger();
    // Several rows can belong to one loading; moving between them ends here and costs no query.
    if (romaneio == v_sequencial_romaneio_selecionado)
        return;
    // Stored before the two checks run, so another scroll event on the same loading returns at the
    // comparison above instead of starting them again.
    v_sequencial_romaneio_selecionado = romaneio;
    verificarViagemRomaneio(romaneio);
    verificarViagemMDFe(romaneio, 0);
}

void TF_eDoc::verificarViagemRomaneio(int romaneio)
{
    // The query is reused for each loading: it is closed, given the new number and opened again,
    // so the rows of the previous loading are never read for this one.
    Q_VerificaFat_NFe_CTe->close();
    Q_VerificaFat_NFe_CTe->setParam(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio, db::FieldType::Float);
    Q_VerificaFat_NFe_CTe->open();
    // Without a trip both fields keep what an earlier loading left in them. v_id_viagem_romaneio
    // therefore has to be read together with v_sequencial_romaneio_viagem, which tells the loading
    // that trip was found for.
    if (Q_VerificaFat_NFe_CTe->isEmpty())
        return;
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe->fieldByName(QStringLiteral("ID_CTE_VIAGEM")).asInteger();
    v_sequencial_romaneio_viagem = romaneio;
    habilitaEdoc_Nfe_Cte(romaneio);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(int romaneio)
{
    // The work is done by a registered hook, called with this window and the loading; with none
    // registered the call does nothing.
    if (const auto& gancho = edoc::Ganchos_Modo().habilitaEdocNfeCte)
        gancho(*this, romaneio);
}

void TF_eDoc::verificarViagemMDFe(int romaneio, int viagem)
{
    // Same arrangement as habilitaEdoc_Nfe_Cte: no registered hook, no check. The scroll handler
    // passes 0 as the trip.
    if (const auto& gancho = edoc::Ganchos_Modo().verificarViagemMDFe)
        gancho(*this, romaneio, viagem);
}

// ---- billing date -------------------------------------------------------------------------

void TF_eDoc::VerificaDataFaturamento(const QDate& dataFaturamento, const QDate& dataMovimento, const QVariant& empresa)
{
    db::Params p;
    // A null QTime beside a valid date means midnight, so the equality in the query matches
    // control rows stored without a time of day.
    p.set(QStringLiteral("DATA_FATURAMENTO"), QDateTime(dataFaturamento, QTime()), db::FieldType::DateTime);
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT SITUACAO FROM TRELM_FIS.CONTROLE_DATA_FATURAMENTO"
                       " WHERE DATA_FATURAMENTO = :DATA_FATURAMENTO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        p);
    // A date with no control row for the company is passed on as a null situation, not treated as
    // a refusal here. The decision belongs to recusaDataFaturamento, and an empty text from it
    // means the date is accepted.
    const QString recusa =
        edoc::recusaDataFaturamento(r.rowCount() ? r.value(0, 0) : QVariant(), dataMovimento, dataFaturamento);
    if (recusa.isEmpty())
        return;
    // The reason is shown before the abort because silentAbort receives no text of its own.
    ui::error(recusa);
    platform::silentAbort();
}

void TF_eDoc::validarDataFaturamento()
{
    // The date is checked just when the parameter is 1 and the loading list is open; otherwise the
    // method accepts without looking.
    if (vParametroDataFaturamento != 1 || !Q_Romaneio->isActive())
        return;
    const QDate faturamento = dataDoTexto(vDataFaturamento);
    // Goes through the whole list, not the ticked rows. The first refused row ends the loop, since
    // VerificaDataFaturamento aborts.
    for (int i = 0; i < Q_Romaneio->recordCount(); ++i) {
        // Rows with another emission form are outside the billing date control and are passed
        // over.
        if (Q_Romaneio->valueAt(i, QStringLiteral("FORMA_EMISSAO")).toInt() != 1)
            continue;
        // The billing date and the company are the same for each row; what changes from row to row
        // is the movement date they are compared with.
        VerificaDataFaturamento(faturamento, Q_Romaneio->valueAt(i, QStringLiteral("DATA_SAIDA_ENTRADA")).toDate(),
                                vCodigoEmpresa);
    }
}

// ---- undo invoicing -----------------------------------------------------------------------

void TF_eDoc::verificaSelecaoFaturamento(dataset::Query* selecionadas)
{
    // A null selection is treated like an empty one, so the caller may pass on whatever the
    // selection returned.
    const int total = selecionadas ? selecionadas->recordCount() : 0;
    // These two flags choose the wording of the messages; the rules below are the same for the
    // three kinds of document.
    const bool mdfe = abaMostrando(TabSheetMDFe);
    const bool cte = tabCTeAtiva();
    if (total == 0) {
        ui::warning(mdfe  ? QStringLiteral("Selecione um MDFe para processeguir!")
                    : cte ? QStringLiteral("Selecione um CTe para prosseguir!")
                          : QStringLiteral("Selecione uma nota para prosseguir!"));
        platform::silentAbort();
    }
    // Each row has to meet one of four conditions, tested from the cheapest to the one that needs
    // a query: situation "D", a CT-e imported from a third party, a redelivery, or a note invoiced
    // from an order.
    for (int i = 0; i < total; ++i) {
        if (selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString() == QLatin1String("D"))
            continue;
        if (inteiroDaLinha(selecionadas, i, "CTE_IMPORTADO_TERCEIRO") == 1)
            continue;
        // Not all lists carry the redelivery column, so its presence is tested before the value is
        // read.
        if (selecionadas->findField(QStringLiteral("REENTREGA"))
            && selecionadas->valueAt(i, QStringLiteral("REENTREGA")).toString() == QLatin1String("Sim"))
            continue;
        bool faturadoDePedido = false;
        // Reached by rows the list's own columns did not clear, so the database is asked for those
        // alone. A list without ID_NOTA_FISCAL cannot pass this way.
        if (selecionadas->findField(QStringLiteral("ID_NOTA_FISCAL"))) {
            db::Params p;
            p.set(QStringLiteral("ID_NOTA_FISCAL"), selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")),
                  db::FieldType::Float);
            const db::Result r = Database1().execute(
                QStringLiteral("SELECT MAX(SEQUENCIAL_PEDIDO_FATURADO) FROM TRELM_MAT.NOTA_SAIDA"
                               " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
                p);
            // MAX answers one row even when no note matches, with a null in it, so the null test
            // is what catches that case. A null or 0 leaves the flag false; an order number such
            // as 4711 sets it.
            faturadoDePedido = r.rowCount() && !r.value(0, 0).isNull() && r.value(0, 0).toDouble() > 0;
        }
        if (faturadoDePedido)
            continue;
        // One row that meets none of the conditions refuses the whole selection, even if the
        // others could be undone.
        ui::warning(mdfe  ? QStringLiteral("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
                    : cte ? QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
                          : QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
        platform::silentAbort();
    }
}

// Checks the selection, asks for confirmation, copies the ticked rows and undoes them one at a
// time, each in its own transaction. The list is reopened on the same selection at the end, after
// success and after failure alike.
void TF_eDoc::btnDesfazerClick()
{
    dataset::Query* selecionadas = selecionarNFe();
    // Comes before the question, so the user is not asked to confirm an undo that would be
    // refused; a refusal aborts out of this method.
    verificaSelecaoFaturamento(selecionadas);
    if (!ui::confirm(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?")))
        return;
    // The current tab's own query is preferred, and the window's active query serves when the tab
    // has none.
    dataset::Query* ativa = queryDaAba() ? queryDaAba() : getQueryAtiva();
    if (!ativa || !ativa->isActive() || ativa->isEmpty())
        return;
    // The count is read from the first row as the figure for the whole list. With 3 redeliveries
    // and 2 selected the user is asked; with 3 and 3, or with no such column (read as 0), the undo
    // goes on without a question.
    const int reentregas = inteiroDaLinha(ativa, 0, "QTDE_REENTREGA");
    if (reentregas > 0 && reentregas != V_QtdeReentradaSelecionado
        && !ui::confirm(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. "
                                       "Deseja continuar?")))
        return;

    // The buttons stay off while the rows are processed. The returns are all above this line;
    // below it both ways out, the normal end and the catch, switch them on again.
    habilitarBotoes(false, false);
    ativa->checkBrowseMode();
    // The rows to undo, read before the first undo changes what the list would show.
    struct Linha {
        QVariant romaneio, pedido, notaSaida;
        bool reentrega;
    };
    std::vector<Linha> linhas;
    for (int i = 0; i < ativa->recordCount(); ++i)
        if (ativa->valueAt(i, QStringLiteral("SEL")).toInt() == 1)
            linhas.push_back({ativa->valueAt(i, QStringLiteral("SEQUENCIAL_ROMANEIO")),
                              ativa->valueAt(i, QStringLiteral("SEQUENCIAL_PEDIDO")),
                              ativa->valueAt(i, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")),
                              ativa->valueAt(i, QStringLiteral("REENTREGA")).toString() == QLatin1String("Sim")});
    // A failure affects the row it happens in and those after it: rows already committed stay
    // undone, the failing one is not committed and the rest are not tried.
    for (const Linha& l : linhas) {
        try {
            db::TransactionScope transacao(Database1());
            // Comes before the undo, so a webhook error throws while nothing has been changed for
            // this row. "D" is the operation sent for an undo.
            enviarReclassificacaoWebhook(l.romaneio.toString(), QStringLiteral("D"));
            db::Params p;
            p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), l.romaneio, db::FieldType::Float);
            p.set(QStringLiteral("SEQUENCIAL_PEDIDO"), l.pedido, db::FieldType::Float);
            Database1().execute(QStringLiteral("BEGIN\n"
                                               "  TRELM_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:SEQUENCIAL_ROMANEIO, "
                                               ":SEQUENCIAL_PEDIDO);\n"
                                               "END;"),
                                p);
            // Redelivery rows do not touch the retained ICMS-ST control.
            if (!l.reentrega) {
                // Each note's own control rows, read inside its transaction.
                db::Params c;
                c.set(QStringLiteral("P_NOTA_SAIDA"), l.notaSaida, db::FieldType::Float);
                const db::Result controle = Database1().execute(
                    QStringLiteral("SELECT COUNT(*) FROM TRELM_VEN.CONTROLE_ICMSST_RETIDO"
                                   " WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"),
                    c);
                if (controle.rowCount() && controle.value(0, 0).toInt() > 0) {
                    // The order matters: the restore finds the incoming notes through this note's
                    // control rows, which the next call deletes. Swapped, the restore would find
                    // nothing and the units would not be given back.
                    restaurarIcmsStRetido(l.notaSaida.toDouble());
                    excluirIcmsStRetido(l.notaSaida.toDouble());
                }
            }
            transacao.commit();
        } catch (...) {
            // The window is made usable again before the exception goes on to the caller. Catching
            // everything covers exceptions that are not std::exception as well.
            habilitarBotoes(true, false);
            reabrirSelecionandoNFe(selecionadas);
            throw;
        }
    }
    ui::information(QStringLiteral("Processamento Concluído!"));
    reabrirSelecionandoNFe(selecionadas);
    habilitarBotoes(true, false);
}

void TF_eDoc::restaurarIcmsStRetido(double sequencialNotaSaida)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), sequencialNotaSaida, db::FieldType::Float);
    // The note's control rows joined to the incoming items they drew from, to get each item's full
    // quantity. Rows come in the order the controls were created in, by identifier.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL, I.QUANTIDADE"
                       "  FROM TRELM_VEN.CONTROLE_ICMSST_RETIDO C"
                       "  JOIN TRELM_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA"
                       "   AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL"
                       " WHERE C.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
                       " ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"),
        p);
    // No row means no incoming item matches the control rows. A first row without a positive
    // incoming note number ends the method for the whole set, not for that row alone.
    if (!r.rowCount() || r.value(0, 0).toDouble() <= 0)
        return;
    for (int i = 0; i < r.rowCount(); ++i) {
        // What the incoming item has left once the other outgoing notes' units are counted.
        db::Params o;
        o.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), sequencialNotaSaida, db::FieldType::Float);
        o.set(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), r.value(i, 0), db::FieldType::Float);
        o.set(QStringLiteral("CODIGO_MATERIAL"), r.value(i, 1), db::FieldType::Float);
        o.set(QStringLiteral("QUANTIDADE"), r.value(i, 2), db::FieldType::Float);
        // The balance is worked out afresh rather than added to the stored one. An item that came
        // in with 100 units, of which other notes used 30 and 20, has 50 left; the units of the
        // note being undone are excluded by the last condition, as its rows still exist. MIN picks
        // the oldest of the other notes' rows to hold that figure.
        const db::Result outras = Database1().execute(
            QStringLiteral("SELECT MIN(C.ID_CONTROLE_ICMSST_RETIDO),"
                           "       :QUANTIDADE - NVL(SUM(C.UNIDADES_UTILIZADAS), 0)"
                           "  FROM TRELM_VEN.CONTROLE_ICMSST_RETIDO C"
                           " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
                           "   AND C.CODIGO_MATERIAL = :CODIGO_MATERIAL"
                           "   AND C.SEQUENCIAL_NOTA_SAIDA <> :SEQUENCIAL_NOTA_SAIDA"),
            o);
        // The aggregate always answers one row, so the null identifier is the sign that no other
        // note uses the item and there is no row to write the balance on. A balance of zero or
        // less leaves the stored figure alone.
        if (!outras.rowCount() || outras.value(0, 0).isNull() || outras.value(0, 1).toDouble() <= 0)
            continue;
        db::Params u;
        u.set(QStringLiteral("UNIDADES_DISPONIVEIS"), outras.value(0, 1), db::FieldType::Float);
        u.set(QStringLiteral("ID_CONTROLE_ICMSST_RETIDO"), outras.value(0, 0), db::FieldType::Float);
        // Committed with the undo of the note it belongs to.
        Database1().execute(QStringLiteral("UPDATE TRELM_VEN.CONTROLE_ICMSST_RETIDO"
                                           "   SET UNIDADES_DISPONIVEIS = :UNIDADES_DISPONIVEIS"
                                           " WHERE ID_CONTROLE_ICMSST_RETIDO = :ID_CONTROLE_ICMSST_RETIDO"),
                            u);
    }
}

void TF_eDoc::excluirIcmsStRetido(double sequencialNotaSaida)
{
    // Removes the note's control rows for all its items. Must run after restaurarIcmsStRetido,
    // which reads them.
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), sequencialNotaSaida, db::FieldType::Float);
    Database1().execute(QStringLiteral("DELETE FROM TRELM_VEN.CONTROLE_ICMSST_RETIDO"
                                       " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
                        p);
}

// ---- reclassification webhook -------------------------------------------------------------

bool TF_eDoc::possuiReclassificacao(double romaneio)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio, db::FieldType::Float);
    // An item counts as reclassified when a lot supplied for it belongs to a product with another
    // code than the one ordered, and the lot's product has an EFD item type. Ordered as 10 and
    // supplied from 12 counts; 10 from 10 does not. One row is enough, since just existence
    // matters.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT 1 FROM TRELM_VEN.PEDIDO P"
                       "  JOIN TRELM_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                       "  JOIN TRELM_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"
                       "  JOIN TRELM_VEN.PRODUTO PL ON PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
                       "  JOIN TRELM_VEN.PRODUTO PD ON PD.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                       " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
                       "   AND PL.TIPO_ITEM_EFD IS NOT NULL AND PL.CODIGO_PRODUTO <> PD.CODIGO_PRODUTO"
                       " FETCH FIRST 1 ROWS ONLY"),
        p);
    return r.rowCount() > 0;
}

void TF_eDoc::enviarReclassificacaoWebhook(const QString& romaneio, const QString& operacao)
{
    try {
        // The loading is tested first and the integration switch is asked only if there is
        // something to report. If either says no, the method returns quietly and the caller goes
        // on.
        if (!possuiReclassificacao(utils::TextoParaNumero(romaneio, 0))
            || !RecursoIntegracaoAtivo(QStringLiteral("TolvemarWebhooks"), QStringLiteral("Reclassificacao")))
            return;
        edoc::TReclassificacao reclassificacao(Database1());
        const QString resultado =
            reclassificacao.Post_Reclassificacao(romaneio, operacao, QStringLiteral("FAT"), QStringLiteral("N"));
        // Success is the exact text "OK"; anything else is the service's reason. It is thrown to
        // the catch below so that a refusal and a failure on the way there reach the caller in the
        // same form.
        if (resultado != QLatin1String("OK"))
            throw std::runtime_error(resultado.toStdString());
    } catch (const std::exception& e) {
        // Also wraps errors of the two checks above. In btnDesfazerClick this exception keeps the
        // row from being undone.
        throw edoc::ErroManager(QStringLiteral("Erro ao comunicar com o WebHooks \r") + QString::fromStdString(e.what()));
    }
}

} // namespace trelm
