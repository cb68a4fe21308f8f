#pragma once

// The date-range picker of the LinkedIn dashboards: one month calendar
// limited to first … last, where the first tap picks the range's start and
// the second its end (a day before the start starts again from it), the
// days between tinted, the range written above the calendar, and "Cancel"
// and "OK". It opens as an in-window dialog; a tap outside dismisses it.

#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>
#include <utility>

class QCalendarWidget;
class QLabel;
class QPushButton;

class LinkedinDateRangeDialog : public DialogContent
{
    Q_OBJECT
public:
    LinkedinDateRangeDialog(QDate first, QDate last, QWidget *parent = nullptr);

    // The chosen first and last day, or nothing when cancelled or dismissed.
    static QCoro::Task<std::optional<std::pair<QDate, QDate>>> pick(QWidget *anchor, QDate first, QDate last);

    // What a tap on `day` does.
    void tapDay(QDate day);
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void showRange();

    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_range = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QDate m_start, m_end;
};
