#pragma once

// Loads the demo data (database/demo, without its login roles) into a test database, so that a
// test can work over the demo company as a new user would.

#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace trelm::test::demo {

inline void loadDemoData(const TestDatabase& db)
{
    QDir dir(QString::fromStdString(sourcePath("database/demo")));
    for (const QString& f : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        if (f.endsWith(".admin.sql"))
            continue;
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read database/demo/" + f.toStdString());
        db.adminExec(file.readAll().toStdString());
    }
}

} // namespace trelm::test::demo
