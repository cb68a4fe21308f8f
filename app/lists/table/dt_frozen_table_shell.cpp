/*
 * Builds one table out of two QTableViews on the same model, with complementary columns hidden, so
 * that the left block stays put while the rest scrolls sideways. Model resets, column changes and
 * resizes of the scrolling viewport lead to relayoutColumns, which deals out the column widths.
 * Vertical scrolling passes between the views through sync, and the sideways position is mirrored
 * by a bar outside the views. Mouse events caught on both viewports feed one hovered row, which
 * the shared delegate reads while painting.
 */
#include "app/lists/table/dt_frozen_table_shell.h"

#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/lists/table/dt_header_view.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_delegate.h"
#include "app/lists/table/network_image_cache.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace dt_style;

namespace {

constexpr int kCardRadius = 8;
constexpr int kSideMargin = 24;

// A one-pixel rule between the two parts; it fills its whole area, so the grid alone decides how
// long it is.
class Divider : public QWidget
{
public:
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), dtColor(kLine));
    }
};

// Widths for the scrolling columns: each its own width, grown in proportion
// when the room is wider than `least`.
QList<int> spreadWidths(const QList<int> &widths, int least, int room)
{
    // The target is the largest of the columns' own sum, `least` and `room`, so columns are never
    // narrowed here; in a smaller room they scroll instead.
    int total = 0;
    for (int w : widths)
        total += w;
    const int target = qMax(qMax(total, least), room);
    // This also catches an empty list and a zero sum, which would otherwise be the divisor below.
    if (total <= 0 || target == total)
        return widths;
    QList<int> spread;
    int used = 0;
    for (int i = 0; i < widths.size(); ++i) {
        // The last column takes what rounding down left over, so the sum is exactly the target.
        // Widths 100 and 200 with a target of 400 become 133 and 267. The product is formed in 64
        // bits to keep it from overflowing.
        const int w = i + 1 == widths.size() ? target - used : int(qint64(widths[i]) * target / total);
        spread.append(w);
        used += w;
    }
    return spread;
}

} // namespace

DtFrozenTableShell::DtFrozenTableShell(DtTableModel *model, const DtFrozenTableOptions &options, QWidget *parent)
    : QWidget(parent), m_model(model), m_options(options)
{
    // One delegate serves both views and asks for the hovered row at paint time, so a row lights
    // up across both parts. It must exist before makeView, which hands it to each view without
    // passing on ownership.
    m_delegate = new DtTableDelegate([this] { return m_hovered; }, this);

    auto *outer = new QVBoxLayout(this);
    const int margin = m_options.borderless ? 0 : kSideMargin;
    outer->setContentsMargins(margin, 0, margin, 0);
    outer->setSpacing(0);

    m_card = new QWidget(this);
    outer->addWidget(m_card);
    auto *cardLayout = new QVBoxLayout(m_card);
    const int border = m_options.borderless ? 0 : 1;
    cardLayout->setContentsMargins(border, border, border, border);
    cardLayout->setSpacing(0);

    m_content = new QWidget(m_card);
    m_content->installEventFilter(this);
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(palette);
    cardLayout->addWidget(m_content);

    m_frozen = makeView();
    m_scroll = makeView();
    // As the delegate is shared, the difference between the two parts is carried by a property on
    // the view.
    if (!m_options.tintScrollingPart)
        m_scroll->setProperty(DtTableDelegate::kUntintedSelection, true);
    m_frozen->setFixedWidth(m_options.frozenWidth);
    m_frozen->setFocusPolicy(Qt::NoFocus);
    // The hidden bar still holds the frozen view's scroll position, which sync reads and sets.
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_hbar = new QScrollBar(Qt::Horizontal, m_content);
    m_hbar->hide();
    // Takes up the same height under the frozen view as the sideways bar does under the scrolling
    // one. Without it the two viewports would differ in height, and so would their vertical ranges
    // near the end of the list.
    m_barSpacer = new QWidget(m_content);
    m_barSpacer->hide();

    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_frozen, 0, 0);
    // Spans both grid rows, so the rule runs on down beside the sideways bar.
    if (m_options.divider)
        grid->addWidget(new Divider(m_content), 0, 1, 2, 1);
    grid->addWidget(m_scroll, 0, 2);
    grid->addWidget(m_barSpacer, 1, 0);
    grid->addWidget(m_hbar, 1, 2);
    grid->setColumnStretch(2, 1);

    // The two vertical positions follow each other.
    QScrollBar *fv = m_frozen->verticalScrollBar();
    QScrollBar *sv = m_scroll->verticalScrollBar();
    connect(fv, &QScrollBar::valueChanged, this, [this, fv, sv] { sync(sv, fv); });
    connect(sv, &QScrollBar::valueChanged, this, [this, fv, sv] { sync(fv, sv); });
    // A range that grows late (rows arriving) lets the lagging part catch up.
    connect(fv, &QScrollBar::rangeChanged, this, [this, fv, sv] { sync(fv, sv); });
    connect(sv, &QScrollBar::rangeChanged, this, [this, fv, sv] { sync(sv, fv); });

    // The outside sideways bar mirrors the scrolling view's own one.
    QScrollBar *inner = m_scroll->horizontalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int min, int max) {
        m_hbar->setRange(min, max);
        m_hbar->setPageStep(inner->pageStep());
        m_hbar->setSingleStep(inner->singleStep());
        const bool needed = max > min;
        m_hbar->setVisible(needed);
        m_barSpacer->setFixedHeight(m_hbar->sizeHint().height());
        m_barSpacer->setVisible(needed);
    });
    // These two connections do not loop: a scroll bar given the value it already has emits no
    // valueChanged.
    connect(inner, &QScrollBar::valueChanged, m_hbar, &QScrollBar::setValue);
    connect(m_hbar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    auto relayout = [this] { relayoutColumns(); };
    connect(m_model, &QAbstractItemModel::modelReset, this, relayout);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, relayout);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, relayout);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this] {
        m_frozen->horizontalHeader()->viewport()->update();
        m_scroll->horizontalHeader()->viewport()->update();
    });
    connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this, [this] {
        m_frozen->viewport()->update();
        m_scroll->viewport()->update();
    });

    // The models go in only after the scroll bars are wired up, so the first range changes already
    // reach the outside bar and sync.
    m_frozen->setModel(m_model);
    m_scroll->setModel(m_model);
    for (QTableView *view : {m_frozen, m_scroll})
        keepPlaceAcrossResets(view, m_model);
    // The connections above answer later model changes only, so the first widths are set here.
    relayoutColumns();
}

// Both parts come from here with the same row height and header height, which keeps their rows
// level; the constructor then sets what differs between them.
QTableView *DtFrozenTableShell::makeView()
{
    auto *view = new QTableView(m_content);
    auto *header = new DtHeaderView(view);
    header->setFixedHeight(m_options.headerHeight);
    header->setLook(m_options.header);
    view->setHorizontalHeader(header);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(m_options.rowHeight);
    view->setItemDelegate(m_delegate);
    view->setShowGrid(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // In pixel mode a bar value is a pixel offset, and with equal fixed row heights the same value
    // shows the same rows in both views.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Neither view shows its own sideways bar; the one in the shell's grid stands in for it.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setMouseTracking(true);
    // Moves are then reported without a button held down, which the hover row depends on.
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
    return view;
}

QScrollBar *DtFrozenTableShell::frozenV() const
{
    return m_frozen->verticalScrollBar();
}

QScrollBar *DtFrozenTableShell::scrollV() const
{
    return m_scroll->verticalScrollBar();
}

void DtFrozenTableShell::sync(QScrollBar *target, QScrollBar *source)
{
    if (m_syncing || !target || !source)
        return;
    if (target->value() == source->value())
        return;
    // setValue emits valueChanged before it returns, and that signal calls sync the other way
    // round. The flag stops this echo; otherwise a target whose shorter range cut the value down
    // would pull the source back with it.
    m_syncing = true;
    target->setValue(source->value());
    m_syncing = false;
}

void DtFrozenTableShell::relayoutColumns()
{
    // Changing columns can resize the viewport, and eventFilter answers that by calling this
    // method again; the nested call is dropped.
    if (m_relayouting)
        return;
    m_relayouting = true;
    const int columns = m_model->columns();
    // The model may have fewer columns than are to be frozen, or none at all.
    const int frozenCount = qBound(0, m_options.frozenColumns, columns);

    int frozenUsed = 0;
    for (int c = 0; c < columns; ++c) {
        const bool frozen = c < frozenCount;
        // Each view holds all the columns and hides the other part's, so column numbers are the
        // model's own in both.
        m_frozen->setColumnHidden(c, !frozen);
        m_scroll->setColumnHidden(c, frozen);
        if (frozen) {
            const bool last = c + 1 == frozenCount;
            // The last frozen column fills the block: with a frozenWidth of 311 and a first column
            // of 100, the second gets 211. It keeps at least one pixel when the earlier ones use
            // up the block.
            const int width = last ? qMax(1, m_options.frozenWidth - frozenUsed) : m_model->columnInfo(c).width;
            m_frozen->setColumnWidth(c, width);
            frozenUsed += width;
        }
    }

    QList<int> widths;
    for (int c = frozenCount; c < columns; ++c)
        widths.append(m_model->columnInfo(c).width);
    // The viewport's width leaves out a visible vertical bar, so the columns fill just the room
    // that is left beside it.
    const QList<int> spread = spreadWidths(widths, m_options.scrollWidth, m_scroll->viewport()->width());
    for (int i = 0; i < spread.size(); ++i)
        m_scroll->setColumnWidth(frozenCount + i, spread[i]);
    m_relayouting = false;
}

int DtFrozenTableShell::scrollContentWidth() const
{
    int total = 0;
    for (int c = qBound(0, m_options.frozenColumns, m_model->columns()); c < m_model->columns(); ++c)
        total += m_scroll->columnWidth(c);
    return total;
}

QRect DtFrozenTableShell::cellRect(int viewRow, int column) const
{
    QTableView *view = column < m_options.frozenColumns ? m_frozen : m_scroll;
    // visualRect answers in viewport coordinates and follows the scroll position, so a cell
    // scrolled out of sight gives a rectangle outside the visible part.
    const QRect inViewport = view->visualRect(m_model->index(viewRow, column));
    return QRect(view->viewport()->mapTo(this, inViewport.topLeft()), inViewport.size());
}

bool DtFrozenTableShell::eventFilter(QObject *watched, QEvent *event)
{
    // makeView installs this filter before its result is stored in the member, so events can
    // arrive while either pointer is still null.
    if (!m_frozen || !m_scroll) // still being built
        return QWidget::eventFilter(watched, event);
    if (watched == m_content && event->type() == QEvent::Resize) {
        updateCardMask();
    } else if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        relayoutColumns();
    }
    if (watched == m_frozen->viewport() || watched == m_scroll->viewport()) {
        auto *view = watched == m_frozen->viewport() ? m_frozen : m_scroll;
        if (event->type() == QEvent::MouseMove) {
            // rowAt gives -1 below the last row, which clears the hover.
            setHovered(view->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y()));
        } else if (event->type() == QEvent::Leave) {
            setHovered(-1);
        } else if (event->type() == QEvent::Wheel) {
            // The row under the pointer changes while the list moves.
            setHovered(-1);
        }
    }
    // Events are only observed here and still reach the views.
    return QWidget::eventFilter(watched, event);
}

void DtFrozenTableShell::setHovered(int row)
{
    if (row == m_hovered)
        return;
    const int old = m_hovered;
    // The new row is stored before the repaints are asked for, as the delegate reads it when they
    // run. The old row is repainted too, to lose its highlight.
    m_hovered = row;
    updateRow(old);
    updateRow(row);
}

void DtFrozenTableShell::updateRow(int row)
{
    if (row < 0)
        return;
    for (QTableView *view : {m_frozen, m_scroll}) {
        const int y = view->rowViewportPosition(row);
        // The strip is as wide as the viewport, so it covers each visible cell of the row in that
        // view.
        view->viewport()->update(QRect(0, y, view->viewport()->width(), view->rowHeight(row)));
    }
}

void DtFrozenTableShell::updateCardMask()
{
    if (m_options.borderless) {
        m_content->clearMask();
        return;
    }
    // The content is clipped to the card's rounded outline; the card's own
    // anti-aliased border is drawn around it.
    QPainterPath outline;
    // The content lies inside the one-pixel border, so its corner radius is one less than the
    // card's: 8 becomes 7.
    outline.addRoundedRect(QRectF(m_content->rect()), kCardRadius - 1, kCardRadius - 1);
    m_content->setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void DtFrozenTableShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateCardMask();
}

void DtFrozenTableShell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF card = QRectF(m_card->geometry());
    if (m_options.borderless) {
        painter.fillRect(card, Qt::white);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(dtColor(kLine), 1));
    painter.setBrush(Qt::white);
    // A one-pixel pen is centred on its path, so the half-pixel inset puts the straight edges on
    // whole pixels. A card 100 wide is outlined from 0.5 to 99.5.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}
