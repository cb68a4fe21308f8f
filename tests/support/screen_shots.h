#pragma once
// Pictures a test leaves of a screen for a person to look at. They are
// written only when RIVEVAD_SHOTS_DIR names a folder (into its subfolder
// `group`, as `name`, with ".png" added when it lacks it); a plain run grabs
// and writes nothing. With a `size`, the widget takes that size first (only
// when a picture is taken). What is waiting to run (layouts, repaints) runs
// before the grab; saveSettledShot lets the slides and fades come to rest
// first. With RIVEVAD_PILL_REPORT naming a file, each picture also adds to
// it the boxes whose round corners Qt squares (tests/support/square_pills.h).
//
//   saveShot(*window, u"teams"_s, u"team_profile"_s);
//   saveShot(*window, u"meetings"_s, u"meetings_small"_s, QSize(420, 820));
//   saveSettledShot(*window, u"deals"_s, u"deal_sheet"_s);

#include "tests/support/square_pills.h"
#include "tests/support/test_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QSize>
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

inline void saveShot(QWidget &widget, const QString &group, const QString &name, QSize size = {})
{
    const QString folder = shotsFolder(group);
    if (folder.isEmpty())
        return;
    if (size.isValid())
        widget.resize(size);
    QCoreApplication::processEvents();
    const QString file = QDir(folder).filePath(name.endsWith(u".png") ? name : name + QStringLiteral(".png"));
    widget.grab().save(file);
    reportSquarePills(widget, file);
}

inline void saveSettledShot(QWidget &widget, const QString &group, const QString &name, QSize size = {})
{
    if (shotsFolder(group).isEmpty())
        return;
    settleAnimations();
    saveShot(widget, group, name, size);
}
