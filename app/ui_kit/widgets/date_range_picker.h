#pragma once
// The desktop's date-range picker: one month calendar in an in-window dialog
// where the first tap picks the start and the second the end (a tap before
// the start begins again from it). The days between are shaded, the header
// names the range, and "OK" is enabled once both ends are picked; a picker
// that takes a start alone (OkRule::StartAlone) enables it at the first tap
// and reads a lone start as the one-day range start … start.

#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoroTask>
#include <QDate>

#include <optional>
#include <utility>

class QCalendarWidget;
class QLabel;
class QPushButton;

class DateRangePickerDialog : public DialogContent
{
    Q_OBJECT
public:
    // What "OK" needs: both ends, or a start alone (the range of that day).
    enum class OkRule { BothEnds, StartAlone };

    DateRangePickerDialog(QDate first, QDate last, OkRule rule = OkRule::BothEnds, QWidget *parent = nullptr);

    // Start and end in the order picked, each within first … last; none
    // when cancelled or dismissed.
    static QCoro::Task<std::optional<std::pair<QDate, QDate>>> pick(QWidget *anchor, QDate first, QDate last,
                                                                    OkRule rule = OkRule::BothEnds);

    // A tap on a day, as the calendar gives it.
    void pickDay(QDate day);

    QCalendarWidget *calendar() const { return m_calendar; }
    QLabel *rangeLine() const { return m_range; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }

private:
    void shade();

    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_range = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    OkRule m_rule = OkRule::BothEnds;
    QDate m_start;
    QDate m_end;
};
