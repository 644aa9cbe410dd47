#pragma once
// Freight documents over the manual-note world (fretes.sql on top of fixture.sql).

#include "tests/sales_invoices/NotaAvulsaFixture.h"

namespace trelm::test {

class FretesTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/sales_invoices/fretes.sql")));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read tests/sales_invoices/fretes.sql");
        db().adminExec(f.readAll().toStdString());
    }
};

} // namespace trelm::test
