/*
 * Computes the check digits of slip numbers and bar codes from texts of decimal digits. The
 * weighted sums come from the shared utilities, which read characters through ValorDigito, so a
 * non-digit raises an error instead of spoiling the sum. Modulo11 and Modulo11Variante share one
 * sum and differ just at remainder 0, which gives "0" in the first and "1" in the second.
 */
#include "bank_slips/CheckDigits.h"

#include "bank_slips/SlipErrors.h"
#include "framework/utils/CheckDigits.h"

namespace trelm::bank_slips {

namespace {
// The value must be from 0 to 9; 10 would give the character after '9', a colon.
QString digito(int valor)
{
    return QString(QChar(u'0' + valor));
}

// A lambda rather than the function's address, so the sums inline the reading of each digit.
constexpr auto valorDigito = [](QChar c) { return ValorDigito(c); };
} // namespace

int ValorDigito(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
}

QString Modulo10(QStringView digitos)
{
    // For "124" the products are 8, 2 and 2: the sum 12 leaves 2 and the digit is "8".
    const int r = utils::SomaModulo10(digitos, valorDigito) % 10;
    return digito(r == 0 ? 0 : 10 - r);
}

int SomaModulo11(QStringView digitos, int pesoMaximo)
{
    return utils::SomaModulo11(digitos, pesoMaximo, valorDigito);
}

QString Modulo11(QStringView digitos, int pesoMaximo, bool darResto)
{
    const int r = SomaModulo11(digitos, pesoMaximo) % 11;
    if (darResto)
        return QString::number(r);
    // Remainders 0 and 1 give 11 and 10, which do not fit one digit and become "0".
    const int d = 11 - r;
    return digito(d > 9 ? 0 : d);
}

QString Modulo11Base9(QStringView digitos)
{
    return Modulo11(digitos, 9, false);
}

QString Modulo11Variante(QStringView digitos, int pesoMaximo, bool darResto)
{
    const int r = SomaModulo11(digitos, pesoMaximo) % 11;
    if (darResto)
        return QString::number(r);
    if (r == 0)
        return QStringLiteral("1");
    if (r == 1)
        return QStringLiteral("0");
    return QString::number(11 - r);
}

QString Modulo10Pesos(QStringView digitos)
{
    static constexpr char16_t pesos[] = u"019731973197319731973";
    // The literal's closing null is not a weight and is left out of the count.
    constexpr qsizetype quantosPesos = sizeof(pesos) / sizeof(pesos[0]) - 1;
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        const int d = ValorDigito(digitos[i]);
        if (i >= quantosPesos)
            throw ConversionError(QStringLiteral("'' não é um valor inteiro válido"));
        soma += d * (pesos[i] - u'0');
    }
    return digito(soma % 10);
}

} // namespace trelm::bank_slips
