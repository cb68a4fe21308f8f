/*
 * Builds the searchable country panel and opens it as a side drawer over the window of a given
 * widget. The panel sorts its own copy of the catalogue once, and the list model holds pointers
 * into that copy, so a search only swaps the pointer list. A click or an activated row leaves the
 * panel as a signal. The opening code turns that signal into a callback and closes the drawer
 * through its overlay handle. The awaitable variant uses the same callback to store the choice,
 * then waits for the drawer to close and returns what was stored.
 */
#include "app/ui_kit/overlay/country_picker_drawer.h"

#include "app/ui_kit/overlay/overlay_icons.h"
#include "app/ui_kit/overlay/overlay_look.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/overlay/overlay_host.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace widget_style;

namespace {

constexpr int kRowHeight = 52;
constexpr int kSide = 16;

platform::DrawerOptions drawerOptions()
{
    platform::DrawerOptions options;
    options.width = CountryPickerDrawer::kWidth;
    options.durationMs = 260;
    options.barrier = platform::OverlayBarrier{QColor(0, 0, 0, 89), true, QString()}; // black at 35 %
    return options;
}

// Flag, name (cut with an ellipsis) and "+code" in grey.
class CountryRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Works inwards from both ends: the flag takes the left, the code its measured width at the
    // right, and the name what is left between them. In a rect 360 wide that starts at 0, the flag
    // spans 16 to 42 and the name starts at 54. A code 30 wide starts at 313, so the name gets 313
    // - 12 - 54 = 247 pixels.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The record comes straight from the index, not through data(), so this delegate works
        // only with a model that stores a Country pointer there, as CountryListModel::index does.
        const auto *country = static_cast<const Country *>(index.internalPointer());
        if (!country)
            return;
        // The view paints its rows with one painter, so font, pen and hints must be put back
        // before the next row.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::TextAntialiasing);
        if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
            p->fillRect(option.rect, QColor(0xF8, 0xFA, 0xFC));
        const QRect row = option.rect.adjusted(kSide, 0, -kSide, 0);
        const QRectF flag(row.left(), row.center().y() - 12, 26, 24);
        overlay_icons::paintFlag(*p, flag, country->flag, country->code, 20);

        const QString code = QStringLiteral("+") + country->dialCode;
        // The font has to be set before the width is measured, as fontMetrics() follows the
        // painter's current font. The name below does the same with its own size before it is
        // elided.
        p->setFont(uiFont(12));
        const int codeWidth = p->fontMetrics().horizontalAdvance(code);
        const QRect codeBox(row.right() - codeWidth, row.top(), codeWidth, row.height());
        p->setPen(kHintGrey);
        p->drawText(codeBox, Qt::AlignVCenter | Qt::AlignRight, code);

        const QRect nameBox(int(flag.right()) + 12, row.top(), codeBox.left() - 12 - (int(flag.right()) + 12),
                            row.height());
        p->setFont(uiFont(13));
        p->setPen(kInk);
        p->drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft,
                    p->fontMetrics().elidedText(country->name, Qt::ElideRight, nameBox.width()));
        p->restore();
    }

    // The same height for each row, which setUniformItemSizes on the list relies on.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {200, kRowHeight}; }
};

} // namespace

// The shown rows; each index points at a record of the drawer's `_all` list.
class CountryListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces the rows in one model reset, so the view drops its old indexes, and with them the
    // current and selected row. The pointers are not owned and must stay valid until the next
    // call.
    void setRows(QList<const Country *> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<const Country *> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    // Puts the record's address into the index, so the delegate and the click handlers reach the
    // country without a row lookup. The const_cast only fits the pointer to createIndex; readers
    // cast it back to const. An out-of-range row gives an invalid index, whose pointer is null.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || column != 0 || row < 0 || row >= m_rows.size())
            return {};
        return createIndex(row, column, const_cast<Country *>(m_rows.at(row)));
    }

    // The delegate paints without these roles; the text, such as "India +91", serves accessibility
    // and the view's own keyboard search.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const Country *country = m_rows.at(index.row());
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return country->name + QStringLiteral(" +") + country->dialCode;
        return {};
    }

private:
    QList<const Country *> m_rows;
};

CountryPickerDrawer::CountryPickerDrawer(QWidget *parent)
    : QWidget(parent)
    , m_all(CountryCatalogue::all())
    , m_model(new CountryListModel(this))
    , m_search(new QLineEdit(this))
    , m_list(new QListView(this))
{
    useWhiteSurface(this);
    // Must come before the first filter(): the rows point into m_all, and sorting later would
    // leave them pointing at other countries. Countries of equal name keep their catalogue order.
    std::stable_sort(m_all.begin(), m_all.end(), [](const Country &a, const Country &b) { return a.name < b.name; });

    auto *title = new QLabel(QStringLiteral("Select Country"), this);
    title->setFont(uiFont(17, 700));
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, kInk);
    title->setPalette(titlePalette);

    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIconSize(QSize(20, 20));
    overlay_icons::setIcon(close, overlay_icons::Glyph::Cross, kInk, 20);
    close->setFixedSize(32, 32);
    connect(close, &QToolButton::clicked, this, &CountryPickerDrawer::closeRequested);
    m_close = close;

    auto *header = new QHBoxLayout;
    // The right margin is 10 instead of 16 because the 20 pixel cross sits in a 32 pixel button
    // with 6 spare on each side: 10 + 6 puts the cross itself at kSide.
    header->setContentsMargins(kSide, 14, 10, 14);
    header->addWidget(title, 1);
    header->addWidget(close);

    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, kBorder);
    line->setPalette(linePalette);

    m_search->setObjectName(QStringLiteral("countrySearch"));
    m_search->setPlaceholderText(QStringLiteral("Search country or dial code..."));
    overlay_icons::setIcon(m_search->addAction(QIcon(), QLineEdit::LeadingPosition), overlay_icons::Glyph::Magnifier,
                           kHintGrey, 18);
    m_search->setFont(uiFont(13));
    m_search->setMinimumHeight(40);
    m_search->setStyleSheet(QStringLiteral("QLineEdit#countrySearch { background: #F5F7FA; border: 1px solid #E2E8F0;"
                                           " border-radius: 8px; padding: 0 8px; color: #1B1B1B; }"
                                           "QLineEdit#countrySearch:focus { border-color: #2196F3; }"));
    // textChanged also fires when code sets or clears the text, so the list follows that as well
    // as typing.
    connect(m_search, &QLineEdit::textChanged, this, &CountryPickerDrawer::filter);

    m_list->setModel(m_model);
    m_list->setItemDelegate(new CountryRowDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    useSlimScrollBar(m_list);
    // Neither the viewport nor the list fills its background, so the white from the drawer's
    // paintEvent shows through.
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (const auto *country = static_cast<const Country *>(index.internalPointer()))
            emit picked(*country);
    });
    // Covers the Enter key on the current row. Some platforms also activate on a single or double
    // click, so one gesture can emit picked twice; openDrawer passes a choice on only while its
    // handle is open.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &index) {
        if (const auto *country = static_cast<const Country *>(index.internalPointer()))
            emit picked(*country);
    });

    auto *searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(kSide, 12, kSide, 8);
    searchRow->addWidget(m_search);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(line);
    layout->addLayout(searchRow);
    layout->addWidget(m_list, 1);
    // Focus given to the drawer itself lands in the search input.
    setFocusProxy(m_search);

    // The first fill: the model has no rows until this runs, and it needs the sorted list from
    // above.
    filter(QString());
}

CountryPickerDrawer::~CountryPickerDrawer() = default;

// Rebuilds the rows from the full list each time, so deleting a character brings countries back,
// and the sorted order is kept. The code may match in any position: "91" finds the code 91 and
// would also find 591.
void CountryPickerDrawer::filter(const QString &query)
{
    QList<const Country *> rows;
    rows.reserve(m_all.size());
    const QString needle = query.toLower();
    // as_const matters here: a plain loop over a shared QList could detach it and move the
    // records, leaving pointers held by the model dangling.
    for (const Country &country : std::as_const(m_all)) {
        if (query.isEmpty() || country.name.toLower().contains(needle) || country.dialCode.contains(query))
            rows.append(&country);
    }
    m_model->setRows(std::move(rows));
    m_list->scrollToTop();
}

// Returns copies in display order, so the result stays usable after the next search or after the
// drawer is gone.
QList<Country> CountryPickerDrawer::shownCountries() const
{
    QList<Country> shown;
    for (const Country *country : m_model->rows())
        shown.append(*country);
    return shown;
}

void CountryPickerDrawer::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

// The focus is requested from the event loop, after the current show handling has returned. The
// timer is bound to the input and dropped if that is destroyed first.
void CountryPickerDrawer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focused at once, so typing searches.
    QTimer::singleShot(0, m_search, [search = QPointer<QLineEdit>(m_search)] {
        if (search)
            search->setFocus(Qt::OtherFocusReason);
    });
}

namespace {

// Shared by both public functions. Without an overlay host it returns an empty handle, creates no
// drawer and never calls onSelect.
platform::OverlayHandle openDrawer(QWidget *context, std::function<void(const Country &)> onSelect)
{
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    if (!host)
        return {};
    auto *drawer = new CountryPickerDrawer;
    const platform::OverlayHandle handle = host->showDrawer(drawer, drawerOptions());
    // The drawer is also the receiver, so the connection and the captured onSelect are released
    // together with it. The handle is captured by value and does not depend on the caller keeping
    // its own.
    QObject::connect(drawer, &CountryPickerDrawer::picked, drawer,
                     [handle, onSelect = std::move(onSelect)](const Country &country) {
                         // The choice first, then the drawer goes.
                         if (handle.isOpen() && onSelect)
                             onSelect(country);
                         handle.close();
                     });
    // Closes without touching onSelect, which is how the awaiting caller ends up with no country.
    QObject::connect(drawer, &CountryPickerDrawer::closeRequested, drawer, [handle] { handle.close(); });
    return handle;
}

} // namespace

// The returned handle can be dropped, since the drawer's connections hold their own copies.
void showCountryPickerDrawer(QWidget *context, std::function<void(const Country &)> onSelect)
{
    openDrawer(context, std::move(onSelect));
}

// The context is used only to open the drawer, before the first suspension, so it need not outlive
// the wait.
QCoro::Task<std::optional<Country>> showCountryPickerDrawerAsync(QWidget *context)
{
    // Shared between this coroutine and the drawer's callback, so the storage lives as long as
    // either still needs it.
    auto chosen = std::make_shared<std::optional<Country>>();
    const platform::OverlayHandle handle = openDrawer(context, [chosen](const Country &country) { *chosen = country; });
    if (!handle.isValid())
        co_return std::nullopt;
    // The callback writes the choice before the handle is closed, so the value is in place when
    // this resumes. After the cross or a tap on the barrier it is still empty.
    co_await handle.result();
    co_return *chosen;
}
