#pragma once
#include "app/ui_kit/widgets/dialog_content.h"

#include <QDate>
#include <QTime>

#include <optional>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QTimeEdit;

// The date and time pickers of the desktop: in-window dialogs in the
// overlay layer of the window that holds the anchor. Each completes with
// the choice, or nothing when cancelled or dismissed.
class PlatformPickers
{
public:
    static QCoro::Task<std::optional<QDate>> pickDate(QWidget *anchor, QDate first, QDate initial, QDate last);
    // In text-entry mode on the 24-hour clock.
    static QCoro::Task<std::optional<QTime>> pickTime(QWidget *anchor, QTime initial);
};

// A month calendar limited to first … last with "Cancel" and "OK".
class DatePickerDialog : public DialogContent
{
    Q_OBJECT
public:
    DatePickerDialog(QDate first, QDate initial, QDate last, QWidget *parent = nullptr);
    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The line over the calendar; "Select date" unless a caller names it.
    void setTitle(const QString &title);
    QString title() const;

private:
    QLabel *m_title = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// An hour and minute entry ("HH:mm") with "Cancel" and "OK".
class TimePickerDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit TimePickerDialog(QTime initial, QWidget *parent = nullptr);
    QTimeEdit *timeEdit() const { return m_edit; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QTimeEdit *m_edit = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
