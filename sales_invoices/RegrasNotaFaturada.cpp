/*
 * Decides which commands a note allows from its situation code and carries out the database
 * changes behind them. BotoesAposMover works on plain values and touches no database, while the
 * other routines with SQL run it on the session they are given. Deletion, release, undo and
 * cancellation each open a TransactionScope and commit as their last step, so an exception on the
 * way leaves without the commit. LiberaLotesItem and AtualizaObservacoes open none and rely on
 * whatever transaction the caller holds. RamoFrigorifico steers both the command rules and the
 * route a cancellation takes.
 */
#include "sales_invoices/RegrasNotaFaturada.h"

#include "sales_invoices/Auxiliares.h"

#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "sales_invoices/ConsultasNotaFaturada.h"

namespace trelm::sales_invoices {

namespace {


// Looks at the first letter only, so a longer code beginning with C or R counts as well, and an
// empty situation gives false.
bool canceladaOuDenegada(const QString& s) { return s.startsWith(QLatin1Char('C')) || s.startsWith(QLatin1Char('R')); }

// The distributed order lots taken by the note's items are free again; `etiqueta` is the tag of
// the screen that frees them.
void liberaLotesNota(db::Session& sessao, const QVariant& nota, const char* etiqueta)
{
    // The tag is spliced into the SQL text because a comment cannot be a bind; the note itself is
    // bound. Lots already free fail the DISTRIBUIDO = 1 test, so a second call changes nothing.
    sessao.execute(QStringLiteral("UPDATE %1 TRELM_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL\n"
                                  " WHERE DISTRIBUIDO = 1\n"
                                  "   AND ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I\n"
                                  "                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA)")
                       .arg(QLatin1String(etiqueta)),
                   param({{"NOTA", nota}}));
}

} // namespace

void LiberaLotesItem(db::Session& sessao, const QVariant& item)
{
    sessao.execute(QStringLiteral("UPDATE TRELM_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL\n"
                                  " WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO = :ITEM"),
                   param({{"ITEM", item}}));
}

// The comparison is exact and case-sensitive: "FRIG" matches, "Frig" does not.
bool RamoFrigorifico(const QString& ramo) { return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP"); }

// `b` arrives by value holding the previous state, and the rules overwrite it from top to bottom,
// so where two rules set the same flag the later one wins.
BotoesNotaFaturada BotoesAposMover(const NotaFaturadaAtual& n, BotoesNotaFaturada b)
{
    const bool variante = RamoFrigorifico(n.ramo);
    // The same situation test as in AtualizaObservacoes, which skips notes that are not in "G".
    b.alterarObs = n.situacao == QLatin1String("G");
    b.gradeSomenteLeitura = !n.utilizaSelo || n.situacao == QLatin1String("I");
    b.desfazer = n.situacao != QLatin1String("I") && n.maiorNota;
    // With the freight command hidden, its flag keeps the value it came with.
    if (n.freteVisivel)
        b.frete = !canceladaOuDenegada(n.situacao);
    // A starting value only: the blocked-inclusion flag below can clear it and the "G" branch can
    // set it again.
    b.adiciona = n.alterarNotaSaida == 1;
    if (variante) {
        b.liberar = n.situacao == QLatin1String("I");
        if (n.bloqueiaInclusao)
            b.adiciona = false;
    }
    // Any situation other than the four tested in this chain leaves the cancel, modify, delete and
    // print flags as they came in.
    if (n.situacao == QLatin1String("C") || n.situacao == QLatin1String("R")) {
        b.cancela = b.modifica = b.exclui = b.notaFiscal = b.notaFiscalMenu = false;
    } else if (n.situacao == QLatin1String("I")) {
        b.modifica = b.exclui = false;
        b.cancela = n.permiteCancelar;
        b.notaFiscalMenu = true;
        // With controlled forms a printed note prints again only after its release.
        b.notaFiscal = n.controlaFormulario == 0;
    } else if (n.situacao == QLatin1String("G")) {
        b.notaFiscal = b.notaFiscalMenu = true;
        b.cancela = false;
        // Without the user's permission a note in "G" can still be printed, but neither modified
        // nor deleted.
        if (n.alterarNotaSaida == 1) {
            b.modifica = true;
            b.exclui = !n.pedidoComCancelada;
            // Adding is already on here unless bloqueiaInclusao cleared it above, so this matters
            // only for "FRIG"/"SOAP": an open distributed lot with nothing distributed lifts that
            // block.
            if (n.revendaOuDistribuida && n.loteDistribuidoAberto && n.lotesDistribuidos <= 0)
                b.adiciona = true;
        } else {
            b.modifica = b.exclui = false;
        }
    }
    if (!variante)
        b.duplicata = n.duplicata == QLatin1String("Sim");
    // Has to follow the situation chain, which may have just switched the button on. The pop-up
    // item is left alone.
    if (n.linhas == 0)
        b.notaFiscal = false;
    b.receituario = n.ramo == QLatin1String("AGRI") && !canceladaOuDenegada(n.situacao) && n.operacaoPedido != QLatin1String("R");
    return b;
}

void ExcluiNotaFaturada(db::Session& sessao, const QVariant& nota, const QVariant& romaneio, bool ramoFrigorifico,
                        bool revendaOuDistribuida, const std::function<void()>& apagaNota)
{
    db::TransactionScope transacao(sessao);
    const db::Params p = param({{"NOTA", nota}});
    if (ramoFrigorifico) {
        // Both keys are in the condition, so the lines that other notes have in the same loading
        // stay.
        sessao.execute(QStringLiteral("DELETE /*PRG#4492*/ FROM TRELM_VEN.ITEM_ROMANEIO\n"
                                      " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                       param({{"ROMANEIO", romaneio}, {"NOTA", nota}}));
        // The receivables are found through the relationship rows that carry this note, so this
        // runs before apagaNota removes the note.
        sessao.execute(QStringLiteral("DELETE /*PRG#4492*/ FROM TRELM_FIN.TITULO_RECEBER T\n"
                                      " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
                                      "                                         FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                                      "                                        WHERE R.SEQUENCIAL_NOTA_SAIDA = :NOTA)"),
                       p);
    }
    // Called inside the open transaction: an exception thrown here skips the commit, and the
    // deletions above are not kept.
    apagaNota();
    if (ramoFrigorifico && revendaOuDistribuida)
        liberaLotesNota(sessao, nota, "/*PRG#4492*/");
    transacao.commit();
}

void LiberaNotasChave0(db::Session& sessao)
{
    db::TransactionScope transacao(sessao);
    // The caller must have filled key 0 beforehand; an empty list updates nothing. Each run adds
    // another 1000, so number 250 becomes 1250 and a second run over the same list would make it
    // 2250.
    sessao.execute(QStringLiteral("UPDATE /*PRG#4492*/ TRELM_MAT.NOTA_SAIDA SET NOTA_SAIDA = NOTA_SAIDA + 1000, SITUACAO = 'G'\n"
                                  " WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)"));
    transacao.commit();
}

void DesfazFaturamento(db::Session& sessao, const QVariant& romaneio, const QVariant& pedido)
{
    db::TransactionScope transacao(sessao);
    sessao.execute(QStringLiteral("BEGIN TRELM_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:SEQ_ROMANEIO, :SEQUENCIAL_PEDIDO); END;"),
                   param({{"SEQ_ROMANEIO", romaneio}, {"SEQUENCIAL_PEDIDO", pedido}}));
    transacao.commit();
}

bool PermiteReemissao(const QString& situacao, const QString& calculoFaturamento)
{
    // With "METODO_B" or "METODO_H" the answer is false even for a note in "I"; in any other
    // situation the method does not matter.
    return situacao == QLatin1String("I") && calculoFaturamento != QLatin1String("METODO_B") &&
           calculoFaturamento != QLatin1String("METODO_H");
}

void CancelaNotaFaturada(db::Session& sessao, const CancelamentoNotaFaturada& c)
{
    db::TransactionScope transacao(sessao);
    const int reimprimir = c.reimprimir ? 1 : 0;
    // Only the first 40 characters of the reason are stored: a reason of 50 loses its last 10.
    sessao.execute(QStringLiteral("UPDATE /*PRG# 4497*/ TRELM_MAT.NOTA_SAIDA SET OBSERVACOES_LIVROS_FISCAIS = :MOTIVO\n"
                                  " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                   param({{"MOTIVO", c.motivo.left(40)}, {"NOTA", c.nota}}));
    // Any one of the three conditions sends the cancellation through the order package, so a note
    // under "METODO_B" goes there whatever its line of business.
    const bool pacote = RamoFrigorifico(c.ramo) || c.calculoFaturamento == QLatin1String("METODO_B") ||
                        c.ramo == QLatin1String("AGRI");
    if (pacote) {
        sessao.execute(QStringLiteral("BEGIN /*PRG# 4497*/ TRELM_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:SEQUENCIAL_PEDIDO, :SEQUENCIAL_NOTA_SAIDA,\n"
                                      "                                                             :REIMPRIMIR_NOTA); END;"),
                       param({{"SEQUENCIAL_PEDIDO", c.pedido}, {"SEQUENCIAL_NOTA_SAIDA", c.nota}, {"REIMPRIMIR_NOTA", reimprimir}}));
        // When the note is to be issued again its items keep their lots; they are freed only by a
        // final cancellation.
        if (!c.reimprimir && c.revendaOuDistribuida)
            liberaLotesNota(sessao, c.nota, "/*PRG# 4497*/");
    }
    const bool pedidoDireto = !c.revendaOuDistribuida && !pacote;
    // A direct order is cancelled without running the query. For the others the query comes after
    // the package call and in the same transaction, so it sees what the package changed: one row
    // still returned leaves the order as it is, none sets it to "C".
    if (pedidoDireto || sessao.execute(SqlNotasAtivasPedido(), param({{"SEQUENCIAL_PEDIDO", c.pedido}})).rowCount() == 0)
        sessao.execute(QStringLiteral("UPDATE /*PRG# 4497*/ TRELM_VEN.PEDIDO SET SITUACAO = 'C', REIMPRIMIR_NOTA = :REIMPRIMIR_NOTA\n"
                                      " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                       param({{"REIMPRIMIR_NOTA", reimprimir}, {"SEQUENCIAL_PEDIDO", c.pedido}}));
    transacao.commit();
}

void AtualizaObservacoes(db::Session& sessao, const QList<ObservacaoNota>& notas, const QString& texto, bool acrescenta)
{
    // With no transaction opened here, a failure at the third note leaves the fate of the first
    // two to the caller's transaction.
    for (const ObservacaoNota& n : notas) {
        if (n.situacao != QLatin1String("G"))
            continue;
        // Appending "URGENTE" to "ENTREGAR CEDO" gives "ENTREGAR CEDO URGENTE"; overwriting
        // ignores the old remark.
        const QString nova = acrescenta ? n.observacao + QLatin1Char(' ') + texto : texto;
        sessao.execute(QStringLiteral("UPDATE /*PRG#6320*/ TRELM_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :OBS WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                       param({{"OBS", nova}, {"NOTA", n.nota}}));
    }
}

} // namespace trelm::sales_invoices
