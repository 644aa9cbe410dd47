#pragma once

// Loads the demo data (database/demo, without its login roles) into a test database, so that a
// test can work over the demo company as a new user would.

#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace trelm::test::demo {

// folder: database/master for the demo's replication master.
inline void loadDemoData(const TestDatabase& db, const char* folder = "database/demo")
{
    QDir dir(QString::fromStdString(sourcePath(folder)));
    for (const QString& f : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        if (f.endsWith(".admin.sql"))
            continue;
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(std::string("cannot read ") + folder + "/" + f.toStdString());
        db.adminExec(file.readAll().toStdString());
    }
}

} // namespace trelm::test::demo
