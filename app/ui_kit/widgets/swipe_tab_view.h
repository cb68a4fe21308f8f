#pragma once
// Swipeable tab views: a stack of views, one shown, that follows a sideways
// drag (the mouse, or a finger: touches Qt turns into mouse presses), a
// two-finger sideways scroll or a sideways wheel to the neighbouring view,
// and settles on it with an ease-out slide through platform::Clock. A tab
// strip or an index moves it, and it moves them, in both directions.
//
//   auto *views = new SwipeTabView(this);
//   views->addView(overview);
//   views->addView(activity);
//   views->bindStrip(tabStrip);                  // a PillStrip or DtTabStrip
//   views->bindIndex(ctrl->tabIndex, ctrl);       // or an observable index
//   connect(views, &SwipeTabView::currentChanged, this, &Page::onTab);
//
// A press on a text field, a slider or a spin box never starts a swipe, nor
// on a widget whose "noSwipe" property is true (a table that drags its rows).

#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {
template <typename T> class Rx;
class Timer;
}
class PillStrip;
class QVariantAnimation;

class SwipeTabView : public QWidget
{
    Q_OBJECT
public:
    explicit SwipeTabView(QWidget *parent = nullptr);
    ~SwipeTabView() override;

    // Adds a view at the end (the stack takes it); the first becomes current.
    int addView(QWidget *view);
    // Removes every view and deletes it (later): the stack is empty, with no
    // current view, until views are added again (a new set of tabs).
    void clear();
    int count() const { return int(m_views.size()); }
    QWidget *view(int index) const;
    QWidget *currentView() const { return view(m_current); }
    int currentIndex() const { return m_current; }
    int indexOf(const QWidget *view) const;

    // Shows `index`; with `animate` (and the stack shown) it slides there.
    void setCurrentIndex(int index, bool animate);

    // Keeps `strip` and the stack in step: a tap moves the stack, a swipe
    // moves the strip. The stack starts at the strip's choice.
    void bindStrip(PillStrip *strip);
    // The same with an observable index held by `owner` (its controller or
    // page; the binding ends when either goes).
    void bindIndex(platform::Rx<int> &index, QObject *owner);

    // How long a settle or a tap's slide takes (300 ms unless set).
    void setSlideMs(int ms) { m_slideMs = ms; }
    void setSwipeEnabled(bool enabled) { m_swipeEnabled = enabled; }
    bool isSwipeEnabled() const { return m_swipeEnabled; }
    // Where the views stand now, in views: the current index at rest, a
    // fraction between two while dragged or sliding.
    qreal position() const { return m_position; }
    bool isSettling() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setCurrentIndex(int index) { setCurrentIndex(index, true); }

signals:
    // The view chosen: at the start of its slide, so a bound strip moves with it.
    void currentChanged(int index);
    // The views have come to rest on `index`: the end of a slide, or at once
    // for a move without one. A page that loads a tab's data waits for this.
    void settled(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool ownsPress(QWidget *target) const;
    void beginDrag();
    void dragTo(qreal dx);
    void endDrag(qreal velocity);
    void settleTo(int index, bool animate);
    void setPosition(qreal position);
    void placeViews();
    void choose(int index);

    QList<QPointer<QWidget>> m_views;
    int m_current = -1;
    qreal m_position = 0;
    QVariantAnimation *m_slide = nullptr;
    platform::Timer *m_wheelRest = nullptr;
    int m_slideMs = 300;
    bool m_swipeEnabled = true;

    // The press being followed.
    QPointer<QWidget> m_pressTarget;
    QPointF m_pressAt;
    qreal m_startPosition = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_vertical = false;  // the gesture went up or down first: not ours
    bool m_synthetic = false; // our own release that cancels the press
    QPointF m_lastAt;
    qint64 m_lastMs = 0;
    qreal m_velocity = 0; // pixels per millisecond, to the right

    // The sideways scroll being followed.
    bool m_wheeling = false;
    qreal m_wheelDx = 0;
};
