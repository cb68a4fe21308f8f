#pragma once
// Pictures a test leaves of a screen for a person to look at. They are
// written only when RIVEVAD_SHOTS_DIR names a folder (into its subfolder
// `group`, as `name`, with ".png" added when it lacks it); a plain run grabs
// and writes nothing.
//
//   saveShot(*window, u"teams"_s, u"team_profile"_s);

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

// The folder of `group`, made now; empty when no pictures are asked for.
inline QString shotsFolder(const QString &group)
{
    const QString root = qEnvironmentVariable("RIVEVAD_SHOTS_DIR");
    if (root.isEmpty())
        return {};
    const QString folder = QDir(root).filePath(group);
    return QDir().mkpath(folder) ? folder : QString();
}

inline void saveShot(QWidget &widget, const QString &group, const QString &name)
{
    const QString folder = shotsFolder(group);
    if (!folder.isEmpty())
        widget.grab().save(
            QDir(folder).filePath(name.endsWith(u".png") ? name : name + QStringLiteral(".png")));
}
