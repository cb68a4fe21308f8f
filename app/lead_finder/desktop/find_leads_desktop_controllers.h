#pragma once

// State holders of the desktop lead-finder pages, each created when a page
// finds it by type: the run history with one chosen run and its people, the
// outreach pipeline's discovered people and companies, the leads that can be
// handed to outreach, and a schedule editor's values.

#include "app/bulk_import/csv_file_mixin.h"
#include "app/core/paged_loads.h"
#include "app/lead_finder/add_schedule_controller.h"
#include "app/lead_finder/find_leads_models.h"
#include "app/lead_finder/find_leads_service.h"
#include "app/lead_finder/outreach_sheet.h"
#include "app/leads/lead.h"
#include "app/pelmora/data/pelmora_v2_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QTime>

#include <optional>

class FindLeadsController;
class MasterContactsController;

class FindLeadsHistoryDesktopController : public platform::Controller
{
    Q_OBJECT
public:
    // The most pages one load asks for.
    static constexpr int kMaxPages = 8;

    FindLeadsService service;
    // The run controller: another route's, so it may go before this one.
    QPointer<FindLeadsController> flc;
    platform::RxInt selectedTab{0}; // 0 scheduled, 1 manual, 2 AI search
    platform::Rx<std::optional<FindLeadsRunModel>> selectedRun;
    platform::RxList<FindLeadsRunLeadModel> leads;
    platform::RxBool isLoading{false};
    platform::RxString errorText;

    static QString triggerOf(int tab);
    QList<FindLeadsRunModel> runsFor(int tab) const;
    QList<FindLeadsRunModel> currentRuns() const { return runsFor(selectedTab()); }
    // The first pages of runs (up to kMaxPages), then the first run of the tab.
    QCoro::Task<void> load();
    QCoro::Task<void> autoSelectFirst();
    // Chooses a run and loads its people; none only clears. The people of the
    // run chosen last win.
    QCoro::Task<void> selectRun(std::optional<FindLeadsRunModel> run);

protected:
    void onInit() override;

private:
    NewestLoad m_selectLoads;
};

class FindLeadsLeadsDesktopController : public platform::Controller
{
    Q_OBJECT
public:
    PelmoraV2Service service;
    platform::RxBool isPeopleLoading{true};
    platform::RxBool isCompaniesLoading{true};
    platform::RxList<PelmoraV2People> people;
    platform::RxList<PelmoraV2Company> companies;

    // Kept for the page.
    platform::RxString peopleSearch, companiesSearch;
    platform::RxList<qint64> selectedPeopleIds, selectedCompanyIds;
    platform::Rx<FlOutreachChannel> channel{FlOutreachChannel::both};
    platform::RxBool isStartingOutreach{false};

    // Each replaces its list with the pipeline's answer (empty when the
    // server refuses) and rethrows a failed request after clearing its flag.
    // The load started last wins; nothing lands after the controller closes.
    QCoro::Task<void> fetchPeople();
    QCoro::Task<void> fetchCompanies();

protected:
    void onInit() override;

private:
    NewestLoad m_peopleLoads;
    NewestLoad m_companiesLoads;
};

class FindLeadsAddLeadsController : public platform::Controller, public CsvFileMixin
{
    Q_OBJECT
public:
    FindLeadsService service;
    MasterContactsController *contactsCtrl = nullptr;
    platform::RxBool isLoading{true};
    platform::RxString errorText;
    platform::RxList<Lead> leads;

    // Kept for the page.
    platform::RxString searchText;
    platform::RxList<qint64> selectedLeadIds, selectedContactIds, importedIds;
    platform::RxBool isSubmitting{false};
    platform::Rx<FlOutreachChannel> channel{FlOutreachChannel::both};
    platform::RxString importKind{QStringLiteral("excel")};
    platform::RxInt emailColumn{-1};
    platform::RxString fileName;
    platform::RxList<QStringList> rows;
    platform::Rx<QHash<int, QString>> columnMapping;
    platform::RxBool isParsing{false};
    platform::RxBool isImporting{false};
    platform::Rx<double> importProgress{1};
    platform::Rx<double> perPage{15};
    platform::RxBool showMapping{false};

    // Every lead of the business in one answer.
    QCoro::Task<void> fetchLeads();

protected:
    void onInit() override;

private:
    NewestLoad m_loads;
};

class FindLeadsScheduleDesktopController : public platform::Controller, public ScheduleFormState
{
    Q_OBJECT
public:
    // The run controller: another route's, so it may go before this one.
    QPointer<FindLeadsController> flc;

    // Kept for the page, beside the schedule's values.
    platform::RxBool isEditorOpen{false};
    platform::RxBool isDeleting{false};
    platform::Rx<std::optional<qint64>> editingId;

protected:
    void onInit() override;
};
