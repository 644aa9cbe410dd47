#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace trelm::db {

// The kind of a bound value or of a result column, as the module's query components know them.
//   Unknown  : bind: taken from the QVariant's type (QString text, int/qlonglong integer, double
//              floating, QDateTime/QDate date-time, QByteArray blob, null stays untyped)
//   String   : text (varchar/char/text columns; an empty text binds as NULL, as Oracle has it)
//   Memo     : long text (CLOB); binds like String
//   Integer  : whole number (qlonglong); NUMBER columns with scale 0, counts
//   Float    : number with decimals (double); NUMBER columns with a scale or none
//   DateTime : Oracle DATE, date and time of day (QDateTime)
//   Blob     : bytes (QByteArray)
//   Boolean  : PostgreSQL boolean columns (the product's tables have none)
enum class FieldType { Unknown, String, Memo, Integer, Float, DateTime, Blob, Boolean };

enum class ParamDirection { In, Out, InOut };

// A typed SQL NULL of a field type (QVariant::isNull() true, of the type's C++ type).
QVariant nullOf(FieldType type);
// The type a value binds with when the caller gave none (Unknown for an invalid QVariant).
FieldType typeOf(const QVariant& value);
// A value converted to a field type; Unknown keeps it as it is, a null stays a (typed) null.
QVariant coerce(const QVariant& value, FieldType type);
// The whole number a value bound or assigned as an integer stands for: a fraction rounds half
// away from zero; a value beyond the 64-bit integers, or a text that is not a whole number,
// raises DatabaseError "'x' não é um número inteiro válido" rather than being taken as some
// other number.
qlonglong integerOf(const QVariant& value);

// The number a text stands for as the session's Oracle settings read it: a decimal comma (a
// decimal point is taken too, as the program's own texts write numbers), no group separators,
// blanks around it allowed. In PostgreSQL's form ("-1.5", "2E3"); nothing when the text is not a
// number (blank included).
std::optional<QString> numberText(const QString& text);
// Oracle's invalid-number message for a text, as the database's own functions raise it
// (SQLSTATE 22P02).
QString invalidNumberMessage(const QString& text);

struct Param {
    QString name;            // without the colon; compared without regard to case
    QVariant value;          // a null QVariant is SQL NULL
    FieldType type = FieldType::Unknown;
    ParamDirection direction = ParamDirection::In;
    bool secret = false;     // a password or key: masked wherever a message would repeat it
};

// Named bind values of one statement (":name" in the SQL text; ":1" is the name "1").
// OUT and IN OUT values of anonymous blocks are written back into the list by Session::execute.
class Params {
public:
    Params() = default;

    // Sets (or replaces) an IN value. A null QVariant with an explicit type binds a typed NULL.
    Params& set(const QString& name, const QVariant& value, FieldType type = FieldType::Unknown);
    Params& setNull(const QString& name, FieldType type);
    Params& setOut(const QString& name, FieldType type);
    Params& setInOut(const QString& name, const QVariant& value, FieldType type = FieldType::Unknown);
    // An IN value that must never appear in a message (the database may quote a bad value).
    Params& setSecret(const QString& name, const QVariant& value, FieldType type = FieldType::Unknown);

    bool contains(const QString& name) const { return find(name) != nullptr; }
    const Param* find(const QString& name) const;
    Param* find(const QString& name);
    // The value of a parameter (after execution: OUT values); null QVariant when absent.
    QVariant value(const QString& name) const;

    const std::vector<Param>& items() const { return items_; }
    bool isEmpty() const { return items_.empty(); }
    void clear() { items_.clear(); }

private:
    Param& slot(const QString& name);
    std::vector<Param> items_;
};

} // namespace trelm::db
