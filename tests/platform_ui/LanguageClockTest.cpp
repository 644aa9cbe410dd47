#include "platform/clock/Clock.h"
#include "platform/lang/Language.h"

#include <gtest/gtest.h>

#include <memory>

using namespace trelm;

TEST(Language, DispatcherPicksTheTextAndTellsTheWindows)
{
    auto& d = lang::Dispatcher::instance();
    const lang::Text ids0{"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"};
    const lang::Text ptOnly{"Só português", "", ""};
    struct Case {
        int number;
        const char* expected;
        const char* fallback;
    } cases[] = {
        {2, "Desea borrar el registro?", "Só português"},
        {3, "Do you delete record?", "Só português"},
        {1, "Deseja excluir registro?", "Só português"},
        {0, "Deseja excluir registro?", "Só português"},
        {4, "Deseja excluir registro?", "Só português"},
    };
    for (const auto& c : cases) {
        d.setLanguage(c.number);
        EXPECT_EQ(ids0(), c.expected) << c.number;
        EXPECT_EQ(ptOnly(), c.fallback) << c.number;
    }
    int changes = 0;
    auto receiver = std::make_unique<QObject>();
    QObject::connect(&d, &lang::Dispatcher::languageChanged, receiver.get(), [&](lang::Language l) {
        ++changes;
        EXPECT_EQ(l, lang::Language::English);
    });
    d.setLanguage(3);
    d.setLanguage(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lang::tr3("Listagem ", "Listado", "Report"), "Report");
    receiver.reset();
    d.setLanguage(1);
}

TEST(Clock, SourcesAreReplaceableAndRestored)
{
    const QDateTime fixed(QDate(2024, 2, 29), QTime(23, 59, 58));
    {
        platform::ScopedSource ws(&platform::clock::setWorkstationSource, platform::clock::Source([&] { return fixed; }));
        EXPECT_EQ(platform::clock::now(), fixed);
        EXPECT_EQ(platform::clock::today(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        // Without a server source the server time is the workstation's.
        EXPECT_EQ(platform::clock::serverNow(), fixed);
        platform::ScopedSource sv(&platform::clock::setServerSource,
                                  platform::clock::Source([] { return QDateTime(QDate(2025, 1, 1), QTime(8, 0)); }));
        EXPECT_EQ(platform::clock::serverNow().date(), QDate(2025, 1, 1));
    }
    EXPECT_NE(platform::clock::now(), fixed);

    {
        platform::ScopedSource r(&platform::random::setSource, platform::random::Source([](int range) { return range - 1; }));
        EXPECT_EQ(platform::random::next(400), 399);
    }
    for (int i = 0; i < 50; ++i) {
        const int v = platform::random::next(400);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 400);
    }
    EXPECT_EQ(platform::random::next(0), 0);

    std::vector<int> waited;
    {
        platform::ScopedSource w(&platform::waits::setSource, platform::waits::Source([&](int ms) { waited.push_back(ms); }));
        platform::waits::sleep(180000);
    }
    EXPECT_EQ(waited, std::vector<int>{180000});
}
