#include "platform/db/Result.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Partes.h"

#include <algorithm>

namespace trelm::db {

Result::~Result()
{
    // A large result is freed by a few threads: the caller waits for it as for the reading. Rows
    // taken over by a dataset are left empty: nothing to share out then.
    if (rows_.size() > 1000 && !(rows_.front().empty() && rows_.back().empty()))
        LiberaEmPartes(rows_, LinhasPorBloco(columns_.size()));
}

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
