#pragma once

// "Schedule Via Link", the first tab of the small-screen new-meeting
// screen: the weekly working hours (in a sheet) and the event types with
// their booking links. The lists are the shared MeetingController's.

#include "app/meetings/meeting_models.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MeetingController;
class DtLoadErrorPanel;
class QPushButton;
class QVBoxLayout;

class MeetingLinkTab : public QWidget
{
    Q_OBJECT
public:
    // `openEventForm` shows the event-type form (none: a new type).
    MeetingLinkTab(MeetingController &controller, std::function<void(std::optional<MeetingTypeModel>)> openEventForm,
                   QWidget *parent = nullptr);
    ~MeetingLinkTab() override;

    QPushButton *availabilityField() const { return m_availability; }
    QPushButton *addEventButton() const { return m_addEvent; }
    // Loads the working hours and opens their sheet.
    void showAvailabilitySheet();

private:
    void rebuild();
    QWidget *card(const MeetingTypeModel &type);

    MeetingController &m_ctrl;
    std::function<void(std::optional<MeetingTypeModel>)> m_openEventForm;
    QPushButton *m_availability = nullptr;
    QPushButton *m_addEvent = nullptr;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_none = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QWidget *m_cardsBox = nullptr;
    std::unique_ptr<KeyedRows<qint64, MeetingTypeModel>> m_cards;
};

// The body of the working-hours sheet: one row per weekday.
class MeetingAvailabilitySheet : public QWidget
{
    Q_OBJECT
public:
    explicit MeetingAvailabilitySheet(MeetingController &controller, QWidget *parent = nullptr);
    ~MeetingAvailabilitySheet() override;

private:
    void rebuild();

    MeetingController &m_ctrl;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_none = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QWidget *m_daysBox = nullptr;
    std::unique_ptr<KeyedRows<qint64, AvailabilityModel>> m_days;
};
