#pragma once

// A styled drop-down box that draws the table kit's chevron at its end: a
// style sheet on a QComboBox leaves the platform's arrow half drawn, so the
// box's sheet clears the arrow's place (arrowPlaceStyle) and the box draws
// the chevron there.

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"

#include <QComboBox>
#include <QPainter>

class DtChevronComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // The style sheet part that clears the place the chevron is drawn in.
    static QString arrowPlaceStyle()
    {
        return QStringLiteral("QComboBox::drop-down{border:none;width:30px;}QComboBox::down-arrow{image:none;}");
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QComboBox::paintEvent(event);
        QPainter painter(this);
        paintDtGlyph(painter, QRectF(width() - 28, height() / 2.0 - 9, 18, 18), DtGlyph::ChevronDown,
                     dt_style::dtColor(dt_style::kMuted));
    }
};
