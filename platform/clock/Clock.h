#pragma once

#include <QDateTime>

#include <functional>

namespace trelm::platform {

// Clocks, random numbers and waits, each replaceable so that tests can fix them.
// Every setter returns the previous source; an empty function restores the default.
namespace clock {

using Source = std::function<QDateTime()>;

// The workstation's local date and time.
QDateTime now();
QDateTime today(); // now() at midnight
Source setWorkstationSource(Source source);

// The database server's date and time. The data module installs a source that asks the
// server; without one this is the workstation's time.
QDateTime serverNow();
Source setServerSource(Source source);

} // namespace clock

namespace random {

using Source = std::function<int(int range)>;

// A whole number from 0 to range - 1 (0 when range is 1 or less).
int next(int range);
Source setSource(Source source);

} // namespace random

namespace waits {

using Source = std::function<void(int milliseconds)>;

// Blocks the calling thread for the given time.
void sleep(int milliseconds);
Source setSource(Source source);

} // namespace waits

// Fixes a source for the lifetime of the object and restores the previous one afterwards.
template <typename SetFn, typename SourceT>
class ScopedSource {
public:
    ScopedSource(SetFn set, SourceT source) : set_(set), previous_(set(std::move(source))) {}
    ~ScopedSource() { set_(std::move(previous_)); }
    ScopedSource(const ScopedSource&) = delete;
    ScopedSource& operator=(const ScopedSource&) = delete;

private:
    SetFn set_;
    SourceT previous_;
};

} // namespace trelm::platform
