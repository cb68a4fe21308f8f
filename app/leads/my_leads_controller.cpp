/*
 * Keeps a paged list of leads and turns the search text and the applied filters into the address
 * each page is loaded from. A typed search goes through searchText and a debounce, filter changes
 * go through m_filterQuery, and both end in fetchMyLeads. The address is built from these two at
 * load time, so they must be updated before a load starts. Selection and delete share leads,
 * selectedIds and totalCount, while a stage update changes the loaded row without a new load.
 */
#include "app/leads/my_leads_controller.h"
#include "platform/clock/debounce.h"

#include "app/core/api_path.h"
#include "app/core/paged_deletes.h"
#include "app/core/user_messages.h"
#include "app/leads/lead_country_names.h"
#include "app/leads/lead_page_loads.h"
#include "app/leads/leads_controller.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QPointer>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

MyLeadsController::MyLeadsController(QObject *parent)
    : SearchedListController(parent)
{
    // Paging starts over before the load because the new text gives another result list: a page
    // number of 3 or a hasMore of false from the old list would not hold for it.
    platform::makeDebounce(m_searchDebounce, kSearchDebounce, [this] {
        m_loads.setPage(1);
        hasMore.set(true);
        fetchMyLeads();
    });
}

MyLeadsController::~MyLeadsController() = default;

void MyLeadsController::onInit()
{
    // onSearchChanged just sets the text; the load follows from this watcher once the debounce of
    // 350 ms has run out.
    searchText.watch(this, [this] { m_searchDebounce.start(); });
    QString error;
    if (const auto names = readCountryNames(&error))
        countries.assignAll(*names);
    else
        plog::debug(u"MyLeadsController: Error loading countries: ", error);
}

std::optional<QString> MyLeadsController::filterQuery() const
{
    if (!m_filterQuery)
        return std::nullopt;
    return m_filterQuery->withoutSearch();
}

QString MyLeadsController::listAddress(int page) const
{
    QString address = ApiPath::getRecords()
        + u"page=%1&page_size=%2&ordering=-createdAt&all=true"_s.arg(QString::number(page), QString::number(kPageSize));
    // An applied query takes the search text in through withSearch, so the separate search
    // parameter belongs to the other branch. For page 2 the fixed part reads
    // page=2&page_size=20&ordering=-createdAt&all=true.
    if (m_filterQuery) {
        if (const QString query = m_filterQuery->withSearch(searchText()); !query.isEmpty())
            address += u'&' + query;
    } else if (!searchText().isEmpty()) {
        address += u"&search="_s + platform::url::componentEncode(searchText());
    }
    return address;
}

QCoro::Task<void> MyLeadsController::fetchMyLeads(bool loadMore)
{
    auto loading = loadPage<LeadsModel>(this, m_api, m_loads, pagedRows(leads, totalCount), loadMore,
                                        [this](int page) { return listAddress(page); }, u"my leads"_s);
    co_await loading;
}

QCoro::Task<void> MyLeadsController::refreshMyLeads()
{
    co_await fetchMyLeads();
}

void MyLeadsController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

QCoro::Task<void> MyLeadsController::applyLeadFilters()
{
    // The fields must be applied first, since loadAppliedFilters reads the filters as applied.
    // removeAppliedFilter enters at that second step, so edits not yet applied stay out of its
    // reload.
    filters.apply();
    return loadAppliedFilters();
}

QCoro::Task<void> MyLeadsController::loadAppliedFilters()
{
    m_filterQuery = filters.appliedQuery(std::nullopt);
    calculateAppliedFilters();
    co_await refreshMyLeads();
}

void MyLeadsController::calculateAppliedFilters()
{
    // When no LeadsController is registered the chips are still built, with empty option lists.
    const LeadsController *all = platform::Locator::instance().tryFind<LeadsController>();
    appliedFilters.assignAll(all ? filters.appliedChips(all->leadCallRemarks(), all->leadStages())
                                 : filters.appliedChips({}, {}));
}

void MyLeadsController::clearLeadFilter()
{
    filters.clear();
    // Dropped before the refresh so that the reload carries no filters; text in the search field
    // still counts, through the search branch of listAddress.
    m_filterQuery.reset();
    refreshMyLeads();
    calculateAppliedFilters();
}

void MyLeadsController::removeAppliedFilter(const QString &key, const QVariant &value)
{
    // An invalid QVariant, the default argument, is passed on as no value, which keeps it distinct
    // from an empty string.
    filters.removeChip(key, value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt);
    loadAppliedFilters();
}

void MyLeadsController::toggleLeadSelection(qint64 id)
{
    toggleSelected(selectedIds, id);
}

void MyLeadsController::clearSelection()
{
    endSelection(selectedIds, isSelectionMode);
}

QCoro::Task<ActionResult> MyLeadsController::deleteSelectedLeads()
{
    auto deleting = deleteSelectedRows<Lead>(this, {leads, selectedIds, totalCount, isDeleting, &isSelectionMode},
                                             [this](qint64 id) { return m_leadService.deleteLead(id); });
    co_return co_await deleting;
}

QCoro::Task<void> MyLeadsController::updateBusinessStageWithId(qint64 leadId, LeadStageChange change)
{
    QPointer<MyLeadsController> alive(this);
    auto request = m_leadService.updateBusinessStage(leadId, change);
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    if (!response.isSuccess()) {
        UserMessages::show(u"Something went wrong. Please try again later"_s, MessageKind::Failed);
        co_return;
    }
    QList<Lead> rows = leads();
    for (Lead &row : rows) {
        if (row.id == leadId) {
            row = LeadStages::withStageChange(row, change);
            // The loop has to end here because rows has just been moved from. If the lead is no
            // longer in the list nothing is assigned, yet the success message still appears, as
            // the backend did accept the change.
            leads.assignAll(std::move(rows));
            break;
        }
    }
    UserMessages::show(u"Updated successfully"_s, MessageKind::Success);
}
