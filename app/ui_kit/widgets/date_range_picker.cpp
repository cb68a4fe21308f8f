/*
 * Lets the user pick a date range on a calendar. A tap goes through pickDay(), which updates
 * m_start and m_end, and shade() then redraws the day formats, the header line and the state of OK
 * from these two dates. OK finishes the dialog with a list of two dates, which pick() awaits and
 * turns into a pair; a result of another size becomes none. m_end is valid only while m_start is,
 * and does not lie before it.
 */
#include "app/ui_kit/widgets/date_range_picker.h"

#include "app/ui_kit/widgets/widget_style.h"
#include "platform/text/plain_labels.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

using namespace widget_style;

namespace {

const QColor kRangeBlue(0x21, 0x96, 0xF3);
const QColor kRangeShade(0xE3, 0xF2, 0xFD);

QPushButton *textButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(platform::mnemonicSafe(text), parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(uiFont(14, 600));
    button->setStyleSheet(QStringLiteral("QPushButton { color: #2196F3; background: transparent; border: none;"
                                         " padding: 8px 14px; } QPushButton:hover { background: #EFF6FF; }"
                                         " QPushButton:disabled { color: #94A3B8; }"));
    return button;
}

// Fixed to US English like the calendar, whatever the system locale: 5 March 2024 reads "Mar 5,
// 2024".
QString shownDay(QDate day)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(day, QStringLiteral("MMM d, yyyy"));
}

} // namespace

DateRangePickerDialog::DateRangePickerDialog(QDate first, QDate last, OkRule rule, QWidget *parent)
    : DialogContent(parent), m_rule(rule)
{
    setObjectName(QStringLiteral("dateRangePickerDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 8);
    auto *title = new QLabel(tr("Select range"), this);
    title->setFont(uiFont(14, 500));
    QPalette grey = title->palette();
    grey.setColor(QPalette::WindowText, kHintGrey);
    title->setPalette(grey);
    column->addWidget(title);
    m_range = new QLabel(this);
    m_range->setObjectName(QStringLiteral("dateRangeLine"));
    m_range->setTextFormat(Qt::PlainText);
    m_range->setFont(uiFont(20, 500));
    column->addWidget(m_range);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    // The picked ends and the days between are drawn by their formats; the
    // calendar's own current day is only a faint cursor.
    QPalette cursor = m_calendar->palette();
    cursor.setColor(QPalette::Highlight, QColor(0xEF, 0xF6, 0xFF));
    cursor.setColor(QPalette::HighlightedText, QColor(0x1B, 0x1B, 0x1B));
    m_calendar->setPalette(cursor);
    // A style sheet above (the application's) overrides the palette: the
    // cursor's colours are given to the day grid as a sheet as well.
    m_calendar->setStyleSheet(QStringLiteral("QCalendarWidget QAbstractItemView { selection-background-color: #EFF6FF;"
                                             " selection-color: #1B1B1B; }"));
    // An invalid bound leaves the calendar's own limit in place; pickDay() tests against the
    // calendar's limits, not these arguments.
    if (first.isValid())
        m_calendar->setMinimumDate(first);
    if (last.isValid()) {
        m_calendar->setMaximumDate(last);
        // Opens the calendar at the last day; m_start stays empty, so this is not a picked end.
        m_calendar->setSelectedDate(last);
    }
    column->addWidget(m_calendar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = textButton(tr("Cancel"), this);
    m_ok = textButton(tr("OK"), this);
    m_ok->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    column->addLayout(buttons);
    // Finishes without a list, which pick() reads as none.
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // The same test as in shade(). A lone start of 5 March goes out as 5 March twice, so the
        // receiver gets two dates under either rule.
        if (m_start.isValid() && (m_end.isValid() || m_rule == OkRule::StartAlone))
            finish(QVariant::fromValue(QList<QDate>{m_start, m_end.isValid() ? m_end : m_start}));
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateRangePickerDialog::pickDay);
    setFocusProxy(m_calendar);
    // Gives the header its first text and disables OK until a tap.
    shade();
}

// Taps on 10 and 15 give 10 … 15; a third on 12 starts again with 12 and no end. With 12 alone, a
// tap on 8 moves the start to 8, and a second tap on 8 makes the one-day range 8 … 8.
void DateRangePickerDialog::pickDay(QDate day)
{
    if (!day.isValid() || day < m_calendar->minimumDate() || day > m_calendar->maximumDate())
        return;
    // A new range starts on the first tap, and on a tap before its start.
    if (!m_start.isValid() || m_end.isValid() || day < m_start) {
        m_start = day;
        m_end = QDate();
    } else {
        m_end = day;
    }
    shade();
}

void DateRangePickerDialog::shade()
{
    // A null date clears the formats of all days, so the marks of the former range go before the
    // new ones are set.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    if (m_start.isValid()) {
        QTextCharFormat inside;
        inside.setBackground(kRangeShade);
        // Shades the days strictly between the ends: 10 … 13 gives 11 and 12. Without an end the
        // loop does not run.
        for (QDate day = m_start.addDays(1); m_end.isValid() && day < m_end; day = day.addDays(1))
            m_calendar->setDateTextFormat(day, inside);
        QTextCharFormat edge;
        edge.setBackground(kRangeBlue);
        edge.setForeground(Qt::white);
        m_calendar->setDateTextFormat(m_start, edge);
        if (m_end.isValid())
            m_calendar->setDateTextFormat(m_end, edge);
    }
    m_range->setText(m_start.isValid() ? shownDay(m_start) + QStringLiteral(" – ")
                                             + (m_end.isValid() ? shownDay(m_end) : tr("End date"))
                                       : tr("Start date") + QStringLiteral(" – ") + tr("End date"));
    m_ok->setEnabled(m_start.isValid() && (m_end.isValid() || m_rule == OkRule::StartAlone));
}

QCoro::Task<std::optional<std::pair<QDate, QDate>>> DateRangePickerDialog::pick(QWidget *anchor, QDate first, QDate last,
                                                                                 OkRule rule)
{
    const QVariant chosen = co_await presentDialog(anchor, new DateRangePickerDialog(first, last, rule));
    // A cancelled dialog carries no list, so the conversion gives an empty one and the size test
    // returns none.
    const QList<QDate> range = chosen.value<QList<QDate>>();
    if (range.size() != 2)
        co_return std::nullopt;
    co_return std::make_pair(range.at(0), range.at(1));
}
