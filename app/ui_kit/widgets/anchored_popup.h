#pragma once
#include "app/ui_kit/widgets/soft_shadow.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

// A transparent layer over the whole window that holds one panel anchored
// to a widget (a dropdown's list, an option menu). A click anywhere outside
// the panel, Escape, or the anchor leaving the screen closes it. The layer
// owns the panel and deletes itself when closed.
class AnchoredPopup : public QWidget
{
    Q_OBJECT
public:
    enum class Direction { Down, Up };

    // Shows panel under (or above) anchor, `gap` pixels away, as wide as
    // the anchor unless matchWidth is false.
    static AnchoredPopup *open(QWidget *anchor, QWidget *panel, Direction direction, int gap = 4,
                               bool matchWidth = true);

    QWidget *panel() const { return m_panel; }
    // The panel's right edge on the anchor's instead of its left edge.
    void setAlignRight(bool alignRight);
    // A colour laid over the window behind the panel (none by default).
    void setBarrier(const QColor &colour);
    // A soft shadow under the panel, whose corners have `radius` (none by
    // default); the layer paints it round the panel, so nothing clips it.
    void setPanelShadow(const SoftShadow &shadow, qreal radius);
    Direction direction() const { return m_direction; }

public slots:
    void dismiss();

signals:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    AnchoredPopup(QWidget *window, QWidget *anchor, QWidget *panel, Direction direction, int gap, bool matchWidth);
    void place();

    QPointer<QWidget> m_anchor;
    QWidget *m_panel = nullptr;
    Direction m_direction;
    int m_gap;
    bool m_matchWidth;
    bool m_alignRight = false;
    QColor m_barrier;
    std::optional<SoftShadow> m_shadow;
    qreal m_shadowRadius = 0;
    bool m_closing = false;
};
