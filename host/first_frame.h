#pragma once

class QWidget;

namespace host {

// Shows `window` from the event loop once its first frame is ready: on the
// next turn after the caller returns, the window (still hidden) is polished,
// laid out and painted once offscreen (band by band), then shown. Until then it stays
// hidden, so the user never sees a half-built window.
void showAfterFirstFrame(QWidget &window);

// Readies what the first show of `window` (a created, hidden top-level
// window) does before its first frame that needs nothing of what the window
// holds: the pointer's shape over it (read from the cursor theme's files) and
// the accessibility bridge (asked for by every widget shown). The host calls
// it while the application library loads, so the show finds both ready.
void prepareFirstShow(QWidget &window);

// Runs the event loop until `window` has been shown. The application's own
// event loop comes after: QApplication::exec first starts the accessibility
// bridge, which waits for the session message bus, and the window need not
// wait for that.
void runUntilShown(QWidget &window);

} // namespace host
