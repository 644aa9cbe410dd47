#pragma once

#include <QString>
#include <QStringView>

// Check-digit routines of the slip engine. Every input character must be a decimal digit;
// any other raises trelm::bank_slips::ConversionError. Results are texts.
namespace trelm::bank_slips {

// Weights 2, 1, 2, 1 ... from the right, the decimal digits of the products summed;
// 10 - (sum mod 10), and 0 when the sum ends in 0.
QString Modulo10(QStringView digitos);

// Weights 2, 3 ... pesoMaximo, 2, 3 ... from the right; r = sum mod 11. With darResto the
// result is r itself ("0" to "10"); otherwise 11 - r, and 0 when that is above 9.
QString Modulo11(QStringView digitos, int pesoMaximo = 9, bool darResto = false);

// Modulo11 with the highest weight 9, remainder not given.
QString Modulo11Base9(QStringView digitos);

// As Modulo11, but without darResto r = 0 gives 1, r = 1 gives 0, any other r gives 11 - r.
QString Modulo11Variante(QStringView digitos, int pesoMaximo = 9, bool darResto = false);

// The digits from the left times the weights 0 1 9 7 3 1 9 7 3 ... (at most 21 digits);
// the sum mod 10 itself.
QString Modulo10Pesos(QStringView digitos);

// The value of one decimal digit, or ConversionError.
int ValorDigito(QChar c);

// Weighted sum for the modulo-11 family: weights 2 .. pesoMaximo from the right, cyclically.
int SomaModulo11(QStringView digitos, int pesoMaximo);

} // namespace trelm::bank_slips
