/*
 * Cards are made by the builder in index order, a batch at a time, with m_built marking how far
 * that has got. Scrolling and a viewport taller than its cards both lead to buildMore(), which
 * stops at m_count.
 */
#include "app/lead_finder/mobile/lazy_card_list.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

LazyCardList::LazyCardList(int count, Builder build, int batch, QWidget *parent)
    : QScrollArea(parent)
    , m_count(std::max(0, count))
    , m_batch(std::max(1, batch))
    , m_build(std::move(build))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    list->setObjectName(u"lazyCardColumn"_s);
    m_column = new QVBoxLayout(list);
    m_column->setContentsMargins(16, 12, 16, 12);
    m_column->setSpacing(8);
    m_column->addStretch();
    setWidget(list);
    buildMore();
    // Near the end: the next batch.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= verticalScrollBar()->maximum() - viewport()->height())
            buildMore();
    });
}

bool LazyCardList::buildMore()
{
    if (m_built >= m_count)
        return false;
    const int end = std::min(m_count, m_built + m_batch);
    // The column ends in a stretch, so inserting at count() - 1 keeps each card above it and below
    // the earlier ones. 20 cards in batches of 8 stop at 8, 16 and 20.
    for (; m_built < end; ++m_built)
        m_column->insertWidget(m_column->count() - 1, m_build(m_built));
    return true;
}

void LazyCardList::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A tall window shows more than a batch: fill it once the layout settled.
    QTimer::singleShot(0, this, [this] { fillViewport(); });
}

void LazyCardList::fillViewport()
{
    widget()->adjustSize();
    // Another pass is queued only after a batch was built, so the new cards are laid out before
    // the next measure.
    if (m_built < m_count && widget()->sizeHint().height() < viewport()->height() && buildMore())
        QTimer::singleShot(0, this, [this] { fillViewport(); });
}
