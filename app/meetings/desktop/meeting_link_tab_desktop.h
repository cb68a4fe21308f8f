#pragma once

// The "SCHEDULE VIA LINK" tab of the desktop new-meeting page: the event
// types with their booking links, and the weekly working hours. The lists
// and their busy flags are the shared MeetingController's.

#include "app/meetings/meeting_event_type_inputs.h"
#include "app/meetings/meeting_models.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class MeetingController;
class QVBoxLayout;
template <typename T>
class SearchableDropdownField;

class MeetingLinkTabDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit MeetingLinkTabDesktop(MeetingController &controller, QWidget *parent = nullptr);

    QPushButton *addEventTypeButton() const { return m_add; }

private:
    void rebuildTypes();
    void rebuildHours();
    QWidget *typeRow(const MeetingTypeModel &type);
    QWidget *hoursRow(int index, const AvailabilityModel &day);

    MeetingController &m_ctrl;
    QVBoxLayout *m_types = nullptr;
    QVBoxLayout *m_hours = nullptr;
    QPushButton *m_add = nullptr;
};

// One weekday of the working hours: its switch, its name and either the
// start and end boxes (each opening the time picker) or "Unavailable". A
// change is saved at once.
QWidget *meetingHoursRow(MeetingController &controller, QWidget *owner, int index, const AvailabilityModel &day,
                         int cornerRadius);

// The panel that creates an event type, or edits the one given.
class MeetingEventTypeDrawer : public QWidget
{
    Q_OBJECT
public:
    MeetingEventTypeDrawer(MeetingController &controller, std::optional<MeetingTypeModel> editing,
                           QWidget *parent = nullptr);

    // Shows the drawer over the window of `context`; completes when it closes.
    static QCoro::Task<void> open(QWidget *context, MeetingController &controller,
                                  std::optional<MeetingTypeModel> editing = std::nullopt);

    QLineEdit *nameInput() const { return m_inputs.name; }
    QLineEdit *maxDaysInput() const { return m_inputs.maxDays; }
    QLineEdit *minNoticeInput() const { return m_inputs.minNotice; }
    QPlainTextEdit *descriptionInput() const { return m_inputs.description; }
    QPushButton *submitButton() const { return m_submit; }
    QWidget *swatch(const QString &color) const;
    QString tickedColor() const;
    QCoro::Task<bool> submit();

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshSubmit();
    void refreshSwatches();

    MeetingController &m_ctrl;
    std::optional<MeetingTypeModel> m_editing;
    MeetingEventTypeInputs m_inputs;
    SearchableDropdownField<int> *m_duration = nullptr;
    QPushButton *m_submit = nullptr;
};
