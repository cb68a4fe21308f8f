#pragma once

// The desktop editor of one meeting, pushed from a row of the meetings
// page after it made that meeting the controller's selectedMeeting: day
// and slot, names, titles, attendees and duration. "Update" sends the
// change and leaves; "Close" resets the form and leaves.

#include <QCoro/QCoroTask>
#include <QWidget>

class MeetingController;
class MeetingEmailChipsField;
class MeetingMonthCalendar;
class MeetingSlotCard;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class MeetingEditScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("MeetingEditScreenDesktop");

    explicit MeetingEditScreenDesktop(qint64 id, QWidget *parent = nullptr);

    qint64 meetingId() const { return m_id; }
    MeetingMonthCalendar *calendar() const { return m_calendar; }
    MeetingSlotCard *slotCard() const { return m_slots; }
    QLabel *summary() const { return m_summary; }
    QLineEdit *internalNameInput() const { return m_internalName; }
    QLineEdit *organizerInput() const { return m_organizer; }
    QLineEdit *eventTitleInput() const { return m_eventTitle; }
    QLineEdit *schedulingTitleInput() const { return m_schedulingTitle; }
    MeetingEmailChipsField *emails() const { return m_emails; }
    QLabel *emailCount() const { return m_count; }
    QComboBox *durationBox() const { return m_duration; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *closeButton() const { return m_close; }

    QCoro::Task<void> update();
    void closeEditor();

private:
    void refreshSummary();

    MeetingController &m_ctrl;
    qint64 m_id;
    MeetingMonthCalendar *m_calendar = nullptr;
    MeetingSlotCard *m_slots = nullptr;
    QLabel *m_summary = nullptr;
    QLineEdit *m_internalName = nullptr;
    QLineEdit *m_organizer = nullptr;
    QLineEdit *m_eventTitle = nullptr;
    QLineEdit *m_schedulingTitle = nullptr;
    MeetingEmailChipsField *m_emails = nullptr;
    QLabel *m_count = nullptr;
    QComboBox *m_duration = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_close = nullptr;
};
