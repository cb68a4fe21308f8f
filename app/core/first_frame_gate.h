#pragma once
// Work that does not shape the first frame of the window (a network lookup,
// a check in the background) waits until that frame is on the screen.
//
// The start-up holds the gate on the main window until the window is first
// exposed; until then `afterFirstFrame` keeps the work, and runs it from the
// event loop once the frame is out. With no hold (tests, later screens) the
// work runs at once.

#include <QObject>

#include <functional>

class QWidget;

namespace FirstFrameGate {

void holdUntilShown(QWidget *window);
bool holding();
// Runs `work` now, or after the first frame while the gate holds; dropped
// when `context` is destroyed first.
void afterFirstFrame(QObject *context, std::function<void()> work);
// Drops any hold and the kept work (tests).
void reset();

} // namespace FirstFrameGate
