#pragma once
#include <QMargins>
#include <QWidget>

#include <optional>

class QLabel;
namespace platform {
template <typename T> class Rx;
}

// A slider over real positions from a minimum to a maximum, without steps.
class RealSlider : public QWidget
{
    Q_OBJECT
public:
    explicit RealSlider(QWidget *parent = nullptr);

    void setRange(double minimum, double maximum);
    // Clamped to the range.
    void setPosition(double position);
    double position() const { return m_position; }
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    // The position under an x coordinate of the widget.
    double positionAt(qreal x) const;
    // The x coordinate of the thumb's centre.
    qreal thumbX() const;

signals:
    void moved(double position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveTo(double position);

    double m_min = 0;
    double m_max = 1;
    double m_position = 0;
    bool m_dragging = false;
};

// Sets a whole number within a range, bound to a controller's observable:
// the title with the value in a badge, the slider, and a description.
class CommonSliderWidget : public QWidget
{
    Q_OBJECT
public:
    CommonSliderWidget(const QString &title, const QString &description, platform::Rx<int> &value, double minimum,
                       double maximum, std::optional<QMargins> padding = std::nullopt, QWidget *parent = nullptr);

    // A slider position as the whole number it sets (halves away from zero).
    static int valueFor(double position);

    RealSlider *slider() const { return m_slider; }
    QString badgeText() const;

private:
    void refresh(int value);

    platform::Rx<int> &m_value;
    RealSlider *m_slider = nullptr;
    QLabel *m_badge = nullptr;
};
