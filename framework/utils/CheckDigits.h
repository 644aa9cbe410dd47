#pragma once

#include <QString>
#include <QStringView>

// Check digits of bank-slip barcodes, typed lines and other document numbers. They run once per
// slip or per document in batch work, so they walk the digits in place without building texts.
namespace trelm::utils {

// The weighted sums behind every modulus-10 and modulus-11 check digit. digitOf(QChar) gives a
// character's value and decides what to do with one that is not a digit (each caller reports it
// in its own way).

// Weights 2, 1, 2, 1 ... from the right, each product counted by the sum of its digits.
template <class DigitOf>
int SomaModulo10(QStringView digits, DigitOf digitOf)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int p = digitOf(digits[i]) * weight;
        sum += p > 9 ? p - 9 : p; // the digits of 10..18 add up to p - 9
        weight = 3 - weight;
    }
    return sum;
}

// Weights 2, 3 ... highestWeight, 2, 3 ... from the right.
template <class DigitOf>
int SomaModulo11(QStringView digits, int highestWeight, DigitOf digitOf)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digitOf(digits[i]) * weight;
        weight = weight >= highestWeight ? 2 : weight + 1;
    }
    return sum;
}

// Modulus 10 (weights 2, 1, 2, 1 ... from the right, products counted by the sum of their digits)
// or 11 (weights 2 to 9 from the right, products added as they are). Characters that are not
// digits are skipped without advancing the weight. Any other modulus gives 0.
int CalculaModulo(QStringView number, int modulus);

// Modulus 11 with weights 2 up to highestWeight and again from 2, from the right. With
// remainderOnly the result is the remainder of the sum by 11; otherwise the check digit (0 when
// the remainder is 0 or 1, else 11 - remainder). Throws std::invalid_argument on a non-digit.
QString Modulo11(QStringView number, int highestWeight, bool remainderOnly);

// Check digit of a number of at most seven digits, zero-filled on the left, weighted 2, 7, 6, 5,
// 4, 3, 2 from the left. Throws std::invalid_argument on a non-digit or more than seven digits.
QString DigitoVerificadoSete(QStringView number);

// True when the text holds a CPF (11 digits) or a CNPJ (14 digits) whose two check digits are
// right; punctuation is ignored. Numbers of one repeated digit are not valid.
bool CpfValido(QStringView documento);
bool CnpjValido(QStringView documento);

// True when the general check digit (position 5) of a 44-digit bank-slip barcode is right.
// A text of another length is not a barcode (false); a non-digit throws std::invalid_argument.
bool ValidaCodigoBarras(QStringView barcode);

// True when the check digits of the three first fields of a bank-slip typed line (digits only)
// are right. The line may be shortened at its end (the value field may be cut), but must hold
// the three fields (at least 32 digits) and at most 47; otherwise false. A non-digit throws.
bool ValidaLinhaDigitavel(QStringView line);

} // namespace trelm::utils
