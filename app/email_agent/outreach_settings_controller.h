#pragma once

// The editable copy of the e-mail agent's settings record behind its three
// settings pages (outreach schedule, discovery frequency, search filters):
// loaded once when the controller starts, each page saving its own share,
// "Run Now" queuing a run, and the counts of the filters that are set.
//
// All three pages edit the one instance, so values changed on one page and
// not saved stay visible on the others while the controller lives.

#include "app/core/paged_loads.h"
#include "app/core/edit_body.h"
#include "app/core/section_load.h"
#include "app/email_agent/outreach_settings_service.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QStringList>

class OutreachSettingsController : public platform::Controller
{
    Q_OBJECT
public:
    OutreachSettingsController();
    ~OutreachSettingsController() override;
    // The registered controller, registered (and started) first when absent.
    static OutreachSettingsController &findOrPut();

    qint64 settingsId = 0;
    platform::RxBool isLoading{false};
    platform::RxBool isSaving{false};
    // Why the settings record could not be read; none once it was. While it
    // stands the pages show it with Retry instead of their fields.
    LoadFailure settingsFailure;
    // Why the integrations' status could not be read: LinkedIn is then
    // neither connected nor not.
    LoadFailure linkedinStatusFailure;
    platform::RxBool linkedinConnected{false};
    platform::RxString linkedinAvatarUrl;

    platform::RxBool outreachEnabled{true};
    platform::RxBool sendLinkedin{false};
    platform::RxInt maxEmailsPerDay{12};
    platform::RxString emailWindowStart{QStringLiteral("9:00 AM")};
    platform::RxString emailWindowEnd{QStringLiteral("6:00 PM")};
    platform::RxBool discoveryEnabled{true};
    platform::RxString discoveryTime{QStringLiteral("9:00 AM")};

    platform::RxBool advancedExpanded{true};
    platform::RxBool fundingExpanded{false};
    platform::RxBool jobSignalsExpanded{false};

    // ---- The 21 search filters ----------------------------------------------
    platform::RxList<QString> companyDomains;
    // The company-name field's own text; companyName follows its edits.
    platform::RxString companyNameController;
    platform::RxString companyName;
    platform::RxList<QString> keywordTags;
    platform::RxString employeeRange;
    platform::RxList<QString> hqLocations;
    platform::RxList<QString> excludeHqLocations;
    platform::RxString revenueMin, revenueMax;
    platform::RxString technologies;
    platform::RxString latestFundingMin, latestFundingMax;
    platform::RxString totalFundingMin, totalFundingMax;
    platform::RxString fundingDateFrom, fundingDateTo; // "dd/MM/yyyy"
    platform::RxList<QString> jobTitles;
    platform::RxList<QString> jobLocations;
    platform::RxString jobCountMin, jobCountMax;
    platform::RxString jobDateFrom, jobDateTo; // "dd/MM/yyyy"

    // The filter object: the 21 keys in their order, lists as arrays, each
    // one the user changed as shown and the others as the record holds them,
    // then any other key of the stored filters as it came.
    platform::OrderedJsonObject filtersJson() const;

    // Trims `value` and appends it unless empty or already there (exact case).
    void addToList(platform::RxList<QString> &list, const QString &value);
    QCoro::Task<void> saveFilters();
    void resetFilters();
    QCoro::Task<void> saveDiscoveryFrequency();
    QCoro::Task<void> saveOutreachSchedule();
    // Each tap sends a run request of its own and tells its own outcome.
    QCoro::Task<void> runNow();
    void increment();
    void decrement();
    int advancedFilterCount() const;
    int fundingFilterCount() const;
    int jobFilterCount() const;

    // What "Run Now" tells once the backend queued the task.
    static QString taskQueuedText(const QString &taskId);

    // Reads the settings record and the integrations' status again.
    QCoro::Task<void> loadAll();
    QCoro::Task<void> fetchIntegrationsStatus();

protected:
    void onInit() override;

private:
    QCoro::Task<void> fetchSettings();
    void prefill(const OutreachSettingsModel &record);
    // Marks `key` changed on every later change of `field` (not while the
    // record fills the fields).
    template <class Field>
    void markEdits(Field &field, const QString &key);
    QCoro::Task<void> save(edit_body::EditBody body, QString success);
    // Why nothing can be saved (or run) without a settings record.
    QString noRecordText(bool run) const;

    OutreachSettingsService m_service;
    int m_busyOut = 0; // saves and Run Now requests still out: isSaving while any is
    OutreachSettingsModel m_stored;
    edit_body::EditedKeys m_edited;
    bool m_filling = false;
    NewestLoad m_allLoad;
    NewestLoad m_settingsLoad;
    NewestLoad m_statusLoad;
};
