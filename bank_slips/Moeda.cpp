/*
 * Turns decimal text into fixed-point money and money back into text, with integer arithmetic
 * throughout. deTexto builds the count of ten-thousandths that deEscalado wraps. paraTexto writes
 * up to four decimal places, while paraTextoComMilhar first rounds to cents. Bad text yields
 * nothing, but a sum out of range ends in foraDoLimite, which throws.
 */
#include "bank_slips/Moeda.h"

#include "bank_slips/SlipErrors.h"

#include <algorithm>
#include <limits>

namespace trelm::bank_slips {

std::optional<Moeda> Moeda::deTexto(QStringView texto)
{
    texto = texto.trimmed();
    bool negativo = false;
    if (!texto.isEmpty() && (texto[0] == u'-' || texto[0] == u'+')) {
        negativo = texto[0] == u'-';
        texto = texto.mid(1);
    }
    qint64 inteiro = 0;
    qint64 fracao = 0;
    int casas = 0;
    bool arredondarParaCima = false;
    bool temDigito = false;
    bool depoisDoSeparador = false;
    for (QChar c : texto) {
        if (c == u'.' || c == u',') {
            if (depoisDoSeparador)
                return std::nullopt;
            depoisDoSeparador = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        temDigito = true;
        const int d = c.unicode() - u'0';
        if (!depoisDoSeparador) {
            // Checked before each digit is added, so that inteiro * 10000 plus the fraction and a
            // rounding carry still fits in qint64. The largest value that may take one more digit
            // is 92233720368546.
            if (inteiro > (std::numeric_limits<qint64>::max() / 10000 - 9) / 10)
                return std::nullopt;
            inteiro = inteiro * 10 + d;
        } else if (casas < 4) {
            fracao = fracao * 10 + d;
            ++casas;
        } else if (casas == 4) {
            // The fifth decimal alone decides the rounding; later ones must still be digits but
            // carry no weight.
            arredondarParaCima = d >= 5;
            ++casas;
        }
    }
    if (!temDigito)
        return std::nullopt;
    // Fills the missing places with zeros: "1,5" leaves fracao 5 and casas 1, fracao becomes 5000
    // and the result is 15000 ten-thousandths.
    for (int k = std::min(casas, 4); k < 4; ++k)
        fracao *= 10;
    qint64 valor = inteiro * 10000 + fracao + (arredondarParaCima ? 1 : 0);
    // The sign goes on after rounding, so halves move away from zero: "-0,00005" gives -1
    // ten-thousandth.
    return deEscalado(negativo ? -valor : valor);
}

void Moeda::foraDoLimite()
{
    throw SlipError(QStringLiteral("O valor ultrapassa o limite dos valores de um boleto."));
}

QString Moeda::paraTextoComMilhar() const
{
    const qint64 c = centavos();
    const qint64 absoluto = c < 0 ? -c : c;
    QString inteiro = QString::number(absoluto / 100);
    // Points go in from the right: -1234,5 is 123450 cents without its sign, "1234" becomes
    // "1.234" and the text "-1.234,50".
    for (qsizetype p = inteiro.size() - 3; p > 0; p -= 3)
        inteiro.insert(p, u'.');
    return (c < 0 ? QStringLiteral("-") : QString()) + inteiro + u','
           + QString::number(absoluto % 100).rightJustified(2, u'0');
}

QString Moeda::paraTexto(QChar separadorDecimal) const
{
    const bool negativo = valor_ < 0;
    // Adding 1 before the negation and again afterwards keeps the smallest qint64 from
    // overflowing, since its magnitude does not fit in a positive qint64.
    const quint64 absoluto = negativo ? quint64(-(valor_ + 1)) + 1 : quint64(valor_);
    QString texto = QString::number(absoluto / 10000);
    quint64 fracao = absoluto % 10000;
    if (fracao != 0) {
        QString casas = QString::number(fracao).rightJustified(4, u'0');
        while (casas.endsWith(u'0'))
            casas.chop(1);
        texto += separadorDecimal + casas;
    }
    return negativo ? u'-' + texto : texto;
}

} // namespace trelm::bank_slips
