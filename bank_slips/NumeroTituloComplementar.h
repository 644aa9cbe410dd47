#pragma once
// The number proposed for a complementary or substitute title: the title's number split into
// prefix, installment and suffix by the company's installment separator, the next installment
// formatted onto the prefix (or onto itself when there is no prefix), the suffix after "/"; and
// while a title of that number exists, the next installment of that one.

#include <QString>

#include <functional>
#include <optional>

namespace trelm::bank_slips {

struct PartesNumeroTitulo {
    QString prefixo;
    QString sufixo;
    qlonglong parcela = 1;
};

// The split of a title number: in the number "/" reads as "-" and "-" as the separator; the
// installment runs from after the first separator to before the third (to the end without a
// third); the prefix is what stands before it, the suffix what follows the third separator.
PartesNumeroTitulo DivideNumeroTitulo(const QString& numero, const QString& separador);

// formatador(base, installment): the number of the installment (the company's formatting).
// existente(numero): the number of a title that already has that number, or nothing.
QString PropoeNumeroTitulo(const QString& numero, const QString& separador,
                           const std::function<QString(const QString& base, qlonglong parcela)>& formatador,
                           const std::function<std::optional<QString>(const QString& numero)>& existente);

} // namespace trelm::bank_slips
