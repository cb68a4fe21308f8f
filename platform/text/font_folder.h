#pragma once

// The font files (*.ttf, *.otf) of one folder, added to the application's
// font database in name order; gives how many were added. Safe off the UI
// thread.

#include <QString>

namespace platform {

int registerFontFolder(const QString &folder);

} // namespace platform
