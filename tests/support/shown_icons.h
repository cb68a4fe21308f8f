#pragma once

// Finds the icons a page shows by the names the UI kit's icon piece gives
// them (the "iconName" property of the widget or action that draws one).

#include <QAction>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace test_support {

// The first widget or action under `root` (root included) showing icon `name`,
// or a widget that has painted it (a table's viewport, a painted card).
inline QObject *findIcon(QObject *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->property("iconName").toString() == name || root->property("paintedIcons").toStringList().contains(name))
        return root;
    if (auto *widget = qobject_cast<QWidget *>(root)) {
        for (QAction *action : widget->actions()) {
            if (action->property("iconName").toString() == name)
                return action;
        }
    }
    for (QObject *child : root->children()) {
        if (QObject *found = findIcon(child, name))
            return found;
    }
    return nullptr;
}

// Every icon name shown under `root`, in tree order.
inline QStringList shownIconNames(QObject *root)
{
    QStringList names;
    if (!root)
        return names;
    const QString own = root->property("iconName").toString();
    if (!own.isEmpty())
        names << own;
    names << root->property("paintedIcons").toStringList();
    if (auto *widget = qobject_cast<QWidget *>(root))
        for (QAction *action : widget->actions())
            if (const QString name = action->property("iconName").toString(); !name.isEmpty())
                names << name;
    for (QObject *child : root->children())
        names << shownIconNames(child);
    return names;
}

} // namespace test_support
