#pragma once
// How far a scroll area is pulled down past its top: a wheel turned up, a
// two-finger scroll or a drag down while the area already shows its top.
// The stretch grows against a resistance up to its most and springs back
// (ease-out, through platform::Clock) once the pull lets go. A collapsing
// header zooms its content with it (CollapsingHeader::zoomOnOverscroll).
//
//   auto *stretch = new OverscrollStretch(scrollArea);
//   connect(stretch, &OverscrollStretch::stretchChanged, header, &Header::setStretch);

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QVariantAnimation;
namespace platform {
class Timer;
}

class OverscrollStretch : public QObject
{
    Q_OBJECT
public:
    // Follows `area` (and lives as long as it, unless given another parent);
    // `most` is the furthest the stretch goes, in pixels.
    explicit OverscrollStretch(QAbstractScrollArea *area, qreal most = 120);

    qreal stretch() const { return m_stretch; }
    QAbstractScrollArea *area() const { return m_area; }
    qreal most() const { return m_most; }
    // Sets the pull as it stands (in pixels pulled, before the resistance).
    void pull(qreal pulled);
    // Springs back to rest over `ms`.
    void release(int ms = 250);

signals:
    void stretchChanged(qreal stretch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setStretch(qreal stretch);
    bool atTop() const;

    QPointer<QAbstractScrollArea> m_area;
    // Compared apart from the area: a viewport sends events while its area
    // is being destroyed, when the area may no longer be asked.
    QPointer<QWidget> m_viewport;
    qreal m_most;
    qreal m_stretch = 0;
    qreal m_pulled = 0;     // the pull a wheel has added up
    qreal m_dragFrom = -1;  // where a drag at the top began (-1: none)
    QVariantAnimation *m_back;
    platform::Timer *m_wheelRest;
};
