#pragma once

#include <QString>

#include <functional>

namespace trelm::ui {

// Runs `work` (a blocking exchange with an outside service) on a worker thread while this, the
// user-interface thread, keeps the windows alive: they repaint and their timers run, but user
// input to them (mouse, keys) is dropped, as under a modal dialog, so the action that waits
// cannot be started twice, and a window asked to close meanwhile (by the user or by a timer's
// step) closes once the wait is over, never under the action. The wait cursor
// shows and, once the work has taken longer than a moment, a small window near the active one
// says what is awaited (`what`). A modal window that opens meanwhile (a timer's message) takes
// input as usual. Returns when the work ends; an exception of the work is raised here.
//
// The work must touch no widget and no object this thread uses (the database session among
// them): it gets its input before and hands its result back through what it captured. Off the
// user-interface thread, or without an application, the work just runs here.
void waitFor(const QString& what, const std::function<void()>& work);

// How long the work may run before the window that says what is awaited appears.
inline constexpr int kWaitNoticeDelayMs = 400;

// Whether a wait is in progress on this thread: a step that a timer runs meanwhile (a scripted
// test's, a host's) can tell that the action it would act on has not returned yet.
bool isWaiting();

} // namespace trelm::ui
