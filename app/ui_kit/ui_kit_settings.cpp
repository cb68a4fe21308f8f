#include "app/ui_kit/ui_kit_settings.h"

#include <QCoreApplication>
#include <QDir>

UiKitSettings &UiKitSettings::current()
{
    static UiKitSettings settings = [] {
        UiKitSettings s;
        // The host keeps its assets in "data/assets" beside the program.
        s.assetsDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/assets"));
        return s;
    }();
    return settings;
}

QString UiKitSettings::assetPath(const QString &relative) const
{
    return QDir(assetsDir).filePath(relative);
}
