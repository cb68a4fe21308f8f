/*
 * Draws the bar under a table: a page size picker with its menu, the total, and a row of page
 * buttons that shrinks to the room it gets. The footer derives the page count from the watched
 * total and the page size, and passes it with the clamped page to the pagination row whenever one
 * of them changes. Clicks travel the other way, through the two callbacks, and change nothing here
 * by themselves: the owner answers with setPageSize and setCurrentPage. The free functions at the
 * top hold the page arithmetic and need no widget.
 */
#include "app/lists/table/dt_table_footer.h"

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "platform/rx/rx.h"

#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace dt_style;

namespace {
constexpr int kBoxHeight = 28;
constexpr int kBoxGap = 2;
constexpr int kNavWidth = 28;
// The largest part of the window's width that the page buttons may take: 420 px of 1000.
constexpr qreal kPaginationShare = 0.42;
constexpr QRgb kPageBorder = 0xFFDEE2E6;
const QString kGap = QStringLiteral("…");
} // namespace

// Rounds up, so 40 rows at 20 a page give 2 pages and 41 give 3. An empty list still has one page,
// and the limit is applied in 64 bits before narrowing to int.
int dtPageCount(qint64 total, int pageSize)
{
    if (total <= 0 || pageSize <= 0)
        return 1;
    const qint64 pages = (total + pageSize - 1) / pageSize;
    return int(std::clamp<qint64>(pages, 1, kDtMaxPages));
}

// Lists the pages to show for page `c` of `n`, with 0 standing for a gap. Up to 9 pages are all
// listed. Beyond that come page 1, the pages around `c`, and the last three: page 10 of 20 gives 1
// 0 9 10 11 0 18 19 20.
QList<int> dtPageList(int n, int c)
{
    QList<int> pages;
    if (n <= 9) {
        for (int p = 1; p <= n; ++p)
            pages.append(p);
        return pages;
    }
    c = std::clamp(c, 1, n);
    // The early return guarantees n >= 10 here, and the clamp for `e` relies on it: with a smaller
    // n its lower bound 9 would exceed n - 1, which std::clamp does not allow.
    const int s = std::clamp(c - 1, 2, n - 1);
    // The lower bound of 9 keeps the start of the list steady: on pages 1 to 3 of 20 the run is
    // 2..9, giving 1 to 9, a gap, then 18 19 20.
    const int e = std::clamp(c + 1, 9, n - 1);
    pages.append(1);
    if (s > 2)
        pages.append(0);
    for (int p = s; p <= e; ++p)
        pages.append(p);
    // Takes just those of the last three pages that the run has not reached, so no page appears
    // twice. On page 20 of 20 the run ends at 19 and the tail is 20 alone, with no gap before it.
    QList<int> tail;
    for (int p = n - 2; p <= n; ++p)
        if (p > e)
            tail.append(p);
    if (!tail.isEmpty() && tail.first() > e + 1)
        pages.append(0);
    pages.append(tail);
    return pages;
}

// Keeps the first row of the old page in view. Page 3 at 20 a page starts at row 40, counted from
// 0, so it becomes page 5 at 10 a page and page 1 at 50. The result is capped at the last page of
// the new size.
int dtPageAfterSizeChange(int currentPage, int oldSize, int newSize, qint64 total)
{
    if (newSize == oldSize || newSize <= 0)
        return currentPage;
    const qint64 firstRecord = qint64(qMax(1, currentPage) - 1) * oldSize;
    const int page = int(firstRecord / newSize) + 1;
    return qMin(page, dtPageCount(total, newSize));
}

// --- pagination row --------------------------------------------------------

DtFooterPagination::DtFooterPagination(std::function<void(int)> onPageChanged, QWidget *parent)
    : QWidget(parent), m_onPageChanged(std::move(onPageChanged))
{
    setFixedHeight(32);
    setMouseTracking(true);
}

// The count is raised to at least 1 first, so the clamp of the current page has valid bounds. The
// size hint depends on the page list, hence updateGeometry().
void DtFooterPagination::setPages(int current, int pageCount)
{
    m_pageCount = qMax(1, pageCount);
    m_current = std::clamp(current, 1, m_pageCount);
    updateGeometry();
    update();
}

// Lays the row out from x = 0 at full size, without regard to the widget's width. Painting and hit
// testing both start from these slots and apply the same scale and shift. An arrow carries its
// Button value, while pages and gaps carry -1; a gap has page 0.
QList<DtFooterPagination::Slot> DtFooterPagination::layoutSlots() const
{
    QList<Slot> result;
    qreal x = 0;
    const qreal top = (height() - kBoxHeight) / 2.0;
    auto nav = [&](Button button, int page, bool enabled) {
        result.append({QRectF(x, top, kNavWidth, kBoxHeight), page, int(button), enabled});
        x += kNavWidth + kBoxGap;
    };
    nav(Button::First, 1, m_current >= 2);
    nav(Button::Previous, m_current - 1, m_current >= 2);
    // Pages are measured in bold even when drawn regular, so a box keeps its width when its page
    // becomes the current one. A 20 px number gets 34 px, and a 10 px one the minimum of 28.
    const QFontMetrics bold(dtFontOn(this, 12, 700));
    for (int page : dtPageList(m_pageCount, m_current)) {
        if (page == 0) {
            const qreal w = QFontMetrics(dtFontOn(this, 12)).horizontalAdvance(kGap) + 8;
            result.append({QRectF(x, top, w, kBoxHeight), 0, -1, false});
            x += w + kBoxGap;
            continue;
        }
        const qreal w = qMax<qreal>(28, bold.horizontalAdvance(QString::number(page)) + 14);
        result.append({QRectF(x, top, w, kBoxHeight), page, -1, true});
        x += w + kBoxGap;
    }
    nav(Button::Next, m_current + 1, m_current < m_pageCount);
    nav(Button::Last, m_pageCount, m_current < m_pageCount);
    return result;
}

int DtFooterPagination::naturalWidth() const
{
    const QList<Slot> all = layoutSlots();
    return all.isEmpty() ? 0 : qCeil(all.last().rect.right());
}

// Shrinks but does not enlarge: a row 400 px wide in a 300 px widget gives 0.75, and a row that
// fits gives 1.
qreal DtFooterPagination::scale() const
{
    const int natural = naturalWidth();
    return natural > width() && natural > 0 ? qreal(width()) / natural : 1.0;
}

QRectF DtFooterPagination::toWidget(const QRectF &rect) const
{
    // Right-aligned in the widget, scaled about the right edge's centre line.
    const qreal s = scale();
    // Whatever width is left over goes to the left: a 200 px row in 300 px starts at 100. A row
    // that had to be shrunk fills the widget and starts at 0.
    const qreal offset = width() - naturalWidth() * s;
    const qreal cy = height() / 2.0;
    return QRectF(offset + rect.left() * s, cy + (rect.top() - cy) * s, rect.width() * s, rect.height() * s);
}

QSize DtFooterPagination::sizeHint() const
{
    return {naturalWidth(), 32};
}

QStringList DtFooterPagination::labels() const
{
    QStringList result;
    for (int page : dtPageList(m_pageCount, m_current))
        result.append(page == 0 ? kGap : QString::number(page));
    return result;
}

// Repeats the conditions given to the arrows in layoutSlots, so the two must be changed together.
bool DtFooterPagination::isEnabled(Button button) const
{
    return button == Button::First || button == Button::Previous ? m_current >= 2 : m_current < m_pageCount;
}

QRect DtFooterPagination::buttonRect(Button button) const
{
    for (const Slot &slot : layoutSlots())
        if (slot.button == int(button))
            return toWidget(slot.rect).toAlignedRect();
    return {};
}

// Arrows carry target pages too, so they are passed over by their button value. A page hidden in a
// gap has no slot and gives an empty rectangle.
QRect DtFooterPagination::pageRect(int page) const
{
    for (const Slot &slot : layoutSlots())
        if (slot.button < 0 && slot.page == page && page > 0)
            return toWidget(slot.rect).toAlignedRect();
    return {};
}

void DtFooterPagination::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = scale();
    // The same mapping as toWidget, written as a painter transform. If the two differ, clicks land
    // beside the buttons that are drawn.
    p.translate(width() - naturalWidth() * s, height() / 2.0 * (1 - s));
    p.scale(s, s);
    for (const Slot &slot : layoutSlots()) {
        if (slot.button >= 0) {
            // Indexed by the Button value, so the order here must follow that enum.
            static constexpr DtGlyph glyphs[] = {DtGlyph::FirstPage, DtGlyph::ChevronLeft, DtGlyph::ChevronRight,
                                                 DtGlyph::LastPage};
            const QRectF icon(slot.rect.center().x() - 9, slot.rect.center().y() - 9, 18, 18);
            paintDtGlyph(p, icon, glyphs[slot.button], dtColor(slot.enabled ? kStrong : kLine));
        } else if (slot.page == 0) {
            p.setFont(dtFont(12));
            p.setPen(dtColor(kMuted));
            p.drawText(slot.rect, Qt::AlignCenter, kGap);
        } else {
            const bool current = slot.page == m_current;
            const QRectF box = slot.rect.adjusted(0.5, 0.5, -0.5, -0.5);
            p.setPen(QPen(dtColor(current ? kAccent : kPageBorder), 1));
            p.setBrush(current ? QBrush(dtColor(kAccent)) : QBrush(Qt::NoBrush));
            p.drawRoundedRect(box, 4, 4);
            p.setFont(dtFont(12, current ? 700 : 400));
            p.setPen(current ? QColor(Qt::white) : dtColor(kStrong));
            p.drawText(slot.rect, Qt::AlignCenter | Qt::TextSingleLine, QString::number(slot.page));
        }
    }
}

void DtFooterPagination::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    for (const Slot &slot : layoutSlots()) {
        if (!toWidget(slot.rect).contains(pos))
            continue;
        // A disabled arrow or a gap swallows the click. The current page is enabled as well, so
        // clicking it reports it again.
        if (slot.enabled && slot.page > 0 && m_onPageChanged)
            m_onPageChanged(slot.page);
        return;
    }
}

// --- footer ----------------------------------------------------------------

namespace {

class SizePicker : public QWidget
{
public:
    SizePicker(int size, QWidget *parent) : QWidget(parent), m_size(size)
    {
        setFixedHeight(28);
        setCursor(Qt::PointingHandCursor);
        updateWidth();
    }
    void setSize(int size)
    {
        m_size = size;
        updateWidth();
        update();
    }
    int size() const { return m_size; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(dtColor(kAccent), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.setFont(dtFont(12, 600));
        p.setPen(dtColor(kAccent));
        p.drawText(QRectF(10, 0, width() - 30, height()), Qt::AlignLeft | Qt::AlignVCenter, QString::number(m_size));
        paintDtGlyph(p, QRectF(width() - 22, height() / 2.0 - 8, 16, 16), DtGlyph::ChevronDown, dtColor(kAccent));
    }

private:
    void updateWidth()
    {
        // The 36 px hold the 10 px before the number, the 16 px arrow and the space around it. A
        // 14 px number gives a width of 50, with the text ending at 24 and the arrow at 28..44.
        setFixedWidth(QFontMetrics(dtFontOn(this, 12, 600)).horizontalAdvance(QString::number(m_size)) + 36);
    }
    int m_size;
};

class SizeMenu : public QWidget
{
public:
    SizeMenu(int current, std::function<void(int)> onChosen)
    {
        setObjectName(QStringLiteral("dtPageSizeMenu"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(4, 4, 4, 4);
        column->setSpacing(0);
        for (int size : kDtPageSizes) {
            auto *entry = new QPushButton(QString::number(size), this);
            entry->setObjectName(QString::number(size));
            entry->setFixedHeight(32);
            entry->setCursor(Qt::PointingHandCursor);
            entry->setFont(dtFont(12, size == current ? 600 : 400));
            entry->setStyleSheet(size == current
                ? QStringLiteral("QPushButton{text-align:left;padding:0 12px;border:none;border-radius:4px;"
                                 "background:#EFF6FF;color:#2196F3;}")
                : QStringLiteral("QPushButton{text-align:left;padding:0 12px;border:none;border-radius:4px;"
                                 "background:transparent;color:#1B1B1B;}QPushButton:hover{background:#F5F7FA;}"));
            // Each entry keeps its own copy of the callback and its size, so neither depends on
            // the constructor's arguments staying alive.
            connect(entry, &QPushButton::clicked, this, [onChosen, size] { onChosen(size); });
            column->addWidget(entry);
        }
        setFixedWidth(90);
        dt_style::dtAddMenuShadow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(dtColor(kMenuBorder), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

} // namespace

DtTableFooter::DtTableFooter(platform::Rx<int> &total, int pageSize, int currentPage,
                             std::function<void(int)> onPageSizeChanged, std::function<void(int)> onPageChanged,
                             int horizontalPadding, QWidget *parent)
    : QWidget(parent), m_total(total), m_pageSize(pageSize), m_currentPage(currentPage),
      m_onPageSizeChanged(std::move(onPageSizeChanged))
{
    setObjectName(QStringLiteral("dtTableFooter"));
    setFixedHeight(44);
    auto *row = new QHBoxLayout(this);
    // The 1 px on top keeps the contents off the separator line drawn in paintEvent.
    row->setContentsMargins(horizontalPadding, 1, horizontalPadding, 0);
    row->setSpacing(0);

    auto *rowsLabel = new QLabel(QStringLiteral("Rows per page:"), this);
    rowsLabel->setFont(dtFont(12));
    rowsLabel->setStyleSheet(QStringLiteral("color:#677489;"));
    row->addWidget(rowsLabel);
    row->addSpacing(6);
    m_sizePicker = new SizePicker(pageSize, this);
    // The picker has no click handling of its own; its mouse events are caught in eventFilter.
    m_sizePicker->installEventFilter(this);
    row->addWidget(m_sizePicker);
    // The total keeps a gap after the page size in a narrow column too.
    row->addSpacing(12);
    row->addStretch(1);

    m_totalLabel = new QLabel(this);
    m_totalLabel->setTextFormat(Qt::RichText);
    m_totalLabel->setFont(dtFont(12));
    row->addWidget(m_totalLabel);
    row->addSpacing(12);

    m_paginationBox = new QWidget(this);
    auto *boxLayout = new QHBoxLayout(m_paginationBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_pagination = new DtFooterPagination(std::move(onPageChanged), m_paginationBox);
    boxLayout->addWidget(m_pagination);
    row->addWidget(m_paginationBox);

    m_total.watch(this, [this] { refresh(); });
    // Draws the first state. It has to come after the label and the pagination are built, because
    // refresh writes to both.
    refresh();
}

// Does not call the size callback, so the owner can call this from that callback without a loop.
// The stored page stays as it is; choosing a new one is up to the owner.
void DtTableFooter::setPageSize(int pageSize)
{
    m_pageSize = pageSize;
    // The cast relies on the constructor, which puts a SizePicker in this member.
    static_cast<SizePicker *>(m_sizePicker)->setSize(pageSize);
    refresh();
}

void DtTableFooter::setCurrentPage(int page)
{
    m_currentPage = page;
    refresh();
}

int DtTableFooter::pageCount() const
{
    return dtPageCount(m_total.value(), m_pageSize);
}

// Clamps on reading and leaves the stored page alone. With page 5 stored at 20 a page, a total of
// 45 shows page 3, and page 5 returns once the total reaches 100.
int DtTableFooter::shownPage() const
{
    return std::clamp(m_currentPage, 1, pageCount());
}

QString DtTableFooter::totalText() const
{
    return QStringLiteral("Total Results: ") + QString::number(m_total.value());
}

void DtTableFooter::refresh()
{
    m_totalLabel->setText(QStringLiteral("<span style='color:#677489'>Total Results: </span>"
                                         "<span style='color:#2196F3;font-weight:600'>%1</span>")
                              .arg(QString::number(m_total.value())));
    // The order matters: fitPagination measures the total's label and the page row, so both need
    // their new contents before it runs.
    m_pagination->setPages(shownPage(), pageCount());
    fitPagination();
}

// Gives the page buttons the smaller of their window share and the room the footer has left, but
// at least 40 px. In a 1000 px window the share is 420; a 600 px footer whose other parts need 250
// allows 350, so a 400 px row is drawn at 0.875.
void DtTableFooter::fitPagination()
{
    const QWidget *w = window();
    int box = qMax(40, int((w ? w->width() : width()) * kPaginationShare));
    // In a column narrower than the window (a profile's middle column) the
    // page buttons take no more than the footer's own width leaves beside
    // its other parts, so the footer never stands out of its column.
    if (width() > 0) {
        const QMargins margins = layout()->contentsMargins();
        int others = margins.left() + margins.right();
        // Counts the spacers along with the widgets. The layout's own spacing is 0, so the hints
        // and margins add up to everything beside the page buttons.
        for (int i = 0; i < layout()->count(); ++i) {
            QLayoutItem *item = layout()->itemAt(i);
            if (item->widget() != m_paginationBox)
                others += item->sizeHint().width();
        }
        box = qMin(box, qMax(40, width() - others));
    }
    m_paginationBox->setFixedWidth(box);
    // The row is no wider than its contents need, and the alignment below pushes it to the right
    // of the box.
    m_pagination->setFixedWidth(qMin(box, m_pagination->naturalWidth()));
    m_paginationBox->layout()->setAlignment(m_pagination, Qt::AlignRight | Qt::AlignVCenter);
}

// Returns the menu already open if there is one, so a second click does not stack another on top.
AnchoredPopup *DtTableFooter::openSizeMenu()
{
    if (m_sizeMenu)
        return m_sizeMenu;
    auto *menu = new SizeMenu(m_pageSize, [this](int size) {
        // The menu is dismissed before the size is reported, so it is already closing when the
        // owner redraws.
        if (m_sizeMenu)
            m_sizeMenu->dismiss();
        if (m_onPageSizeChanged)
            m_onPageSizeChanged(size);
    });
    menu->adjustSize();
    // The footer sits at the bottom of the page: the menu opens upward when
    // there is no room below.
    QWidget *w = window();
    // The distance from the picker's bottom edge to the window's. With the edge at 790 in an 800
    // px window just 10 px are left, less than one 32 px entry, so the menu opens upward.
    const int below = w->height() - m_sizePicker->mapTo(w, QPoint(0, m_sizePicker->height())).y();
    m_sizeMenu = AnchoredPopup::open(m_sizePicker, menu,
                                     below >= menu->sizeHint().height() + 4 ? AnchoredPopup::Direction::Down
                                                                            : AnchoredPopup::Direction::Up,
                                     4, false);
    return m_sizeMenu;
}

bool DtTableFooter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sizePicker && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openSizeMenu();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The room for the page buttons depends on the footer's width, so it is worked out again on each
// resize.
void DtTableFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPagination();
}

void DtTableFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, 0, width(), 1), dtColor(kBandLine));
}
