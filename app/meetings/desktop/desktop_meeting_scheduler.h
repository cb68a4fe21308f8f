#pragma once

// The "Meeting" tab of the lead, contact, company and deal pages: duration,
// zone, a month calendar with the day's free slots, title, attendees and
// description, and "Create Meeting". Its state is the shared
// MeetingController's; the panel holds only the month on show.

#include <QDate>
#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class MeetingController;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class GrowingTextField;
class ElidedLabel;
class QPushButton;
class QToolButton;

// Attendee chips and the address input: Enter adds a valid address once.
// Inline marks a bad address under the box and keeps the text; Told hands
// the text to the controller's addEmail, which tells why an address is
// refused, and empties the input either way.
class MeetingEmailChipsField : public QWidget
{
    Q_OBJECT
public:
    enum class Entry { Inline, Told };
    explicit MeetingEmailChipsField(MeetingController &controller, QWidget *parent = nullptr,
                                    Entry entry = Entry::Inline);
    QLineEdit *input() const { return m_input; }
    void add();
    // An add button at the input's end that adds as Enter does.
    void showAddButton();
    QToolButton *addButton() const { return m_addButton; }
    bool isInvalid() const { return m_invalid; }
    QStringList chipTexts() const;

private:
    void rebuild();
    QWidget *makeChip(const QString &address);

    MeetingController &m_ctrl;
    Entry m_entry;
    QWidget *m_chips = nullptr;
    class FlowLayout *m_flow = nullptr;
    QHash<QString, QWidget *> m_chipOf;
    QLineEdit *m_input = nullptr;
    QToolButton *m_addButton = nullptr;
    QLabel *m_error = nullptr;
    bool m_invalid = false;
};

// A month of 42 day cells (Sunday first) and the calendar header. Days
// before today are inert and today is ringed (the scheduler) or filled
// light blue (the new-meeting page); AnyDay is the meeting editor's: every
// day can be picked, no mark for today, only the rows the month needs.
class MeetingMonthCalendar : public QWidget
{
    Q_OBJECT
public:
    enum class Look { RingedToday, FilledToday, AnyDay };
    MeetingMonthCalendar(MeetingController &controller, std::function<void(QDate)> onPick, QWidget *parent = nullptr,
                         Look look = Look::RingedToday);
    QDate shownMonth() const { return m_month; }
    void showMonth(QDate firstOfMonth);
    // The 42 cells in order; each holds its date in the "date" property.
    QList<QToolButton *> cells() const { return m_cells; }
    QLabel *title() const { return m_title; }

private:
    void rebuild();

    MeetingController &m_ctrl;
    std::function<void(QDate)> m_onPick;
    Look m_look;
    bool m_anyDay;
    QDate m_month;
    QLabel *m_title = nullptr;
    QList<QToolButton *> m_cells;
};

class DesktopMeetingScheduler : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("DesktopMeetingScheduler");
    // The zones offered, as IANA ids.
    static const QStringList &zoneIds();

    DesktopMeetingScheduler(QString modelName, QString modelId, QString attendeeEmail, QWidget *parent = nullptr);
    ~DesktopMeetingScheduler() override;

    MeetingMonthCalendar *calendar() const { return m_calendar; }
    QWidget *slotPane() const { return m_slots; }
    QLabel *summary() const { return m_summary; }
    QComboBox *durationBox() const { return m_duration; }
    QComboBox *zoneBox() const { return m_zone; }
    QLineEdit *titleInput() const { return m_title; }
    MeetingEmailChipsField *emails() const { return m_emails; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *createButton() const { return m_create; }

private:
    void reset();
    void rebuildSlots();
    void markChosenSlot();
    void refreshSummary();
    void refreshZone();

    MeetingController &m_ctrl;
    QString m_modelName;
    QString m_modelId;
    QString m_attendeeEmail;
    MeetingMonthCalendar *m_calendar = nullptr;
    QWidget *m_slots = nullptr;
    QGridLayout *m_slotGrid = nullptr;
    QFrame *m_summaryStrip = nullptr;
    QLabel *m_summaryIcon = nullptr;
    QLabel *m_summary = nullptr;
    QComboBox *m_duration = nullptr;
    QComboBox *m_zone = nullptr;
    QLineEdit *m_title = nullptr;
    GrowingTextField *m_description = nullptr;
    MeetingEmailChipsField *m_emails = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_create = nullptr;
};
