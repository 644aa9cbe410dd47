/*
 * Computes and verifies modulus 10 and 11 digits for bank slips, CPF and CNPJ numbers, each time
 * reducing a weighted sum to one digit. The bank-slip checks, Modulo11 and DigitoVerificadoSete
 * read characters through digitsOf, which throws on a non-digit. CalculaModulo skips such a
 * character instead, and the CPF and CNPJ checks drop it beforehand.
 */
#include "framework/utils/CheckDigits.h"

#include <stdexcept>

namespace trelm::utils {

namespace {

// Reads the digits of one number; a character that is not a digit refuses the whole number.
auto digitsOf(QStringView text)
{
    return [text](QChar c) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            throw std::invalid_argument("Caractere não numérico em \"" + text.toString().toStdString()
                                        + "\": esperado somente dígitos.");
        return int(u - u'0');
    };
}

int digitAt(QStringView text, qsizetype i) { return digitsOf(text)(text[i]); }
int sumModulo10(QStringView digits) { return SomaModulo10(digits, digitsOf(digits)); }
int sumModulo11(QStringView digits, int highestWeight) { return SomaModulo11(digits, highestWeight, digitsOf(digits)); }

int fieldDigit(QStringView field)
{
    // Field "18" counts 8*2 = 16 as 7 and adds 1*1, so the sum is 8 and the digit 2.
    const int r = sumModulo10(field) % 10;
    return r == 0 ? 0 : 10 - r;
}

} // namespace

int CalculaModulo(QStringView number, int modulus)
{
    if (modulus != 10 && modulus != 11)
        return 0;
    int sum = 0;
    int weight = 2;
    for (qsizetype i = number.size() - 1; i >= 0; --i) {
        const char16_t c = number[i].unicode();
        if (c < u'0' || c > u'9')
            continue;
        const int p = (c - u'0') * weight;
        if (modulus == 10) {
            sum += p > 9 ? p - 9 : p;
            weight = 3 - weight;
        } else {
            sum += p;
            weight = weight == 9 ? 2 : weight + 1;
        }
    }
    const int r = sum % modulus;
    if (modulus == 10)
        return r == 0 ? 0 : 10 - r;
    // "12.3" sums 3*2 + 2*3 + 1*4 = 16, remainder 5, digit 6; the dot uses up no weight.
    return r <= 1 ? 0 : 11 - r;
}

QString Modulo11(QStringView number, int highestWeight, bool remainderOnly)
{
    if (highestWeight < 2)
        throw std::invalid_argument("Peso máximo do módulo 11 deve ser ao menos 2.");
    const int r = sumModulo11(number, highestWeight) % 11;
    if (remainderOnly)
        return QString::number(r);
    return QString::number(r <= 1 ? 0 : 11 - r);
}

QString DigitoVerificadoSete(QStringView number)
{
    if (number.size() > 7)
        throw std::invalid_argument("Número com mais de 7 dígitos: \"" + number.toString().toStdString() + "\".");
    static constexpr int weights[7] = {2, 7, 6, 5, 4, 3, 2};
    // Lines a shorter number up with the right-hand weights: "12" takes 3 and 2, sums 7 and gives
    // 4.
    const qsizetype offset = 7 - number.size();
    int sum = 0;
    for (qsizetype i = 0; i < number.size(); ++i)
        sum += digitAt(number, i) * weights[offset + i];
    const int r = sum % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

bool ValidaCodigoBarras(QStringView barcode)
{
    if (barcode.size() != 44)
        return false;
    // Positions 1-4 and 6-44 weighted from the right by 2..9, as one 43-digit body.
    int sum = sumModulo11(barcode.mid(5), 9);
    // The 39 digits from position 6 on end at weight 8, so position 4 continues with 9 and
    // positions 3, 2 and 1 take 2, 3 and 4.
    static constexpr int headWeights[4] = {4, 3, 2, 9};
    for (int i = 0; i < 4; ++i)
        sum += digitAt(barcode, i) * headWeights[i];
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so they become 1; this
    // digit is never 0.
    const int dv = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    return digitAt(barcode, 4) == dv;
}

bool ValidaLinhaDigitavel(QStringView line)
{
    if (line.size() < 32 || line.size() > 47)
        return false;
    // Reads every character first, because the && below stops at the first wrong field and never
    // looks past position 32.
    for (qsizetype i = 0; i < line.size(); ++i)
        digitAt(line, i);
    return fieldDigit(line.mid(0, 9)) == digitAt(line, 9)
        && fieldDigit(line.mid(10, 10)) == digitAt(line, 20)
        && fieldDigit(line.mid(21, 10)) == digitAt(line, 31);
}

namespace {

QString soDigitos(QStringView documento)
{
    QString d;
    for (QChar c : documento)
        if (c.isDigit())
            d += c;
    return d;
}

bool repetido(const QString& d)
{
    for (QChar c : d)
        if (c != d.front())
            return false;
    return true;
}

// Modulus 11 check digit over `d` with the weights given from the left.
int digitoPesos(const QString& d, std::initializer_list<int> pesos)
{
    // One digit is read per weight, so d must be at least as long as pesos; the callers' length
    // test sees to that.
    int soma = 0;
    int i = 0;
    for (int p : pesos)
        soma += d[i++].digitValue() * p;
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool CpfValido(QStringView documento)
{
    const QString d = soDigitos(documento);
    // 111.111.111-11 would pass the sums below (54 and 65 both leave 10, digit 1), so repeated
    // digits need a test of their own.
    if (d.size() != 11 || repetido(d))
        return false;
    // The second sum has ten weights and so includes the first check digit, d[9].
    return digitoPesos(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[9].digitValue()
        && digitoPesos(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[10].digitValue();
}

bool CnpjValido(QStringView documento)
{
    const QString d = soDigitos(documento);
    if (d.size() != 14 || repetido(d))
        return false;
    return digitoPesos(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12].digitValue()
        && digitoPesos(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13].digitValue();
}

} // namespace trelm::utils
