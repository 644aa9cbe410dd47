#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

namespace trelm::bank_slips {

// Money of the slips: a fixed-point value with four decimal places, held as a whole number of
// ten-thousandths, so that no binary fraction ever reaches a barcode.
class Moeda {
public:
    constexpr Moeda() = default;

    static constexpr Moeda deEscalado(qint64 decimosMilesimos)
    {
        Moeda m;
        m.valor_ = decimosMilesimos;
        return m;
    }
    static constexpr Moeda deCentavos(qint64 centavos)
    {
        qint64 escalado = 0;
        if (__builtin_mul_overflow(centavos, qint64(100), &escalado))
            foraDoLimite();
        return deEscalado(escalado);
    }

    // A decimal text such as "1234.56", "1234,56" or "-0.5" (no thousands separators);
    // digits past the fourth decimal place are rounded half away from zero. Nothing for a
    // text that is not such a number.
    static std::optional<Moeda> deTexto(QStringView texto);

    constexpr qint64 escalado() const { return valor_; }

    // The value in cents, rounded half away from zero.
    constexpr qint64 centavos() const
    {
        return valor_ >= 0 ? (valor_ + 50) / 100 : -((-valor_ + 50) / 100);
    }

    // Shortest decimal text with the given decimal separator ("1234,5", "10", "-0,0001").
    QString paraTexto(QChar separadorDecimal = u',') const;
    // The value in cents as "#,##0.00" writes it in the module's format ("-1.234,50").
    QString paraTextoComMilhar() const;

    // Sums and differences beyond the range are refused (SlipError), never wrapped around.
    constexpr Moeda operator+(Moeda o) const
    {
        qint64 r = 0;
        if (__builtin_add_overflow(valor_, o.valor_, &r))
            foraDoLimite();
        return deEscalado(r);
    }
    constexpr Moeda operator-(Moeda o) const
    {
        qint64 r = 0;
        if (__builtin_sub_overflow(valor_, o.valor_, &r))
            foraDoLimite();
        return deEscalado(r);
    }
    constexpr Moeda operator-() const { return Moeda() - *this; }
    constexpr Moeda& operator+=(Moeda o) { return *this = *this + o; }
    constexpr bool operator==(const Moeda&) const = default;
    constexpr auto operator<=>(const Moeda&) const = default;

private:
    [[noreturn]] static void foraDoLimite();
    qint64 valor_ = 0;
};

} // namespace trelm::bank_slips
