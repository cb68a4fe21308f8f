#pragma once

// The two edit drawers of a campaign's desktop profile: the basic details
// (name, description, start and end) and the time span. Each edits a copy,
// sends only its own keys with a PATCH, and after a saved answer closes and
// runs the profile's after-save action. A drawer closed while its save runs
// shows nothing when the answer comes.

#include "app/campaigns/campaign.h"
#include "app/campaigns/campaign_service.h"
#include "app/core/edit_body.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DrawerDateField;
class DrawerTextField;
class EditDrawerHeader;

class CampaignBasicDetailsForm : public QWidget
{
    Q_OBJECT
public:
    CampaignBasicDetailsForm(Campaign campaign, std::function<void()> afterSave, QWidget *parent = nullptr);

    // A picked start day begins at midnight; a start after the end clears the end.
    void pickStart(const QDate &day);
    // A picked end day lasts to its last moment; refused without a start.
    void pickEnd(const QDate &day);
    QCoro::Task<void> save();
    // The PATCH body: the name and description as the campaign stores them
    // unless the user changed them (trimmed then), the description left out
    // when the campaign has none and it was not typed; a start or end (as
    // zone and UTC texts) only once picked.
    edit_body::EditBody body() const;

    DrawerTextField *nameField() const { return m_name; }
    DrawerTextField *descriptionField() const { return m_description; }
    DrawerDateField *endField() const { return m_endField; }
    std::optional<QDateTime> start() const { return m_start; }
    std::optional<QDateTime> end() const { return m_end; }

private:
    void showDates();

    Campaign m_campaign;
    std::function<void()> m_afterSave;
    CampaignService m_service;
    EditDrawerHeader *m_header = nullptr;
    DrawerTextField *m_name = nullptr;
    DrawerTextField *m_description = nullptr;
    DrawerDateField *m_startField = nullptr;
    DrawerDateField *m_endField = nullptr;
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    edit_body::EditedKeys m_edited;
};

class CampaignTimeSpanForm : public QWidget
{
    Q_OBJECT
public:
    CampaignTimeSpanForm(Campaign campaign, std::function<void()> afterSave, QWidget *parent = nullptr);

    // The user's pick of a unit.
    void setUnit(const QString &unit)
    {
        m_unit = unit;
        m_edited.mark(QStringLiteral("time_span_type"));
    }
    QString unit() const { return m_unit; }
    QCoro::Task<void> save();

    DrawerTextField *startField() const { return m_startRange; }
    DrawerTextField *endField() const { return m_endRange; }

private:
    Campaign m_campaign;
    std::function<void()> m_afterSave;
    CampaignService m_service;
    EditDrawerHeader *m_header = nullptr;
    DrawerTextField *m_startRange = nullptr;
    DrawerTextField *m_endRange = nullptr;
    QString m_unit;
    edit_body::EditedKeys m_edited;
};

QCoro::Task<void> showCampaignBasicDetailsEditDrawer(const Campaign &campaign, QWidget *context,
                                                     std::function<void()> afterSave);
QCoro::Task<void> showCampaignTimeSpanEditDrawer(const Campaign &campaign, QWidget *context,
                                                 std::function<void()> afterSave);

// After a saved answer: the drawer closes, the page reloads, the user is told.
void finishCampaignSave(QWidget *form, std::function<void()> afterSave);

// Sends `body` as the campaign's PATCH and tells the outcome; true when saved.
// Nothing is shown when `form` is gone by the time the answer comes.
QCoro::Task<bool> patchCampaign(QPointer<QWidget> form, const CampaignService &service, qint64 id,
                                edit_body::EditBody body);
