#pragma once
#include <QTime>
#include <QWidget>

#include <QCoroTask>

class QPushButton;
namespace platform {
template <typename T> class Rx;
}

// The daily window in which an agent works: a start and an end time of
// day, each a button that opens the 24-hour time picker.
class ActiveHoursWidget : public QWidget
{
    Q_OBJECT
public:
    ActiveHoursWidget(platform::Rx<QTime> &start, platform::Rx<QTime> &end, QWidget *parent = nullptr);

    // Two-digit hours and minutes on the 24-hour clock ("09:05", "21:15").
    static QString timeText(const QTime &time);

    QPushButton *startButton() const { return m_startButton; }
    QPushButton *endButton() const { return m_endButton; }

    // Asks for a new time for one of the two observables.
    QCoro::Task<> pick(platform::Rx<QTime> &time);

private:
    void refresh();

    platform::Rx<QTime> &m_start;
    platform::Rx<QTime> &m_end;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_endButton = nullptr;
};
