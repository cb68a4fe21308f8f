/*
 * Lays a child widget over the anchor's whole window and keeps a panel next to the anchor. open
 * creates and raises the layer; an event filter on window and anchor calls place again when either
 * moves, resizes or gets a layout request. The closing paths end in dismiss, which hides the
 * layer, emits closed once and leaves the deletion of layer and panel to the event loop.
 */
#include "app/ui_kit/widgets/anchored_popup.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

AnchoredPopup *AnchoredPopup::open(QWidget *anchor, QWidget *panel, Direction direction, int gap, bool matchWidth)
{
    QWidget *window = anchor->window();
    auto *popup = new AnchoredPopup(window, anchor, panel, direction, gap, matchWidth);
    popup->show();
    popup->raise();
    return popup;
}

AnchoredPopup::AnchoredPopup(QWidget *window, QWidget *anchor, QWidget *panel, Direction direction, int gap,
                             bool matchWidth)
    : QWidget(window)
    , m_anchor(anchor)
    , m_panel(panel)
    , m_direction(direction)
    , m_gap(gap)
    , m_matchWidth(matchWidth)
{
    setObjectName(QStringLiteral("anchoredPopup"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // setParent hides a widget, so the panel has to be shown again after it.
    panel->setParent(this);
    panel->show();
    window->installEventFilter(this);
    anchor->installEventFilter(this);
    connect(anchor, &QObject::destroyed, this, &AnchoredPopup::dismiss);
    place();
}

void AnchoredPopup::place()
{
    QWidget *window = parentWidget();
    setGeometry(window->rect());
    if (!m_anchor)
        return;
    const QPoint topLeft = m_anchor->mapTo(window, QPoint(0, 0));
    if (m_matchWidth)
        m_panel->setFixedWidth(m_anchor->width());
    // The width is fixed first, so that the height read below belongs to the final width.
    m_panel->adjustSize();
    // With the anchor at y 300 and 40 high, a gap of 4 and a panel 200 high, Down gives 344 and Up
    // gives 96.
    const int y = m_direction == Direction::Down ? topLeft.y() + m_anchor->height() + m_gap
                                                 : topLeft.y() - m_gap - m_panel->height();
    // A panel 200 wide at x 250 in a window of 400 moves to 200. The inner std::max keeps the
    // upper bound from going below 0, since std::clamp needs ordered bounds.
    const int x = m_alignRight ? topLeft.x() + m_anchor->width() - m_panel->width() : topLeft.x();
    // A panel wider than the room right of its anchor slides left, so that
    // none of it opens outside the window.
    m_panel->move(std::clamp(x, 0, std::max(0, window->width() - m_panel->width())), y);
}

void AnchoredPopup::setAlignRight(bool alignRight)
{
    m_alignRight = alignRight;
    place();
}

void AnchoredPopup::setBarrier(const QColor &colour)
{
    m_barrier = colour;
    update();
}

void AnchoredPopup::paintEvent(QPaintEvent *)
{
    if (!m_barrier.isValid() && !m_shadow)
        return;
    QPainter painter(this);
    if (m_barrier.isValid())
        painter.fillRect(rect(), m_barrier);
    if (m_shadow && m_panel)
        m_shadow->paint(painter, QRectF(m_panel->geometry()), m_shadowRadius);
}

void AnchoredPopup::setPanelShadow(const SoftShadow &shadow, qreal radius)
{
    m_shadow = shadow;
    m_shadowRadius = radius;
    update();
}

void AnchoredPopup::dismiss()
{
    // The anchor can be hidden or destroyed before the deferred deletion runs, which calls this
    // again; the flag keeps closed from being emitted twice.
    if (m_closing)
        return;
    m_closing = true;
    hide();
    emit closed();
    // Deferred, because the call may come from one of this object's own event handlers.
    deleteLater();
}

bool AnchoredPopup::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
        if (!m_closing)
            place();
        break;
    case QEvent::Hide:
        if (watched == m_anchor)
            dismiss(); // the box left the screen
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void AnchoredPopup::mousePressEvent(QMouseEvent *event)
{
    // Only clicks outside the panel reach the layer itself.
    event->accept();
    dismiss();
}

void AnchoredPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}
