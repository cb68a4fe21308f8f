/*
 * Fills the state behind the desktop lead-finder pages: the run history, the discovered people and
 * companies, the leads for outreach and the schedule editor. The onInit methods start the loads
 * without waiting for them, and the pages follow the lists, flags and error texts the loads write.
 * A controller may go while an answer is out, so a QPointer taken before the wait is tested after
 * it. Requests that fill a list also take a NewestLoad ticket, so an answer overtaken by a later
 * request does not replace newer data.
 */
#include "app/lead_finder/desktop/find_leads_desktop_controllers.h"

#include "app/contacts/contact_lists_controllers.h"
#include "app/lead_finder/find_leads_controller.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QPointer>

#include <stdexcept>

using namespace Qt::StringLiterals;

// ---- Run history ----------------------------------------------------------------

void FindLeadsHistoryDesktopController::onInit()
{
    // Must be set before load(), which gives up at once without a run controller.
    flc = &FindLeadsController::findOrPut();
    [[maybe_unused]] auto loading = load();
}

QString FindLeadsHistoryDesktopController::triggerOf(int tab)
{
    // runsFor compares these texts exactly with a run's trigger, so a changed spelling would empty
    // the tab.
    switch (tab) {
    case 0:
        return u"scheduled"_s;
    case 1:
        return u"manual"_s;
    case 2:
        return u"ai_search"_s;
    default:
        return QString();
    }
}

QList<FindLeadsRunModel> FindLeadsHistoryDesktopController::runsFor(int tab) const
{
    QList<FindLeadsRunModel> out;
    const QString trigger = triggerOf(tab);
    // Without this stop an unknown tab, say 3, would match runs whose own trigger is empty.
    if (!flc || trigger.isEmpty())
        return out;
    for (const FindLeadsRunModel &run : flc->runs()) {
        if (run.trigger == trigger)
            out.append(run);
    }
    return out;
}

QCoro::Task<void> FindLeadsHistoryDesktopController::load()
{
    QPointer<FindLeadsHistoryDesktopController> self(this);
    QPointer<FindLeadsController> finder(flc);
    if (!finder)
        co_return;
    // Passing true starts again at page 1 over an emptied list, whatever another page had loaded
    // before.
    QCoro::Task<void> first = finder->fetchRuns(true);
    co_await std::move(first);
    // One page is already in, so at most 7 more are asked for with kMaxPages at 8. A further page
    // that fails leaves hasMoreRuns set and is asked for again within this limit.
    for (int further = 0; further < kMaxPages - 1; ++further) {
        if (!self || !finder || !finder->hasMoreRuns())
            break;
        QCoro::Task<void> next = finder->fetchRuns();
        co_await std::move(next);
    }
    if (!self || isClosed())
        co_return;
    QCoro::Task<void> selecting = autoSelectFirst();
    co_await std::move(selecting);
}

QCoro::Task<void> FindLeadsHistoryDesktopController::autoSelectFirst()
{
    // Reads the tab chosen now, not when load() began. A tab without runs passes none, which
    // clears the choice.
    const QList<FindLeadsRunModel> runs = currentRuns();
    QCoro::Task<void> selecting = selectRun(runs.isEmpty() ? std::nullopt : std::optional(runs.first()));
    co_await std::move(selecting);
}

QCoro::Task<void> FindLeadsHistoryDesktopController::selectRun(std::optional<FindLeadsRunModel> run)
{
    // Choosing supersedes the people of any run chosen before.
    const NewestLoad::Ticket ticket = m_selectLoads.begin(isLoading);
    // The old people and error go before the request, so they are not shown under the new run
    // while its answer is out.
    selectedRun.set(run);
    leads.clear();
    errorText.set(QString());
    if (!run) {
        m_selectLoads.finish(ticket, isLoading);
        co_return;
    }
    QPointer<FindLeadsHistoryDesktopController> self(this);
    QList<FindLeadsRunLeadModel> read;
    bool failed = false;
    try {
        const ApiResponse response = co_await service.getRunLeads(run->id);
        if (!self || isClosed())
            co_return;
        // The later choice has already set its own run and cleared the list; going on would put
        // this run's people under it.
        if (!m_selectLoads.isCurrent(ticket)) {
            m_selectLoads.finish(ticket, isLoading);
            co_return;
        }
        if (response.statusCode != 200)
            throw std::runtime_error("run leads refused");
        read = readRunLeads(response.body);
    } catch (const std::exception &error) {
        // The wait itself can throw after the controller went, so the guard is repeated before a
        // member is touched.
        if (!self)
            co_return;
        if (!m_selectLoads.isCurrent(ticket)) {
            m_selectLoads.finish(ticket, isLoading);
            co_return;
        }
        platform::log::debug(u"find-leads"_s, u"desktop run leads not loaded: "_s + QString::fromUtf8(error.what()));
        failed = true;
    }
    if (failed)
        errorText.set(u"Failed to load leads"_s);
    else
        leads.assignAll(std::move(read));
    m_selectLoads.finish(ticket, isLoading);
}

// ---- Discovered people and companies ------------------------------------------------

namespace {

// Replaces `list` with what `request` gives unless a later load started or the
// controller went away meanwhile; the flag follows the load started last.
// `what` is taken by value: the caller's text is gone once the load waits.
template <class T>
QCoro::Task<void> findLeadsDesktopReplace(FindLeadsLeadsDesktopController *owner, NewestLoad &loads,
                                          platform::RxBool &loading, platform::RxList<T> &list,
                                          QCoro::Task<QList<T>> request, QString what)
{
    // The references passed in point into `owner`, so after the wait they may be used only once
    // `self` is known to be there.
    const QPointer<FindLeadsLeadsDesktopController> self(owner);
    const NewestLoad::Ticket ticket = loads.begin(loading);
    QList<T> read;
    try {
        read = co_await std::move(request);
    } catch (const std::exception &error) {
        if (self && !self->isClosed()) {
            if (loads.isCurrent(ticket))
                platform::log::debug(u"find-leads"_s, u"desktop "_s + what + u" not loaded: "_s + QString::fromUtf8(error.what()));
            loads.finish(ticket, loading);
        }
        // The caller gets the failure even when the load was overtaken; the list keeps what it
        // held.
        throw;
    }
    if (!self || self->isClosed())
        co_return;
    if (loads.isCurrent(ticket)) {
        // The size is read before the move on the next line, which may leave `read` empty.
        platform::log::debug(u"find-leads"_s, u"desktop "_s + what + u" loaded: %1"_s.arg(read.size()));
        list.assignAll(std::move(read));
    }
    loads.finish(ticket, loading);
}

} // namespace

void FindLeadsLeadsDesktopController::onInit()
{
    // The two loads run side by side, each with its own NewestLoad and flag, so neither voids the
    // other.
    [[maybe_unused]] auto peopleLoad = fetchPeople();
    [[maybe_unused]] auto companiesLoad = fetchCompanies();
}

QCoro::Task<void> FindLeadsLeadsDesktopController::fetchPeople()
{
    return findLeadsDesktopReplace(this, m_peopleLoads, isPeopleLoading, people, service.getPeoples(), u"people"_s);
}

QCoro::Task<void> FindLeadsLeadsDesktopController::fetchCompanies()
{
    return findLeadsDesktopReplace(this, m_companiesLoads, isCompaniesLoading, companies, service.getCompanies(),
                                   u"companies"_s);
}

// ---- Leads for outreach -----------------------------------------------------------

void FindLeadsAddLeadsController::onInit()
{
    platform::Locator &locator = platform::Locator::instance();
    contactsCtrl = &locator.findOrPut<MasterContactsController>([] { return std::make_unique<MasterContactsController>(); });
    [[maybe_unused]] auto loading = fetchLeads();
}

QCoro::Task<void> FindLeadsAddLeadsController::fetchLeads()
{
    QPointer<FindLeadsAddLeadsController> self(this);
    const NewestLoad::Ticket load = m_loads.begin(isLoading);
    errorText.set(QString());
    try {
        const ApiResponse response = co_await service.getAllRecords();
        if (!self || isClosed() || !m_loads.isCurrent(load))
            co_return;
        if (response.statusCode != 200)
            throw std::runtime_error("records refused");
        // Reached only with a 200; after a refusal the list keeps its leads and only the error
        // text changes.
        leads.assignAll(LeadsModel::fromBody(response.body).results);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        platform::log::debug(u"find-leads"_s, u"leads for outreach not loaded: "_s + QString::fromUtf8(error.what()));
        errorText.set(u"Failed to load leads"_s);
    }
    m_loads.finish(load, isLoading);
}

// ---- Schedule editor ---------------------------------------------------------------

void FindLeadsScheduleDesktopController::onInit()
{
    // No load is started here: the run controller asks for the schedules in its own onInit.
    flc = &FindLeadsController::findOrPut();
}
