#pragma once

// Sets up one campaign in four steps (Basic Details, Recipients, Template,
// Time Span) and sends it: created when new, updated when an existing one
// was loaded for editing. Each step is stored here before the next may
// open; the dates are written in the campaign's zone.

#include "app/core/paged_loads.h"
#include "app/campaigns/campaign.h"
#include "app/campaigns/campaign_service.h"
#include "app/campaigns/campaign_time.h"
#include "app/contacts/contact_list.h"
#include "app/core/api_service.h"
#include "app/core/edit_body.h"
#include "app/core/section_load.h"
#include "app/templates/template.h"
#include "app/templates/template_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <optional>

class AddEditCampaignController : public platform::Controller
{
    Q_OBJECT

public:
    explicit AddEditCampaignController(QObject *parent = nullptr);
    ~AddEditCampaignController() override;

    // A fresh controller for a desktop set-up page, replacing any registered one.
    static AddEditCampaignController &replaceRegistered();

    platform::RxString pickedTimeZoneId;
    platform::RxString timeZoneLabel;
    platform::RxString timeZoneValue;
    std::optional<qint64> editingCampaignId;
    platform::RxString campaignType; // "email" or "whatsapp"
    platform::RxString campaignName;
    platform::RxString campaignDescription;
    platform::Rx<std::optional<QDateTime>> startDateTime;
    platform::Rx<std::optional<QDateTime>> endDateTime;
    platform::Rx<std::optional<ContactList>> selectedList;
    // The lists and the templates a step picks from, each held with its
    // load's state: loading, failed with its reason (the step shows it
    // with Retry), or loaded, so "No … available" is drawn only from a load
    // that worked.
    platform::RxList<ContactList> contactLists;
    platform::RxBool isListsLoading{false};
    LoadFailure listsFailure;
    platform::Rx<std::optional<Template>> selectedTemplate;
    platform::RxList<Template> templates;
    platform::RxBool isTemplatesLoading{false};
    LoadFailure templatesFailure;
    platform::RxString timeSpanType{QStringLiteral("SECONDS")};
    platform::RxInt timeSpanStartRange{1};
    platform::RxInt timeSpanEndRange{2};
    platform::RxBool isBasicDetailsDone{false};
    platform::RxBool isRecipientsDone{false};
    platform::RxBool isTemplateDone{false};
    platform::RxBool isFrequencyDone{false};
    platform::RxBool isSaving{false};
    platform::RxBool isLoadingCampaign{false};
    // Why the campaign an edit opens could not be read; none once it was.
    // While it stands the set-up shows the failure, and nothing is saved.
    LoadFailure campaignLoadFailure;
    platform::Rx<double> timeZoneOffset{0.0};
    platform::RxString timeZoneAbbrev;
    platform::RxString timeZoneAltName;

    // Where the small screen is: a save closes its route.
    bool closeRouteOnSave = true;

    QCoro::Task<void> fetchLists();
    QCoro::Task<void> fetchTemplates();
    // A step's values as the user confirmed them. `marks`: the step's keys
    // the user changed (campaign_name, description, start_datetime,
    // end_datetime; time_span_type, time_span_start_range,
    // time_span_end_range); without them every value given counts as changed.
    void saveBasicDetails(const QString &name, const QString &description, const QDateTime &start,
                          const QDateTime &end, std::optional<edit_body::EditedKeys> marks = std::nullopt);
    void saveRecipients(const ContactList &list);
    void saveTemplate(const Template &template_);
    void saveFrequency(const QString &unit, int startRange, int endRange,
                       std::optional<edit_body::EditedKeys> marks = std::nullopt);
    bool canProceedToRecipients() const;
    bool canProceedToTemplate() const;
    bool canProceedToFrequency() const;
    // True when the campaign was saved.
    QCoro::Task<bool> saveCampaign();

    // The zone of the campaign's dates and of its time_zone block; the
    // picked start and end keep their instants.
    void pickTimeZone(const QByteArray &ianaId);
    QTimeZone campaignZone() const;
    void _loadTimeZone();
    QString _toTzIso(const QDateTime &at) const;
    // The body saveCampaign sends; throws std::invalid_argument when a step
    // is missing its value. An edit's is editBody()'s.
    platform::OrderedJsonObject saveBody() const;
    // An edit's body: the campaign as loaded with what the user changed (an
    // untouched zone, start, end or span goes back as stored).
    edit_body::EditBody editBody() const;
    // The loaded campaign's keys the user changed.
    edit_body::EditedKeys edited;
    QCoro::Task<void> _loadCampaignForEdit();

signals:
    // After a successful save, before the route closes.
    void saved(bool created);

protected:
    void onInit() override;
    void onClose() override;

private:
    void applyZone(const QTimeZone &zone);
    // The time_zone block of the body: the campaign's zone as shown.
    platform::OrderedJsonObject zoneBody() const;
    // Marks the step's `keys` the user changed (all of them without `marks`).
    void markStep(const std::optional<edit_body::EditedKeys> &marks, std::initializer_list<QString> keys);

    CampaignService m_campaignService;
    TemplateService m_templateService;
    ApiService m_apiService;
    // The campaign an edit loaded, as the server sent it.
    StoredRecord m_stored;
    NewestLoad m_listsLoad;
    NewestLoad m_templatesLoad;
    NewestLoad m_campaignLoad;
};
