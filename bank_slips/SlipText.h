#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Text routines of the slip engine: fixed-width fields, edit masks, the due-date factor.
namespace trelm::bank_slips {

// The text trimmed, upper-cased, with accents folded and characters outside the slip's set
// turned into blanks, fitted to exactly `largura` characters: padded with `preenchimento`
// on the right (cut to its first characters) or on the left (cut to its last characters).
// A fill character that is not an ASCII letter or digit becomes a blank.
QString Formatar(QStringView texto, int largura, bool preencherDireita, QChar preenchimento = u' ');

// The text laid into an edit mask such as "!00\.000\.000\/0000\-00;0; ": "0", "9", "#", "A",
// "a", "C", "c", "L", "l" take the next character of the text, "\" makes the next mask
// character a literal, other mask characters are literals. The second part ("0") says the
// text carries no literals, the third is the character shown for a missing one. With "!"
// the text is laid from the right (its last characters fill the places), otherwise from
// the left.
QString FormatarMascara(QStringView mascara, QStringView texto);

// The text from its first character that is "-" or a digit 1 to 9; empty when none.
QString RemoverZerosEsquerda(QStringView texto);

// Days from 7 October 1997 to the date, as decimal text. From 22 February 2025 the count has
// five digits: the factor then restarts at 1000 (9000 is taken off while the count is 10000
// or more), as the banks expect. A null date is a slip without due date: factor "0". A date
// before 7 October 1997 has no factor: SlipError.
QString FatorVencimento(const QDate& data);

// The date a null date stands for: day zero of the slip's dates, 30 December 1899.
QDate DataOuDiaZero(const QDate& data);

} // namespace trelm::bank_slips
