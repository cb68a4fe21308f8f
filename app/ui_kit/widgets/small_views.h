#pragma once
#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QMargins>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class QPainter;

class QBoxLayout;
class QLayout;

// A thin horizontal line. rule(): 1 pixel of #E2E8F0 in `height` of room;
// line(): a filled line of `height` with 6 pixels above and below.
class CustomDivider : public QWidget
{
    Q_OBJECT
public:
    static CustomDivider *rule(qreal height, QWidget *parent = nullptr);
    static CustomDivider *line(const QColor &color = QColor(0xEE, 0xEE, 0xEE), qreal height = 1,
                               QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    qreal thickness() const { return m_thickness; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CustomDivider(const QColor &color, qreal thickness, int room, QWidget *parent);

    QColor m_color;
    qreal m_thickness;
};

// The kinds of small overlay mark of IconWithRounded; none draws no mark.
enum class OverlayIcon { none };

// A circle holding a tinted SVG picture at 40 % of its diameter.
class IconWithRounded : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        std::optional<QColor> iconColor;       // #2196F3
        std::optional<QColor> backgroundColor; // #ECF5FA
        std::optional<qreal> size;             // 110, scaled
    };

    IconWithRounded(const QString &svgPath, OverlayIcon overlay, QWidget *parent = nullptr);
    IconWithRounded(const QString &svgPath, OverlayIcon overlay, const Options &options, QWidget *parent = nullptr);

    int diameter() const { return width(); }
    int pictureSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QColor m_iconColor;
    QColor m_background;
};

// A full-width white box with a light border around its content.
class FormSectionCard : public QFrame
{
    Q_OBJECT
public:
    // padding in design units (scaled); default 16 at the sides, 8 above and below.
    explicit FormSectionCard(QWidget *content, std::optional<QMargins> padding = std::nullopt,
                             std::optional<int> height = std::nullopt, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A white card with a 1-pixel #E2E8F0 border and corners rounded 12: the
// panels of the desktop pages.
class CardSurface : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A widget drawn by `paint`, which gets an antialiased painter on the widget
// and the widget itself: panels and frames of their own shape.
class PaintedWidget : public QWidget
{
    Q_OBJECT
public:
    using Paint = std::function<void(QPainter &, QWidget &)>;
    explicit PaintedWidget(Paint paint, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Paint m_paint;
};

// Runs `onTap` whenever the left button is released over `widget`; the
// release then goes on to the widget as before.
void runOnTap(QWidget *widget, std::function<void()> onTap);

// An icon of `size` logical pixels with one picture for each device ratio
// of `ratios`, each drawn by `paint` over the logical square on a
// transparent ground.
QIcon paintedIcon(int size, std::initializer_list<qreal> ratios,
                  const std::function<void(QPainter &, const QRectF &)> &paint);

// The light ground (#F8FAFC) the cards of a page stand on.
// A check box drawn as an on / off switch: a rounded track (grey off, the
// accent colour on) with a white knob at its left or right end, then the
// text, if any. Clicks anywhere on it flip it.
class SwitchBox : public QCheckBox
{
public:
    explicit SwitchBox(const QString &text = {}, QWidget *parent = nullptr);
    void setOnColor(const QColor &color);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    QString shownText() const;
    QColor m_on{0x21, 0x96, 0xF3};
};

class PageGround : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Layout helpers of the view kit.
namespace LayoutX {
// Empty space of a height or a width (not scaled).
QWidget *vSpace(int height, QWidget *parent = nullptr);
QWidget *hSpace(int width, QWidget *parent = nullptr);
// A tinted SVG asset as a square picture of `size`.
QWidget *svgImage(const QString &path, const QColor &color, int size, QWidget *parent = nullptr);
// A row or column on a white box with 16 of inner spacing and a margin of
// 14 at the sides and 6 above and below (scaled by the radius factor).
QWidget *roundedCornerView(QLayout *layout, QWidget *parent = nullptr);
} // namespace LayoutX
