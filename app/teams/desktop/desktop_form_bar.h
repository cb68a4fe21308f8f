#pragma once

// The header bar of the desktop add forms (member, business, partner).

#include "platform/rx/rx.h"

#include <QString>

#include <functional>

class QPushButton;
class QVBoxLayout;
class QWidget;

// A white bar added to `column`: the title, a flat "Close" running `onClose`
// and a blue "Save" named `saveName`, disabled and reading "…" while `busy`.
// `saveGap` is the space between the two buttons.
QPushButton *desktopFormBar(QWidget *page, QVBoxLayout *column, const QString &barName, const QString &title,
                            const QString &saveName, int saveGap, platform::RxBool &busy, std::function<void()> onClose);
