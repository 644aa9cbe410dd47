#pragma once
// A test database holding the demo company, with a session registered as the module's shared
// session the way the host leaves it.

#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"

namespace trelm::test {

class InvoicingTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        demo::loadDemoData(db());
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    }
};

} // namespace trelm::test
