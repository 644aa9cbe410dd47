/*
 * Keeps the details of a database failure; what() gives the message as UTF-8, while message()
 * keeps the original QString.
 */
#include "platform/db/DatabaseError.h"

namespace trelm::db {

DatabaseError::DatabaseError(const QString& message, const QString& sqlState, const QString& statement,
                             const QString& origin, bool connectionLost)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , sqlState_(sqlState)
    , statement_(statement)
    , origin_(origin)
    , connectionLost_(connectionLost)
{
}

} // namespace trelm::db
