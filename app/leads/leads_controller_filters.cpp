// LeadsController: the lead filters, the applied query and its chips.

#include "app/leads/leads_controller.h"

#include "app/leads/lead_country_names.h"
#include "app/leads/lead_scope.h"
#include "platform/log/logger.h"

#include <QPointer>

namespace plog = platform::log;

std::optional<QString> LeadsController::filterQuery() const
{
    if (!m_filterQuery)
        return std::nullopt;
    return m_filterQuery->withoutSearch();
}

std::optional<QString> LeadsController::filterQueryWithSearch(const QString &search) const
{
    if (!m_filterQuery)
        return std::nullopt;
    return m_filterQuery->withSearch(search);
}

QCoro::Task<void> LeadsController::applyLeadFilters()
{
    filters.apply();
    return loadAppliedFilters();
}

QCoro::Task<void> LeadsController::loadAppliedFilters()
{
    QPointer<LeadsController> alive(this);
    isApplyingFilters.set(true);
    m_filterQuery = filters.appliedQuery(LeadFilters::ListParts{ordering(), isMaster(), LeadScope::partnerScope()});
    hasAppliedFilters.set(true);
    calculateAppliedFilters();
    co_await refreshLeads();
    if (!alive)
        co_return;
    hasPendingFilterChanges.set(false);
    isApplyingFilters.set(false);
}

void LeadsController::calculateAppliedFilters()
{
    appliedFilters.assignAll(filters.appliedChips(leadCallRemarks(), leadStages()));
}

void LeadsController::clearLeadFilter()
{
    filters.clear();
    isMaster.set(false);
    m_filterQuery.reset();
    hasAppliedFilters.set(false);
    hasPendingFilterChanges.set(false);
    refreshLeads();
    calculateAppliedFilters();
}

void LeadsController::removeAppliedFilter(const QString &key, const QVariant &value)
{
    filters.removeChip(key, value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt);
    loadAppliedFilters();
}

QCoro::Task<void> LeadsController::loadCountries()
{
    plog::debug(u"LeadsController: ", u"Loading countries...");
    QString error;
    if (const auto names = readCountryNames(&error)) {
        countries.assignAll(*names);
        plog::debug(u"LeadsController: Loaded countries: ", QString::number(names->size()));
    } else {
        plog::debug(u"LeadsController: Error loading countries: ", error);
    }
    co_return;
}
