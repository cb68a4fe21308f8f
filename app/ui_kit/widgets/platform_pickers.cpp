/*
 * Builds the two picker dialogs and turns their outcome into an optional. pickDate() and
 * pickTime() hand a new dialog to presentDialog() and wait; the dialog ends itself through
 * finish(), with the chosen value or with nothing, and the variant that comes back decides between
 * a value and nullopt. The choice is read from the editor only when it is confirmed, so the
 * dialogs keep no copy of it.
 */
#include "app/ui_kit/widgets/platform_pickers.h"

#include "app/ui_kit/widgets/widget_style.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace widget_style;

namespace {

// Creates both buttons and hands them back through the references, so a caller can connect them
// only after this call. The returned row has no parent until the caller's addLayout() takes it.
QHBoxLayout *dialogButtons(QWidget *parent, QPushButton *&cancel, QPushButton *&ok)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    cancel = new QPushButton(QObject::tr("Cancel"), parent);
    ok = new QPushButton(QObject::tr("OK"), parent);
    ok->setDefault(true);
    for (auto *button : {cancel, ok}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(uiFont(14, 600));
        button->setStyleSheet(QStringLiteral("QPushButton { color: #2196F3; background: transparent; border: none;"
                                             " padding: 8px 14px; } QPushButton:hover { background: #EFF6FF; }"));
    }
    row->addWidget(cancel);
    row->addWidget(ok);
    return row;
}

QLabel *dialogTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setFont(uiFont(14, 500));
    QPalette grey = title->palette();
    grey.setColor(QPalette::WindowText, kHintGrey);
    title->setPalette(grey);
    return title;
}

} // namespace

DatePickerDialog::DatePickerDialog(QDate first, QDate initial, QDate last, QWidget *parent)
    : DialogContent(parent)
{
    setObjectName(QStringLiteral("datePickerDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 8);
    m_title = dialogTitle(tr("Select date"), this);
    column->addWidget(m_title);
    m_calendar = new QCalendarWidget(this);
    // Month and day names stay English whatever the system's locale is.
    m_calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    // An invalid `first` or `last` leaves that side at the calendar's own limit.
    if (first.isValid())
        m_calendar->setMinimumDate(first);
    if (last.isValid())
        m_calendar->setMaximumDate(last);
    // Comes after the limits, so an initial date outside them is moved to the nearer one: 3 May
    // with a first day of 10 May opens on 10 May.
    m_calendar->setSelectedDate(initial);
    column->addWidget(m_calendar);
    column->addLayout(dialogButtons(this, m_cancel, m_ok));
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { finish(m_calendar->selectedDate()); });
    // A double click or Enter on a day completes the dialog at once, without OK.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate date) { finish(date); });
    // Focus given to the dialog goes on to the calendar, so the arrow keys work straight away.
    setFocusProxy(m_calendar);
}

void DatePickerDialog::setTitle(const QString &title) { m_title->setText(title); }

QString DatePickerDialog::title() const { return m_title->text(); }

TimePickerDialog::TimePickerDialog(QTime initial, QWidget *parent)
    : DialogContent(parent)
{
    setObjectName(QStringLiteral("timePickerDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 8);
    column->setSpacing(12);
    column->addWidget(dialogTitle(tr("Enter time"), this));
    m_edit = new QTimeEdit(initial, this);
    m_edit->setDisplayFormat(QStringLiteral("HH:mm")); // the 24-hour clock, whatever the system says
    m_edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_edit->setFont(uiFont(28, 500));
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setMinimumWidth(180);
    column->addWidget(m_edit);
    column->addLayout(dialogButtons(this, m_cancel, m_ok));
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { finish(m_edit->time()); });
    setFocusProxy(m_edit);
}

QCoro::Task<std::optional<QDate>> PlatformPickers::pickDate(QWidget *anchor, QDate first, QDate initial, QDate last)
{
    const QVariant chosen = co_await presentDialog(anchor, new DatePickerDialog(first, initial, last));
    // Tested before the conversion: toDate() on an empty variant would give an invalid date inside
    // a filled optional, and a cancel would look like a choice.
    if (!chosen.isValid())
        co_return std::nullopt;
    co_return chosen.toDate();
}

QCoro::Task<std::optional<QTime>> PlatformPickers::pickTime(QWidget *anchor, QTime initial)
{
    const QVariant chosen = co_await presentDialog(anchor, new TimePickerDialog(initial));
    // The variant is tested, not the time, so midnight (00:00) still comes back as a choice.
    if (!chosen.isValid())
        co_return std::nullopt;
    co_return chosen.toTime();
}
