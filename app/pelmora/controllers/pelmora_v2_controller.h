#pragma once

// The one owner of the outreach pipeline's state: the discovered companies
// and people, the outreach e-mails, the configuration, the senders and the
// templates, with the workspace's date range and the leads and pipeline views'
// search, status, grouping and paging. Every workspace tab and every setup
// page finds this one instance by type.
//
// Loads: fetchAll reads e-mails, people, companies and configuration
// together and replaces all four only when all four were read; of several
// overlapping fetchAll calls the newest wins (older answers are dropped) and
// isLoading clears when the newest ends. Writes reload what they changed
// before they return; a failed reload is logged and the write's own result
// is returned. Nothing here shows a message: callers tell the user.
//
// Date ranges start at a local midnight (the presets go back whole local days
// from today's) and end, where they end, at 23:59:59.000 of a local day,
// inclusive: a record in a day's last fraction of a second lies outside. The clock is platform::Clock, which tests replace.

#include "app/core/paged_loads.h"
#include "app/pelmora/data/pelmora_v2_service.h"
#include "platform/json/ordered_json.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>


enum class PelmoraDateFilter { allTime, today, yesterday, days7, days30, custom };

// "All Time", "Today", "Yesterday", "7 Days", "30 Days", "Custom".
QString pelmoraDateFilterLabel(PelmoraDateFilter filter);
// The five presets in their order (custom has a chip of its own).
const QList<PelmoraDateFilter> &pelmoraDatePresets();
// "Jan" .. "Dec".
QString pelmoraMonthAbbreviation(int month);
// "5 Jan 2025"; "Select date" when absent.
QString pelmoraDayText(const std::optional<QDateTime> &date);

class PelmoraV2Controller : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    PelmoraV2Controller();
    ~PelmoraV2Controller() override;

    PelmoraV2Service service;

    platform::RxBool isLoading{true};
    platform::RxBool isDrafting{false};
    platform::RxList<PelmoraV2Email> emails;
    platform::RxList<PelmoraV2People> peoples;
    platform::RxList<PelmoraV2Company> companies;
    platform::Rx<std::optional<PelmoraV2Config>> config;
    // Why the newest fetchAll failed; empty once one succeeds. The lists keep
    // what they held, and the pages show the failure in their place, not zeros.
    platform::RxString loadError;
    // Why the server refused the e-mails in the newest fetchAll whose other
    // three reads succeeded; empty otherwise. Those three are shown, and the
    // e-mails' places (the dashboard's e-mail figures, the pipeline's e-mail
    // view) show this with Retry; the e-mails keep what they held.
    platform::RxString emailsError;
    platform::RxList<PelmoraV2Sender> senders;
    platform::RxBool isSendersLoading{false};
    // Why the newest senders load failed; empty once one succeeds. The list
    // keeps what it held, and the senders tab shows the failure in its place.
    platform::RxString sendersError;
    platform::RxList<PelmoraV2Template> templates;
    platform::RxBool isTemplatesLoading{false};
    // The same for the templates load and the template list.
    platform::RxString templatesError;

    platform::Rx<PelmoraDateFilter> dateFilter{PelmoraDateFilter::allTime};
    platform::Rx<std::optional<QDateTime>> customFrom;
    platform::Rx<std::optional<QDateTime>> customTo;

    platform::RxString pipelineSearchCtrl; // the search field's text
    platform::RxString pipelineSearch;
    platform::RxString pipelineStatus{QStringLiteral("all")};
    platform::RxString pipelineType; // "email" (also when empty), "contact" or "company"
    platform::RxInt pipelinePage{1};

    platform::RxString leadsSearchCtrl;
    platform::RxString leadsSearch;
    platform::RxString leadsStatus{QStringLiteral("all")};
    platform::RxString leadsGroup{QStringLiteral("By contact")};
    platform::RxInt leadsPage{1};

    // ---- Loads ----------------------------------------------------------------
    // Throws the first read failure (after clearing isLoading) when it is the
    // newest load.
    QCoro::Task<void> fetchAll();
    QCoro::Task<void> fetchSenders();
    QCoro::Task<void> fetchTemplates();

    // ---- Writes and actions ------------------------------------------------------
    // The answer, or why it was refused or failed (logged); an answer starts
    // a reload (not awaited). The answer-bringing writes below do the same.
    QCoro::Task<LoadResult<QJsonObject>> importContacts(QJsonArray contacts);
    // The write's result; a success puts the saved record in `config` (so a
    // later edit starts from it even when the reload fails) and awaits
    // fetchAll.
    QCoro::Task<bool> saveConfig(qint64 configId, edit_body::EditBody body);
    // The automation switch: the one "active" flag; a success awaits fetchAll.
    // This write and the template, add, delete and pause writes below give
    // done, or why the server refused it or could not be reached.
    QCoro::Task<ActionResult> setConfigActive(qint64 configId, bool active);
    // Each recipient once (letter case ignored); line feeds become "<br>".
    QCoro::Task<LoadResult<QJsonObject>> sendWarmup(qint64 senderId, QStringList recipients, QString subject,
                                                    QString body);
    QCoro::Task<ActionResult> createTemplate(QString body, QString name, QString subject, platform::OrderedJsonObject aiBlocks = {},
                                             bool isDefault = false);
    QCoro::Task<ActionResult> saveGeneratedTemplate(PelmoraV2GeneratedTemplate generated);
    QCoro::Task<ActionResult> addSender(JsonBody payload);
    // A success puts the saved record in `senders` and awaits fetchSenders.
    QCoro::Task<bool> editSender(qint64 senderId, edit_body::EditBody body);
    QCoro::Task<ActionResult> deleteSender(qint64 senderId);
    // A PATCH of the sender's "is_active" flag alone.
    QCoro::Task<ActionResult> toggleSenderActive(qint64 senderId, bool active);
    QCoro::Task<LoadResult<QList<PelmoraV2GeneratedTemplate>>> generateTemplates(JsonBody form);
    QCoro::Task<LoadResult<QJsonObject>> aiPreviewTemplate(JsonBody request);
    // A failure at once, without a request, while a run is being started.
    QCoro::Task<LoadResult<QJsonObject>> runDraft();

    // ---- Date range -------------------------------------------------------------
    void applyFilter(PelmoraDateFilter filter);
    void applyCustom(QDateTime from, QDateTime to);
    // Start and end of the range, both inclusive; none: no limit.
    std::optional<QDateTime> filterStart() const;
    std::optional<QDateTime> filterEnd() const;
    bool inRange(const QDateTime &t) const;
    QString filterLabel() const;

    QList<PelmoraV2Email> filteredEmails() const;
    QList<PelmoraV2People> filteredPeoples() const;
    QList<PelmoraV2Company> filteredCompanies() const;

    int companiesDiscovered() const;
    // Every person in range, whether or not an address was found.
    int contactsEnriched() const;
    int funnelDrafted() const;
    int funnelScheduled() const;
    int emailsSent() const;
    // Opened e-mails whatever their status (the rate can pass 100 %).
    int emailsOpened() const;
    double openRate() const;
    QString openRatePct() const;
    QString openRateDetail() const;

    // ---- Look-ups ----------------------------------------------------------------
    // Pointers into the loaded lists, valid until the list is replaced.
    const PelmoraV2People *personForEmail(const PelmoraV2Email &email) const;
    const PelmoraV2Email *emailForPerson(const PelmoraV2People &person) const;
    QList<PelmoraV2People> peopleForCompany(const PelmoraV2Company &company) const;

    // ---- Leads view ----------------------------------------------------------------
    bool isLeadsByCompany() const { return leadsGroup() == QStringLiteral("By company"); }
    QList<PelmoraV2People> allSearchedPeoples() const;
    QList<PelmoraV2Company> allSearchedCompanies() const;
    QList<PelmoraV2People> searchedPeoples() const;
    QList<PelmoraV2Company> searchedCompanies() const;
    int totalLeadsCount() const { return int(allSearchedPeoples().size()); }
    int totalCompaniesCount() const { return int(allSearchedCompanies().size()); }
    bool leadsHasMore() const { return totalLeadsCount() > leadsPage() * kPageSize; }
    bool companiesHasMore() const { return totalCompaniesCount() > leadsPage() * kPageSize; }
    void onLeadsSearchChanged(const QString &text);
    void onLeadsGroupChanged();
    void setLeadsStatus(const QString &status);
    QCoro::Task<void> onLeadsRefresh();
    void onLeadsLoadMore();

    // ---- Pipeline view --------------------------------------------------------------
    bool isPipelineEmail() const { return pipelineType().isEmpty() || pipelineType() == QStringLiteral("email"); }
    bool isPipelineContact() const { return pipelineType() == QStringLiteral("contact"); }
    bool isPipelineCompany() const { return pipelineType() == QStringLiteral("company"); }
    QList<PelmoraV2Email> allPipelineFiltered() const;
    QList<PelmoraV2People> allPipelineContacts() const;
    QList<PelmoraV2Company> allPipelineCompanies() const;
    QList<PelmoraV2Email> pipelineEmails() const;
    QList<PelmoraV2People> pipelineContacts() const;
    QList<PelmoraV2Company> pipelineCompanies() const;
    int totalPipelineCount() const;
    bool pipelineHasMore() const { return totalPipelineCount() > pipelinePage() * kPageSize; }
    // Column of a person: email_not_found, enriched, drafted, scheduled,
    // sent, failed or discovered.
    QString contactBucket(const PelmoraV2People &person) const;
    // A company's status trimmed and in lower case; "discovered" when empty.
    QString companyBucket(const PelmoraV2Company &company) const;
    QDateTime contactActiveDate(const PelmoraV2People &person) const;
    void changePipelineType(const QString &type);
    void onPipelineSearchChanged(const QString &text);
    // A column chip: the column, the page kept.
    void setPipelineStatus(const QString &status);
    QCoro::Task<void> onPipelineRefresh();
    void onPipelineLoadMore();

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<void> reloadAfterWrite(QCoro::Task<void> reload, const char *what);
    void indexEmails();
    void indexPeople();

    NewestLoad m_fetchLoads;
    NewestLoad m_senderLoads;
    NewestLoad m_templateLoads;
    QHash<QString, qsizetype> m_emailByAddress; // lower-cased to_email -> first e-mail
    QHash<QString, qsizetype> m_emailByName;    // person_name -> first e-mail
    QHash<QString, qsizetype> m_personByAddress;
    QHash<QString, qsizetype> m_personByName;
    bool m_hookInstalled = false;
};
