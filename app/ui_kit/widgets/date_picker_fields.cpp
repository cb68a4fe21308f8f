/*
 * Two read-only fields that run pickers as coroutines. AppDatePickerField passes an optional
 * guard, asks for a day and, if set, a time, and hands the result to its callback without touching
 * its own text. CommonDatePickerField writes the day into its text, and that text also decides
 * where the next picker starts and whether the suffix icon clears or picks. Both hold a QPointer
 * to themselves, because the field may be destroyed while a picker is awaited.
 */
#include "app/ui_kit/widgets/date_picker_fields.h"
#include "platform/clock/clock.h"

#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace widget_style;

namespace {

QIcon calendarIcon() { return app_icon::icon(QStringLiteral("calender"), 18, kHintGrey); }

QIcon crossIcon() { return app_icon::icon(QStringLiteral("close"), 20, kHintGrey); }

void dropFocus()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

} // namespace

AppDatePickerField::AppDatePickerField(const Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_field = new AppTextField(this);
    FieldDecoration decoration = InputDecorations::textFieldDecoration(settings.hint, settings.errorText, calendarIcon());
    // The returned task is dropped; a QCoro task starts at once and goes on without a holder.
    decoration.onSuffixPressed = [this] { pickDateTime(); };
    m_field->setDecoration(decoration);
    m_field->setReadOnly(true);
    m_field->setText(settings.displayText);
    m_field->editor()->setCursor(Qt::PointingHandCursor);
    connect(m_field, &AppTextField::tapped, this, [this] { pickDateTime(); });
    column->addWidget(m_field);
}

void AppDatePickerField::setDisplayText(const QString &text)
{
    m_settings.displayText = text;
    m_field->setText(text);
}

void AppDatePickerField::setErrorText(const std::optional<QString> &error)
{
    m_settings.errorText = error;
    m_field->setErrorText(error);
}

void AppDatePickerField::setBuilder(const Builder &builder)
{
    delete m_built;
    m_built = nullptr;
    m_field->setVisible(!builder);
    if (!builder)
        return;
    // The builder's widget may keep this callback; once the field is gone it does nothing.
    QPointer<AppDatePickerField> self(this);
    m_built = builder(this, [self] {
        if (self)
            self->pickDateTime();
    });
    if (m_built)
        layout()->addWidget(m_built);
}

// With now at 10 June 2025 and no dates set, first is 1 January 1925 at 00:00 and initial is now.
// A last of 1 March 2025 would move initial back to it; an invalid last sets no upper limit on
// initial.
AppDatePickerField::Window AppDatePickerField::pickerWindow(const Settings &settings, const QDateTime &now)
{
    Window window;
    window.first = settings.firstDate.value_or(QDateTime(QDate(now.date().year() - 100, 1, 1), QTime(0, 0)));
    window.last = settings.lastDate;
    window.initial = settings.initialDate.value_or(now);
    if (window.initial < window.first)
        window.initial = window.first;
    else if (window.last.isValid() && window.initial > window.last)
        window.initial = window.last;
    return window;
}

QCoro::Task<> AppDatePickerField::pickDateTime()
{
    QPointer<AppDatePickerField> self(this);
    // After each wait self is tested before a member is used again. A guard that yields false ends
    // the run silently.
    if (m_guard) {
        const bool allowed = co_await m_guard();
        if (!self || !allowed)
            co_return;
    }
    dropFocus();
    // The window and withTime are taken before the wait, so settings changed while the date picker
    // is open do not alter this run.
    const Window window = pickerWindow(m_settings, platform::Clock::currentDateTime());
    const bool withTime = m_settings.withTime;
    const auto day = co_await PlatformPickers::pickDate(this, window.first.date(), window.initial.date(),
                                                        window.last.date());
    if (!self || !day)
        co_return;
    QDateTime result(*day, QTime(0, 0));
    if (withTime) {
        // A field hidden while the date picker was open asks for no time and reports nothing.
        if (!self->isVisible())
            co_return;
        const auto time = co_await PlatformPickers::pickTime(this, window.initial.time());
        if (!self || !time)
            co_return; // a cancelled time picker reports nothing
        result = QDateTime(*day, QTime(time->hour(), time->minute(), 0));
    }
    if (m_onPicked)
        m_onPicked(result);
}

CommonDatePickerField::CommonDatePickerField(const QString &hint, QDate first, QDate last, QWidget *parent)
    : QWidget(parent)
    , m_first(first)
    , m_last(last)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_field = new AppTextField(this);
    FieldDecoration decoration = InputDecorations::textFieldDecoration(hint);
    decoration.fillColor = Qt::white;
    m_field->setDecoration(decoration);
    m_field->setReadOnly(true);
    m_field->editor()->setCursor(Qt::PointingHandCursor);
    connect(m_field, &AppTextField::tapped, this, [this] { pick(); });
    column->addWidget(m_field);
    // Needs the decoration set above, since it changes the suffix of the current one.
    refreshSuffix();
}

QString CommonDatePickerField::text() const
{
    return m_field->text();
}

// The text is set first because refreshSuffix() reads it. textChanged goes out on each call, also
// when the text is the same or comes from code.
void CommonDatePickerField::setText(const QString &text)
{
    m_field->setText(text);
    refreshSuffix();
    emit textChanged(text);
}

void CommonDatePickerField::setFillColor(const QColor &color)
{
    m_field->setFillColor(color);
}

bool CommonDatePickerField::showsClearButton() const
{
    return !text().isEmpty();
}

// Works on a copy of the whole decoration so that the hint and fill colour stay, and swaps icon
// and action together.
void CommonDatePickerField::refreshSuffix()
{
    FieldDecoration decoration = m_field->decoration();
    if (showsClearButton()) {
        decoration.suffixIcon = crossIcon();
        decoration.onSuffixPressed = [this] { clear(); };
    } else {
        decoration.suffixIcon = calendarIcon();
        decoration.onSuffixPressed = [this] { pick(); };
    }
    m_field->setDecoration(decoration);
}

void CommonDatePickerField::clear()
{
    // textChanged reaches its listeners before the clear callback runs.
    setText(QString());
    if (m_onClear)
        m_onClear();
}

// Text "2024-03-05" with a first day of 1 April 2024 gives 1 April 2024. An invalid bound is
// skipped.
QDate CommonDatePickerField::initialDate(const QString &text, QDate first, QDate last, QDate today)
{
    QDate initial = today;
    if (!text.isEmpty()) {
        if (const auto parsed = IsoDate::parse(text))
            initial = parsed->date;
    }
    if (first.isValid() && initial < first)
        initial = first;
    if (last.isValid() && initial > last)
        initial = last;
    return initial;
}

QCoro::Task<> CommonDatePickerField::pick()
{
    QPointer<CommonDatePickerField> self(this);
    dropFocus();
    const QDate initial = initialDate(text(), m_first, m_last, platform::Clock::currentDateTime().date());
    const auto day = co_await PlatformPickers::pickDate(this, m_first, initial, m_last);
    if (!self || !day)
        co_return;
    // Sets the text before calling back, so the pick callback finds the new date already in place.
    setText(day->toString(QStringLiteral("yyyy-MM-dd")));
    if (m_onPicked)
        m_onPicked(*day);
}
