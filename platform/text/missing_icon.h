#pragma once

// Where an icon that has no picture is reported. The UI kit's icon piece
// calls `reportMissingIcon` for every name it cannot draw; the app logs it,
// and the test programs fail the test that drew it, so a page that names an
// icon the assets lack is caught where it is built.

#include <QString>

#include <functional>

namespace platform {

using MissingIconHandler = std::function<void(const QString &name)>;

// Replaces the handler (the default logs a warning); returns the previous one.
MissingIconHandler setMissingIconHandler(MissingIconHandler handler);
void reportMissingIcon(const QString &name);

} // namespace platform
