#pragma once
// The readability of a whole page, for tests that look at one as a person
// would: every shown button and one-line label in it, measured with
// tests/support/readability.h.
//
//   EXPECT_EQ(unreadableParts(*window).join(u"; "), QString());

#include "tests/support/readability.h"

#include "app/ui_kit/widgets/elided_label.h"

#include <QStringList>

// What a person cannot read inside `root`: each shown push button whose
// label does not fit or hardly stands out, and each shown one-line plain
// label whose text does not fit (labels that wrap, draw rich text or cut
// their text themselves, with the whole text as tooltip, are left out, as is
// the kit's ElidedLabel over several lines, which wraps and cuts its last line
// with "…" itself).
// Empty when the whole of `root` reads.
inline QStringList unreadableParts(QWidget &root)
{
    QStringList out;
    const auto name = [](const QWidget &w, const QString &text) {
        return QStringLiteral("%1 \"%2\" (%3x%4)").arg(w.objectName(), text.left(60)).arg(w.width()).arg(w.height());
    };
    for (QPushButton *button : root.findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(&root) || button->text().isEmpty())
            continue;
        if (!textFitsButton(*button))
            out.append(QStringLiteral("button cut: ") + name(*button, button->text()));
        else if (drawnContrast(*button) < 3.0)
            out.append(QStringLiteral("button faint: ") + name(*button, button->text()));
    }
    for (QLabel *label : root.findChildren<QLabel *>()) {
        const QString text = label->text();
        if (!label->isVisibleTo(&root) || text.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText
            || text.contains(u'<') || text.contains(u'\n') || !label->pixmap().isNull() || label->toolTip() == text)
            continue;
        if (const auto *elided = qobject_cast<const ElidedLabel *>(label); elided && elided->maxLines() > 1)
            continue;
        if (!textFitsLabel(*label))
            out.append(QStringLiteral("label cut: ") + name(*label, text));
    }
    return out;
}
