#pragma once

// The benchmarks' session: the test user on a test database, opened the way the module opens its
// own (parameter lines).
#include "platform/db/Session.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"

namespace trelm::bench {

inline void openSession(db::Session& session, const test::TestDatabase& database)
{
    session.setParams({QStringLiteral("SERVER NAME=%1:%2/%3")
                           .arg(QString::fromStdString(test::setting("TRELM_PGHOST")),
                                QString::fromStdString(test::setting("TRELM_PGPORT")),
                                QString::fromStdString(database.name())),
                       QStringLiteral("USER NAME=") + QString::fromStdString(test::setting("TRELM_TEST_USER")),
                       QStringLiteral("PASSWORD=") + QString::fromStdString(test::setting("TRELM_TEST_PASSWORD"))});
    // The login has no rights of its own: the session takes the product role.
    session.setAfterConnect([](db::Session& s) { s.execute("SET ROLE TRELM_USER"); });
    session.open();
}

} // namespace trelm::bench
