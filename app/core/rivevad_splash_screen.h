#pragma once
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// The numbers of the splash animation as pure functions of the two animation
// values: `loop` runs 0 → 1 every 4 s, `entrance` 0 → 1 once over 1100 ms.
namespace splash_animation {

inline constexpr int kLoopMs = 4000;
inline constexpr int kEntranceMs = 1100;

// Cubic Bézier easing through (0, 0), (x1, y1), (x2, y2), (1, 1), at t in [0, 1].
double cubic(double x1, double y1, double x2, double y2, double t);
double easeOut(double t);   // (0.0, 0.0, 0.58, 1.0)
double easeInOut(double t); // (0.42, 0.0, 0.58, 1.0)
double entranceCurve(double t); // (0.2, 0.7, 0.2, 1.0)

double entranceOpacity(double entrance);
double entranceScale(double entrance);
double entranceRotateDegrees(double entrance);
// The lens mark's slow turn: 80 degrees per loop, in radians.
double logoLoopTurn(double loop);

struct Glow {
    double opacity;
    double scale;
};
Glow aurora(double loop);

inline constexpr double kRingOffsets[4] = {0.0, 0.6, 1.2, 1.8};
struct Ring {
    double radius;
    double opacity;
};
// Nothing while the ring rests between two growths.
std::optional<Ring> ring(double loop, double offset);

struct Dot {
    double opacity;
    double scale;
};
Dot loaderDot(double loop, int index);

struct Star {
    QPointF centre;
    double opacity;
    double radius;
};
inline constexpr int kStarCount = 90;
Star star(int index, QSizeF size);

// The centre of the glow, the rings and the lens mark.
QPointF centrePoint(QSizeF size);

} // namespace splash_animation

// The animated brand screen shown while the splash decides where to go: night
// sky with star dust, a pulsing glow, expanding rings, the lens mark zooming
// in and turning, the wordmark, the tagline, loader dots and the version.
// Input passes through; it only shows.
class RivevadSplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit RivevadSplashScreen(QWidget *parent = nullptr);
    ~RivevadSplashScreen() override;

    void setVersion(const QString &version);
    QString footerText() const;

    // The two animation values of the frame on screen.
    double loopValue() const;
    double entranceValue() const;
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void paintFrame(QPainter &painter, double loop, double entrance) const;
    void paintGlow(QPainter &painter, double loop) const;
    void paintRings(QPainter &painter, double loop) const;
    void paintLogo(QPainter &painter, double loop, double entrance) const;
    void paintTexts(QPainter &painter, double entrance) const;
    void paintLoaderDots(QPainter &painter, double loop) const;
    void paintFooter(QPainter &painter) const;
    const QPixmap &background() const;
    const QPixmap &lensMark() const;

    QString m_version;
    QVariantAnimation *m_clock = nullptr;
    mutable QPixmap m_background; // for the current size; painted once per size
    mutable QPixmap m_lensMark;   // painted once
};
