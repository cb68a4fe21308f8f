/*
 * Builds two kinds of bottom sheet, a pick list with optional search and a frame around a caller's
 * widget, then sizes them, shows them and waits for the value they close with. In the pick list
 * `m_shown` holds the items on display and `m_selection` the ticked ones; `rebuildRows` turns them
 * into row widgets. Rows know their item by its index in `m_shown`, so a change to that list must
 * be followed by `rebuildRows`. Typing starts a delay, then `runSearch`, whose tickets let just
 * the newest search change the rows. The result travels as a `QVariant`, which the open functions
 * turn into an optional.
 */
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "platform/clock/timer.h"

#include "app/lists/sheets/sheet_parts.h"
#include "app/ui_kit/pick_multi.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/overlay/overlay_host.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

int bottomSheetHeight(qreal screenHeight, qreal heightFactor, qreal keyboardInset)
{
    const qreal cap = screenHeight * heightFactor;
    return qRound(std::clamp(cap - keyboardInset, std::min<qreal>(200, cap), cap));
}

namespace {

// The small grey handle a sheet may show at its top.
QFrame *sheetDragHandle(QWidget *parent)
{
    auto *handle = new QFrame(parent);
    handle->setObjectName(QStringLiteral("sheetDragHandle"));
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("#sheetDragHandle{background:#CBD5E1;border-radius:2px;}"));
    return handle;
}

} // namespace

PickListSheet::PickListSheet(Setup setup, QWidget *parent) : QWidget(parent), m_setup(std::move(setup))
{
    useSheetPalette(this);
    // `m_setup.items` stays untouched, so emptying the search field can bring the full list back.
    m_shown = m_setup.items;
    m_selection = m_setup.initialSelection;
    const bool multi = m_setup.mode == Mode::Multi;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    if (m_setup.dragHandle) {
        column->addWidget(sheetDragHandle(this), 0, Qt::AlignHCenter);
        column->addSpacing(8);
    }

    auto *header = new QHBoxLayout;
    header->setContentsMargins(8, 0, 8, 8);
    m_close = sheetCloseButton(sheet_style::kGrey, this);
    connect(m_close, &QAbstractButton::clicked, this, [this] { closeOwnLayer(this); });
    header->addWidget(m_close);
    header->addWidget(sheetTitle(m_setup.title, this), 1);
    if (multi) {
        auto *done = new QPushButton(u"Done"_s, this);
        done->setFlat(true);
        done->setCursor(Qt::PointingHandCursor);
        done->setFont(widget_style::uiFont(14, 600));
        done->setStyleSheet(u"QPushButton { color: #2196F3; border: none; padding: 6px 12px; }"_s);
        // Done hands over the selection even when nothing is ticked, so `openMulti` gives an empty
        // list then, not `nullopt`.
        connect(done, &QPushButton::clicked, this,
                [this] { closeOwnLayer(this, QVariant::fromValue(m_selection)); });
        m_done = done;
        header->addWidget(done);
    } else {
        header->addSpacing(48);
    }
    column->addLayout(header);
    column->addWidget(sheetRule(sheet_style::kBorder, this));

    if (m_setup.onSearch) {
        auto *searchRow = new QHBoxLayout;
        searchRow->setContentsMargins(16, 12, 16, 8);
        m_search = sheetSearchField(u"Search"_s, this);
        searchRow->addWidget(m_search);
        column->addLayout(searchRow);
        m_debounce = new platform::Timer(this);
        m_debounce->setSingleShot(true);
        m_debounce->setInterval(kSearchDelayMs);
        // Each change of the text starts the single-shot timer again, so a search runs once typing
        // has paused for `kSearchDelayMs`.
        connect(m_search, &QLineEdit::textChanged, m_debounce, qOverload<>(&platform::Timer::start));
        connect(m_debounce, &platform::Timer::timeout, this, [this] {
            const QString text = m_search->text();
            if (text.isEmpty()) {
                m_searches.cancel(); // an answer still on its way is no longer wanted
                // A search that is no longer the newest returns before it clears this flag, so it
                // is cleared here; otherwise the spinner would stay.
                m_loading = false;
                m_searchFailure.reset();
                m_shown = m_setup.items;
                rebuildRows();
            } else {
                runSearch(text); // as typed, blanks too
            }
        });
    }

    m_spinner = new LoadingSpinner(this);
    m_spinner->setColor(sheet_style::kAccent);
    m_spinner->setDiameter(24);
    m_spinner->setFixedHeight(32);
    m_spinner->hide();
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);

    m_list = new QScrollArea(this);
    // Lets the rows take the viewport's width, which goes with the horizontal scroll bar being
    // off.
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget;
    m_rows->setAutoFillBackground(false);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, multi ? 8 : 0);
    m_rowsLayout->setSpacing(0);
    // The scroll area takes ownership of `m_rows`, which was made without a parent.
    m_list->setWidget(m_rows);
    m_list->viewport()->setAutoFillBackground(false);
    column->addWidget(m_list, 1);

    // Comes last because it uses the spinner, the list and the rows' layout made above.
    rebuildRows();
}

PickListSheet::~PickListSheet() = default;

int PickListSheet::contentHeight() const
{
    // The frame's own parts, with the list as tall as all its rows.
    const int frame = layout()->sizeHint().height() - m_list->sizeHint().height();
    return frame + m_rows->sizeHint().height() + 2 * m_list->frameWidth();
}

QStringList PickListSheet::shownLabels() const
{
    QStringList labels;
    for (const SheetItem &item : m_shown)
        labels.append(item.label);
    return labels;
}

QAbstractButton *PickListSheet::row(int index) const
{
    // Looks at direct children and their "index" property, so the answer does not depend on the
    // order of the children. Null when no row has that index, as after a failed search.
    const auto rows = m_rows->findChildren<SheetRow *>(QString(), Qt::FindDirectChildrenOnly);
    for (SheetRow *candidate : rows)
        if (candidate->property("index").toInt() == index)
            return candidate;
    return nullptr;
}

bool PickListSheet::isTicked(int index) const
{
    // The range is checked first, as `at` must not be given an index outside the list.
    return index >= 0 && index < m_shown.size() && isSelected(m_shown.at(index));
}

bool PickListSheet::isSelected(const SheetItem &item) const
{
    // Items are matched by the caller's `equals`, so a row that a later search brings back as a
    // new object still shows its tick. With nothing selected, `equals` is not called.
    return std::any_of(m_selection.cbegin(), m_selection.cend(),
                       [&](const SheetItem &chosen) { return m_setup.equals(chosen, item); });
}

QCoro::Task<void> PickListSheet::runSearch(QString text)
{
    // Taken before the wait, so a later search outdates this one. If "ab" answers after "abc" was
    // asked for, `finish` refuses it and the rows are left to "abc".
    const NewestLoad::Ticket search = m_searches.begin();
    const QPointer<PickListSheet> self(this);
    m_loading = true;
    m_searchFailure.reset();
    // Shows the spinner in the list's place while the search runs.
    rebuildRows();
    // Kept apart from the failure: an empty list is a search that found nothing, while no value
    // means that the search threw.
    std::optional<QList<SheetItem>> found;
    std::optional<QString> failure;
    try {
        found = co_await m_setup.onSearch(text);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = u"Unknown error"_s;
    }
    // The order matters: `m_searches` belongs to the sheet, so it may be asked only once the sheet
    // is known to exist.
    if (!self || !m_searches.finish(search))
        co_return;
    if (found) {
        m_shown = *found;
    } else {
        // The rows of an earlier search would read as this one's results.
        m_shown.clear();
        // Set even when the reason is an empty string, since `rebuildRows` goes by whether there
        // is a value.
        m_searchFailure = failure.value_or(QString());
        // Kept so that a retry repeats the text that failed, whatever the field holds by then.
        m_failedSearch = text;
    }
    // Must come before the rebuild, which reads it to choose between the spinner and the list.
    m_loading = false;
    rebuildRows();
}

// Makes the rows anew from the present state: the failure panel after a failed search, otherwise
// one row per shown item. It deletes the old row widgets at once, so it must not run directly from
// a signal of a widget it is about to delete.
void PickListSheet::rebuildRows()
{
    m_spinner->setVisible(m_loading);
    m_list->setVisible(!m_loading);
    const ColumnChange change(m_rowsLayout); // the new rows show at once, the place held
    // `takeAt` hands over the layout item but leaves the widget with its parent, so both are
    // deleted, the widget first because the item leads to it. For a stretch the widget is null,
    // and deleting that does nothing.
    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool multi = m_setup.mode == Mode::Multi;
    if (m_searchFailure) {
        // Deferred: the search rebuilds the rows, this button among them.
        auto *failed = new PickerLoadFailure(
            [this] { QTimer::singleShot(0, this, [this] { runSearch(m_failedSearch); }); }, m_rows);
        failed->setReason(*m_searchFailure);
        // Equal stretches above and below centre the panel in the list.
        m_rowsLayout->addStretch(1);
        m_rowsLayout->addWidget(failed);
        m_rowsLayout->addStretch(1);
        return;
    }
    for (int i = 0; i < m_shown.size(); ++i) {
        const SheetItem &item = m_shown.at(i);
        auto *row = new SheetRow(item.label, m_rows);
        row->setProperty("index", i);
        // A rule stands between rows but not under the last: of three rows, 0 and 1 get one.
        row->setRuleBelow(i + 1 < m_shown.size());
        if (item.labelColor)
            row->setTitleColor(*item.labelColor);
        if (multi) {
            row->setLead(SheetRow::Lead::CheckBox);
            // Set before `toggled` is connected, so restoring a tick does not reach `tick` and
            // reorder the selection.
            row->setChecked(isSelected(item));
            connect(row, &QAbstractButton::toggled, this, [this, i](bool ticked) { tick(i, ticked); });
        } else {
            if (m_setup.leading)
                row->setLeadingWidget(m_setup.leading(item));
            // In single mode the mark comes from the item itself; `m_selection` is not consulted.
            row->setTrailingCheck(item.checked);
            connect(row, &QAbstractButton::clicked, this, [this, i] { pick(i); });
        }
        m_rowsLayout->addWidget(row);
    }
    // Takes up the spare height, so a few rows stay at the top and are not spread out.
    m_rowsLayout->addStretch(1);
}

void PickListSheet::pick(int index)
{
    if (index < 0 || index >= m_shown.size())
        return;
    // One click both chooses and closes. The item is copied out of `m_shown` first, so the result
    // does not hang on the list.
    m_chosen = m_shown.at(index);
    closeOwnLayer(this, QVariant::fromValue(*m_chosen));
}

void PickListSheet::tick(int index, bool ticked)
{
    if (index < 0 || index >= m_shown.size())
        return;
    const SheetItem item = m_shown.at(index);
    // Removing before adding keeps an item from being in the selection twice. From [A, B],
    // unticking A leaves [B] and ticking it again gives [B, A], the order `openMulti` returns.
    // Items outside the present search results stay selected.
    m_selection.removeIf([&](const SheetItem &chosen) { return m_setup.equals(chosen, item); });
    if (ticked)
        m_selection.append(item); // ticked again: it moves to the end
}

void PickListSheet::paintEvent(QPaintEvent *)
{
    paintSheetSurface(this);
}

// Stacks the optional handle, title row and divider above the caller's widget, as `look` asks. The
// widget becomes a child of the sheet and is deleted with it.
CustomContentSheet::CustomContentSheet(QWidget *content, const QString &title, int contentHeight, QWidget *parent,
                                       const CustomSheetHeading &look)
    : QWidget(parent), m_content(content)
{
    useSheetPalette(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, look.dragHandle ? 8 : 16, 16, 16);
    column->setSpacing(12);
    if (look.dragHandle)
        column->addWidget(sheetDragHandle(this), 0, Qt::AlignHCenter);
    auto *heading = new QLabel(title, this);
    heading->setFont(widget_style::uiFont(16, 600));
    // Copied because the click handler outlives `look`; it is the value the sheet closes with from
    // its close button.
    const QVariant closeResult = look.closeResult;
    // The button is made when the lambda is called, so a look without a close button creates none.
    const auto closeButton = [this, closeResult](int side, bool round) {
        auto *close = new QToolButton(this);
        close->setObjectName(QStringLiteral("sheetClose"));
        close->setAutoRaise(!round);
        close->setCursor(Qt::PointingHandCursor);
        close->setFixedSize(side, side);
        // Half the side makes a full circle: a side of 32 gives a radius of 16.
        if (round)
            close->setStyleSheet(QStringLiteral("QToolButton{background:#F1F5F9;border:none;border-radius:%1px;}").arg(side / 2));
        app_icon::setIcon(close, QStringLiteral("close"), 18, QColor(0x33, 0x41, 0x55));
        connect(close, &QToolButton::clicked, this, [this, closeResult] { closeOwnLayer(this, closeResult); });
        return close;
    };
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    if (look.close == CustomSheetHeading::Close::Left)
        row->addWidget(closeButton(28, false));
    if (look.centredTitle)
        heading->setAlignment(Qt::AlignCenter);
    row->addWidget(heading, 1);
    if (look.close == CustomSheetHeading::Close::RightCircle)
        row->addWidget(closeButton(32, true));
    else if (look.close == CustomSheetHeading::Close::Left && look.centredTitle)
        row->addSpacing(28); // keeps the title centred on the sheet
    if (look.titleRow) {
        column->addLayout(row);
    } else {
        // The heading and any close button are already children of the sheet. Without a layout
        // they would show at its top left corner, over the content, so they are hidden.
        for (int i = 0; i < row->count(); ++i)
            if (QWidget *part = row->itemAt(i)->widget())
                part->hide();
        // The row was never added to the column, so nothing else would free it. Deleting a layout
        // leaves its widgets alone.
        delete row;
    }
    if (look.divider) {
        auto *line = new QFrame(this);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background:#E2E8F0;"));
        column->addWidget(line);
    }
    m_content->setParent(this);
    // Fixes both the least and the greatest height; `customSheet` loosens them again for a sheet
    // that follows its content.
    m_content->setFixedHeight(contentHeight);
    column->addWidget(m_content);
}

void CustomContentSheet::paintEvent(QPaintEvent *)
{
    paintSheetSurface(this);
}

namespace {

platform::SheetOptions sheetOptions()
{
    platform::SheetOptions options;
    options.maxHeightFactor = 1.0; // the sheet sets its own height
    return options;
}

// A list that is there at once, as a task.
QCoro::Task<QStringList> readyList(QStringList list)
{
    co_return list;
}

int windowHeight(platform::OverlayHost *overlay)
{
    return overlay->window() ? overlay->window()->height() : 0;
}

// The height of a custom sheet's content: `heightFactor` of the window, or
// for kFitContent what the content asks for, within the most a sheet takes.
int customContentHeight(platform::OverlayHost *overlay, QWidget *content, double heightFactor)
{
    // This is the height of the content alone, with the title row and margins on top of it; for a
    // pick list the factor gives the whole sheet. In a window of 800, 0.5 gives a content of 400.
    if (heightFactor >= 0)
        return qRound(windowHeight(overlay) * heightFactor);
    // Applies the style and fonts first, as they change what the content asks for.
    content->ensurePolished();
    // The 32 are the sheet's side margins, 16 each, so wrapped text is measured at the width it
    // will get: 368 in a window of 400.
    const int wanted = content->hasHeightForWidth() && overlay->window()
                           ? content->heightForWidth(overlay->window()->width() - 32)
                           : content->sizeHint().height();
    // The title row and the sheet's margins take about 80 of the most.
    return std::min(wanted, qRound(windowHeight(overlay) * CustomBottomSheet::kFitContentMax) - 80);
}

// The sheet of showCustom. One sized by its content follows the content as
// it grows or shrinks while shown (a choice that opens more fields), within
// the most a sheet takes.
CustomContentSheet *customSheet(platform::OverlayHost *overlay, QWidget *content, const QString &title,
                                double heightFactor, const CustomSheetHeading &heading)
{
    auto *sheet = new CustomContentSheet(content, title, customContentHeight(overlay, content, heightFactor), nullptr,
                                         heading);
    // A negative factor means sized by the content. This has to follow the constructor, which
    // fixed the height; now the content may shrink freely and grow up to the cap.
    if (heightFactor < 0) {
        content->setMinimumHeight(0);
        content->setMaximumHeight(qRound(windowHeight(overlay) * CustomBottomSheet::kFitContentMax) - 80);
    }
    return sheet;
}

// Shows a pick list over the window of `context` and gives what it closed
// with; nothing (an invalid value) without a window host or items.
QCoro::Task<QVariant> showPickList(QWidget *context, PickListSheet::Setup setup, double heightFactor)
{
    platform::OverlayHost *overlay = platform::OverlayHost::of(context);
    // Without items no sheet opens, even when the setup has a search that could find some.
    if (!overlay || setup.items.isEmpty())
        co_return QVariant();
    auto *sheet = new PickListSheet(std::move(setup));
    // The sheet takes what its rows need or the cap, whichever is less; beyond the cap the list
    // scrolls.
    if (heightFactor < 0)
        sheet->setFixedHeight(std::min(sheet->contentHeight(),
                                       qRound(windowHeight(overlay) * CustomBottomSheet::kFitContentMax)));
    else
        sheet->setFixedHeight(bottomSheetHeight(windowHeight(overlay), heightFactor));
    co_return co_await overlay->showSheetForResult(sheet, sheetOptions());
}

} // namespace

QCoro::Task<std::optional<SheetItem>> CustomBottomSheet::openSingle(QWidget *context, PickListSheet::Setup setup,
                                                                    double heightFactor)
{
    const QVariant result = co_await showPickList(context, std::move(setup), heightFactor);
    // Tells a picked item from a sheet closed without one: an invalid value cannot be converted
    // and becomes `nullopt`.
    if (!result.canConvert<SheetItem>())
        co_return std::nullopt;
    co_return result.value<SheetItem>();
}

QCoro::Task<std::optional<QList<SheetItem>>> CustomBottomSheet::openMulti(QWidget *context, PickListSheet::Setup setup,
                                                                          double heightFactor)
{
    const QVariant result = co_await showPickList(context, std::move(setup), heightFactor);
    // An empty list still converts, so `nullopt` is kept for a sheet that gave no selection.
    if (!result.canConvert<QList<SheetItem>>())
        co_return std::nullopt;
    co_return result.value<QList<SheetItem>>();
}

QCoro::Task<QVariant> CustomBottomSheet::showCustom(QWidget *content, QWidget *context, QString title,
                                                    double heightFactor)
{
    platform::OverlayHost *overlay = platform::OverlayHost::of(context);
    if (!overlay) {
        // The content passes to this call even when no sheet can be shown, so the caller must not
        // use or delete it afterwards.
        delete content;
        co_return QVariant();
    }
    auto *sheet = customSheet(overlay, content, title, heightFactor, {});
    co_return co_await overlay->showSheetForResult(sheet, sheetOptions());
}

QCoro::Task<QVariant> CustomBottomSheet::showCustom(QWidget *content, QWidget *context, QString title,
                                                    double heightFactor, CustomSheetHeading heading)
{
    platform::OverlayHost *overlay = platform::OverlayHost::of(context);
    if (!overlay) {
        delete content;
        co_return QVariant();
    }
    // As in the overload above, but with the caller's heading; the sheet copies what it needs from
    // it while being built.
    auto *sheet = customSheet(overlay, content, title, heightFactor, heading);
    co_return co_await overlay->showSheetForResult(sheet, sheetOptions());
}

bool CustomBottomSheet::close(QWidget *widgetInside, const QVariant &result)
{
    return closeOwnLayer(widgetInside, result);
}

void CustomBottomSheet::installAsMultiSelectSheet()
{
    setMultiSelectSheet([](QWidget *context, MultiSelectRequest request) -> QCoro::Task<std::optional<QStringList>> {
        // The preselection in the order of the options.
        QStringList initial;
        // Walking the options also drops preselected values that are not among them: options [A,
        // B, C] with [C, X, A] preselected give [A, C].
        for (const QString &option : std::as_const(request.options))
            if (request.preselected.contains(option))
                initial.append(option);
        MultiOptions<QString> options;
        if (request.search) {
            // The search is copied into the lambda, so it does not depend on `request`. It runs at
            // once, and `readyList` wraps its answer as the task the sheet awaits.
            options.onSearch = [search = request.search](QString text) { return readyList(search(text)); };
        }
        auto picking = showMulti<QString>(
            context, [](const QString &option) { return option; }, request.options, initial, request.title,
            std::move(options));
        co_return co_await picking;
    });
}
