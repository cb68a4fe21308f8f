/*
 * Lays sections out in one scrolled column and floats each header over a blank strip of its own
 * height, kept free above the body. Scrolling, range changes, layout events and resizes all end in
 * placeHeaders(), which works out the header positions afresh from the scroll value and the
 * sections' boxes. Only the last pinned index is remembered between calls, so that a change of it
 * can be signalled.
 */
#include "app/ui_kit/widgets/pinned_sections.h"

#include "app/ui_kit/widgets/eased_scroll.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

PinnedSectionsView::PinnedSectionsView(QWidget *parent) : QScrollArea(parent), m_content(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // This stretch stays the last item: addSection() and addWidget() insert before it, so short
    // content gathers at the top instead of spreading out.
    m_column->addStretch(1);
    setWidget(m_content);
    m_content->installEventFilter(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeHeaders(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { placeHeaders(); });
}

int PinnedSectionsView::addSection(QWidget *header, QWidget *body, int headerHeight)
{
    Section section;
    section.header = header;
    section.body = body;
    section.headerHeight = headerHeight >= 0 ? headerHeight : header->sizeHint().height();
    auto *box = new QWidget(m_content);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // The header's room in the column; the header itself floats over it.
    auto *room = new QWidget(box);
    room->setFixedHeight(section.headerHeight);
    stack->addWidget(room);
    if (body)
        stack->addWidget(body);
    section.box = box;
    m_column->insertWidget(m_column->count() - 1, box);
    // The header is a child of the content, not of its box, because placeHeaders() positions it in
    // the content's coordinates.
    header->setParent(m_content);
    // Whatever scrolls under a pinned header must not show through it.
    if (!header->autoFillBackground() && header->styleSheet().isEmpty())
        header->setAutoFillBackground(true);
    // setParent() hides a widget, so it has to be shown again.
    header->show();
    box->installEventFilter(this);
    m_sections.append(section);
    placeHeaders();
    return int(m_sections.size()) - 1;
}

void PinnedSectionsView::addWidget(QWidget *widget)
{
    m_column->insertWidget(m_column->count() - 1, widget);
}

QWidget *PinnedSectionsView::header(int index) const
{
    return index >= 0 && index < m_sections.size() ? m_sections.at(index).header.data() : nullptr;
}

QWidget *PinnedSectionsView::body(int index) const
{
    return index >= 0 && index < m_sections.size() ? m_sections.at(index).body.data() : nullptr;
}

int PinnedSectionsView::sectionTop(int index) const
{
    if (index < 0 || index >= m_sections.size() || !m_sections.at(index).box)
        return 0;
    return m_sections.at(index).box->y();
}

void PinnedSectionsView::scrollToSection(int index, int ms)
{
    if (index < 0 || index >= m_sections.size())
        return;
    // A section's y in the content is also the scroll value that puts it at the top edge; one near
    // the end stops lower, at the bar's maximum.
    eased_scroll::toValue(verticalScrollBar(), sectionTop(index), ms);
}

// With a box at 100, 300 high, and a header of 56: scrolled to 250 the header sits at 250; at 380
// it is held at 344, so 36 of it is pushed out above the edge.
void PinnedSectionsView::placeHeaders()
{
    const int top = verticalScrollBar()->value();
    int pinned = -1;
    for (int i = 0; i < m_sections.size(); ++i) {
        const Section &s = m_sections.at(i);
        if (!s.box || !s.header)
            continue;
        const QRect box = s.box->geometry();
        s.header->setVisible(s.box->isVisibleTo(m_content));
        int y = box.top();
        // The end is exclusive: at the exact joint of two sections the lower one is pinned. Over a
        // plain widget none is.
        if (top >= box.top() && top < box.top() + box.height()) {
            pinned = i;
            // Pinned to the top edge until the section's end pushes it up.
            y = std::min(top, box.top() + box.height() - s.headerHeight);
        }
        s.header->setGeometry(box.left(), y, box.width(), s.headerHeight);
        // Boxes added later are stacked above earlier headers, so each header is raised again.
        s.header->raise();
    }
    // Signalled after the loop and after m_pinned is stored, so a slot finds the headers placed
    // and pinnedSection() up to date.
    if (pinned != m_pinned) {
        m_pinned = pinned;
        emit pinnedSectionChanged(pinned);
    }
}

bool PinnedSectionsView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        if (watched == m_content
            || std::any_of(m_sections.cbegin(), m_sections.cend(), [watched](const Section &s) { return s.box == watched; }))
            placeHeaders();
        break;
    default:
        break;
    }
    // QScrollArea follows its widget's size through this same filter, so the event must reach the
    // base.
    return QScrollArea::eventFilter(watched, event);
}

void PinnedSectionsView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    placeHeaders();
}
