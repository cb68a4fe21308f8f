/*
 * Lists a folder's font files and registers them one by one; a missing folder gives 0.
 */
#include "platform/text/font_folder.h"

#include <QDir>
#include <QFontDatabase>

namespace platform {

int registerFontFolder(const QString &folder)
{
    int added = 0;
    const QDir dir(folder);
    const auto files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        // A negative id means the font could not be loaded, so it is not counted.
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0)
            ++added;
    }
    return added;
}

} // namespace platform
