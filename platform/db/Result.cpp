#include "platform/db/Result.h"

#include "platform/db/DatabaseError.h"

namespace trelm::db {

int Result::indexOf(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Result::value(int row, const QString& column) const
{
    const int i = indexOf(column);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(column), QStringLiteral("42703"));
    return value(row, i);
}

} // namespace trelm::db
