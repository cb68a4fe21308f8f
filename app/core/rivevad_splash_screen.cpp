/*
 * Draws an animated brand screen as a stack of layers, each computed from two numbers: a loop
 * position that repeats and an entrance progress that runs once and then stays at 1. The functions
 * in splash_animation turn those numbers into opacities, scales, angles and radii without touching
 * the widget, so a frame depends only on its inputs and the window size. The first show starts the
 * one clock, each tick asks for a repaint, and paintEvent reads both values and hands them to
 * paintFrame. The sky and the lens mark are kept as pixmaps, filled on first use from const paint
 * methods. The column from mark to loader dots hangs from columnTop, so its offsets must change
 * together.
 */
#include "app/core/rivevad_splash_screen.h"

#include "platform/clock/clock.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace splash_animation {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One coordinate of a cubic Bézier whose end points are 0 and 1: the term of the first point
// vanishes and the last is m cubed. With a = 0, b = 0.58 and m = 0.5 it gives 0.2175 + 0.125 =
// 0.3425.
double bezierComponent(double a, double b, double m)
{
    return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m;
}

// x mod m taken in [0, m).
double wrap(double x, double m)
{
    // fmod keeps the sign of x, so a negative remainder is lifted by one period: wrap(-1.8, 4)
    // gives 2.2. ring() and loaderDot() need this, as their delays push the time below zero early
    // in the loop.
    const double r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}

double lerp(double from, double to, double t)
{
    return from + (to - from) * t;
}

// The two-phase sequences of the entrance: 70 % on the entrance curve, then
// 30 % easing out onto the rest value.
double entranceSequence(double entrance, double from, double overshoot, double rest)
{
    // Both curves run exactly from 0 to 1, so the phases meet at the overshoot without a jump. For
    // the scale, 0.6 grows to 1.05 at entrance 0.7 (770 ms) and settles to 1.0 at 1100 ms.
    const double t = std::clamp(entrance, 0.0, 1.0);
    if (t <= 0.7)
        return lerp(from, overshoot, entranceCurve(t / 0.7));
    return lerp(overshoot, rest, easeOut((t - 0.7) / 0.3));
}

} // namespace

double cubic(double x1, double y1, double x2, double y2, double t)
{
    // Times outside the range hold the end values, and the ends come out exact rather than within
    // the tolerance of the search.
    if (t <= 0.0)
        return 0.0;
    if (t >= 1.0)
        return 1.0;
    // x(m) rises monotonically for control x values in [0, 1]: bisect for the
    // parameter whose x is t, then give its y.
    double low = 0.0;
    double high = 1.0;
    // Each pass halves the interval, so the 1e-9 test normally ends the search after some thirty
    // passes; 60 is the hard bound. For easeOut and t = 0.3425 the first midpoint already fits,
    // and its y is 0.5.
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        const double x = bezierComponent(x1, x2, mid);
        if (std::abs(x - t) < 1e-9)
            return bezierComponent(y1, y2, mid);
        (x < t ? low : high) = mid;
    }
    return bezierComponent(y1, y2, (low + high) / 2);
}

double easeOut(double t)
{
    return cubic(0.0, 0.0, 0.58, 1.0, t);
}

double easeInOut(double t)
{
    return cubic(0.42, 0.0, 0.58, 1.0, t);
}

double entranceCurve(double t)
{
    return cubic(0.2, 0.7, 0.2, 1.0, t);
}

double entranceOpacity(double entrance)
{
    // The fade takes only the first 60 % of the entrance: it is complete at 660 ms, while the mark
    // is still growing towards its overshoot.
    return std::clamp(entranceCurve(std::clamp(entrance / 0.6, 0.0, 1.0)), 0.0, 1.0);
}

double entranceScale(double entrance)
{
    return entranceSequence(entrance, 0.6, 1.05, 1.0);
}

double entranceRotateDegrees(double entrance)
{
    return entranceSequence(entrance, -12.0, 2.0, 0.0);
}

double logoLoopTurn(double loop)
{
    return wrap(loop * 2.0 / 9.0 * kTwoPi, kTwoPi);
}

Glow aurora(double loop)
{
    // The sine, shifted into 0 to 1, has the same value at both ends of the loop, so the pulse has
    // no seam. It peaks at loop 0.25 with opacity 0.70 and scale 1.15, and is lowest at loop 0.75
    // with 0.35 and 1.
    const double t = easeInOut((std::sin(kTwoPi * loop) + 1) / 2);
    return {0.35 + 0.35 * t, 1 + 0.15 * t};
}

std::optional<Ring> ring(double loop, double offset)
{
    // Seconds since this ring last started, since a loop lasts 4 s and the offset is its delay in
    // seconds. A ring grows for 2.4 s and rests for 1.6 s. With offset 1.8, loop 0 gives 2.2, so a
    // growth begun late in one loop finishes in the next; loop 0.1 gives 2.6, which is rest.
    const double p = wrap(4 * loop - offset, 4);
    if (p > 2.4)
        return std::nullopt;
    const double e = easeOut(p / 2.4);
    // The radius goes from 64 to 416 logical pixels whatever the window size, while the opacity
    // falls from 0.45 to 0.
    return Ring{(0.4 + 2.2 * e) * 160, 0.5 * (1 - e) * 0.9};
}

Dot loaderDot(double loop, int index)
{
    // Each dot runs 0.16 s behind the one before it, in a cycle of 1.4 s. The quarter-turn shift
    // in the sine makes m = 0 the faintest point (opacity 0.4, scale 0.6) and m = 0.7 the fullest
    // (1 and 1).
    const double m = wrap(4 * loop - 0.16 * index, 1.4);
    const double t = easeInOut((std::sin(m / 1.4 * kTwoPi - std::numbers::pi / 2) + 1) / 2);
    return {0.4 + 0.6 * t, 0.6 + 0.4 * t};
}

Star star(int index, QSizeF size)
{
    // The position is a fixed fraction of the window for each index, with no random source, so a
    // repaint or resize keeps the same pattern. Star 1 sits at 37.5 % of the width and 73.3 % of
    // the height, with opacity 0.4 and radius 0.8.
    const double x = std::fmod(index * 137.5, 100.0) / 100.0 * size.width();
    const double y = std::fmod(index * 73.3, 100.0) / 100.0 * size.height();
    return {QPointF(x, y), 0.3 + 0.1 * (index % 5), 0.4 + 0.4 * (index % 3)};
}

QPointF centrePoint(QSizeF size)
{
    // Above the middle, which leaves room below the mark for the texts and the dots.
    return {size.width() / 2, 0.42 * size.height()};
}

} // namespace splash_animation

namespace {

using namespace splash_animation;

const QColor kPage(0x0F, 0x17, 0x2A);
const QColor kSlate(0x1E, 0x29, 0x3B);
const QColor kDeep(0x0B, 0x14, 0x28);
const QColor kAccent(0x38, 0xBD, 0xF8);
const QColor kPaleBlue(0xCE, 0xEF, 0xFD);

constexpr double kLogoSize = 120;
constexpr double kWordmarkSize = 52;
constexpr double kTaglineSize = 12;
constexpr double kDotSize = 7;
constexpr double kDotGap = 8;

QColor withAlpha(QColor colour, double opacity)
{
    // Replaces the alpha of the colour passed in rather than multiplying it; the clamp keeps the
    // value in the range setAlphaF accepts.
    colour.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return colour;
}

// Inter where it is installed; the system's sans-serif face otherwise.
QFont interFont(int pixelSize, QFont::Weight weight, double letterSpacing)
{
    QFont font(QStringLiteral("Inter"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// Top of the centre column: the lens mark is centred on the centre point.
double columnTop(QSizeF size)
{
    // For a height of 800 the centre is at 336 and the column starts at 276.
    return centrePoint(size).y() - kLogoSize / 2;
}

QPixmap makePixmap(QSizeF size, qreal dpr)
{
    // The pixmap is allocated in device pixels and then told its ratio, so painters on it still
    // work in logical units: 120 at ratio 2 becomes 240 pixels. The fill is needed because a new
    // pixmap has undefined content.
    QPixmap pixmap((size * dpr).toSize());
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

RivevadSplashScreen::RivevadSplashScreen(QWidget *parent)
    : QWidget(parent)
    , m_clock(new QVariantAnimation(this))
{
    // Tells Qt not to clear the widget before painting, so every frame must cover the whole area;
    // the fillRect that opens paintFrame does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // One clock drives every layer: `_loop` is its value, the entrance is
    // derived from the total time it has run.
    m_clock->setStartValue(0.0);
    m_clock->setEndValue(1.0);
    m_clock->setDuration(kLoopMs);
    m_clock->setLoopCount(-1);
    // The empty overload picks update() without arguments, and the new value is dropped here
    // because paintEvent reads the clock itself.
    connect(m_clock, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

RivevadSplashScreen::~RivevadSplashScreen()
{
    // Ends the ticks while the widget is still whole; the clock object itself is deleted later, as
    // a child of this widget.
    m_clock->stop();
}

void RivevadSplashScreen::setVersion(const QString &version)
{
    if (m_version == version)
        return;
    m_version = version;
    update();
}

QString RivevadSplashScreen::footerText() const
{
    return QStringLiteral("V ") + m_version;
}

double RivevadSplashScreen::loopValue() const
{
    return m_clock->state() == QAbstractAnimation::Stopped ? 0.0 : m_clock->currentValue().toDouble();
}

double RivevadSplashScreen::entranceValue() const
{
    if (m_clock->state() == QAbstractAnimation::Stopped)
        return 0.0;
    // Whole loops are added to the time within the current one; otherwise the entrance would
    // replay every 4 s. At 550 ms the result is 0.5, and from 1100 ms on it stays at 1.
    const double elapsed = double(m_clock->currentLoop()) * kLoopMs + m_clock->currentLoopTime();
    return std::min(elapsed / kEntranceMs, 1.0);
}

bool RivevadSplashScreen::isAnimating() const
{
    // A paused clock counts as animating too.
    return m_clock->state() != QAbstractAnimation::Stopped;
}

void RivevadSplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Both animations start when the screen is first shown.
    if (m_clock->state() == QAbstractAnimation::Stopped)
        platform::Clock::startAnimation(m_clock);
}

void RivevadSplashScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_background = QPixmap(); // the gradient and the star dust follow the window
}

void RivevadSplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFrame(painter, loopValue(), entranceValue());
}

void RivevadSplashScreen::paintFrame(QPainter &painter, double loop, double entrance) const
{
    // The layers go from back to front, each painting over the earlier ones. They share one
    // painter, and what a layer sets without save() and restore() is still set for the next, so
    // each sets the pen, brush or font it needs.
    painter.fillRect(rect(), kPage);
    painter.drawPixmap(0, 0, background());
    painter.setRenderHint(QPainter::Antialiasing);
    paintGlow(painter, loop);
    paintRings(painter, loop);
    paintLogo(painter, loop, entrance);
    paintTexts(painter, entrance);
    paintLoaderDots(painter, loop);
    paintFooter(painter);
}

const QPixmap &RivevadSplashScreen::background() const
{
    if (!m_background.isNull() && m_background.deviceIndependentSize() == QSizeF(size()))
        return m_background;
    const QSizeF area = size();
    m_background = makePixmap(area, devicePixelRatioF());
    QPainter painter(&m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    // (-0.7, -1.0) to (0.9, 1.0) of the unit square spanning the window.
    QLinearGradient gradient(QPointF(0.15 * area.width(), 0), QPointF(0.95 * area.width(), area.height()));
    gradient.setColorAt(0.0, kPage);
    gradient.setColorAt(0.4, kSlate);
    gradient.setColorAt(1.0, kDeep);
    painter.fillRect(QRectF(QPointF(0, 0), area), gradient);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kStarCount; ++i) {
        const Star dot = star(i, area);
        painter.setBrush(withAlpha(Qt::white, dot.opacity));
        painter.drawEllipse(dot.centre, dot.radius, dot.radius);
    }
    return m_background;
}

void RivevadSplashScreen::paintGlow(QPainter &painter, double loop) const
{
    const Glow glow = aurora(loop);
    // The smaller side decides, so the glow stays a circle inside the window. At 1000 by 800 and
    // scale 1.15 the box is 460 and the radius 230; the colour has faded out at 60 % of that, 138
    // from the centre.
    const double box = std::min(0.6 * width() * glow.scale, 0.5 * height() * glow.scale);
    const double radius = box / 2;
    // A window without width or height has no glow to draw.
    if (radius <= 0)
        return;
    const QPointF centre = centrePoint(size());
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0.0, withAlpha(kAccent, glow.opacity * 0.22 / 0.45));
    gradient.setColorAt(0.6, withAlpha(kAccent, 0.0));
    gradient.setColorAt(1.0, withAlpha(kAccent, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

void RivevadSplashScreen::paintRings(QPainter &painter, double loop) const
{
    const QPointF centre = centrePoint(size());
    // The glow leaves its gradient brush in the painter, which would otherwise fill the rings.
    painter.setBrush(Qt::NoBrush);
    for (const double offset : kRingOffsets) {
        const std::optional<Ring> r = ring(loop, offset);
        if (!r || r->opacity <= 0)
            continue;
        painter.setPen(QPen(withAlpha(kAccent, r->opacity), 1.5));
        painter.drawEllipse(centre, r->radius, r->radius);
    }
}

const QPixmap &RivevadSplashScreen::lensMark() const
{
    if (!m_lensMark.isNull())
        return m_lensMark;
    // At least two device pixels per logical one, even on a plain screen, which leaves detail for
    // drawing the mark turned and enlarged.
    m_lensMark = makePixmap(QSizeF(kLogoSize, kLogoSize), std::max(devicePixelRatioF(), 2.0));
    QPainter painter(&m_lensMark);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = kLogoSize / 2;
    const double cx = r;
    const double cy = r;
    // A four-pointed star with concave sides: quadratic curves from point to
    // point, pulled towards the corners of a small square around the centre.
    QPainterPath star;
    star.moveTo(cx, cy - r);
    star.quadTo(cx + 0.1 * r, cy - 0.1 * r, cx + r, cy);
    star.quadTo(cx + 0.1 * r, cy + 0.1 * r, cx, cy + r);
    star.quadTo(cx - 0.1 * r, cy + 0.1 * r, cx - r, cy);
    star.quadTo(cx - 0.1 * r, cy - 0.1 * r, cx, cy - r);
    star.closeSubpath();
    // Centred at (0.45, -0.5) of the 2r square, radius 0.95 of its side.
    QRadialGradient gradient(QPointF(cx + 0.45 * r, cy - 0.5 * r), 0.95 * 2 * r);
    // Inside the first stop and beyond the last the end colours continue, so the points far from
    // the highlight are plain accent blue.
    gradient.setColorAt(0.14, withAlpha(kPaleBlue, 0.95));
    gradient.setColorAt(0.58, kAccent);
    painter.fillPath(star, gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(cx, cy), 6, 6);
    return m_lensMark;
}

void RivevadSplashScreen::paintLogo(QPainter &painter, double loop, double entrance) const
{
    const double opacity = entranceOpacity(entrance);
    if (opacity <= 0)
        return;
    const QPointF centre = centrePoint(size());
    painter.save();
    painter.setOpacity(opacity);
    // With the origin moved to the centre, the turns and the scaling pivot on the middle of the
    // mark, so this must come before them. The scale is the same in both directions, so the
    // entrance tilt and the loop turn simply add up.
    painter.translate(centre);
    painter.rotate(entranceRotateDegrees(entrance));
    const double scale = entranceScale(entrance);
    painter.scale(scale, scale);
    painter.rotate(logoLoopTurn(loop) * 180.0 / std::numbers::pi);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle counts device pixels, at least 240 a side, and is mapped onto the 120
    // logical units around the origin.
    painter.drawPixmap(QRectF(-kLogoSize / 2, -kLogoSize / 2, kLogoSize, kLogoSize), lensMark(),
                       QRectF(QPointF(0, 0), lensMark().size()));
    painter.restore();
}

void RivevadSplashScreen::paintTexts(QPainter &painter, double entrance) const
{
    const double top = columnTop(size());
    const double opacity = entranceOpacity(entrance);

    // The wordmark starts 16 pixels low and rises into place as it fades in. Only this text
    // follows the entrance: the tagline is drawn in full from the first frame.
    const double wordmarkTop = top + kLogoSize + 36 + (1 - opacity) * 16;
    painter.save();
    painter.setOpacity(opacity);
    painter.setFont(interFont(int(kWordmarkSize), QFont::Bold, -2.08));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, wordmarkTop, width(), kWordmarkSize), Qt::AlignCenter | Qt::TextDontClip,
                     QStringLiteral("Rivevad"));
    painter.restore();

    const double taglineTop = top + kLogoSize + 36 + kWordmarkSize + 14;
    painter.setFont(interFont(int(kTaglineSize), QFont::Normal, 3.84));
    painter.setPen(withAlpha(kPaleBlue, 0.55));
    painter.drawText(QRectF(0, taglineTop, width(), kTaglineSize), Qt::AlignCenter | Qt::TextDontClip,
                     QStringLiteral("THE FUTURE OF WORK IS AGENTIC"));
}

void RivevadSplashScreen::paintLoaderDots(QPainter &painter, double loop) const
{
    // Repeats the offsets of paintTexts and adds the tagline and a gap of 40, so a change of
    // spacing there must be made here too. At height 800 the wordmark rests at 432, the tagline is
    // at 498 and the dots are at 550.
    const double top = columnTop(size()) + kLogoSize + 36 + kWordmarkSize + 14 + kTaglineSize + 40;
    const double rowWidth = 3 * kDotSize + 2 * kDotGap;
    const double left = (width() - rowWidth) / 2;
    painter.setPen(Qt::NoPen);
    for (int k = 0; k < 3; ++k) {
        const Dot dot = loaderDot(loop, k);
        // Each dot is centred in a slot of fixed size, so its pulsing never shifts its neighbours.
        const QPointF centre(left + k * (kDotSize + kDotGap) + kDotSize / 2, top + kDotSize / 2);
        const double radius = kDotSize / 2 * dot.scale;
        // Its shadow: the same blue at 0.7 of its opacity, blurred 12 (a
        // Gaussian of sigma 12 * 0.57735 + 0.5, as a blurred disc of this
        // radius spreads out).
        const double sigma = 12 * 0.57735 + 0.5;
        // The bracket is the value a Gaussian blur leaves at the middle of a disc. At full size
        // the radius is 3.5 and sigma about 7.43, which gives about 0.105, so the shadow peaks
        // near 0.07. The stops below sample the bell curve at d sigmas from the centre and end at
        // 3, where about 1 % is left.
        const double peak = 0.7 * dot.opacity * (1 - std::exp(-radius * radius / (2 * sigma * sigma)));
        const double reach = 3 * sigma;
        QRadialGradient shadow(centre, reach);
        for (const double d : {0.0, 0.5, 1.0, 1.5, 2.0, 3.0})
            shadow.setColorAt(d / 3.0, withAlpha(kAccent, peak * std::exp(-d * d / 2)));
        painter.setBrush(shadow);
        painter.drawEllipse(centre, reach, reach);
        painter.setBrush(withAlpha(kAccent, dot.opacity));
        painter.drawEllipse(centre, radius, radius);
    }
}

void RivevadSplashScreen::paintFooter(QPainter &painter) const
{
    constexpr double kFooterSize = 11;
    painter.setFont(interFont(int(kFooterSize), QFont::Medium, 0.44));
    painter.setPen(withAlpha(Qt::white, 0.4));
    painter.drawText(QRectF(32, height() - 28 - kFooterSize, width() - 64, kFooterSize),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, footerText());
}
