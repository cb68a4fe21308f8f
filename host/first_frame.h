#pragma once

class QWidget;

namespace host {

// Shows `window` from the event loop once its first frame is ready: on the
// next turn after the caller returns, the window (still hidden) is polished,
// laid out and painted once offscreen, then shown. Until then it stays
// hidden, so the user never sees a half-built window.
void showAfterFirstFrame(QWidget &window);

} // namespace host
