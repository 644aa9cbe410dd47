/*
 * Moves boxes between sales orders on the local database, on its master copy, or from one to the
 * other. TransfereCaixas refuses invalid requests first, then opens one unit of work in which it
 * finds a target item for each selected box and moves the box: by an update when both sides are on
 * the same copy, by insert and delete when they are not. The items left and reached collect in
 * TRELM.CLAUSULA_IN under keys 1 and 2 and feed the refresh after the loop. The log comes last;
 * RemoveControleEtiqueta works on the same Database1() session, so its delete belongs to that unit
 * too.
 */
#include "returns/TransferenciaCaixas.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "returns/ParametrosNumericos.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>

namespace trelm::returns {

// A value other than kRemoto, an empty one included, gives no suffix and so addresses the local
// copy.
QString Sufixo(const QString& link) { return link == kRemoto ? QStringLiteral("@MASTER") : QString(); }

// The text is taken by value because replace changes it in place; each {L} in it is replaced, so a
// statement that joins several tables stays on one copy.
QString NaCopia(QString sql, const QString& link) { return sql.replace(QLatin1String("{L}"), Sufixo(link)); }

namespace {

// Callers rely on this not returning: the checks in TransfereCaixas have no else branch and would
// run on with the refused input. It is used before the unit of work opens, so a refusal has no
// move to undo.
[[noreturn]] void recusa(const QString& texto)
{
    ui::error(texto);
    platform::silentAbort();
}

// Q_Item_Pedido_DestinoLocal and Q_Item_Pedido_DestinoRemoto ({L}: the link suffix of the target
// side): the target order's items of the box's product, or of a product that has it as a
// component, one or two levels down.
const QString kItemDestino = QStringLiteral(
    "SELECT I.SEQUENCIAL_ITEM_PEDIDO\n"
    "  FROM TRELM_VEN.ITEM_PEDIDO{L} I\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
    "   AND (:sequencial_item_pedido = 0 OR I.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido)\n"
    "   AND (I.SEQUENCIAL_PRODUTO = :sequencial_produto_expedido\n"
    "        OR EXISTS (SELECT 1 FROM TRELM_VEN.COMPOSICAO{L} C\n"
    "                    WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "                      AND C.SEQUENCIAL_PRODUTO_FILHO = :sequencial_produto_expedido)\n"
    "        OR EXISTS (SELECT 1 FROM TRELM_VEN.COMPOSICAO{L} C1, TRELM_VEN.COMPOSICAO{L} C2\n"
    "                    WHERE C1.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "                      AND C2.SEQUENCIAL_PRODUTO = C1.SEQUENCIAL_PRODUTO_FILHO\n"
    "                      AND C2.SEQUENCIAL_PRODUTO_FILHO = :sequencial_produto_expedido))\n"
    " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");

// The box keeps its row and key and changes only its item. The package call comes after the
// update, so it works on the box in its new item.
const QString kMoveLocal = QStringLiteral(
    "begin\n"
    "  update trelm_ven.item_pedido_lote set sequencial_item_pedido = :seq_item_pedido_destino\n"
    "   where id_item_pedido_lote = :id_item_pedido_lote;\n"
    "  TRELM_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(:id_item_pedido_lote);\n"
    "end;");

// The items the boxes left (key 1) have their shipped quantities recomputed; the items they went
// to (key 2) are marked shipped and recomputed.
const QString kAtualizaItensFonteEAlvo = QStringLiteral(
    "begin\n"
    "  for r in (select numero from trelm.clausula_in where chave = 1) loop\n"
    "    TRELM_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(r.numero);\n"
    "  end loop;\n"
    "  for r in (select numero from trelm.clausula_in where chave = 2) loop\n"
    "    update trelm_ven.item_pedido set expedido = 1 where sequencial_item_pedido = r.numero;\n"
    "    TRELM_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(r.numero);\n"
    "  end loop;\n"
    "end;");

// The variant for moves whose source items are not recomputed here: the source is on the master
// copy, or the move belongs to a return or a cancellation.
const QString kAtualizaItensAlvo = QStringLiteral(
    "begin\n"
    "  for r in (select numero from trelm.clausula_in where chave = 2) loop\n"
    "    update trelm_ven.item_pedido set expedido = 1 where sequencial_item_pedido = r.numero;\n"
    "    TRELM_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(r.numero);\n"
    "  end loop;\n"
    "end;");

// Takes one item per call, because the key list is in the local database while this block changes
// items on the master; TransfereCaixas loops over the list itself.
const QString kAtualizaItemMaster = QStringLiteral(
    "begin\n"
    "  update trelm_ven.item_pedido@MASTER set expedido = 1 where sequencial_item_pedido = :item;\n"
    "  TRELM_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(:item);\n"
    "end;");

// The columns a box keeps when it passes to the other copy of the database.
const QString kColunasCopiadas = QStringLiteral(
    "ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM,\n"
    "  DISTRIBUIDO, ID_LOTE_VALIDADE, ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO");

// Must be called in pairs on the same side: a side left switched on would go on holding back the
// replication of later writes.
void modoReplicacao(db::Session& s, const QString& link, bool ligado)
{
    s.execute(NaCopia(ligado ? QStringLiteral("begin TRELM.PKG_RPL.ENABLE_REPLICATION_MODE{L}; end;")
                             : QStringLiteral("begin TRELM.PKG_RPL.DISABLE_REPLICATION_MODE{L}; end;"),
                      link));
}

// A box passing from one copy of the database to the other: recreated on the target copy with
// a key of its sequence, deleted from the source copy, with the replication mode on at both so
// that neither write is sent back. The mode is off at both again before any error leaves.
void moveEntreBases(db::Session& s, const CaixaPedido& caixa, const QVariant& itemAlvo, const QString& linkFonte,
                    const QString& linkAlvo)
{
    // With both sides equal the move stays on the master, since TransfereCaixas sends
    // local-to-local moves elsewhere, and one switch is enough. Otherwise the insert and the
    // delete touch different copies and both need the mode.
    const QStringList lados = linkFonte == linkAlvo ? QStringList{linkAlvo} : QStringList{kLocal, kRemoto};
    auto desliga = [&] {
        for (const QString& lado : lados)
            modoReplicacao(s, lado, false);
    };
    try {
        // This is inside the try so that a failure on the second side still switches the first one
        // off again.
        for (const QString& lado : lados)
            modoReplicacao(s, lado, true);
        // One parameter set serves the update, the package call, the select and the delete below;
        // the key in it is the box's key on the source copy.
        const db::Params id = numeros({{"id_item_pedido_lote", caixa.id_item_pedido_lote}, {"seq_item_pedido_destino", itemAlvo}});
        if (linkFonte == linkAlvo) {
            s.execute(QStringLiteral("update trelm_ven.item_pedido_lote@MASTER set sequencial_item_pedido = :seq_item_pedido_destino\n"
                                     " where id_item_pedido_lote = :id_item_pedido_lote"), id);
            s.execute(QStringLiteral("begin TRELM_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER(:id_item_pedido_lote); end;"),
                      id);
        } else {
            // The row is read whole before anything is written, because the values must travel
            // through this program from one copy to the other.
            const db::Result box = s.execute(NaCopia(QStringLiteral("SELECT ") + kColunasCopiadas +
                                                            QStringLiteral(" FROM TRELM_VEN.ITEM_PEDIDO_LOTE{L} WHERE ID_ITEM_PEDIDO_LOTE = :id_item_pedido_lote"),
                                                        linkFonte),
                                             id);
            // The box list may be older than the table: a box deleted or moved since then has no
            // row under this key. Throwing here stops before the insert, and the catch below
            // switches the mode off.
            if (box.rowCount() == 0)
                throw db::DatabaseError(QStringLiteral("A caixa %1 não foi encontrada no pedido de origem").arg(caixa.numero_caixa),
                                        QStringLiteral("02000"));
            db::Params valores;
            // The column list contains a line break, and simplified() turns it into a single
            // space; without that the split on comma and space would leave two names joined. Each
            // lower-cased name becomes a bind name, such as id_lote for ID_LOTE.
            for (const QString& coluna : kColunasCopiadas.simplified().split(QStringLiteral(", ")))
                valores.set(coluna.toLower(), box.value(0, coluna));
            valores.set(QStringLiteral("seq_item_pedido_destino"), itemAlvo, db::FieldType::Float);
            QString colunas = kColunasCopiadas.simplified();
            // Derives the bind list from the column list, so that the two stay in the same order:
            // "ID_LOTE, PESO" becomes ":id_lote, :peso". A column added to kColunasCopiadas is
            // thereby selected, bound and inserted with no other change.
            QString binds = QLatin1Char(':') + colunas.toLower().replace(QStringLiteral(", "), QStringLiteral(", :"));
            // The new key comes from the sequence on the target copy, so the box's old
            // id_item_pedido_lote no longer finds it after the move. LIBERADO and USUARIO_CRIACAO
            // are set afresh, to 1 and the database user, and are not copied from the source row.
            s.execute(NaCopia(QStringLiteral("INSERT INTO TRELM_VEN.ITEM_PEDIDO_LOTE{L} (ID_ITEM_PEDIDO_LOTE, ") + colunas +
                                     QStringLiteral(", SEQUENCIAL_ITEM_PEDIDO, LIBERADO, USUARIO_CRIACAO)\n"
                                                    "VALUES (TRELM_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL{L}, ") + binds +
                                     QStringLiteral(", :seq_item_pedido_destino, 1, USER)"),
                                 linkAlvo),
                      valores);
            s.execute(NaCopia(QStringLiteral("DELETE FROM TRELM_VEN.ITEM_PEDIDO_LOTE{L} WHERE ID_ITEM_PEDIDO_LOTE = :id_item_pedido_lote"),
                                 linkFonte),
                      id);
        }
        // If this call itself throws, the catch below tries once more and then passes the error
        // on.
        desliga();
    } catch (...) {
        try {
            desliga();
        } catch (...) {
            // The first error is the one the clerk must see.
        }
        throw;
    }
}

} // namespace

// The product code filters on the product of the order item, while the text and key returned are
// those of the box's own product. The two differ when the box holds a component of the item's
// product. The code is padded to eight digits, so 123 shows as "00000123 - " and the description.
// The left joins keep a box whose product has no row.
std::vector<CaixaPedido> CaixasDoPedido(double pedido, double codigoProduto)
{
    const db::Result r = Database1().execute(QStringLiteral(
        "SELECT L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.NUMERO_CAIXA, L.SEQUENCIAL_PRODUTO PRODUTO_EXPEDIDO,\n"
        "       SUBSTR(LPAD(PR.CODIGO_PRODUTO, 8, '0') || ' - ' || PR.DESCRICAO, 1, 250) PRODUTO\n"
        "  FROM TRELM_VEN.ITEM_PEDIDO_LOTE L\n"
        "  JOIN TRELM_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
        "  LEFT JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN TRELM_VEN.PRODUTO PI ON PI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
        "   AND (:codigo_produto = 0 OR PI.CODIGO_PRODUTO = :codigo_produto)\n"
        " ORDER BY L.NUMERO_CAIXA, L.ID_ITEM_PEDIDO_LOTE"),
        numeros({{"sequencial_pedido", pedido}, {"codigo_produto", codigoProduto}}));
    std::vector<CaixaPedido> caixas;
    for (int i = 0; i < r.rowCount(); ++i)
        caixas.push_back({r.value(i, "ID_ITEM_PEDIDO_LOTE").toLongLong(), r.value(i, "SEQUENCIAL_ITEM_PEDIDO").toLongLong(),
                          r.value(i, "NUMERO_CAIXA").toString(), r.value(i, "PRODUTO_EXPEDIDO").toLongLong(),
                          r.value(i, "PRODUTO").toString()});
    return caixas;
}

bool RemoveControleEtiqueta(const QString& numeroCaixa, double pedidoFonte, double pedidoAlvo)
{
    db::Params p;
    p.set(QStringLiteral("numero_caixa"), numeroCaixa, db::FieldType::String);
    // Ordered by key so that the choice is stable: the first row is the one compared and, on a
    // match, deleted.
    const db::Result r = Database1().execute(QStringLiteral(
        "SELECT ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO FROM TRELM_VEN.CONTROLE_ETIQUETA\n"
        " WHERE NUMERO_CAIXA = :numero_caixa ORDER BY ID_CONTROLE_ETIQUETA"), p);
    if (r.rowCount() == 0)
        return false;
    const double origem = r.value(0, "SEQUENCIAL_PEDIDO_ORIGEM").toDouble();
    const double destino = r.value(0, "SEQUENCIAL_PEDIDO_DESTINO").toDouble();
    // Either direction matches. With a logged move from 10 to 20, a call for 10 and 20 or for 20
    // and 10 deletes the row, while a call for 10 and 30 leaves it and returns false.
    if (!((origem == pedidoFonte && destino == pedidoAlvo) || (origem == pedidoAlvo && destino == pedidoFonte)))
        return false;
    Database1().execute(QStringLiteral("DELETE FROM TRELM_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :id"),
                        numeros({{"id", r.value(0, "ID_CONTROLE_ETIQUETA")}}));
    return true;
}

ResultadoTransferencia TransfereCaixas(const std::vector<CaixaPedido>& lista, std::vector<CaixaPedido> selecionadas,
                                       bool todas, const LadoTransferencia& fonte, const LadoTransferencia& alvo,
                                       double origemItemCampo, double destinoItemCampo, int nTodos,
                                       const ModoTransferencia& modo)
{
    ResultadoTransferencia resultado;
    db::Session& s = Database1();
    // Both lists must start empty, since the refresh at the end works on whatever they hold and
    // would otherwise touch items of an earlier move.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    // An undo with nothing to move back is a normal case and ends quietly with zero moved boxes;
    // for the other modes an empty list is refused.
    if (lista.empty()) {
        if (modo.desfazer)
            return resultado;
        recusa(QStringLiteral("Nenhum Registro encontrado para transferir !"));
    }
    // A source narrowed to one item needs a target item as well; a move with both fields at 0
    // leaves the choice to the product match.
    if (origemItemCampo != 0 && destinoItemCampo == 0)
        recusa(QStringLiteral("Selecione o item de destino!"));
    // The parameter is a copy, so replacing it leaves the caller's selection as it was. From here
    // on only `selecionadas` is read.
    if (todas)
        selecionadas = lista;
    if (selecionadas.empty())
        recusa(QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    if (fonte.pedido == 0)
        recusa(QStringLiteral("É necessário selecionar o pedido onde se encontram as etiquetas !"));
    if (alvo.pedido == 0)
        recusa(QStringLiteral("É necessário selecionar o pedido para onde serão movidas as etiquetas !"));
    // Returns and cancellations skip this check and may take boxes out of an order in situation F.
    // The order is read on the source side's copy, and an order with no row there passes.
    if (!modo.devolucao && !modo.cancelamento) {
        const db::Result situacao = s.execute(NaCopia(QStringLiteral(
            "SELECT SITUACAO FROM TRELM_VEN.PEDIDO{L} WHERE SEQUENCIAL_PEDIDO = :pedido"), fonte.link), numeros({{"pedido", fonte.pedido}}));
        if (situacao.rowCount() > 0 && situacao.value(0, "SITUACAO").toString() == QLatin1String("F"))
            recusa(QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"));
    }

    // The move is one unit of work; a caller's transaction (an invoice cancellation) is joined,
    // never committed here.
    db::TransactionScope unidade(s);
    const db::Result categoria = s.execute(NaCopia(QStringLiteral(
        "SELECT NVL(C.GERA_CONSISTENCIA_ENTRADA, 0) G FROM TRELM_VEN.PEDIDO{L} P, TRELM_VEN.CATEGORIA_PEDIDO{L} C\n"
        " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND P.SEQUENCIAL_PEDIDO = :pedido"), fonte.link),
        numeros({{"pedido", fonte.pedido}}));
    // A missing order or category, or a null flag, counts as no, and the delete in the loop is
    // then skipped.
    const bool geraConsistencia = categoria.rowCount() > 0 && categoria.value(0, "G").toInt() == 1;
    // Holds the product text of the last refused box, so that neighbouring boxes of one product
    // give a single line. Three refused boxes of products A, A and B add A and B once each.
    QString produtoRecusado;
    for (const CaixaPedido& caixa : selecionadas) {
        // The item is looked up again for each box, because boxes of one selection can hold
        // different products. An `alvo.item` of 0 admits any item of the target order; another
        // value limits the search to that item.
        const db::Result itens = s.execute(NaCopia(kItemDestino, alvo.link),
            numeros({{"sequencial_produto_expedido", caixa.produto_expedido}, {"sequencial_pedido", alvo.pedido},
                     {"sequencial_item_pedido", alvo.item}}), QStringLiteral("Q_Item_Pedido_Destino"));
        if (itens.rowCount() > 0) {
            // Several items can match; the query's order makes this the one with the lowest key.
            const QVariant item = itens.value(0, "SEQUENCIAL_ITEM_PEDIDO");
            // Only a move within the local copy can use the plain block. If either side is on the
            // master, the replication mode has to be switched around the writes.
            if (fonte.link == kLocal && alvo.link == kLocal)
                s.execute(kMoveLocal, numeros({{"id_item_pedido_lote", caixa.id_item_pedido_lote}, {"seq_item_pedido_destino", item}}));
            else
                moveEntreBases(s, caixa, item, fonte.link, alvo.link);
            // Recorded after the move has succeeded, so refused boxes add no item to either list.
            // The first key comes from the box as listed, since its row now points to the new item
            // or has been deleted.
            InsereClausulaIn(1, caixa.sequencial_item_pedido);
            InsereClausulaIn(2, item);
            ++resultado.movidas;
            produtoRecusado.clear();
        } else {
            // The heading is written with the first refusal, which keeps `recusa` empty as long as
            // nothing is refused; the log step and the final message both test for that.
            if (resultado.recusa.isEmpty())
                resultado.recusa = QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.\r");
            if (caixa.produto != produtoRecusado)
                resultado.recusa += caixa.produto + QStringLiteral("\r");
            produtoRecusado = caixa.produto;
        }
        if (geraConsistencia) {
            db::Params p = numeros({{"pedido", fonte.pedido}});
            p.set(QStringLiteral("numero_caixa"), caixa.numero_caixa, db::FieldType::String);
            s.execute(NaCopia(QStringLiteral("DELETE FROM TRELM_VEN.CONSISTENCIA_ITEM_RECEPCAO{L} WHERE NUMERO_CAIXA = :numero_caixa"
                                                " AND SEQUENCIAL_PEDIDO = :pedido"), fonte.link), p);
        }
    }
    if (resultado.movidas > 0) {
        // The source items are recomputed here only for an ordinary move out of the local copy.
        const bool refazFonte = fonte.link == kLocal && !modo.devolucao && !modo.cancelamento;
        if (alvo.link == kLocal) {
            s.execute(refazFonte ? kAtualizaItensFonteEAlvo : kAtualizaItensAlvo);
        } else {
            // The key lists live here; the target's items are on the master copy.
            if (refazFonte)
                s.execute(QStringLiteral("begin\n  for r in (select numero from trelm.clausula_in where chave = 1) loop\n"
                                         "    TRELM_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(r.numero);\n  end loop;\nend;"));
            // Several boxes often go to one item; DISTINCT makes the master recompute that item
            // once instead of once per box.
            const db::Result alvos = s.execute(QStringLiteral("SELECT DISTINCT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 2 ORDER BY NUMERO"));
            for (int i = 0; i < alvos.rowCount(); ++i)
                s.execute(kAtualizaItemMaster, numeros({{"item", alvos.value(i, "NUMERO")}}));
        }
    }
    // One refused product is enough to leave the whole call out of the log, including the boxes
    // that did move.
    if (resultado.recusa.isEmpty()) {
        std::vector<CaixaPedido> registrar;
        // back() is valid because an empty selection was refused above. With `todas` set, this is
        // the last box of the whole list.
        if (nTodos == 0)
            registrar.push_back(selecionadas.back());
        else
            registrar = selecionadas;
        for (const CaixaPedido& caixa : registrar) {
            // Moving a box back cancels its log row instead of adding a second: after 10 to 20 and
            // then 20 to 10, no row for that move remains.
            if (RemoveControleEtiqueta(caixa.numero_caixa, fonte.pedido, alvo.pedido))
                continue;
            db::Params p = numeros({{"id", ProximoSequencial("TRELM_VEN.SQ_CONTROLE_ETIQUETA")},
                                    {"origem", fonte.pedido}, {"destino", alvo.pedido}});
            p.set(QStringLiteral("numero_caixa"), caixa.numero_caixa, db::FieldType::String);
            p.set(QStringLiteral("data"), QDateTime::currentDateTime(), db::FieldType::DateTime);
            s.execute(QStringLiteral(
                "INSERT INTO TRELM_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM,\n"
                "  SEQUENCIAL_PEDIDO_DESTINO, DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA)\n"
                "VALUES (:id, :numero_caixa, :origem, :destino, :data, USER)"), p, QStringLiteral("Q_Controle"));
        }
    }
    // The commit comes before the message, so the unit does not stay open while the dialog waits
    // for the user.
    unidade.commit();
    if (!resultado.recusa.isEmpty())
        ui::information(resultado.recusa);
    return resultado;
}

} // namespace trelm::returns
