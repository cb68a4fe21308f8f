/*
 * Builds the dashboard's date filter panel and turns what is picked in it into a
 * DashboardDateFilter. The functions in dashboard_periods do the calendar arithmetic and keep no
 * selection; the widget holds the mode, the cursor that says which month or years are on show, the
 * picked period and the two custom dates. Its setters store a value and then call rebuild, which
 * makes the sidebar and content anew from those fields. Clicks on mode entries, arrows and pills
 * are queued before they reach a setter. showDashboardDateFilter puts the panel in a popup and
 * waits for that to close.
 */
#include "app/dashboard/desktop/dashboard_date_filter_popup.h"

#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/button_look.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/platform_pickers.h"

#include "platform/clock/clock.h"
#include "platform/text/plain_labels.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>


using namespace Qt::StringLiterals;

namespace {
const QColor kPopupBlue(0x2196F3);
} // namespace

namespace dashboard_periods {

namespace {

// Fixed English names, whatever the system locale. The list counts from 0, so callers subtract 1
// from a QDate month.
const QStringList &monthNames()
{
    static const QStringList names{u"January"_s, u"February"_s, u"March"_s,     u"April"_s,   u"May"_s,      u"June"_s,
                                   u"July"_s,    u"August"_s,   u"September"_s, u"October"_s, u"November"_s, u"December"_s};
    return names;
}

// Pads with a zero to two places: 7 becomes "07", 29 stays "29".
QString twoDigits(int n)
{
    return u"%1"_s.arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QList<Period> weeksOf(QDate anyDayOfMonth)
{
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    // Going to the first of the next month and one day back gives the last day for every month
    // length, leap years included.
    const QDate last = first.addMonths(1).addDays(-1);
    QList<Period> weeks;
    for (QDate start = first; start <= last; start = start.addDays(7)) {
        // The last week is cut at the month's end. A 31-day month ends with 29 to 31 as a fifth
        // week; February 2025 has exactly four, since the next start, 1 March, is already past
        // `last`.
        const QDate end = std::min(start.addDays(6), last);
        // Period declares its label between the two dates, so the initializer keeps the order
        // start, label, end. The week's number is the list's size before this append, plus one.
        weeks.append({start,
                      u"Week %1 (%2-%3)"_s.arg(QString::number(weeks.size() + 1), twoDigits(start.day()),
                                               twoDigits(end.day())), end});
    }
    return weeks;
}

QList<Period> monthsOf(int year)
{
    QList<Period> months;
    for (int m = 1; m <= 12; ++m) {
        const QDate start(year, m, 1);
        months.append({start, monthNames().at(m - 1).left(3) + u' ' + QString::number(year), start.addMonths(1).addDays(-1)});
    }
    return months;
}

QList<Period> yearsAround(int year)
{
    QList<Period> years;
    // Twelve years, both ends included: 2025 gives 2019 to 2030. The annual step in `stepped`
    // relies on this count.
    for (int y = year - 6; y <= year + 5; ++y)
        years.append({QDate(y, 1, 1), QString::number(y), QDate(y, 12, 31)});
    return years;
}

// Moves the cursor by one page of options, not by one option: a month of weeks, a year of months
// or twelve years.
QDate stepped(Mode mode, QDate cursor, int direction)
{
    switch (mode) {
    // Starting from the 1st keeps the later day-of-month from mattering; the cursor may come in as
    // any day, such as the 31st.
    case Mode::weekly: return QDate(cursor.year(), cursor.month(), 1).addMonths(direction);
    // Day 1 exists in every month, whereas keeping the day could make an invalid date, as 29
    // February 2024 moved to 2025 would.
    case Mode::monthly: return QDate(cursor.year() + direction, cursor.month(), 1);
    // Twelve matches the length of yearsAround, so pages meet without gap or overlap: a cursor in
    // 2025 shows 2019 to 2030, and one step on, 2037 shows 2031 to 2042.
    case Mode::annual: return QDate(cursor.year() + 12 * direction, 1, 1);
    case Mode::custom: break;
    }
    return cursor;
}

QString title(Mode mode, QDate cursor)
{
    if (mode == Mode::weekly)
        return monthNames().at(cursor.month() - 1) + u' ' + QString::number(cursor.year());
    if (mode == Mode::custom)
        return u"Custom Range"_s;
    // Monthly and annual both show the cursor's year alone. For annual that is the seventh of the
    // twelve years listed, not the first.
    return QString::number(cursor.year());
}

// The way back from a filter's type to a mode; the strings must match those filterOf writes. An
// empty or unknown type opens the weekly page.
Mode modeOf(const QString &type)
{
    if (type == u"month")
        return Mode::monthly;
    if (type == u"year")
        return Mode::annual;
    if (type == u"custom")
        return Mode::custom;
    return Mode::weekly;
}

// Custom mode uses only `from` and `to` and ignores `period`; the other modes do the reverse. The
// caller can therefore pass all its fields at once, whatever was left in them by another mode.
DashboardDateFilter filterOf(Mode mode, const std::optional<Period> &period, std::optional<QDate> from,
                             std::optional<QDate> to)
{
    DashboardDateFilter filter;
    if (mode == Mode::custom) {
        filter.type = u"custom"_s;
        filter.startDate = from;
        filter.endDate = to;
        // A missing date leaves its side of the label blank, and the filter is then not active.
        // With both set the label reads like "05/01/2025 – 09/01/2025".
        filter.label = (from ? from->toString(u"dd/MM/yyyy"_s) : QString()) + u" \u2013 "_s
                       + (to ? to->toString(u"dd/MM/yyyy"_s) : QString());
        return filter;
    }
    // With nothing picked the result is the default filter: empty type, no dates, label "Default".
    if (!period)
        return filter;
    filter.type = mode == Mode::weekly ? u"week"_s : mode == Mode::monthly ? u"month"_s : u"year"_s;
    filter.startDate = period->start;
    filter.endDate = period->end;
    filter.label = period->label;
    return filter;
}

} // namespace dashboard_periods

using namespace dashboard_periods;

// The mode and the cursor come from the current filter, so the panel opens on the page that holds
// its start date, or on today's when it has none. The picked period and the custom dates start
// empty, so Apply starts disabled in every mode.
DashboardDateFilterPopup::DashboardDateFilterPopup(const DashboardDateFilter &current, QWidget *parent)
    : QWidget(parent)
    , m_mode(modeOf(current.type))
    , m_cursor(current.startDate.value_or(platform::Clock::currentDateTime().date()))
{
    setObjectName(u"dashboardDateFilter"_s);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(u"#dashboardDateFilter{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    // The width has to be set before the first rebuild, which works out the rows of pills from it.
    setFixedWidth(560);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *body = new QHBoxLayout;
    auto *sidebar = new QWidget;
    sidebar->setFixedWidth(130);
    m_sidebar = new QVBoxLayout(sidebar);
    m_sidebar->setContentsMargins(8, 12, 8, 12);
    body->addWidget(sidebar);
    auto *line = new QFrame;
    line->setFixedWidth(1);
    line->setStyleSheet(u"background:#E2E8F0;"_s);
    body->addWidget(line);
    auto *content = new QWidget;
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(16, 12, 16, 12);
    body->addWidget(content, 1);
    column->addLayout(body, 1);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;"_s);
    column->addWidget(divider);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(16, 10, 16, 10);
    footer->setSpacing(8);
    footer->addStretch(1);
    auto *closeButton = new QPushButton(u"Close"_s);
    closeButton->setObjectName(u"closeFilter"_s);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setFixedHeight(36);
    connect(closeButton, &QPushButton::clicked, this, &DashboardDateFilterPopup::closed);
    m_apply = new QPushButton(u"Apply"_s);
    m_apply->setObjectName(u"applyFilter"_s);
    m_apply->setCursor(Qt::PointingHandCursor);
    // The footer's two buttons stand at one height; Apply is the blue
    // gradient while it can apply and grey while it cannot.
    m_apply->setFixedHeight(36);
    m_apply->setStyleSheet(
        u"QPushButton{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #2196F3,stop:1 #2563EB);color:white;"
        "border:none;border-radius:8px;padding:0 18px;font-weight:600;}"
        "QPushButton:disabled{background:#E2E8F0;color:#94A3B8;}"_s);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        // The button's enabled state follows the same test, but only as of the last rebuild;
        // asking again here ties the signal itself to the rule.
        if (canApply())
            emit applied(filterOf(m_mode, m_selected, m_from, m_to));
    });
    footer->addWidget(closeButton);
    footer->addWidget(m_apply);
    column->addLayout(footer);
    // Comes last because rebuild uses m_sidebar, m_content and m_apply, which are null until the
    // lines above have set them.
    rebuild();
}

// Looks only at the input of the mode on show: custom dates left from earlier do not enable Apply
// in weekly mode, and a picked period does not count in custom mode.
bool DashboardDateFilterPopup::canApply() const
{
    return m_mode == Mode::custom ? (m_from && m_to) : m_selected.has_value();
}

void DashboardDateFilterPopup::switchMode(Mode mode)
{
    m_mode = mode;
    // A period belongs to the mode it was picked in. Kept across a switch, January 2025 would mark
    // the 2025 pill, which has the same start, and filterOf would send one month's dates with the
    // type "year". The cursor and the custom dates are kept.
    m_selected.reset();
    rebuild();
}

void DashboardDateFilterPopup::step(int direction)
{
    // The picked period is left alone, so Apply still hands it back when the page on show no
    // longer contains it.
    m_cursor = stepped(m_mode, m_cursor, direction);
    rebuild();
}

void DashboardDateFilterPopup::select(const Period &period)
{
    m_selected = period;
    rebuild();
}

void DashboardDateFilterPopup::setFrom(std::optional<QDate> day)
{
    m_from = day;
    rebuild();
}

void DashboardDateFilterPopup::setTo(std::optional<QDate> day)
{
    m_to = day;
    rebuild();
}

QStringList DashboardDateFilterPopup::optionLabels() const
{
    // Custom mode has no options, so its list stays empty. The choice of list mirrors the one in
    // rebuild; the two must change together.
    QList<Period> options;
    if (m_mode == Mode::weekly)
        options = weeksOf(m_cursor);
    else if (m_mode == Mode::monthly)
        options = monthsOf(m_cursor.year());
    else if (m_mode == Mode::annual)
        options = yearsAround(m_cursor.year());
    QStringList labels;
    for (const Period &p : options)
        labels.append(p.label);
    return labels;
}

QCoro::Task<void> DashboardDateFilterPopup::pickDay(bool from)
{
    // The panel can be destroyed while the picker is open. The guarded pointer is tested after the
    // wait, before any member is touched.
    const QPointer<DashboardDateFilterPopup> self(this);
    // Opens on the field's own date, or on today while it is still empty.
    const QDate initial = (from ? m_from : m_to).value_or(platform::Clock::currentDateTime().date());
    const auto picked = co_await PlatformPickers::pickDate(this, QDate(2000, 1, 1), initial, QDate(2100, 1, 1));
    // A cancelled pick ends here too, leaving the earlier date as it was.
    if (!self || !picked)
        co_return;
    if (from)
        setFrom(picked);
    else
        setTo(picked);
}

// Makes the mode entries and the page afresh from the fields, so nothing else has to update a
// widget after a change. The frame, the footer and the two layouts being filled stay as the
// constructor made them.
void DashboardDateFilterPopup::rebuild()
{
    clearLayoutNow(m_sidebar);
    const QList<std::pair<Mode, QString>> modes{
        {Mode::weekly, u"Weekly"_s}, {Mode::monthly, u"Monthly"_s}, {Mode::annual, u"Annual"_s}, {Mode::custom, u"Custom"_s}};
    for (const auto &[mode, label] : modes) {
        auto *entry = new QPushButton(label);
        entry->setObjectName(u"mode_"_s + label);
        const bool on = mode == m_mode;
        entry->setCursor(Qt::PointingHandCursor);
        entry->setStyleSheet(buttonLookSheet({.ink = on ? kPopupBlue : QColor(0x64748B),
                                              .ground = on ? QColor(0xE3F2FD) : QColor(Qt::transparent),
                                              .radius = 6,
                                              .padding = {8, 8, 8, 8},
                                              .weight = on ? 700 : 500,
                                              .extra = u"text-align:left;"_s}));
        const Mode target = mode;
        connect(entry, &QPushButton::clicked, this, [this, target] {
            // switchMode clears the layout that holds the clicked button. Queuing lets the button
            // finish its click before that happens, and Qt drops the call if the panel is gone by
            // then. The arrows and pills below do the same.
            QMetaObject::invokeMethod(this, [this, target] { switchMode(target); }, Qt::QueuedConnection);
        });
        m_sidebar->addWidget(entry);
    }
    m_sidebar->addStretch(1);

    clearLayoutNow(m_content);
    if (m_mode == Mode::custom) {
        auto *heading = new QLabel(u"Custom Range"_s);
        heading->setStyleSheet(u"font-weight:700;font-size:14px;"_s);
        m_content->addWidget(heading);
        auto *row = new QHBoxLayout;
        for (bool from : {true, false}) {
            auto *field = new QVBoxLayout;
            field->addWidget(new QLabel(from ? u"From"_s : u"To"_s));
            const std::optional<QDate> day = from ? m_from : m_to;
            auto *box = new QPushButton(platform::mnemonicSafe(day ? day->toString(u"dd/MM/yyyy"_s) : u"Select date"_s));
            box->setObjectName(from ? u"fromDate"_s : u"toDate"_s);
            box->setIcon(dtGlyphIcon(DtGlyph::Calendar, QColor(0x64748B), 16));
            box->setIconSize(QSize(16, 16));
            box->setCursor(Qt::PointingHandCursor);
            box->setStyleSheet(buttonLookSheet({.ink = day ? QColor(0x0F172A) : QColor(0x94A3B8),
                                                .border = QColor(0xE2E8F0),
                                                .padding = {8, 8, 8, 8},
                                                .extra = u"text-align:left;"_s}));
            // The task object is dropped on purpose: a QCoro task runs on without being awaited,
            // and pickDay stores its own result.
            connect(box, &QPushButton::clicked, this, [this, from] { [[maybe_unused]] auto picking = pickDay(from); });
            field->addWidget(box);
            row->addLayout(field, 1);
        }
        m_content->addLayout(row);
        // Shown under the same condition that lets Apply work in custom mode.
        if (m_from && m_to) {
            auto *range = new QLabel(m_from->toString(u"yyyy-MM-dd"_s) + u" \u2192 "_s + m_to->toString(u"yyyy-MM-dd"_s));
            range->setObjectName(u"customRange"_s);
            range->setStyleSheet(u"color:#64748B;"_s);
            m_content->addWidget(range);
        }
    } else {
        auto *header = new QHBoxLayout;
        auto *previous = new QPushButton;
        previous->setObjectName(u"previous"_s);
        previous->setIcon(dtGlyphIcon(DtGlyph::ChevronLeft, QColor(0x334155), 16));
        auto *next = new QPushButton;
        next->setObjectName(u"next"_s);
        next->setIcon(dtGlyphIcon(DtGlyph::ChevronRight, QColor(0x334155), 16));
        for (QPushButton *b : {previous, next}) {
            b->setFixedSize(28, 28);
            b->setCursor(Qt::PointingHandCursor);
            b->setIconSize(QSize(16, 16));
            b->setStyleSheet(buttonLookSheet({.ink = QColor(0x334155), .border = QColor(0xE2E8F0), .radius = 14, .padding = {0, 0, 0, 0}}));
        }
        connect(previous, &QPushButton::clicked, this,
                [this] { QMetaObject::invokeMethod(this, [this] { step(-1); }, Qt::QueuedConnection); });
        connect(next, &QPushButton::clicked, this,
                [this] { QMetaObject::invokeMethod(this, [this] { step(1); }, Qt::QueuedConnection); });
        auto *heading = new QLabel(title(m_mode, m_cursor));
        heading->setObjectName(u"stepTitle"_s);
        heading->setAlignment(Qt::AlignCenter);
        heading->setStyleSheet(u"font-weight:700;font-size:14px;"_s);
        header->addWidget(previous);
        header->addWidget(heading, 1);
        header->addWidget(next);
        m_content->addLayout(header);
        const QList<Period> options = m_mode == Mode::weekly    ? weeksOf(m_cursor)
                                      : m_mode == Mode::monthly ? monthsOf(m_cursor.year())
                                                                : yearsAround(m_cursor.year());
        // Widths chosen per mode by label length. In the 397 pixels of content, with gaps of 8,
        // two week pills fit in a row (364), three month pills (346) or four year pills (376).
        const int width = m_mode == Mode::weekly ? 178 : m_mode == Mode::monthly ? 110 : 88;
        auto *pills = new QWidget;
        auto *flow = new FlowLayout(pills, 8, 8);
        for (const Period &p : options) {
            // Options are made anew on each rebuild, so the picked one is recognised by its values
            // and not by identity.
            const bool on = m_selected && (m_mode == Mode::weekly ? (m_selected->label == p.label && m_selected->start == p.start)
                                                                   : m_selected->start == p.start);
            auto *pill = new QPushButton(platform::mnemonicSafe(p.label));
            pill->setFixedSize(width, 38);
            pill->setCursor(Qt::PointingHandCursor);
            pill->setStyleSheet(buttonLookSheet({.ink = QColor(0x1E293B),
                                                 .ground = on ? QColor(0xE3F2FD) : QColor(Qt::white),
                                                 .border = on ? kPopupBlue : QColor(0xBBDEFB),
                                                 .radius = 19,
                                                 .padding = {8, 0, 8, 0},
                                                 .fontPx = 13,
                                                 .weight = on ? 700 : 500}));
            // The period is captured by value, since the list of options ends with this call while
            // the click comes later.
            connect(pill, &QPushButton::clicked, this, [this, p] {
                QMetaObject::invokeMethod(this, [this, p] { select(p); }, Qt::QueuedConnection);
            });
            flow->addWidget(pill);
        }
        // The pills wrap in the content's width; the panel is as tall as
        // their rows, not as one pill to a row.
        pills->setFixedHeight(flow->heightForWidth(QWidget::width() - 130 - 1 - 32));
        m_content->addWidget(pills);
    }
    m_content->addStretch(1);
    // The setters all end in rebuild, so this one line keeps the button in step with each change.
    m_apply->setEnabled(canApply());
    // The number of rows differs by mode, and custom has none, so the panel is resized to its new
    // content.
    adjustSize();
}

// Both parameters are used only before the wait, so neither `anchor` nor `current` has to outlive
// it for this function's sake.
QCoro::Task<std::optional<DashboardDateFilter>> showDashboardDateFilter(QWidget *anchor, const DashboardDateFilter &current)
{
    auto *panel = new DashboardDateFilterPopup(current);
    AnchoredPopup *popup = AnchoredPopup::open(anchor, panel, AnchoredPopup::Direction::Down, 8, false);
    popup->setAlignRight(true);
    popup->setBarrier(QColor(0, 0, 0, 38)); // black at 15 %
    popup->setPanelShadow(SoftShadow{QColor(0x0F, 0x17, 0x2A), 0x24, {0, 8}, 24}, 12);
    // Shared by this coroutine and the handler below. It stays empty unless Apply was pressed,
    // which is how closing without a choice is told apart.
    auto chosen = std::make_shared<std::optional<DashboardDateFilter>>();
    QObject::connect(panel, &DashboardDateFilterPopup::applied, popup, [popup, chosen](const DashboardDateFilter &filter) {
        *chosen = filter;
        // The choice is stored before dismissing, because the popup's closed signal is what
        // resumes the wait below.
        popup->dismiss();
    });
    QObject::connect(panel, &DashboardDateFilterPopup::closed, popup, &AnchoredPopup::dismiss);
    // One wait covers every way out: Apply and Close both go through dismiss, and the result is
    // read only after the popup reports that it has closed.
    co_await qCoro(popup, &AnchoredPopup::closed);
    co_return *chosen;
}
