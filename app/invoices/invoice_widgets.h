#pragma once

// Small building blocks the invoice pages share: labels, cards, the rounded
// status badge, and the binding of a line edit to an observable text.

#include "platform/rx/rx.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace invoice_ui {

// A plain-text label (never rich text) with a style sheet.
QLabel *label(const QString &text, const QString &style, QWidget *parent = nullptr);
// A white card with a light border and rounded corners.
QFrame *whiteCard(QWidget *parent = nullptr, int radius = 12);
// A small rounded badge: background, a border of the same colour at half
// opacity, an optional icon (by name) and a small text in the text colour.
QFrame *badge(const QString &text, const QColor &background, const QColor &textColor, const QString &iconName = {},
              QWidget *parent = nullptr);
// The light grey page background of the invoice pages.
void greyBackground(QWidget *page);
// A step's least size: its whole height, so that a scroll area around it
// never squeezes its cards.
QSize fullHeight(const QWidget *widget);

// The field shows the text and writes what the user types; the caret goes
// to the end whenever the text is replaced from outside.
void bindLineEdit(QLineEdit *edit, platform::RxString &text);

} // namespace invoice_ui
