/*
 * Supplies what saving and listing manifests need from the database: the statements, a number
 * checked under a lock, and the notes of a freight document. The note list read by
 * LeFreteManifesto is text, which NumerosNotasManifesto turns into numbers and
 * InsereNotasManifesto into manifest lines. ConfirmaNumeroManifesto belongs inside the save's own
 * transaction, because its lock protects the number just until that ends.
 */
#include "sales_invoices/Manifestos.h"

#include "payables/NumeracaoNota.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "sales_invoices/Auxiliares.h"

#include <QRegularExpression>

namespace trelm::sales_invoices {

namespace {

// Both the INSERT and the UPDATE are built from this list, so a column added here reaches both.
// The key is left out because the statements name it themselves.
const char* const kColunas[] = {"NUMERO_MANIFESTO", "DATA_EMISSAO",        "SITUACAO",          "USUARIO_EMISSAO",
                                "USUARIO_CANCELAMENTO", "DATA_CANCELAMENTO", "MOTIVO_CANCELAMENTO", "USUARIO_REEMISSAO",
                                "OBSERVACAO",       "ID_FRETE_CTRC",       "CODIGO_EMPRESA"};

QString gravado(const QString& coluna)
{
    return coluna == QLatin1String("OBSERVACAO") ? QStringLiteral("UPPER(:OBSERVACAO)") : QLatin1Char(':') + coluna;
}

} // namespace

// The joins are outer, so a manifest without a freight document is still listed. The joined
// columns are for display: UpdateManifestoCarga writes none of them. A null among the three
// situation parameters matches no row.
QStringList SqlManifestoCarga()
{
    return {QStringLiteral("SELECT M.*, F.NUMERO_CTRC, F.VALOR_TOTAL, ER.NOME REMETENTE, ED.NOME DESTINATARIO"),
            QStringLiteral("  FROM TRELM_PEC.MANIFESTO_CARGA M"),
            QStringLiteral("  LEFT JOIN TRELM_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC"),
            QStringLiteral("  LEFT JOIN TRELM_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"),
            QStringLiteral("  LEFT JOIN TRELM_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO"),
            QStringLiteral(" WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("   AND M.SITUACAO IN (:Geradas, :Impressos, :Cancelados)"),
            QStringLiteral(" ORDER BY M.NUMERO_MANIFESTO")};
}

dataset::UpdateSql UpdateManifestoCarga()
{
    QStringList colunas, valores, alteracao;
    for (const char* c : kColunas) {
        const QString coluna = QString::fromLatin1(c);
        colunas << coluna;
        valores << gravado(coluna);
        alteracao << coluna + QStringLiteral(" = ") + gravado(coluna);
    }
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral("INSERT INTO TRELM_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, %1)").arg(colunas.join(QStringLiteral(", ")))
                << QStringLiteral("VALUES (:ID_MANIFESTO_CARGA, %1)").arg(valores.join(QStringLiteral(", ")));
    // The row is found by the key in the OLD_ parameter, apart from the one SET assigns, so a
    // changed key still meets its row.
    u.modifySql << QStringLiteral("UPDATE TRELM_PEC.MANIFESTO_CARGA SET ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA, %1")
                       .arg(alteracao.join(QStringLiteral(", ")))
                << QStringLiteral(" WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
    u.deleteSql << QStringLiteral("DELETE FROM TRELM_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
    return u;
}

QStringList SqlItemManifestoCarga()
{
    return {QStringLiteral("SELECT I.*, N.NOTA_SAIDA, C.RAZAO_SOCIAL"),
            QStringLiteral("  FROM TRELM_PEC.ITEM_MANIFESTO_CARGA I"),
            QStringLiteral("  JOIN TRELM_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"),
            QStringLiteral("  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"),
            QStringLiteral(" WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA"),
            QStringLiteral(" ORDER BY N.NOTA_SAIDA")};
}

// A highest number of 41 gives 42; gaps below it are not filled. The answer is firm just while the
// numbering lock is held, since another save could otherwise read the same maximum.
double ProximoNumeroManifesto(db::Session& sessao)
{
    const db::Result r = sessao.execute(QStringLiteral("SELECT NVL(MAX(NUMERO_MANIFESTO), 0) + 1 FROM TRELM_PEC.MANIFESTO_CARGA"));
    return r.rowCount() ? r.value(0, 0).toDouble() : 1;
}

// A null number is returned as it is, without lock or check. idManifesto must already hold the
// manifest's key: it keeps the manifest's own row out of the count, and a comparison with null
// would match no row.
NumeroManifesto ConfirmaNumeroManifesto(db::Session& sessao, const QVariant& idManifesto, const QVariant& numero, bool novo)
{
    NumeroManifesto r{numero};
    if (numero.isNull())
        return r;
    // Manifests are counted across all companies: one series of their own.
    payables::BloqueiaNumeracao(sessao, QVariant(), QStringLiteral("MANIFESTO_CARGA"));
    // The count must follow the lock: taken before it, two saves could both find the number free.
    const db::Result usado = sessao.execute(
        QStringLiteral("SELECT COUNT(*) FROM TRELM_PEC.MANIFESTO_CARGA\n"
                       " WHERE NUMERO_MANIFESTO = :NUMERO_MANIFESTO AND ID_MANIFESTO_CARGA <> :ID_MANIFESTO_CARGA"),
        param({{"NUMERO_MANIFESTO", numero}, {"ID_MANIFESTO_CARGA", idManifesto}}));
    if (usado.value(0, 0).toInt() == 0)
        return r;
    if (!novo) {
        r.recusado = true;
        return r;
    }
    // If 42 was taken and 45 is now the highest, the new manifest gets 46.
    r.numero = ProximoNumeroManifesto(sessao);
    r.trocado = true;
    return r;
}

// If several documents share the number, the lowest id wins. No match gives a null id and an empty
// list.
FreteManifesto LeFreteManifesto(db::Session& sessao, const QVariant& numeroCtrc)
{
    const db::Result r = sessao.execute(
        QStringLiteral("SELECT ID_FRETE_CTRC, NOTAS_MANIFESTO FROM TRELM_PEC.FRETE_CTRC WHERE NUMERO_CTRC = :NUMERO_CTRC ORDER BY ID_FRETE_CTRC"),
        param({{"NUMERO_CTRC", numeroCtrc}}));
    if (r.rowCount() == 0)
        return {};
    return {r.value(0, 0), r.value(0, 1).toString()};
}

// All or nothing: "15, 16,,16" gives 15 and 16, while "15, x" gives an empty list although 15 was
// read. erro is written just on failure, so it should come in empty if the caller is to tell a bad
// list from an empty one.
QList<qlonglong> NumerosNotasManifesto(const QString& notas, QString* erro)
{
    QList<qlonglong> numeros;
    for (const QString& parte : notas.split(QLatin1Char(','))) {
        const QString item = parte.trimmed();
        if (item.isEmpty())
            continue;
        bool ok = false;
        const qlonglong n = item.toLongLong(&ok);
        // Zero, negatives, decimals and numbers beyond 64 bits are refused alike.
        if (!ok || n <= 0) {
            if (erro)
                *erro = QString::fromUtf8("A lista de notas do frete tem uma entrada que não é um número de nota: \"%1\". "
                                          "Corrija a lista no conhecimento.")
                            .arg(item);
            return {};
        }
        if (!numeros.contains(n))
            numeros << n;
    }
    return numeros;
}

// The value is copied from the note at this moment, so a later change to the note does not reach
// the line.
int InsereNotasManifesto(db::Session& sessao, const QVariant& idManifesto, const QList<qlonglong>& numeros)
{
    int inseridas = 0;
    db::TransactionScope transacao(sessao);
    for (qlonglong numero : numeros) {
        const db::Result r = sessao.execute(
            QStringLiteral("INSERT INTO TRELM_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA, ID_MANIFESTO_CARGA)\n"
                           "SELECT TRELM_PEC.SQ_ITEM_MANIFESTO_CARGA.NEXTVAL, N.SEQUENCIAL_NOTA_SAIDA, N.VALOR_TOTAL, :ID_MANIFESTO_CARGA\n"
                           "  FROM TRELM_MAT.NOTA_SAIDA N\n"
                           " WHERE N.NOTA_SAIDA = :NOTA_SAIDA\n"
                           "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ITEM_MANIFESTO_CARGA I\n"
                           "                    WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA\n"
                           "                      AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"),
            param({{"ID_MANIFESTO_CARGA", idManifesto}, {"NOTA_SAIDA", numero}}));
        // Adds zero when the number matches no note or its note is already on the manifest.
        inseridas += int(r.rowsAffected());
    }
    // Reached after all the inserts have run; an exception on the way skips it.
    transacao.commit();
    return inseridas;
}

// G turns on all but release, C release alone, another situation release and cancel. An empty list
// keeps the false defaults.
BotoesManifesto EstadoBotoesManifesto(const QString& situacao, bool vazio)
{
    BotoesManifesto b;
    if (vazio)
        return b;
    const bool gerada = situacao == QLatin1String("G");
    b.altera = b.exclui = b.imprime = gerada;
    b.liberar = !gerada;
    b.cancelar = situacao != QLatin1String("C");
    return b;
}

} // namespace trelm::sales_invoices
