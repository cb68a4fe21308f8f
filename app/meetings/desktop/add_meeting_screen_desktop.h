#pragma once

// The desktop new-meeting page, pushed by the meetings page's "Add New":
// "SCHEDULE VIA LINK" (event types and working hours) and "CREATE MEETING
// MANUALLY" (a month calendar, the day's slots, duration, zone, title,
// attendees and description). The form lives in the shared
// MeetingController, so it survives leaving the page; the page owns its
// tab, the month on show and the address input.

#include <QCoro/QCoroTask>
#include <QWidget>

class MeetingController;
class MeetingEmailChipsField;
class MeetingLinkTabDesktop;
class MeetingMonthCalendar;
class MeetingSlotCard;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SwipeTabView;
template <typename T>
class SearchableDropdownField;

// Takes a desktop page off the page stack (ordinary back navigation when
// there is no stack to pop).
void leaveMeetingPage(QWidget *page);

// The label of a duration value: "15 Min", "30 Min", "1 Hour", else the value.
QString meetingDurationLabel(const QString &value);

// The zone box: the controller's zone label, or "Select time zone" in grey;
// a click opens the time-zone drawer and a choice becomes the zone.
class MeetingTimeZoneBox : public QWidget
{
    Q_OBJECT
public:
    explicit MeetingTimeZoneBox(MeetingController &controller, QWidget *parent = nullptr);
    QString shownText() const;
    void pick();

protected:
    void mouseReleaseEvent(class QMouseEvent *event) override;

private:
    void refresh();
    MeetingController &m_ctrl;
    QLabel *m_text = nullptr;
};

class AddMeetingScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("AddMeetingScreenDesktop");

    explicit AddMeetingScreenDesktop(QWidget *parent = nullptr);

    int tabIndex() const;
    // Shows tab `index` (with `animate`, sliding there as a tap does).
    void selectTab(int index, bool animate = false);
    SwipeTabView *tabViews() const { return m_stack; }
    MeetingLinkTabDesktop *linkTab() const { return m_linkTab; }
    MeetingMonthCalendar *calendar() const { return m_calendar; }
    MeetingSlotCard *slotCard() const { return m_slots; }
    SearchableDropdownField<QString> *durationBox() const { return m_duration; }
    MeetingTimeZoneBox *zoneBox() const { return m_zone; }
    QLineEdit *titleInput() const { return m_title; }
    QLabel *titleError() const { return m_titleError; }
    MeetingEmailChipsField *emails() const { return m_emails; }
    QLabel *emailsError() const { return m_emailsError; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *createButton() const { return m_create; }

    // Checks the form, creates the meeting and, on success, leaves the page.
    QCoro::Task<void> create();

private:
    QWidget *buildManualTab();
    void refreshCreate();

    MeetingController &m_ctrl;
    QList<QPushButton *> m_tabs;
    SwipeTabView *m_stack = nullptr;
    MeetingLinkTabDesktop *m_linkTab = nullptr;
    MeetingMonthCalendar *m_calendar = nullptr;
    MeetingSlotCard *m_slots = nullptr;
    SearchableDropdownField<QString> *m_duration = nullptr;
    MeetingTimeZoneBox *m_zone = nullptr;
    QLineEdit *m_title = nullptr;
    QLabel *m_titleError = nullptr;
    MeetingEmailChipsField *m_emails = nullptr;
    QLabel *m_emailsError = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_create = nullptr;
};
