#pragma once

#include <exception>

namespace trelm::platform {

// The silent abort: ends the current action without any message. Raised after a validation
// message was already shown, or by a before-event to cancel the operation it guards.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Raises the silent abort.
[[noreturn]] inline void silentAbort() { throw Abort(); }

} // namespace trelm::platform
