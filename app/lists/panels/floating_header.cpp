#include "app/lists/panels/floating_header.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

using namespace Qt::StringLiterals;

FloatingHeader::FloatingHeader(QAbstractScrollArea *scroll, QWidget *header)
    : QObject(scroll), m_scroll(scroll), m_viewport(scroll->viewport()), m_header(header)
{
    m_slot = new QWidget;
    m_slot->setObjectName(u"floatingHeaderSlot"_s);
    m_slot->setAttribute(Qt::WA_TransparentForMouseEvents);
    header->setParent(scroll->viewport());
    header->raise();
    header->show();
    m_slot->setFixedHeight(header->sizeHint().height());
    m_lastValue = scroll->verticalScrollBar()->value();
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) { scrolled(value); });
    // The slot moves with the content's layout; the header follows it and
    // the viewport's width.
    m_slot->installEventFilter(this);
    scroll->viewport()->installEventFilter(this);
    header->installEventFilter(this);
    place();
}

bool FloatingHeader::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ParentChange:
        if (watched == m_slot || (m_viewport && watched == m_viewport))
            place();
        break;
    case QEvent::LayoutRequest:
        if (watched == m_header && m_slot && m_header->sizeHint().height() != m_slot->height()) {
            m_slot->setFixedHeight(m_header->sizeHint().height());
            place();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool FloatingHeader::slotInList() const
{
    return m_viewport && m_slot && m_viewport->isAncestorOf(m_slot);
}

int FloatingHeader::naturalTop() const
{
    if (!slotInList())
        return 0;
    return m_slot->mapTo(m_viewport, QPoint(0, 0)).y();
}

void FloatingHeader::scrolled(int value)
{
    const int delta = value - m_lastValue;
    m_lastValue = value;
    const int height = m_slot ? m_slot->height() : 0;
    // Down takes the floating header away, up brings it back, at the pace
    // of the scroll.
    m_floating = qBound(0, m_floating - delta, height);
    place();
}

int FloatingHeader::headerTop() const
{
    if (!m_slot)
        return 0;
    const int height = m_slot->height();
    const int natural = naturalTop();
    // In its place while the slot is in view, else floating at the top.
    return qMax(natural, m_floating - height);
}

int FloatingHeader::shownHeight() const
{
    if (!m_viewport || !m_slot)
        return 0;
    const int top = headerTop();
    const int bottom = qMin(top + m_slot->height(), m_viewport->height());
    return qMax(0, bottom - qMax(0, top));
}

void FloatingHeader::setVisible(bool visible)
{
    if (m_slot)
        m_slot->setVisible(visible);
    if (m_header)
        m_header->setVisible(visible);
    if (visible)
        place();
}

bool FloatingHeader::isVisible() const
{
    return m_header && !m_header->isHidden();
}

void FloatingHeader::place()
{
    if (!m_header || !slotInList() || m_slot->isHidden())
        return;
    const int height = m_slot->height();
    // While the slot itself is (partly) in view the header stands on it,
    // and what shows of it counts as floating for the next scroll up.
    const int natural = naturalTop();
    if (natural > -height)
        m_floating = qMax(m_floating, qMin(height, height + natural));
    const QPoint slotLeft = m_slot->mapTo(m_viewport, QPoint(0, 0));
    m_header->setGeometry(slotLeft.x(), headerTop(), m_slot->width() > 0 ? m_slot->width() : m_viewport->width(),
                          height);
    m_header->raise();
}
