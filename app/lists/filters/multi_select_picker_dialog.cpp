/*
 * Shows a searchable, paged list of options in a dialog and gives back the set the user ticked.
 * The panel keeps two lists: the selection, which is the result, and the shown items, which hold
 * the selection plus whatever pages have arrived. Opening, typing, scrolling near the end and
 * Retry all go through one loading coroutine, which runs one load at a time and rebuilds the rows
 * before and after it. Ticking a row changes the selection and that row alone. Closing sets a flag
 * that makes a late answer count for nothing, and the awaiting caller then gets either a list or
 * nothing.
 */
#include "app/lists/filters/multi_select_picker_dialog.h"

#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/table/dt_dialog.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_delegate.h"
#include "app/ui_kit/widgets/field_focus.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/painted_text_button.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace dt_style;

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 540;
// An answer with at least this many items is taken to mean that more may follow: 10 items keep
// paging on, 9 end it.
constexpr int kMorePageThreshold = 10;
// Pixels left below the view at which the next page is asked for, so that loading starts before
// the user reaches the very end.
constexpr int kLoadMoreDistance = 60;

// One option line: a checkable button that paints its own tick box and label. It holds no
// selection itself; the panel's list decides, and the tick mirrors it.
class PickerRow : public PaintedTextButton
{
public:
    PickerRow(const QString &label, bool checked, QWidget *parent) : PaintedTextButton(label, parent)
    {
        // Must come before setChecked, which does nothing on a button that is not checkable.
        setCheckable(true);
        setChecked(checked);
        setFixedHeight(40);
        setCursor(Qt::PointingHandCursor);
        // Asks Qt to repaint when the pointer enters or leaves; without it the underMouse()
        // background could stay stale.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (underMouse())
            p.fillRect(rect(), QColor(0xF5, 0xF7, 0xFA));
        paintDtCheckBox(p, QRectF(16, height() / 2.0 - 9, 18, 18), isChecked());
        p.setFont(dtFont(13));
        p.setPen(dtColor(kStrong));
        // Text starts 12 past the 18 wide box (16 + 18 + 12 = 46) and stops 16 before the right
        // edge: a row 460 wide leaves 398 for the label, and a longer one is elided.
        const QRect text(46, 0, width() - 62, height());
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(dtFontOn(this, 13)).elidedText(label(), Qt::ElideRight, text.width()));
    }
};

class Line : public QWidget
{
public:
    explicit Line(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), dtColor(kMenuBorder)); }
};

} // namespace

// Builds the widgets, wires them and starts the first load. The initial choices serve both as the
// selection and as the first rows, so they can be seen and unticked before any page arrives.
MultiSelectPickerPanel::MultiSelectPickerPanel(const QString &title, QList<PickerItem> initial, PickerFetch fetch,
                                               QWidget *parent)
    : DialogContent(parent), m_fetch(std::move(fetch)), m_shown(initial), m_selection(std::move(initial))
{
    setObjectName(QStringLiteral("multiSelectPicker"));
    setCornerRadius(8);
    setFixedSize(kWidth, kHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(20, 16, 12, 8);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setFont(dtFont(15, 700));
    titleLabel->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
    head->addWidget(titleLabel, 1);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    setDtGlyphIcon(close, DtGlyph::Close, dtColor(kMuted), 20);
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    m_close = close;
    head->addWidget(close);
    column->addLayout(head);

    auto *searchBox = new QWidget(this);
    auto *searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(20, 4, 20, 12);
    auto *field = new QWidget(searchBox);
    field->setFixedHeight(38);
    field->setObjectName(QStringLiteral("searchBox"));
    // The selector by object name keeps the border on this box; a bare rule would also reach the
    // child widgets.
    field->setStyleSheet(QStringLiteral("#searchBox{border:1px solid #E2E8F0;border-radius:6px;background:white;}"));
    auto *fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(10, 0, 10, 0);
    fieldRow->setSpacing(8);
    fieldRow->addWidget(dtGlyphView(DtGlyph::Search, dtColor(kMuted), 18, field));
    m_searchField = new QLineEdit(field);
    m_searchField->setFrame(false);
    m_searchField->setPlaceholderText(QStringLiteral("Search…"));
    m_searchField->setFont(dtFont(13));
    m_searchField->setStyleSheet(QStringLiteral("QLineEdit{border:none;background:transparent;color:#1B1B1B;}"));
    fieldRow->addWidget(m_searchField, 1);
    focusInputOnClick(field, m_searchField);
    searchRow->addWidget(field);
    column->addWidget(searchBox);
    column->addWidget(new Line(this));

    m_list = new QScrollArea(this);
    m_list->setObjectName(QStringLiteral("options"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("rows"));
    m_rows->setStyleSheet(QStringLiteral("#rows{background:white;}"));
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 4, 0, 4);
    m_rowsLayout->setSpacing(0);
    // A row ticks itself (toggle): one whose option stayed is kept as it is.
    m_keyedRows = std::make_unique<KeyedRows<QString, PickerItem>>(
        m_rowsLayout, [](const PickerItem &item) { return item.key; },
        [this](const PickerItem &item) { return makeRow(item); });
    // The scroll area takes ownership of m_rows, which was made without a parent.
    m_list->setWidget(m_rows);
    column->addWidget(m_list, 1);
    column->addWidget(new Line(this));

    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(20, 10, 16, 12);
    foot->setSpacing(8);
    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("count"));
    m_footer->setFont(dtFont(13));
    m_footer->setStyleSheet(QStringLiteral("color:#677489;"));
    foot->addWidget(m_footer, 1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFont(dtFont(13, 600));
    cancel->setFixedHeight(36);
    cancel->setStyleSheet(QStringLiteral("QPushButton{background:white;color:#677489;border:1px solid #E2E8F0;"
                                         "border-radius:6px;padding:0 16px;}"));
    auto *done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("done"));
    done->setCursor(Qt::PointingHandCursor);
    done->setFont(dtFont(13, 600));
    done->setFixedHeight(36);
    done->setStyleSheet(QStringLiteral("QPushButton{background:#2196F3;color:white;border:none;border-radius:6px;"
                                       "padding:0 20px;}"));
    m_cancel = cancel;
    m_done = done;
    foot->addWidget(cancel);
    foot->addWidget(done);
    column->addLayout(foot);

    // However the dialog ends, a load still running changes nothing after.
    connect(this, &DialogContent::finished, this, [this] { m_closed = true; });
    // An empty result stands for cancelling, here and in Cancel: open() turns it into nullopt.
    connect(close, &QToolButton::clicked, this, [this] {
        m_closed = true;
        finish({});
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_closed = true;
        finish({});
    });
    // The variant is valid even when the selection is empty, so Done with nothing ticked returns
    // an empty list and is not mistaken for a cancel.
    connect(done, &QPushButton::clicked, this, [this] {
        m_closed = true;
        finish(QVariant::fromValue(m_selection));
    });
    // Each keystroke asks for a reload, but during a load fetchPage returns at once and only
    // m_search changes. Typing "a", "ab", "abc" while "a" loads therefore costs one further load,
    // for "abc".
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_search = text;
        fetchPage(true);
    });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });

    rebuildList();
    updateFooter();
    // Runs right away up to its first co_await, including a rebuildList and the call to m_fetch,
    // so the rows, layout and footer must exist by now.
    fetchPage(true);
}

MultiSelectPickerPanel::~MultiSelectPickerPanel()
{
    // From here fetchPage stops at its first check. Its QPointer is cleared only later, by the
    // base class destructors.
    m_closed = true;
}

// Loads one page. With `reset` it starts again at page 1 and replaces the shown list; otherwise it
// appends the next page. The old rows stay visible until the answer comes.
QCoro::Task<void> MultiSelectPickerPanel::fetchPage(bool reset)
{
    if (m_loading || m_closed)
        co_return;
    // Set before rebuildList, because changing the rows can move the scroll bar and call onScroll,
    // which must not start a second load.
    m_loading = true;
    if (reset) {
        m_nextPage = 1;
        m_hasMore = true;
    }
    m_failure.reset();
    rebuildList();
    // Copies taken before suspending: m_search may change during the wait, and the comparison
    // below needs the text this page was asked for.
    const QString search = m_search;
    const int page = m_nextPage;
    QPointer<MultiSelectPickerPanel> self(this);
    std::optional<QList<PickerItem>> items;
    QString failure;
    try {
        LoadResult<QList<PickerItem>> loaded = co_await m_fetch(page, search);
        if (loaded.ok())
            items = loaded.take();
        else
            failure = loaded.failure();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("Unknown error");
    }
    // `self` is tested first, since m_closed may only be read while the panel still exists.
    if (!self || m_closed)
        co_return;
    // Must be cleared before the reload below, which would otherwise return at its own m_loading
    // check.
    m_loading = false;
    if (search != m_search) {
        // Typed while this page loaded: its answer belongs to the old text.
        rebuildList();
        fetchPage(true);
        co_return;
    }
    if (items) {
        if (reset) {
            QStringList pageKeys;
            for (const PickerItem &item : *items)
                pageKeys.append(item.key);
            QList<PickerItem> merged;
            // Chosen items missing from the page go first, so every selected item keeps a row even
            // when the search does not match it. Selection A, B and page B, C show A, B, C.
            for (const PickerItem &chosen : std::as_const(m_selection))
                if (!pageKeys.contains(chosen.key))
                    merged.append(chosen);
            merged.append(*items);
            m_shown = merged;
        } else {
            QStringList shownKeys;
            for (const PickerItem &item : std::as_const(m_shown))
                shownKeys.append(item.key);
            for (const PickerItem &item : *items) {
                // Skips keys already listed, such as a chosen item placed on top at the reset
                // whose own page arrives now. Adding each new key to shownKeys also drops repeats
                // within the page.
                if (!shownKeys.contains(item.key)) {
                    m_shown.append(item);
                    shownKeys.append(item.key);
                }
            }
        }
        // A last page of exactly 10 leads to one more load; an empty answer to that one ends the
        // paging.
        m_hasMore = items->size() >= kMorePageThreshold;
        ++m_nextPage;
    } else {
        // The list stays as it was; "Retry" asks for the same page.
        m_failure = failure;
        // Retry runs later and must repeat the same kind of load: a failed new search has to
        // replace the rows, not append to those of the old text.
        m_failedReset = reset;
    }
    rebuildList();
}

void MultiSelectPickerPanel::onScroll()
{
    QScrollBar *bar = m_list->verticalScrollBar();
    // With a maximum of 400, a value of 340 loads and 339 does not. A failure blocks loading by
    // scroll, so a failing page is not asked for again until Retry or a new search clears it.
    if (bar->maximum() - bar->value() <= kLoadMoreDistance && !m_loading && m_hasMore && !m_failure)
        fetchPage(false);
}

// Adds or removes by key, so labels play no part. The selection keeps the order of ticking: an
// item unticked and ticked again moves to the end. setChecked emits no clicked signal, so setting
// the tick cannot call back here.
void MultiSelectPickerPanel::toggle(const PickerItem &item)
{
    const auto found = std::find_if(m_selection.begin(), m_selection.end(),
                                    [&](const PickerItem &chosen) { return chosen.key == item.key; });
    if (found != m_selection.end())
        m_selection.erase(found);
    else
        m_selection.append(item);
    // The row is ticked in place: it keeps the focus, the list its place.
    if (QAbstractButton *row = rowFor(item.key))
        row->setChecked(isSelected(item.key));
    updateFooter();
}

bool MultiSelectPickerPanel::isSelected(const QString &key) const
{
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [&](const PickerItem &chosen) { return chosen.key == key; });
}

QWidget *MultiSelectPickerPanel::makeRow(const PickerItem &item)
{
    auto *row = new PickerRow(item.label, isSelected(item.key), m_rows);
    // rowFor() finds the row by this name.
    row->setObjectName(item.key);
    // Captures the key alone and looks the item up on click, because m_shown may have been
    // replaced since the row was made.
    connect(row, &QAbstractButton::clicked, this, [this, key = item.key] {
        for (const PickerItem &shown : std::as_const(m_shown)) {
            if (shown.key == key) {
                toggle(PickerItem(shown));
                return;
            }
        }
    });
    // A new widget counts as hidden until shown, and rowFor() passes over hidden rows.
    row->show();
    return row;
}

// Brings the rows in line with m_shown, then adds what the state calls for: a spinner, a failure
// with Retry, or "No options" centred in an empty list, or a small spinner or failure below the
// rows.
void MultiSelectPickerPanel::rebuildList()
{
    // A named local, so it lasts until whichever return is taken and spans both the removal and
    // the rebuild.
    const ScrollHold hold(m_rows);
    // What stands after the rows (spinners, a failure, the stretch) is made
    // again; the rows themselves are kept by key.
    while (m_rowsLayout->count() > int(m_keyedRows->size())) {
        // Runs before the update, while size() still counts the rows in the layout. With 12 rows,
        // a spinner and a stretch, index 12 is taken twice.
        QLayoutItem *item = m_rowsLayout->takeAt(int(m_keyedRows->size()));
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater(); // a Retry's own click may be what rebuilds the list
        }
        // takeAt hands the layout item to the caller; deleting it leaves its widget alone, which
        // is why that is dealt with separately above.
        delete item;
    }
    m_keyedRows->update(m_shown);
    if (m_shown.isEmpty() && m_loading) {
        auto *spinner = new LoadingSpinner(m_rows);
        spinner->setObjectName(QStringLiteral("spinner"));
        spinner->setDiameter(28);
        spinner->setColor(dtColor(kAccent));
        m_rowsLayout->addStretch(1);
        m_rowsLayout->addWidget(spinner, 0, Qt::AlignCenter);
        m_rowsLayout->addStretch(1);
        spinner->show();
        return;
    }
    // Reads *m_failure, so both uses stand behind showsLoadFailure().
    const auto addFailure = [this] {
        auto *failed = new PickerLoadFailure([this] { fetchPage(m_failedReset); }, m_rows);
        failed->setReason(*m_failure);
        m_rowsLayout->addWidget(failed);
        failed->show();
    };
    if (m_shown.isEmpty() && showsLoadFailure()) {
        m_rowsLayout->addStretch(1);
        addFailure();
        m_rowsLayout->addStretch(1);
        return;
    }
    // Reached only with no load running and no failure to show, so it means an answer without
    // items. Chosen items would have kept the list from being empty.
    if (m_shown.isEmpty()) {
        auto *none = new QLabel(QStringLiteral("No options"), m_rows);
        none->setObjectName(QStringLiteral("noOptions"));
        none->setFont(dtFont(13));
        none->setStyleSheet(QStringLiteral("color:#677489;"));
        m_rowsLayout->addStretch(1);
        m_rowsLayout->addWidget(none, 0, Qt::AlignCenter);
        m_rowsLayout->addStretch(1);
        none->show();
        return;
    }
    if (m_loading) {
        auto *more = new LoadingSpinner(m_rows);
        more->setObjectName(QStringLiteral("moreSpinner"));
        more->setDiameter(18);
        more->setColor(dtColor(kAccent));
        m_rowsLayout->addWidget(more, 0, Qt::AlignHCenter);
        more->show();
    }
    if (showsLoadFailure())
        addFailure();
    // Takes up the spare height, so a few rows stay at the top and do not spread out.
    m_rowsLayout->addStretch(1);
    m_rows->adjustSize();
}

void MultiSelectPickerPanel::updateFooter()
{
    m_footer->setText(footerText());
}

QString MultiSelectPickerPanel::footerText() const
{
    return QString::number(m_selection.size()) + QStringLiteral(" selected");
}

QStringList MultiSelectPickerPanel::shownLabels() const
{
    QStringList labels;
    for (const PickerItem &item : m_shown)
        labels.append(item.label);
    return labels;
}

// In the order of ticking, which may differ from the order of the rows.
QStringList MultiSelectPickerPanel::selectedKeys() const
{
    QStringList keys;
    for (const PickerItem &item : m_selection)
        keys.append(item.key);
    return keys;
}

namespace {
// Rows replaced by a rebuild linger hidden until deleted: only shown ones count.
bool showsChild(const QWidget *parent, const QString &name)
{
    const auto found = parent->findChildren<QWidget *>(name);
    // isHidden() and not isVisible(): a child that was shown counts even while the dialog itself
    // is not yet on screen.
    return std::any_of(found.begin(), found.end(), [](const QWidget *w) { return !w->isHidden(); });
}
} // namespace

bool MultiSelectPickerPanel::showsSpinner() const
{
    return showsChild(m_rows, QStringLiteral("spinner"));
}

bool MultiSelectPickerPanel::showsNoOptions() const
{
    return showsChild(m_rows, QStringLiteral("noOptions"));
}

// The button of the failure now shown, or null when there is none; one already replaced may still
// wait for deletion, hidden.
QAbstractButton *MultiSelectPickerPanel::retryButton() const
{
    for (auto *failed : m_rows->findChildren<PickerLoadFailure *>())
        if (!failed->isHidden())
            return failed->retryButton();
    return nullptr;
}

QAbstractButton *MultiSelectPickerPanel::rowFor(const QString &key) const
{
    for (auto *row : m_rows->findChildren<QAbstractButton *>(key))
        if (!row->isHidden())
            return row;
    return nullptr;
}

// Gives nullopt when the dialog was cancelled and a list, perhaps empty, after Done.
// FilterMultiSelectRow::pick relies on the difference: nullopt keeps its records, an empty list
// clears them.
QCoro::Task<std::optional<QList<PickerItem>>> MultiSelectPickerDialog::open(QWidget *context, QString title,
                                                                           QList<PickerItem> initial,
                                                                           PickerFetch fetch)
{
    auto *panel = new MultiSelectPickerPanel(title, std::move(initial), std::move(fetch));
    const QVariant result = co_await dtPresentDialog(context, panel);
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.value<QList<PickerItem>>();
}
