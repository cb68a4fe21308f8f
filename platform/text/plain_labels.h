#pragma once

// Outside text (a value from the server, a file or the user) is drawn as it
// was typed. A QLabel left in its automatic format would take a name such as
// "<b>x</b>" for markup, and "<img src=…>" for an image read from the disk;
// these pieces keep every label plain unless its page asks for rich text
// itself, from parts it has escaped.

#include <QString>

class QCoreApplication;
class QLabel;
class QWidget;

namespace platform {

// From now on every label still in the automatic format when it is first
// polished draws plain text. A label that its page set to Qt::RichText keeps
// it; tool tips are left as Qt draws them. Installing twice is harmless.
void installPlainLabelDefault(QCoreApplication *app);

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

// The tool tip that shows `text` as typed. Qt draws a tip that looks like
// markup as markup; such a text is handed over escaped, any other as it is.
QString plainToolTip(const QString &text);

} // namespace platform
