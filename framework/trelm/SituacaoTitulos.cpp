/*
 * Joins the three boxes into one key such as "SNS", in the order open, settled, overdue, and picks
 * the statement sections that belong to it.
 */
#include "framework/trelm/SituacaoTitulos.h"

namespace trelm {

namespace {
// Anything but an S, blank included, counts as N.
QString sn(const QString& v) { return v.trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"); }
QString secao(const char* s) { return QStringLiteral("CRITERIO-") + QString::fromLatin1(s); }
} // namespace

QStringList SecoesSituacaoTitulos(const QString& aberto, const QString& liquidado, const QString& vencido)
{
    const QString c = sn(aberto) + sn(liquidado) + sn(vencido);
    if (c == QLatin1String("SNN"))
        return {secao("A"), secao("B")};
    if (c == QLatin1String("SSN"))
        return {secao("F")};
    if (c == QLatin1String("SNS"))
        return {secao("A")};
    if (c == QLatin1String("NSN"))
        return {secao("D")};
    if (c == QLatin1String("NSS"))
        return {secao("C")};
    if (c == QLatin1String("NNS"))
        return {secao("A"), secao("C")};
    // Only "SSS" and "NNN" get here.
    return {};
}

} // namespace trelm
