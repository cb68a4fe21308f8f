#pragma once

// The "SCHEDULE VIA LINK" tab of the desktop new-meeting page: the event
// types with their booking links, and the weekly working hours. The lists
// and their busy flags are the shared MeetingController's.

#include "app/meetings/meeting_event_type_inputs.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/meetings/meeting_models.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QWidget>

#include <memory>
#include <optional>

class MeetingController;
class QBoxLayout;
class QCheckBox;
class QLabel;
class DtLoadErrorPanel;
class QPushButton;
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

    MeetingController &m_ctrl;
    QVBoxLayout *m_types = nullptr;
    QVBoxLayout *m_hours = nullptr;
    QWidget *m_typesSpinner = nullptr;
    QLabel *m_typesNone = nullptr;
    DtLoadErrorPanel *m_typesFailed = nullptr;
    QWidget *m_hoursSpinner = nullptr;
    DtLoadErrorPanel *m_hoursFailed = nullptr;
    std::unique_ptr<KeyedRows<qint64, MeetingTypeModel>> m_typeRows;
    std::unique_ptr<KeyedRows<qint64, AvailabilityModel>> m_hourRows;
    QPushButton *m_add = nullptr;
};

// One weekday of the working hours: its switch (blue while on), its name and
// either the start and end boxes (each opening the time picker) or
// "Unavailable". A change is saved at once; a new value of the day updates
// the row in place, so the switch just pressed keeps its focus.
class MeetingHoursRow : public QFrame
{
    Q_OBJECT
public:
    MeetingHoursRow(MeetingController &controller, QWidget *owner, int cornerRadius, QWidget *parent = nullptr);
    void setDay(const AvailabilityModel &day);

private:
    qint64 m_dayId = 0;
    QCheckBox *m_toggle = nullptr;
    QLabel *m_name = nullptr;
    QPushButton *m_start = nullptr;
    QLabel *m_to = nullptr;
    QPushButton *m_end = nullptr;
    QLabel *m_off = nullptr;
};
// The working-hours rows of `column`, kept by day: a day loaded again
// updates its row in place.
std::unique_ptr<KeyedRows<qint64, AvailabilityModel>> meetingHoursRows(MeetingController &controller, QWidget *owner,
                                                                       QBoxLayout *column, int cornerRadius);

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
