/*
 * Supplies small building blocks for pages: dividers, round icons, white cards, spacers, a tap
 * watcher, icons painted at several pixel ratios and a switch. The widgets take their look when
 * they are made, or from a setter, and paint themselves from those stored values. The free helpers
 * return plain widgets that belong to the parent passed in, or to the caller when there is none.
 */
#include "app/ui_kit/widgets/small_views.h"

#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

using namespace widget_style;

CustomDivider::CustomDivider(const QColor &color, qreal thickness, int room, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_thickness(thickness)
{
    setFixedHeight(std::max(1, room));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

CustomDivider *CustomDivider::rule(qreal height, QWidget *parent)
{
    return new CustomDivider(kBorder, 1, qCeil(std::max<qreal>(height, 1)), parent);
}

CustomDivider *CustomDivider::line(const QColor &color, qreal height, QWidget *parent)
{
    // Here the height is the thickness, with 6 of room on each side: a height of 2 gives a widget
    // 14 high and a band from 6 to 8.
    return new CustomDivider(color, height, qCeil(height) + 12, parent);
}

void CustomDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal top = (height() - m_thickness) / 2;
    p.fillRect(QRectF(0, top, width(), m_thickness), m_color);
}

IconWithRounded::IconWithRounded(const QString &svgPath, OverlayIcon overlay, QWidget *parent)
    : IconWithRounded(svgPath, overlay, Options{}, parent)
{
}

IconWithRounded::IconWithRounded(const QString &svgPath, OverlayIcon, const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_path(svgPath)
    , m_iconColor(options.iconColor.value_or(kBrandBlue))
    , m_background(options.backgroundColor.value_or(QColor(0xEC, 0xF5, 0xFA)))
{
    const int size = qRound(options.size.value_or(scaledR(110)));
    setFixedSize(size, size);
    if (!svgPath.isEmpty())
        app_icon::markIcon(this, app_icon::nameOf(svgPath));
}

int IconWithRounded::pictureSize() const
{
    return qRound(width() * 0.4);
}

void IconWithRounded::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background);
    p.drawEllipse(rect());
    const int side = pictureSize();
    if (!m_path.isEmpty())
        app_icon::paint(p, QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side),
                        app_icon::nameOf(m_path), m_iconColor);
}

FormSectionCard::FormSectionCard(QWidget *content, std::optional<QMargins> padding, std::optional<int> height,
                                 QWidget *parent)
    : QFrame(parent)
{
    // Padding, given or default, is in design units and scaled below; the height is used as it is
    // given.
    const QMargins design = padding.value_or(QMargins(16, 8, 16, 8));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(qRound(scaledW(design.left())), qRound(scaledH(design.top())),
                            qRound(scaledW(design.right())), qRound(scaledH(design.bottom())));
    if (content)
        box->addWidget(content);
    if (height)
        setFixedHeight(*height);
    setSizePolicy(QSizePolicy::Expanding, height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
}

void FormSectionCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::white);
    const qreal radius = scaledR(4);
    // The pen, 1 wide, is centred on the path, so drawing in by 0.5 keeps the whole border inside
    // the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

namespace LayoutX {

QWidget *vSpace(int height, QWidget *parent)
{
    auto *space = new QWidget(parent);
    space->setFixedHeight(height);
    return space;
}

QWidget *hSpace(int width, QWidget *parent)
{
    auto *space = new QWidget(parent);
    space->setFixedWidth(width);
    return space;
}

QWidget *svgImage(const QString &path, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size, size);
    // Without a path the label stays blank but still takes its square in the layout.
    if (path.isEmpty())
        return label;
    label->setPixmap(app_icon::pixmap(app_icon::nameOf(path), size, color));
    label->setProperty("iconName", app_icon::nameOf(path));
    return label;
}

QWidget *roundedCornerView(QLayout *layout, QWidget *parent)
{
    class WhiteBox : public QWidget
    {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.fillRect(rect(), Qt::white);
        }
    };
    auto *outer = new QWidget(parent);
    auto *margin = new QVBoxLayout(outer);
    const int side = qRound(scaledR(14)), vertical = qRound(scaledR(6));
    margin->setContentsMargins(side, vertical, side, vertical);
    auto *box = new WhiteBox(outer);
    const int inner = qRound(scaledR(16));
    // Overwrites the margins the caller gave the layout. setLayout() then makes the box the owner
    // of the layout and the parent of its widgets, so the layout must not be installed on another
    // widget.
    layout->setContentsMargins(inner, inner, inner, inner);
    box->setLayout(layout);
    margin->addWidget(box);
    return outer;
}

} // namespace LayoutX

void CardSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(widget_style::kBorder, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// The function must not be empty, as paintEvent calls it unchecked, and what it refers to has to
// outlive the widget.
PaintedWidget::PaintedWidget(Paint paint, QWidget *parent) : QWidget(parent), m_paint(std::move(paint)) {}

void PaintedWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_paint(painter, *this);
}

namespace {

// Watches one widget's releases for runOnTap.
class TapWatch : public QObject
{
public:
    TapWatch(QWidget *widget, std::function<void()> onTap) : QObject(widget), m_widget(widget), m_onTap(std::move(onTap))
    {
        // The watch is a child of the widget it filters, so it needs no other owner and goes with
        // it.
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::MouseButtonRelease && m_onTap) {
            const auto *release = static_cast<QMouseEvent *>(event);
            // A press that is dragged off the widget before the release counts as no tap.
            if (release->button() == Qt::LeftButton && m_widget->rect().contains(release->position().toPoint()))
                m_onTap();
        }
        // The release goes on to the widget, so its own handling still runs; onTap must therefore
        // not delete the widget at once.
        return false;
    }

private:
    QWidget *m_widget;
    std::function<void()> m_onTap;
};

} // namespace

void runOnTap(QWidget *widget, std::function<void()> onTap)
{
    // Each call adds a watch of its own, so a second call adds a callback rather than replacing
    // the first.
    new TapWatch(widget, std::move(onTap));
}

QIcon paintedIcon(int size, std::initializer_list<qreal> ratios,
                  const std::function<void(QPainter &, const QRectF &)> &paint)
{
    QIcon icon;
    for (const qreal ratio : ratios) {
        QPixmap pixmap(QSize(size, size) * ratio);
        // Set before painting, so the function draws in logical units at every ratio: for a size
        // of 16 and a ratio of 2 the pixmap is 32 pixels wide, yet the painter still covers 0 to
        // 16.
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void PageGround::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(0xF8, 0xFA, 0xFC));
}

namespace {
// Shared by sizeHint and paintEvent, which must agree on where the text starts (40 + 10 = 50).
constexpr int kSwitchWidth = 40;
constexpr int kSwitchHeight = 22;
constexpr int kSwitchGap = 10;
} // namespace

SwitchBox::SwitchBox(const QString &text, QWidget *parent) : QCheckBox(parent)
{
    setPaintedText(this, text);
    setCursor(Qt::PointingHandCursor);
}

// The text as given: painted by the switch, it claims no shortcut.
QString SwitchBox::shownText() const
{
    return text();
}

void SwitchBox::setOnColor(const QColor &color)
{
    m_on = color;
    update();
}

QSize SwitchBox::sizeHint() const
{
    const QString shown = shownText();
    // A text 60 wide asks for 40 + 10 + 60 + 2 = 112; without text the gap goes too and the width
    // is 40.
    const int textWidth = shown.isEmpty() ? 0 : kSwitchGap + fontMetrics().horizontalAdvance(shown) + 2;
    return {kSwitchWidth + textWidth, std::max(kSwitchHeight, fontMetrics().height()) + 4};
}

void SwitchBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0.5, (height() - kSwitchHeight) / 2.0, kSwitchWidth - 1, kSwitchHeight);
    QColor fill = isChecked() ? m_on : QColor(0xCB, 0xD5, 0xE1);
    if (!isEnabled())
        fill.setAlphaF(0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, kSwitchHeight / 2.0, kSwitchHeight / 2.0);
    const qreal knob = kSwitchHeight - 4;
    // The knob is 18 wide and keeps 2 from the track's edge: with the track from 0.5 to 39.5 it
    // starts at 2.5 when off and at 19.5 when on.
    const qreal knobX = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(knobX, track.top() + 2, knob, knob));
    if (const QString shown = shownText(); !shown.isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(QRect(kSwitchWidth + kSwitchGap, 0, width() - kSwitchWidth - kSwitchGap, height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    }
}
