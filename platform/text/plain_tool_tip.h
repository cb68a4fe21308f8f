#pragma once

// A tip a page shows itself (on a click, over a drawn part) shows its text as
// typed. Header-only, so that a module that links Qt alone (data/charts.so)
// shows its tips the same way.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace platform {

// The form of `text` that Qt's tip draws as typed: Qt takes a tip that looks
// like markup for markup, so such a text is handed over escaped (its line
// breaks and spaces kept), any other as it is.
inline QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QLatin1String("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QLatin1String("</p>");
}

// Shows `text` as typed in a tip at `globalPos`, as QToolTip::showText does
// (an empty text hides the tip).
inline void showPlainToolTip(const QPoint &globalPos, const QString &text, QWidget *widget = nullptr,
                             const QRect &rect = {}, int msecShowTime = -1)
{
    QToolTip::showText(globalPos, plainToolTip(text), widget, rect, msecShowTime);
}

} // namespace platform
