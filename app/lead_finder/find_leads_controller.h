#pragma once

// The one state holder of the lead finder: the search form and its two ways
// of starting a search (an AI prompt, or one of the user's ICPs), the polling
// of the started run and its people, the run history, the schedules and the
// settings. Screens find it by type in the locator.
//
// Polling asks for the run's status every two seconds; a tick while a status
// request is still out sends nothing, and the first "completed" or "failed"
// ends it once. No answer is applied after the controller has closed.

#include "app/core/edit_body.h"
#include "app/core/load_result.h"
#include "app/brain/user_icp_model.h"
#include "app/lead_finder/find_leads_models.h"
#include "app/lead_finder/find_leads_service.h"

#include "app/core/paged_loads.h"
#include "app/core/row_writes.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonArray>

#include <optional>

namespace platform {
class Timer;
}

class FindLeadsController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 2000;

    FindLeadsController();
    ~FindLeadsController() override;
    // The registered controller, registered (and started) first when absent.
    static FindLeadsController &findOrPut();

    FindLeadsService service;

    // ---- Search ------------------------------------------------------------
    platform::RxBool isSubmitting{false};
    platform::RxBool isLoadingIcps{false};
    platform::RxString searchMode{QStringLiteral("AI Search")};
    platform::RxList<UserIcpModel> userIcps;
    // Why the last ICP list read failed; empty once one was read.
    platform::RxString icpsError;
    platform::Rx<std::optional<UserIcpModel>> selectedIcp;

    // ---- Settings form -----------------------------------------------------
    platform::Rx<std::optional<FindLeadsSettingsModel>> settings;
    platform::RxBool isLoadingSettings{false};
    platform::RxInt leadsPerRun{5};
    platform::RxInt linkedinPeoplePerCompany{1};
    platform::RxInt apolloPeoplePerCompany{1};
    platform::RxBool emailNotify{false};
    platform::RxInt notifyThreshold{1};
    platform::RxBool slackAlerts{false};
    platform::RxBool askBeforeOutreach{false};
    platform::RxBool pushToDeals{false};
    platform::RxBool emailEnrichEnabled{false};
    platform::RxBool emailEnrichUnlimited{true};
    platform::RxInt emailEnrichLimit{10};
    platform::RxString recipientsController;
    platform::RxString outreachPasswordController;
    platform::RxString defaultSequence;
    platform::RxBool isSavingSettings{false};

    // ---- Schedules and runs ------------------------------------------------
    platform::RxList<FindLeadsScheduleModel> schedules;
    platform::RxBool isLoadingSchedules{false};
    // Why the newest schedules load failed; empty once one is read.
    platform::RxString schedulesError;
    platform::RxList<FindLeadsRunModel> runs;
    platform::RxBool isLoadingRuns{false};
    // Why the newest runs page failed; empty once one is read.
    platform::RxString runsError;
    platform::RxBool hasMoreRuns{false};
    platform::RxInt runsTotal{0};
    int runsPage = 1;

    // ---- The polled run ----------------------------------------------------
    platform::Rx<std::optional<FindRunStatusModel>> runStatus;
    platform::RxBool isPolling{true};
    platform::RxList<FindLeadsRunLeadModel> runLeads;
    platform::RxBool runLeadsFailed{false};
    // The finished run's leads are being fetched: the results page spins
    // instead of telling "No leads found" before they arrive.
    platform::RxBool isLoadingRunLeads{false};
    platform::RxBool isAddingContacts{false};
    platform::RxInt resultsTab{0}; // 0 people, 1 companies
    int pollCount = 0;
    qint64 runId = 0;

    // ---- AI search and the company filter form -------------------------------
    platform::RxBool includePastResults{false};
    platform::RxString aiPromptController;
    platform::RxList<QString> includeIndustries, excludeIndustries, companySizes, keywordsInclude, keywordsExclude;
    platform::RxList<QString> companyUrls, languages, education;
    platform::RxList<QString> countriesInclude, countriesExclude, regionsInclude, regionsExclude, citiesInclude,
        citiesExclude, statesInclude, statesExclude;
    platform::RxString revenueMinController;
    platform::RxString revenueMaxController;

    // ---- Search operations ---------------------------------------------------
    QCoro::Task<void> fetchAndPrefillDefaultIcp();
    void selectIcp(const UserIcpModel &icp);

    void addIncludeIndustry(const QString &text) { addListText(includeIndustries, text); }
    void removeIncludeIndustry(const QString &text) { includeIndustries.removeOne(text); }
    void addExcludeIndustry(const QString &text) { addListText(excludeIndustries, text); }
    void removeExcludeIndustry(const QString &text) { excludeIndustries.removeOne(text); }
    void addKeywordInclude(const QString &text) { addListText(keywordsInclude, text); }
    void removeKeywordInclude(const QString &text) { keywordsInclude.removeOne(text); }
    void addKeywordExclude(const QString &text) { addListText(keywordsExclude, text); }
    void removeKeywordExclude(const QString &text) { keywordsExclude.removeOne(text); }
    void addCountryInclude(const QString &text) { addListText(countriesInclude, text); }
    void removeCountryInclude(const QString &text) { countriesInclude.removeOne(text); }
    void addCountryExclude(const QString &text) { addListText(countriesExclude, text); }
    void removeCountryExclude(const QString &text) { countriesExclude.removeOne(text); }
    void addRegionInclude(const QString &text) { addListText(regionsInclude, text); }
    void removeRegionInclude(const QString &text) { regionsInclude.removeOne(text); }
    void addRegionExclude(const QString &text) { addListText(regionsExclude, text); }
    void removeRegionExclude(const QString &text) { regionsExclude.removeOne(text); }
    void addCityInclude(const QString &text) { addListText(citiesInclude, text); }
    void removeCityInclude(const QString &text) { citiesInclude.removeOne(text); }
    void addCityExclude(const QString &text) { addListText(citiesExclude, text); }
    void removeCityExclude(const QString &text) { citiesExclude.removeOne(text); }
    void addStateInclude(const QString &text) { addListText(statesInclude, text); }
    void removeStateInclude(const QString &text) { statesInclude.removeOne(text); }
    void addStateExclude(const QString &text) { addListText(statesExclude, text); }
    void removeStateExclude(const QString &text) { statesExclude.removeOne(text); }
    void addCompanyUrl(const QString &text) { addListText(companyUrls, text); }
    void removeCompanyUrl(const QString &text) { companyUrls.removeOne(text); }
    void addLanguage(const QString &text) { addListText(languages, text); }
    void removeLanguage(const QString &text) { languages.removeOne(text); }
    void addEducation(const QString &text) { addListText(education, text); }
    void removeEducation(const QString &text) { education.removeOne(text); }
    void setCompanySizes(const QList<QString> &sizes) { companySizes.assignAll(sizes); }
    void removeCompanySize(const QString &size) { companySizes.removeOne(size); }
    // Adds `text` to one of the filter lists above: trimmed, once, never blank.
    static void addListText(platform::RxList<QString> &list, const QString &text);

    // The AI mode's "Find Leads" and the ICP mode's "Submit".
    QCoro::Task<void> submitAiSearch();
    QCoro::Task<void> submit();
    // The AI search body: prompt, include_past_results, source[, user_icp_id].
    platform::OrderedJsonObject aiSearchBody() const;

    // ---- Polling and results -------------------------------------------------
    void startPolling(qint64 id);
    void stopPolling();
    bool isPollTimerActive() const;
    // A status request of the polled run is still out.
    bool isPollInFlight() const
    {
        return m_polls.isCurrent(m_pollRun) && m_pollInFlight.generation == m_pollRun.generation;
    }
    QCoro::Task<void> fetchRunLeads();
    QList<LeadsCompanyGroup> companiesGrouped() const { return groupLeadsByCompany(runLeads()); }
    QCoro::Task<void> addToContactsFromRun(QList<FindLeadsRunLeadModel> only = {});
    // The Add Leads tab's callback: throws std::runtime_error on refusal so
    // that the picker leaves the person unmarked.
    QCoro::Task<void> addToContacts(QJsonArray people);
    // The map a run lead goes to the contacts as.
    static platform::OrderedJsonObject personMap(const FindLeadsRunLeadModel &lead);

    // ---- Runs, schedules, settings ---------------------------------------------
    QCoro::Task<void> fetchRuns(bool refresh = false);
    QCoro::Task<void> fetchSchedules(bool refresh = false);
    // Removes the schedule from the list once the server accepted the delete.
    QCoro::Task<ActionResult> deleteSchedule(qint64 id);
    QCoro::Task<void> toggleScheduleActive(qint64 id, bool active);
    QCoro::Task<void> fetchSettings();
    QCoro::Task<void> saveSettings();
    // The settings edit: what the user changed, every other key as stored
    // (a clamped count shown is not a change).
    edit_body::EditBody settingsBody() const;

    // Asks the screen that shows it to open the outreach sheet for the polled
    // run (0 before any search).
    void showOutreachSheet();

signals:
    // A search started: the results screen follows the run.
    void searchStarted(qint64 runId);
    void outreachSheetRequested(qint64 runId, bool hasOutreachPassword);

protected:
    void onInit() override;
    void onClose() override;

private:
    void prefillFromIcp(const UserIcpModel &icp);
    QCoro::Task<void> sendSearch(platform::OrderedJsonObject body);
    QCoro::Task<void> doPoll();
    void finishPolling();
    bool gone() const;

    // Marks `key` on every change of `field` but the fill from the answer.
    template <class Field>
    void markSettingsEdit(Field &field, const QString &key)
    {
        field.watch(this, [this, key] {
            if (!m_fillingSettings)
                m_settingsEdits.mark(key);
        });
    }

    // The settings as the server sent them, and the keys changed since.
    StoredRecord m_storedSettings;
    edit_body::EditedKeys m_settingsEdits;
    bool m_fillingSettings = false;
    platform::Timer *m_pollTimer = nullptr;
    // The polled run: started by startPolling, ended by a stop, a finish or a close.
    NewestLoad m_polls;
    NewestLoad::Ticket m_pollRun;
    NewestLoad::Ticket m_pollInFlight; // the run whose status request is still out
    // One schedules request over the list shown; the newest wins.
    QCoro::Task<void> loadSchedules();
    // Each load below may be asked again while it runs (a pull, "Retry", the
    // reload after a save): the newest one wins.
    NewestLoad m_icpLoads;
    NewestLoad m_settingsLoads;
    NewestLoad m_runsLoads;
    NewestLoad m_scheduleLoads;
    // The active switches of the schedules, one write after another per
    // schedule, and the state the server holds for each one being written.
    RowWrites m_scheduleSwitches;
    QHash<qint64, bool> m_scheduleActiveStored;
    NewestLoad m_runLeadsLoads; // the polled run's leads
    bool m_runsLastPageLoaded = false;
};
