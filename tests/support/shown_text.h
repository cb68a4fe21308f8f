#pragma once

// What a label shows a person: its text as typed when it draws plain text,
// the text of its document when it draws markup. A page that shows a value
// from the server as typed shows kMarkupValue as it stands.

#include <QLabel>
#include <QList>
#include <QString>
#include <QTextDocument>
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

} // namespace test_support
