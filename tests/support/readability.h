#pragma once
// Checks that a person can read what a widget draws: its text fits the box
// it is drawn in (measured with the font that draws it), and the grabbed
// picture holds a colour that stands out from the background.
//
//   EXPECT_TRUE(textFitsButton(*button)) << button->text().toStdString();
//   EXPECT_GE(drawnContrast(*button), 3.0);

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

// The relative luminance of a colour, as contrast ratios use it.
inline double readabilityLuminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

inline double readabilityContrast(QRgb a, QRgb b)
{
    const double la = readabilityLuminance(a);
    const double lb = readabilityLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between the widget's most common colour (its
// background) and any colour drawn inside `area` (the whole widget when
// empty). Text drawn in the background's colour, or not drawn, gives 1.
inline double drawnContrast(QWidget &widget, QRect area = {})
{
    widget.ensurePolished();
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return 1.0;
    const qreal ratio = image.devicePixelRatio();
    QRect box = area.isEmpty() ? QRect(QPoint(0, 0), image.size())
                               : QRect((area.topLeft() * ratio), area.size() * ratio);
    box = box.intersected(QRect(QPoint(0, 0), image.size()));
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double best = 1.0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            best = std::max(best, readabilityContrast(background, image.pixel(x, y)));
    return best;
}

// Whether a push button's label fits inside the box its style leaves for
// the contents (padding and border taken off), in the font it is drawn with.
inline bool textFitsButton(QPushButton &button)
{
    button.ensurePolished();
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QFontMetrics metrics(button.font());
    int needed = metrics.horizontalAdvance(button.text());
    if (!button.icon().isNull())
        needed += button.iconSize().width() + 4;
    return needed <= contents.width() && metrics.height() <= contents.height();
}

// Whether a label's text, in its own font, fits its contents rect on one
// line (for labels that do not wrap).
inline bool textFitsLabel(QLabel &label)
{
    label.ensurePolished();
    const QFontMetrics metrics(label.font());
    const QRect box = label.contentsRect();
    return metrics.horizontalAdvance(label.text()) <= box.width() && metrics.height() <= box.height();
}
