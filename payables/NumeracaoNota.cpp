/*
 * Finds the next number for an invoice the company issues itself and makes saves in one series
 * wait for each other. No step here calls another: a caller who needs a number to itself has to
 * take the lock first, then read the next number and pass it through the six-zeros skip, all in
 * one transaction.
 */
#include "payables/NumeracaoNota.h"

#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"

#include <cmath>

namespace trelm::payables {

namespace {
// The tag is put in as it stands, so it must be a whole SQL comment with its own delimiters.
QString select(const QString& etiqueta) { return etiqueta.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT ") + etiqueta + QLatin1Char(' '); }
} // namespace

QString TextoProximoNumeroSeriePropria(const SeriePropria& s)
{
    const QString especie = s.especieExata ? QStringLiteral("especie = :especie")
                                           : QStringLiteral("UPPER(especie) = UPPER(:especie)");
    const QString origem = s.todasOrigens ? QString() : QStringLiteral("   AND origem IN ('F','D')\n");
    // The arg call belongs to the literal alone, so a percent sign in the tag is left as it is;
    // both %1 places receive the same species test. With 120 as the highest outgoing number and
    // 134 as the highest incoming one, the result is 135. TO_NUMBER requires a series written in
    // digits.
    return select(s.etiqueta) + QStringLiteral(
        "NVL(MAX(nota_saida),0) + 1 NUMERO\n"
        "  FROM (SELECT MAX(nota_saida) nota_saida\n"
        "          FROM trelm_mat.nota_saida\n"
        "         WHERE codigo_empresa = :codigo_empresa\n"
        "           AND %1\n"
        "           AND serie = TO_NUMBER(:serie)\n"
        "        UNION\n"
        "        SELECT MAX(TRELM_MAT.NUMERO_NOTA(nota_entrada)) nota_saida\n"
        "          FROM trelm_mat.nota_entrada\n"
        "         WHERE codigo_empresa = :codigo_empresa\n"
        "           AND %1\n"
        "           AND serie = :serie\n"
        "%2)")
                            .arg(especie, origem);
}

double ProximoNumeroSeriePropria(db::Session& sessao, const SeriePropria& s)
{
    db::Params p;
    p.set(QStringLiteral("codigo_empresa"), s.empresa, db::FieldType::Integer);
    p.set(QStringLiteral("especie"), s.especie, db::FieldType::String);
    p.set(QStringLiteral("serie"), s.serie, db::FieldType::String);
    const db::Result r = sessao.execute(TextoProximoNumeroSeriePropria(s), p);
    return r.rowCount() == 0 || r.isNull(0, 0) ? 1 : r.value(0, 0).toDouble();
}

double PulaSeisZeros(double numero)
{
    // Goes through an integer because QString::number on the double would write 1000000 as 1e+06,
    // hiding the zeros.
    const QString texto = QString::number(qlonglong(std::llround(numero)));
    if (texto.size() > 6 && texto.endsWith(QLatin1String("000000")))
        return numero + 1;
    return numero;
}

QString TextoBloqueiaNumeracao(const QString& etiqueta)
{
    return select(etiqueta) + QStringLiteral("TRELM_MAT.BLOQUEIA_NUMERACAO_NOTA(:empresa, :serie) FROM DUAL");
}

void BloqueiaNumeracao(db::Session& sessao, const QVariant& empresa, const QString& serie, const QString& etiqueta)
{
    db::Params p;
    p.set(QStringLiteral("empresa"), empresa, db::FieldType::Integer);
    p.set(QStringLiteral("serie"), serie, db::FieldType::String);
    sessao.execute(TextoBloqueiaNumeracao(etiqueta), p);
}

} // namespace trelm::payables
