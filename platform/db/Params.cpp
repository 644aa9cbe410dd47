/*
 * Converts QVariant values to the field types a statement binds, and keeps the named binds in a
 * list. coerce hands nulls to nullOf, integers to integerOf and texts meant as floats to
 * numberText, and a non-blank text that cannot be read as a number raises DatabaseError. The
 * setters reach their entry through slot, which finds the name or appends it, so setting a name
 * again replaces its entry in place and keeps the first spelling.
 */
#include "platform/db/Params.h"

#include "platform/db/DatabaseError.h"
#include "platform/format/Format.h"

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace trelm::db {

// A QVariant built from a QMetaType alone carries the type yet reports isNull(). Memo and Unknown
// share the QString null with String.
QVariant nullOf(FieldType t)
{
    switch (t) {
    case FieldType::Integer: return QVariant(QMetaType::fromType<qlonglong>());
    case FieldType::Float: return QVariant(QMetaType::fromType<double>());
    case FieldType::DateTime: return QVariant(QMetaType::fromType<QDateTime>());
    case FieldType::Blob: return QVariant(QMetaType::fromType<QByteArray>());
    case FieldType::Boolean: return QVariant(QMetaType::fromType<bool>());
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

// A bool binds as Integer, not Boolean, and a valid type not listed here, such as QTime, falls to
// String. A typed null still reports its type; Unknown is left for the invalid QVariant.
FieldType typeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return FieldType::String;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return v.isValid() ? FieldType::String : FieldType::Unknown;
    }
}

qlonglong integerOf(const QVariant& value)
{
    const auto refuse = [](const QString& shown) {
        return DatabaseError(QStringLiteral("'%1' não é um número inteiro válido").arg(shown), QStringLiteral("22003"));
    };
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = std::round(value.toDouble());
        constexpr double kLimit = 9223372036854775808.0; // 2^63
        // The range is tested in negated form so that NaN, which fails both comparisons, is
        // refused too. The upper bound is exclusive because 2^63 is exact as a double but one more
        // than the largest qlonglong, and casting it would be undefined.
        if (!(d >= -kLimit && d < kLimit))
            throw refuse(format::floatToStr(value.toDouble()));
        return qlonglong(d);
    }
    case QMetaType::QString: {
        bool ok = false;
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        // Digits with an optional sign pass, so " 42 " gives 42, but the text "1.5" is refused
        // although the double 1.5 would round to 2.
        if (!ok && !value.toString().trimmed().isEmpty())
            throw refuse(value.toString());
        return n;
    }
    default:
        return value.toLongLong();
    }
}

std::optional<QString> numberText(const QString& text)
{
    // Takes at most one separator and no grouping: " 1,5 " and ",5" match, "1.234,5" does not.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)(?:[eE][+-]?[0-9]+)?)\\s*$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString invalidNumberMessage(const QString& text) { return QStringLiteral("Número inválido: \"%1\"").arg(text); }

QVariant coerce(const QVariant& v, FieldType t)
{
    if (v.isNull())
        return t == FieldType::Unknown ? v : nullOf(t);
    switch (t) {
    case FieldType::Integer: return QVariant(integerOf(v));
    case FieldType::Float:
        if (v.typeId() == QMetaType::QString) {
            // A text is read as Oracle reads it, never taken as 0.
            if (v.toString().trimmed().isEmpty())
                return nullOf(t);
            const std::optional<QString> n = numberText(v.toString());
            if (!n)
                throw DatabaseError(invalidNumberMessage(v.toString()), QStringLiteral("22P02"));
            return QVariant(n->toDouble());
        }
        return QVariant(v.toDouble());
    case FieldType::String:
    case FieldType::Memo: return QVariant(v.toString());
    case FieldType::DateTime: return QVariant(v.toDateTime());
    default: return v;
    }
}

// The result points into items_, so adding a new name or calling clear() can leave it dangling.
const Param* Params::find(const QString& name) const
{
    for (const Param& p : items_)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param* Params::find(const QString& name)
{
    return const_cast<Param*>(static_cast<const Params*>(this)->find(name));
}

Param& Params::slot(const QString& name)
{
    if (Param* p = find(name))
        return *p;
    items_.push_back(Param{name, {}, FieldType::Unknown, ParamDirection::In});
    return items_.back();
}

Params& Params::set(const QString& name, const QVariant& value, FieldType type)
{
    Param& p = slot(name);
    p.value = value;
    p.type = type;
    p.direction = ParamDirection::In;
    p.secret = false;
    return *this;
}

Params& Params::setNull(const QString& name, FieldType type) { return set(name, QVariant(), type); }

Params& Params::setOut(const QString& name, FieldType type)
{
    Param& p = slot(name);
    p.value = QVariant();
    p.type = type;
    p.direction = ParamDirection::Out;
    return *this;
}

Params& Params::setInOut(const QString& name, const QVariant& value, FieldType type)
{
    Param& p = slot(name);
    p.value = value;
    p.type = type;
    p.direction = ParamDirection::InOut;
    return *this;
}

Params& Params::setSecret(const QString& name, const QVariant& value, FieldType type)
{
    set(name, value, type);
    // This has to follow set(), which clears the flag; slot now finds the entry set() has just
    // filled.
    slot(name).secret = true;
    return *this;
}

// A null result does not tell an absent name from a null value; contains() does.
QVariant Params::value(const QString& name) const
{
    const Param* p = find(name);
    return p ? p->value : QVariant();
}

} // namespace trelm::db
