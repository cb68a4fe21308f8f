#pragma once

// What a label shows a person: its text as typed when it draws plain text,
// the text of its document when it draws markup. A page that shows a value
// from the server as typed shows kMarkupValue as it stands.

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QList>
#include <QString>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace test_support {

// A value that reads differently when taken for markup: bold, an entity and
// an image from the disk.
inline const QString kMarkupValue = QStringLiteral("<b>Mk</b> & <img src=x>");

inline QString shownText(const QLabel *label)
{
    if (!label)
        return {};
    const_cast<QLabel *>(label)->ensurePolished();
    const Qt::TextFormat format = label->textFormat();
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// The labels under `root` whose shown text holds `part`.
inline QList<QLabel *> labelsShowing(QWidget *root, const QString &part)
{
    QList<QLabel *> found;
    if (!root)
        return found;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (shownText(label).contains(part))
            found << label;
    }
    return found;
}

// What a button, tab or menu entry with `text` shows a person: Qt draws
// "&&" as "&" and takes a lone "&" for the mark of the shortcut letter after
// it, which it underlines and does not draw.
inline QString shownMnemonicText(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// What the tip of `widget` at `at` (in its coordinates) shows a person, as
// the pointer resting there asks for it; empty when no tip comes up.
inline QString shownToolTip(QWidget *widget, QPoint at = {})
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel"))
            top->hide(); // the last tip, which would linger while it fades
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    if (!QToolTip::isVisible())
        return {};
    const QString tip = QToolTip::text();
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace test_support
