/*
 * Keeps the settings fields, the record they came from and the set of keys the user has changed in
 * step. A load runs through prefill, which fills the observables with m_filling raised so that
 * their watchers mark nothing; any later change marks its key in m_edited. The saves build a body
 * from m_stored, m_edited and the current fields, and a successful answer becomes the new
 * m_stored.stored. A settingsId of 0 stands for "no record" and stops saves and runs before a
 * request goes out. The coroutines test a QPointer after each wait on the service, because the
 * controller may be gone by then.
 */
#include "app/email_agent/outreach_settings_controller.h"

#include "app/linkedin/linkedin_main_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"

#include <QJsonArray>
#include <QPointer>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

const QString kSaveFailed = u"Failed to save. Please try again."_s;
const QString kRunFailed = u"Failed to start. Please try again."_s;

QJsonArray outreachSettingsArray(const QList<QString> &values)
{
    return QJsonArray::fromStringList(values);
}

// A filter text: its text form when it holds another kind, else empty.
QString outreachSettingsText(const QJsonObject &filters, const QString &key)
{
    const QJsonValue value = filters.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    return json::toText(value).value_or(QString());
}

// A filter list: an array replaces the list with its elements' text forms;
// anything else leaves it as it is.
void outreachSettingsList(platform::RxList<QString> &list, const QJsonObject &filters, const QString &key)
{
    const QJsonValue value = filters.value(key);
    if (!value.isArray())
        return;
    QList<QString> texts;
    // Each array element yields one entry, so ["a", null] becomes "a" and "null", and an element
    // without a text form becomes an empty string.
    for (const QJsonValue &element : value.toArray())
        texts.append(element.isNull() ? u"null"_s : json::toText(element).value_or(QString()));
    list.assignAll(texts);
}

// The 21 search filters, in the order the body lists them: each a text or a
// list of texts of the controller. Filling, marking, sending and emptying
// them all go through this one table.
struct OutreachFilterField
{
    // The key serves both as the JSON name and as the mark in m_edited, so the two can't drift
    // apart. Exactly one of the two member pointers below is set per row: the loops test `list`
    // first and otherwise dereference `text` unchecked.
    QString key;
    platform::RxString OutreachSettingsController::*text = nullptr;
    platform::RxList<QString> OutreachSettingsController::*list = nullptr;
};

// The table is built on the first call and then shared. A new row is enough for a filter to be
// filled, marked, sent and emptied, but the three count functions name their fields by hand and
// need their own change.
const QList<OutreachFilterField> &outreachFilterFields()
{
    using C = OutreachSettingsController;
    static const QList<OutreachFilterField> fields{
        {u"company_domains"_s, nullptr, &C::companyDomains},
        {u"company_name"_s, &C::companyName},
        {u"keyword_tags"_s, nullptr, &C::keywordTags},
        {u"employee_range"_s, &C::employeeRange},
        {u"hq_locations"_s, nullptr, &C::hqLocations},
        {u"exclude_hq_locations"_s, nullptr, &C::excludeHqLocations},
        {u"revenue_min"_s, &C::revenueMin},
        {u"revenue_max"_s, &C::revenueMax},
        {u"technologies"_s, &C::technologies},
        {u"latest_funding_min"_s, &C::latestFundingMin},
        {u"latest_funding_max"_s, &C::latestFundingMax},
        {u"total_funding_min"_s, &C::totalFundingMin},
        {u"total_funding_max"_s, &C::totalFundingMax},
        {u"funding_date_from"_s, &C::fundingDateFrom},
        {u"funding_date_to"_s, &C::fundingDateTo},
        {u"job_titles"_s, nullptr, &C::jobTitles},
        {u"job_locations"_s, nullptr, &C::jobLocations},
        {u"job_count_min"_s, &C::jobCountMin},
        {u"job_count_max"_s, &C::jobCountMax},
        {u"job_date_from"_s, &C::jobDateFrom},
        {u"job_date_to"_s, &C::jobDateTo},
    };
    return fields;
}

} // namespace

OutreachSettingsController::OutreachSettingsController() = default;
OutreachSettingsController::~OutreachSettingsController() = default;

OutreachSettingsController &OutreachSettingsController::findOrPut()
{
    return platform::Locator::instance().findOrPut<OutreachSettingsController>(
        [] { return std::make_unique<OutreachSettingsController>(); });
}

template <class Field>
void OutreachSettingsController::markEdits(Field &field, const QString &key)
{
    // `key` is captured by value because the strings passed in from onInit are temporaries that
    // are gone when the watcher runs.
    field.watch(this, [this, key] {
        if (!m_filling)
            m_edited.mark(key);
    });
}

// The watchers are attached before loadAll starts, so edits made while the first load is out are
// marked. Text typed into the company-name field reaches company_name's mark in two steps: this
// first watcher copies it to companyName, whose own watcher then marks the key.
void OutreachSettingsController::onInit()
{
    companyNameController.watch(this, [this](const QString &text) { companyName.set(text); });
    markEdits(outreachEnabled, u"outreach_enabled"_s);
    markEdits(sendLinkedin, u"send_linkedin"_s);
    markEdits(maxEmailsPerDay, u"max_emails_per_day"_s);
    markEdits(emailWindowStart, u"email_send_window_start"_s);
    markEdits(emailWindowEnd, u"email_send_window_end"_s);
    markEdits(discoveryEnabled, u"discovery_enabled"_s);
    markEdits(discoveryTime, u"discovery_time"_s);
    for (const OutreachFilterField &field : outreachFilterFields()) {
        if (field.list)
            markEdits(this->*field.list, field.key);
        else
            markEdits(this->*field.text, field.key);
    }
    // Nothing waits for this task: onInit returns while the requests may still be out, and the
    // pages follow isLoading instead.
    [[maybe_unused]] auto loading = loadAll();
}

QCoro::Task<void> OutreachSettingsController::loadAll()
{
    const QPointer<OutreachSettingsController> self(this);
    const NewestLoad::Ticket load = m_allLoad.begin(isLoading);
    // Both reads are started before either is awaited, so the requests overlap; awaiting each call
    // directly would run them one after the other. isLoading is released only after both have
    // ended, whether they succeeded or not.
    auto settings = fetchSettings();
    auto status = fetchIntegrationsStatus();
    co_await std::move(settings);
    co_await std::move(status);
    if (self)
        m_allLoad.finish(load, isLoading);
}

QCoro::Task<void> OutreachSettingsController::fetchSettings()
{
    const QPointer<OutreachSettingsController> self(this);
    const NewestLoad::Ticket load = m_settingsLoad.begin();
    const LoadResult<std::optional<OutreachSettingsModel>> record = co_await m_service.fetchSettings();
    // `self` has to be tested first, as m_settingsLoad is a member of the object that may be gone.
    // When finish refuses the ticket, the answer is dropped before it can touch the fields.
    if (!self || !m_settingsLoad.finish(load))
        co_return;
    // Written for good and bad answers alike, so a successful retry also clears the failure shown
    // before.
    settingsFailure.set(failureOf(record));
    // A successful read may still carry no record. settingsId then keeps its value, 0 at the
    // start, and the fields keep what they show.
    if (!record.ok() || !record.value())
        co_return;
    settingsId = record.value()->id;
    prefill(*record.value());
}

void OutreachSettingsController::prefill(const OutreachSettingsModel &record)
{
    // Every save builds on this copy, which also holds what the fields can't show, such as the
    // seconds of a time.
    m_stored = record;
    m_filling = true;
    outreachEnabled.set(record.outreachEnabled);
    sendLinkedin.set(record.sendLinkedin);
    maxEmailsPerDay.set(record.maxEmailsPerDay);
    emailWindowStart.set(OutreachSettingsService::apiTimeToDisplay(record.emailSendWindowStart));
    emailWindowEnd.set(OutreachSettingsService::apiTimeToDisplay(record.emailSendWindowEnd));
    discoveryEnabled.set(record.discoveryEnabled);
    discoveryTime.set(OutreachSettingsService::apiTimeToDisplay(record.discoveryTime));

    const QJsonObject &f = record.advancedSearchSettings;
    for (const OutreachFilterField &field : outreachFilterFields()) {
        if (field.list)
            outreachSettingsList(this->*field.list, f, field.key);
        else
            (this->*field.text).set(outreachSettingsText(f, field.key));
    }
    // Has to stay inside the m_filling span: its watcher writes companyName, which could otherwise
    // mark company_name as a user edit.
    companyNameController.set(companyName());
    m_filling = false;
    // The fields now show the record, so older marks no longer apply. A reload that brings a
    // record therefore discards unsaved edits.
    m_edited.clear();
}

QCoro::Task<void> OutreachSettingsController::fetchIntegrationsStatus()
{
    const QPointer<OutreachSettingsController> self(this);
    const NewestLoad::Ticket load = m_statusLoad.begin();
    const LoadResult<OutreachIntegrationsStatusModel> status = co_await m_service.fetchIntegrationsStatus();
    if (!self || !m_statusLoad.finish(load))
        co_return;
    linkedinStatusFailure.set(failureOf(status));
    if (!status.ok())
        co_return;
    linkedinConnected.set(status.value().linkedinConnected);
    platform::Locator &locator = platform::Locator::instance();
    // The avatar comes from the LinkedIn controller and not from the status answer. If that
    // controller isn't registered the earlier URL stays; if it has no selected agent the URL is
    // emptied.
    if (locator.isRegistered<LinkedinMainController>()) {
        const LinkedinAgent agent = locator.find<LinkedinMainController>().selectedAgent();
        linkedinAvatarUrl.set(agent ? agent->agentAvatarUrl : QString());
    }
}

// ---- Search filters -------------------------------------------------------------

platform::OrderedJsonObject OutreachSettingsController::filtersJson() const
{
    // The body starts from the stored filters, not the whole record, so the marks in m_edited are
    // matched against filter keys here.
    edit_body::EditBody ordered(m_stored.stored.child(u"advanced_search_settings"_s), m_edited);
    for (const OutreachFilterField &field : outreachFilterFields()) {
        if (field.list)
            ordered.put(field.key, outreachSettingsArray((this->*field.list)()));
        else
            ordered.put(field.key, (this->*field.text)());
    }
    // Has to follow the loop: the stored keys outside the table are added after the 21 known ones.
    ordered.keepRest();
    return ordered.body();
}

void OutreachSettingsController::addToList(platform::RxList<QString> &list, const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty() || list().contains(trimmed))
        return;
    list.add(trimmed);
}

QString OutreachSettingsController::noRecordText(bool run) const
{
    // settingsId is 0 in all three cases, so the order decides the message. Loading comes first:
    // during a retry the old failure may still be set, and waiting is the right advice then.
    if (isLoading())
        return u"The outreach settings are still loading. Please wait a moment."_s;
    if (const std::optional<QString> failure = settingsFailure(); failure)
        return u"The outreach settings could not be loaded: "_s + *failure;
    return run ? u"This account has no outreach settings yet, so no run can start."_s
               : u"This account has no outreach settings yet, so there is nothing to save them to."_s;
}

QCoro::Task<void> OutreachSettingsController::saveFilters()
{
    const QPointer<OutreachSettingsController> self(this);
    if (settingsId == 0) {
        // No retry could succeed: say why instead.
        customSnackBar(noRecordText(false), ToastType::failed);
        co_return;
    }
    // Counts requests, since saves and runs can overlap. With two out the count is 2; the first
    // answer lowers it to 1 and isSaving stays true, the second lowers it to 0 and clears it.
    ++m_busyOut;
    isSaving.set(true);
    // Built before the wait, so an edit made while the request is out isn't part of it.
    const platform::OrderedJsonObject filters = filtersJson();
    const LoadResult<StoredRecord> saved =
        co_await m_service.putAdvancedSearchSettings(settingsId, m_stored.stored, filters);
    if (!self)
        co_return;
    if (--m_busyOut == 0)
        isSaving.set(false);
    const bool ok = saved.ok();
    // After a failure m_stored.stored stays as it was, and the marks stay too, so another attempt
    // builds on the same base.
    if (ok)
        m_stored.stored = saved.value();
    customSnackBar(ok ? u"Filters saved"_s : kSaveFailed, ok ? ToastType::success : ToastType::failed);
}

// Changes only the local fields; nothing is sent until saveFilters runs.
void OutreachSettingsController::resetFilters()
{
    // Emptied, every filter is the user's: a stored value the page could not
    // show (a text where a list belongs) goes emptied too.
    for (const OutreachFilterField &field : outreachFilterFields()) {
        if (field.list)
            (this->*field.list).clear();
        else
            (this->*field.text).set(QString());
        m_edited.mark(field.key);
    }
    // The field's own text isn't in the table, and the link runs only from it to companyName, so
    // emptying companyName alone would leave the old text in the field.
    companyNameController.set(QString());
}

// ---- Schedule and discovery -------------------------------------------------------

QCoro::Task<void> OutreachSettingsController::save(edit_body::EditBody body, QString success)
{
    // Common end of the schedule and discovery saves. `body` and `success` are taken by value
    // because they must outlive the caller's expressions while the request is out.
    const QPointer<OutreachSettingsController> self(this);
    if (settingsId == 0) {
        customSnackBar(noRecordText(false), ToastType::failed);
        co_return;
    }
    ++m_busyOut;
    isSaving.set(true);
    const LoadResult<StoredRecord> saved = co_await m_service.patchSettings(settingsId, std::move(body));
    if (!self)
        co_return;
    if (--m_busyOut == 0)
        isSaving.set(false);
    // The next save starts from what this one wrote.
    if (saved.ok())
        m_stored.stored = saved.value();
    customSnackBar(saved.ok() ? success : kSaveFailed, saved.ok() ? ToastType::success : ToastType::failed);
}

QCoro::Task<void> OutreachSettingsController::saveDiscoveryFrequency()
{
    // A time left alone goes back as stored, seconds and all.
    edit_body::EditBody body(m_stored.stored, m_edited);
    // Only this page's two keys are put; marks left by the other pages stay in m_edited for their
    // own saves.
    body.put(u"discovery_enabled"_s, discoveryEnabled());
    // The display text carries no seconds, so a picked "7:30 PM" is converted to "19:30".
    body.putWith(u"discovery_time"_s, [this] { return OutreachSettingsService::displayTimeToApi(discoveryTime()); });
    co_await save(std::move(body), u"Discovery settings saved"_s);
}

QCoro::Task<void> OutreachSettingsController::saveOutreachSchedule()
{
    edit_body::EditBody body(m_stored.stored, m_edited);
    body.put(u"outreach_enabled"_s, outreachEnabled());
    body.put(u"send_linkedin"_s, sendLinkedin());
    body.put(u"max_emails_per_day"_s, maxEmailsPerDay());
    body.putWith(u"email_send_window_start"_s,
                 [this] { return OutreachSettingsService::displayTimeToApi(emailWindowStart()); });
    body.putWith(u"email_send_window_end"_s, [this] { return OutreachSettingsService::displayTimeToApi(emailWindowEnd()); });
    co_await save(std::move(body), u"Outreach settings saved"_s);
}

QString OutreachSettingsController::taskQueuedText(const QString &taskId)
{
    // A longer id is cut to its first eight characters; a shorter one is shown whole, still
    // followed by the ellipsis.
    return u"Task queued (id: "_s + taskId.left(8) + u"…) — check companies tab in a minute."_s;
}

QCoro::Task<void> OutreachSettingsController::runNow()
{
    const QPointer<OutreachSettingsController> self(this);
    if (settingsId == 0) {
        customSnackBar(noRecordText(true), ToastType::failed);
        co_return;
    }
    // Every tap sends a request of its own, and each answer tells its own
    // outcome; the busy flag stays while any save or run request is out.
    ++m_busyOut;
    isSaving.set(true);
    // Only the id is passed on, so edits not yet saved have no part in the run.
    const LoadResult<QString> taskId = co_await m_service.runNow(settingsId);
    if (!self)
        co_return;
    if (--m_busyOut == 0)
        isSaving.set(false);
    if (!taskId.ok())
        customSnackBar(kRunFailed, ToastType::failed);
    else
        customSnackBar(taskQueuedText(taskId.value()), ToastType::success);
}

void OutreachSettingsController::increment()
{
    // The set triggers the watcher from onInit, which marks max_emails_per_day; no separate mark
    // is needed.
    maxEmailsPerDay.set(maxEmailsPerDay() + 1);
}

void OutreachSettingsController::decrement()
{
    // Stops at 1: from 2 it goes to 1, and a further tap changes nothing.
    if (maxEmailsPerDay() > 1)
        maxEmailsPerDay.set(maxEmailsPerDay() - 1);
}

int OutreachSettingsController::advancedFilterCount() const
{
    // A minimum and its maximum count as one filter, so revenue_min and revenue_max both set add
    // 1, as does either alone. The highest result is 8.
    return int(!companyDomains().isEmpty()) + int(!companyName().isEmpty()) + int(!keywordTags().isEmpty())
           + int(!employeeRange().isEmpty()) + int(!hqLocations().isEmpty()) + int(!excludeHqLocations().isEmpty())
           + int(!revenueMin().isEmpty() || !revenueMax().isEmpty()) + int(!technologies().isEmpty());
}

int OutreachSettingsController::fundingFilterCount() const
{
    // Three pairs, each counted once however many of its ends are set, so the six fields give at
    // most 3.
    return int(!latestFundingMin().isEmpty() || !latestFundingMax().isEmpty())
           + int(!totalFundingMin().isEmpty() || !totalFundingMax().isEmpty())
           + int(!fundingDateFrom().isEmpty() || !fundingDateTo().isEmpty());
}

int OutreachSettingsController::jobFilterCount() const
{
    // Two lists and two pairs give at most 4; a list counts once regardless of how many entries it
    // has.
    return int(!jobTitles().isEmpty()) + int(!jobLocations().isEmpty())
           + int(!jobCountMin().isEmpty() || !jobCountMax().isEmpty())
           + int(!jobDateFrom().isEmpty() || !jobDateTo().isEmpty());
}
