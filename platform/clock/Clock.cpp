/*
 * Gives the program its time, random numbers and waits, each through a slot that holds a
 * replacement function or, when empty, leaves the work to Qt. Without a server source serverNow()
 * uses now(), so fixing the workstation clock fixes both. The slots have no lock, so set sources
 * before other threads use them.
 */
#include "platform/clock/Clock.h"

#include <QRandomGenerator>
#include <QThread>

#include <utility>

namespace trelm::platform {

namespace {

clock::Source& workstationSlot()
{
    static clock::Source source;
    return source;
}

clock::Source& serverSlot()
{
    static clock::Source source;
    return source;
}

random::Source& randomSlot()
{
    static random::Source source;
    return source;
}

waits::Source& waitSlot()
{
    static waits::Source source;
    return source;
}

} // namespace

namespace clock {

QDateTime now() { return workstationSlot() ? workstationSlot()() : QDateTime::currentDateTime(); }

QDateTime today() { return QDateTime(now().date(), QTime(0, 0)); }

Source setWorkstationSource(Source source) { return std::exchange(workstationSlot(), std::move(source)); }

QDateTime serverNow() { return serverSlot() ? serverSlot()() : now(); }

Source setServerSource(Source source) { return std::exchange(serverSlot(), std::move(source)); }

} // namespace clock

namespace random {

int next(int range)
{
    // Answered before the source is asked, so a replacement is called only with a range of 2 or
    // more.
    if (range <= 1)
        return 0;
    if (randomSlot())
        return randomSlot()(range);
    return int(QRandomGenerator::global()->bounded(range));
}

Source setSource(Source source) { return std::exchange(randomSlot(), std::move(source)); }

} // namespace random

namespace waits {

void sleep(int milliseconds)
{
    if (waitSlot())
        waitSlot()(milliseconds);
    else if (milliseconds > 0)
        QThread::msleep(ulong(milliseconds));
}

Source setSource(Source source) { return std::exchange(waitSlot(), std::move(source)); }

} // namespace waits

} // namespace trelm::platform
