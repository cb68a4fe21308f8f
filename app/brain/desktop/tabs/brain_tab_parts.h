#pragma once

// The small pieces every tab of the desktop brain page and its dialogs are
// built from: the tab's column, the icon and outlined buttons, the button
// that shows a spinner while busy, and the dialog frame.

#include "platform/rx/rx.h"

#include <QColor>
#include <QString>

#include <functional>

class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

QVBoxLayout *brainTabColumn(QWidget *tab);
QToolButton *brainIconButton(const QString &glyph, const QColor &color, std::function<void()> onTap, QWidget *parent);
QPushButton *brainOutlinedButton(const QString &label, std::function<void()> onTap, QWidget *parent);
// A button that shows a spinner while `busy` is set.
QWidget *brainBusyButton(const QString &label, platform::Rx<bool> &busy, std::function<void()> onTap, QWidget *parent, const QString &iconName = {});

// A dialog frame with a title, a subtitle and the caller's content.
QWidget *brainDialogFrame(const QString &title, const QString &subtitle, QVBoxLayout **body, int width);
// Shows `content` as a dialog over the window of `context` (deleted when
// there is none).
void brainShowDialog(QWidget *context, QWidget *content);
// Closes the dialog `frame` shows in, if it still shows.
void brainCloseDialog(QWidget *frame);
