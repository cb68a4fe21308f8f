#pragma once

// Outside text (a value from the server, a file or the user) is drawn as it
// was typed. A QLabel left in its automatic format would take a name such as
// "<b>x</b>" for markup, and "<img src=…>" for an image read from the disk;
// these pieces keep every label plain unless its page asks for rich text
// itself, from parts it has escaped.

#include <QIcon>
#include <QMenu>
#include <QString>

#include <utility>

class QAbstractButton;
class QCoreApplication;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {

// From now on every label still in the automatic format when it is first
// polished draws plain text, and every tool tip shows its text as typed: a
// widget's own tip, a tab's (QTabBar::setTabToolTip), a header section's and
// an item view cell's (Qt::ToolTipRole, as a string). A label that its page
// set to Qt::RichText keeps it; a widget whose tip was set through
// setRichToolTip keeps that tip's markup. Installing twice is harmless.
void installPlainLabelDefault(QCoreApplication *app);

// Sets `widget`'s tip to `html`, drawn as markup: for a tip its page builds
// from fixed parts and values it has escaped itself. A later plain
// setToolTip on the widget makes its tip plain again.
void setRichToolTip(QWidget *widget, const QString &html);

// A label that draws `text` as typed.
QLabel *plainLabel(const QString &text, QWidget *parent = nullptr);

// A label that draws `html` as markup: for text its page builds from fixed
// parts and values it has escaped (QString::toHtmlEscaped) itself.
QLabel *richLabel(const QString &html, QWidget *parent = nullptr);

// Sets `label` to draw its text as typed and returns it.
QLabel *keepPlain(QLabel *label);

// The text of a menu entry or a button that shows `text` as typed: each "&"
// is doubled, so that "R&D" is not read as a shortcut letter.
QString mnemonicSafe(const QString &text);

// A menu entry, a push button and a button's new text that show `text` as
// typed (through mnemonicSafe): the entry points for a value from outside.
QAction *addMenuEntry(QMenu *menu, const QString &text);
template <typename Slot>
QAction *addMenuEntry(QMenu *menu, const QString &text, const QObject *context, Slot &&slot)
{
    return menu->addAction(mnemonicSafe(text), context, std::forward<Slot>(slot));
}
template <typename Slot>
QAction *addMenuEntry(QMenu *menu, const QIcon &icon, const QString &text, const QObject *context, Slot &&slot)
{
    return menu->addAction(icon, mnemonicSafe(text), context, std::forward<Slot>(slot));
}
QPushButton *plainButton(const QString &text, QWidget *parent = nullptr);
void setPlainButtonText(QAbstractButton *button, const QString &text);

} // namespace platform
