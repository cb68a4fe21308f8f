/*
 * Shows a searchable list of time zones in a drawer and hands the chosen entry back to a waiting
 * coroutine. The constructor sorts one full list, and filter() copies the matching entries into a
 * second one that the visible rows mirror one to one, so a row number is enough to find its entry.
 * A pick or the close button only emits a signal; showTimeZonePickerDrawer() turns either into
 * closing the overlay, which lets the caller go on.
 */
#include "app/meetings/desktop/time_zone_picker_drawer.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "platform/overlay/overlay_host.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

TimeZonePickerDrawer::TimeZonePickerDrawer(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"TimeZonePickerDrawer"_s);
    m_all = kTimeZones();
    // Labels compare by character code, where "+" (43) comes before "-" (45). Entries with equal
    // labels keep the order kTimeZones() gave them.
    std::stable_sort(m_all.begin(), m_all.end(),
                     [](const TimeZoneEntry &a, const TimeZoneEntry &b) { return a.label < b.label; });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 14, 8, 14);
    auto *title = new QLabel(u"Select Time Zone"_s);
    title->setStyleSheet(u"font-size:17px;font-weight:700;color:#111827;"_s);
    header->addWidget(title, 1);
    auto *close = new QToolButton;
    close->setObjectName(u"closeDrawer"_s);
    app_icon::setIcon(close, u"close"_s, 18, QColor(0x374151));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &TimeZonePickerDrawer::closeRequested);
    header->addWidget(close);
    column->addLayout(header);
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background:#E5E7EB;"_s);
    column->addWidget(line);
    m_search = new QLineEdit;
    m_search->setPlaceholderText(u"Search time zone…"_s);
    app_icon::setIcon(m_search->addAction(QIcon(), QLineEdit::LeadingPosition), u"search"_s, 16, QColor(0x9CA3AF));
    m_search->setStyleSheet(u"QLineEdit{padding:8px 8px 8px 4px;border:1px solid #D1D5DB;border-radius:8px;}"_s);
    connect(m_search, &QLineEdit::textChanged, this, &TimeZonePickerDrawer::filter);
    // The margins sit around the field, so its search icon stays inside
    // its border.
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 12, 16, 12);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);
    m_list = new QListWidget;
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setStyleSheet(u"QListWidget{font-size:13px;color:#1F2937;}QListWidget::item{border:none;padding-left:16px;}"
                          "QListWidget::item:hover{background:#F3F4F6;}"_s);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { pickShownRow(m_list->row(item)); });
    column->addWidget(m_list, 1);
    // Nothing has been typed yet, so no textChanged fills the list; this needs m_list to exist
    // already.
    filter(QString());
}

void TimeZonePickerDrawer::filter(const QString &text)
{
    const QString query = text.trimmed().toLower();
    m_filtered.clear();
    for (const TimeZoneEntry &entry : std::as_const(m_all))
        if (query.isEmpty() || entry.label.toLower().contains(query))
            m_filtered.append(entry);
    // Rows are rebuilt in the order of m_filtered; pickShownRow() relies on row n being entry n.
    m_list->clear();
    for (const TimeZoneEntry &entry : std::as_const(m_filtered)) {
        auto *item = new QListWidgetItem(entry.label, m_list);
        item->setSizeHint(QSize(0, kRowHeight));
    }
}

QStringList TimeZonePickerDrawer::shownLabels() const
{
    QStringList labels;
    for (const TimeZoneEntry &entry : m_filtered)
        labels.append(entry.label);
    return labels;
}

void TimeZonePickerDrawer::pickShownRow(int row)
{
    // A row outside the filtered list, such as -1 for an item that is not found, picks nothing.
    if (row >= 0 && row < m_filtered.size())
        emit picked(m_filtered.at(row));
}

void TimeZonePickerDrawer::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), Qt::white); }

void TimeZonePickerDrawer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus waits for the next turn of the event loop, after the show event has been handled.
    QTimer::singleShot(0, m_search, [search = QPointer<QLineEdit>(m_search)] {
        if (search)
            search->setFocus(Qt::OtherFocusReason);
    });
}

QCoro::Task<std::optional<TimeZoneEntry>> showTimeZonePickerDrawer(QWidget *context)
{
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    // Without an overlay host the caller gets none, the same answer as for a drawer closed without
    // a choice.
    if (!host)
        co_return std::nullopt;
    platform::DrawerOptions options;
    options.width = TimeZonePickerDrawer::kWidth;
    options.durationMs = 260;
    options.barrier = platform::OverlayBarrier{QColor(0, 0, 0, 89), true, QString()}; // black at 35 %
    auto *drawer = new TimeZonePickerDrawer;
    // Shared by this coroutine and the handler below, so the choice can still be read when the
    // drawer is gone. It stays empty unless a pick fills it.
    auto chosen = std::make_shared<std::optional<TimeZoneEntry>>();
    const platform::OverlayHandle handle = host->showDrawer(drawer, options);
    // The choice is stored before closing, because closing is what completes the wait below. A
    // pick that comes once the drawer is closed changes nothing.
    QObject::connect(drawer, &TimeZonePickerDrawer::picked, drawer, [handle, chosen](const TimeZoneEntry &entry) {
        if (handle.isOpen())
            *chosen = entry;
        handle.close();
    });
    QObject::connect(drawer, &TimeZonePickerDrawer::closeRequested, drawer, [handle] { handle.close(); });
    co_await handle.result();
    co_return *chosen;
}
