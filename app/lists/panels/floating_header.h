#pragma once
// A header that floats over a scrolling list: it stands in the list at the
// place of its slot, scrolls away with the list as the user scrolls down,
// and slides back into view over the top of the list as soon as the user
// scrolls up, wherever the list stands. The page puts `slot()` in its
// scrolled content where the header belongs; the header itself lies over
// the scroll area's viewport, so the page may rebuild the content around
// the slot without touching the header (a search field keeps its focus).

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QWidget;

class FloatingHeader : public QObject
{
    Q_OBJECT
public:
    // `header` is taken over; its background should be opaque.
    FloatingHeader(QAbstractScrollArea *scroll, QWidget *header);

    QWidget *header() const { return m_header; }
    QAbstractScrollArea *scrollArea() const { return m_scroll; }
    // Holds the header's room in the list.
    QWidget *slot() const { return m_slot; }
    // How many pixels of the header show at the top now.
    int shownHeight() const;
    // Where the header stands in the viewport (its top edge).
    int headerTop() const;
    // Shows or hides the header and its room together.
    void setVisible(bool visible);
    bool isVisible() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scrolled(int value);
    void place();
    int naturalTop() const;
    bool slotInList() const;

    QPointer<QAbstractScrollArea> m_scroll;
    // Kept apart from the scroll area: while the area is being destroyed its
    // viewport still sends events here, and the area may no longer be asked.
    QPointer<QWidget> m_viewport;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_slot;
    int m_lastValue = 0;
    // The part of the header floating in view once its slot has left the top.
    int m_floating = 0;
};
